/*
 * The shared frame of the message dialogs: a title strip, a tab control with a Details tab, a
 * language combo that the subclass places, and OK and Cancel buttons. A subclass fills the tab and
 * calls FinishCreate. The first show or OK press runs Initialize once, which fills the lists and
 * loads the form while putting the script's changed flag back. PressOK shows the first validation
 * message, or saves and accepts. SaveMessageText writes the text back only when it differs from
 * the text recorded at load.
 */
#include "dialogs/MessageDialogFrame.h"

#include "dialogs/DefaultMessages.h"
#include "dialogs/DialogButtons.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/TitleStrip.h"

#include "controls/InnoBaseForm.h"
#include "controls/MainWindowServices.h"
#include "script/Entries.h"
#include "script/InnoScript.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace varnook {

// Collects the names of the [Languages] lines in script order, skipping lines that aren't language
// lines and entries without a name; a null script gives an empty list.
QStringList ScriptLanguageNames(const TInnoScript *AScript)
{
    QStringList names;
    if (!AScript)
        return names;
    TNumberedLines lines;
    AScript->SectionStrings(u"[Languages]", lines);
    for (const TNumberedLine &line : std::as_const(lines)) {
        if (!IsLanguageLine(line.Text))
            continue;
        // A throwaway entry per line, parsed from a copy of the text and linked to nothing in the
        // document.
        TInnoScriptLanguage entry;
        entry.SetAsText(line.Text);
        const QString name = entry.Name();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

TMessageDialogFrame::TMessageDialogFrame(TInnoScriptMessage *AMessage, const TEntryDialogServices &AServices,
                                         QWidget *AParent)
    : QDialog(AParent), FMessage(AMessage), FServices(AServices)
{
    // Only a title bar and a close button.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Message"));
    FBase = new TfrmInnoBase(this);

    auto *layout = new QVBoxLayout(this);
    AddTitleStrip(*this, *layout, QStringLiteral("Inno Setup Message"),
                  QStringLiteral("Set message details..."));

    FPageControl = new QTabWidget(this);
    FPageControl->setObjectName(QStringLiteral("PageControl1"));
    FDetails = new QWidget(FPageControl);
    FDetails->setObjectName(QStringLiteral("tabDetails"));
    FPageControl->addTab(FDetails, QStringLiteral("Details"));
    layout->addWidget(FPageControl, 1);

    // Parented to the Details tab but not laid out here; the subclass puts it where it wants.
    FLanguages = new QComboBox(FDetails);
    FLanguages->setObjectName(QStringLiteral("cbLanguages"));
    FLanguages->setEditable(false);

    // OK closes only when the message is complete.
    const TOkCancelButtons buttons = AddOkCancelButtons(*this, *layout, QStringLiteral("btnOK"),
                                                        QStringLiteral("btnCancel"), [this] { PressOK(); });
    FOk = buttons.Ok;
    FCancel = buttons.Cancel;
}

TMessageDialogFrame::~TMessageDialogFrame() = default;

void TMessageDialogFrame::FinishCreate()
{
    FBase->InstallEditMenus();
    FPageControl->setCurrentIndex(0);
}

TInnoScript *TMessageDialogFrame::Script() const
{
    // The services' main window comes first, otherwise the one FindMainWindow returns; with
    // neither, there is no script.
    IMainWindow *main = FServices.Main ? FServices.Main : FindMainWindow();
    return main ? main->Script() : nullptr;
}

void TMessageDialogFrame::PrepareLists()
{
    FLanguages->clear();
    // The empty first item means no language override.
    FLanguages->addItem(QString());
    FLanguages->addItems(ScriptLanguageNames(Script()));
}

QString EditorText(const QTextDocument &ADocument)
{
    // toRawText separates blocks with U+2029; replacing that with '\n' gives ordinary line breaks.
    return ADocument.toRawText().replace(QChar::ParagraphSeparator, u'\n');
}

namespace {

bool IsLineSpace(QChar AChar)
{
    return AChar == u' ' || AChar == u'\t' || AChar == u'\n' || AChar == u'\r';
}

// Only blanks and line breaks: a no-break space at either end is part of the message.
QString TrimLineSpace(const QString &AText)
{
    qsizetype from = 0;
    qsizetype to = AText.size();
    // Example: "  Hi\r\n" becomes "Hi", while a no-break space at either end stays.
    while (from < to && IsLineSpace(AText[from]))
        ++from;
    while (to > from && IsLineSpace(AText[to - 1]))
        --to;
    return AText.mid(from, to - from);
}

} // namespace

void TMessageDialogFrame::SelectLanguage(const QString &ALanguage)
{
    // Exact, case-sensitive match; an unknown non-empty language is appended so that loading
    // doesn't lose it.
    int index = FLanguages->findText(ALanguage, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !ALanguage.isEmpty()) {
        FLanguages->addItem(ALanguage);
        index = FLanguages->count() - 1;
    }
    FLanguages->setCurrentIndex(index);
}

void TMessageDialogFrame::SaveMessageText(const QTextDocument &ADocument)
{
    const QString text = EditorText(ADocument);
    // Unchanged text is never rewritten, so an untouched message keeps its surrounding blanks and
    // its original form.
    if (text == FLoadedText)
        return;
    FMessage->SetMessageText(LinesToMessage(TrimLineSpace(text)));
}

void TMessageDialogFrame::Initialize()
{
    // Both showEvent and PressOK call this, and it must run only once so that a second call
    // doesn't reload over edits.
    if (FInitialized)
        return;
    FInitialized = true;
    TInnoScript *script = Script();
    // Read before loading, because loading may parse sections and alter the flag.
    const bool changed = script && script->Changed();
    PrepareLists();
    LoadForm();
    if (script)
        script->SetChanged(changed);
}

void TMessageDialogFrame::showEvent(QShowEvent *AEvent)
{
    Initialize();
    QDialog::showEvent(AEvent);
}

bool TMessageDialogFrame::PressOK()
{
    // Initialized here too, so OK works even when the dialog was never shown.
    Initialize();
    QStringList messages;
    ValidateForm(messages);
    if (!messages.isEmpty()) {
        // Only the first message is shown, and the dialog stays open with nothing saved.
        ShowOkMessage(FServices.Messages, TMsgIcon::Information, messages.first(), this);
        return false;
    }
    SaveForm();
    accept();
    return true;
}

} // namespace varnook
