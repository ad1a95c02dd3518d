#pragma once
// What the two message dialogs share: the title strip, the "Details" tab, the language override
// list, OK and Cancel, and the protocol of OK (check, then store into the message and close; a
// message keeps the dialog open). They edit one message entry, whose fields do not write its line:
// the caller writes it back.

#include "dialogs/EntryDialogServices.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QTabWidget;
class QTextDocument;

namespace varnook {

class TfrmInnoBase;
class TInnoScript;

// An editor's text as typed: no-break spaces and other characters stay what they are (the
// document's plain-text view would turn them into blanks), lines are separated by "\n".
QString EditorText(const QTextDocument &ADocument);

class TInnoScriptMessage;
class IMainWindow;

class TMessageDialogFrame : public QDialog
{
    Q_OBJECT
public:
    ~TMessageDialogFrame() override;

    TInnoScriptMessage *MessageObj() const { return FMessage; }

    // Everything showing does: fills the lists and loads the message; the document's modified
    // flag stays as it was. Runs once; the first show runs it too.
    void Initialize();
    // What OK does: the first message, if any, is shown and the dialog stays open (false);
    // otherwise the message entry is written and the dialog closes with OK (true).
    bool PressOK();

    QComboBox *cbLanguages() const { return FLanguages; }
    QTabWidget *PageControl() const { return FPageControl; }
    QPushButton *OkButton() const { return FOk; }
    QPushButton *CancelButton() const { return FCancel; }
    TfrmInnoBase *Base() const { return FBase; }

protected:
    TMessageDialogFrame(TInnoScriptMessage *AMessage, const TEntryDialogServices &AServices,
                        QWidget *AParent);

    // The "Details" tab the dialog lays its fields out on.
    QWidget *Details() const { return FDetails; }
    TInnoScript *Script() const;
    const TEntryDialogServices &Services() const { return FServices; }

    // Fills what the dialog offers (the base fills the language list), then loads the message.
    virtual void PrepareLists();
    virtual void LoadForm() = 0;
    // One message per missing value, in the order they are checked.
    virtual void ValidateForm(QStringList &AMessages) = 0;
    virtual void SaveForm() = 0;
    // Call at the end of the concrete constructor: the Tab order and the edit menus.
    void FinishCreate();

    // The line of cbLanguages whose text is exactly ALanguage. A language the main script does
    // not declare (an included file may) is offered as a line of its own, so that an untouched OK
    // keeps the message's prefix.
    void SelectLanguage(const QString &ALanguage);

    // Remembers the editor's text after loading. A text left as it was is stored unchanged; an
    // edited one loses the blanks and line breaks around it, and its lines are joined by "%n".
    void MarkMessageLoaded(const QTextDocument &ADocument) { FLoadedText = EditorText(ADocument); }
    void SaveMessageText(const QTextDocument &ADocument);

    void showEvent(QShowEvent *AEvent) override;

private:
    TInnoScriptMessage *FMessage;
    TEntryDialogServices FServices;
    bool FInitialized = false;
    QString FLoadedText; // the editor's text after loading
    TfrmInnoBase *FBase = nullptr;
    QTabWidget *FPageControl = nullptr;
    QWidget *FDetails = nullptr;
    QComboBox *FLanguages = nullptr;
    QPushButton *FOk = nullptr;
    QPushButton *FCancel = nullptr;
};

// The Name of every [Languages] entry of the document, in order, read from its text as it
// stands: the document's lists and its modified flag are left alone.
QStringList ScriptLanguageNames(const TInnoScript *AScript);

} // namespace varnook
