#pragma once
// The dialogs of the program's own pre- and post-compile actions: a program or document to run,
// its command line and three flags. No common tabs: the compiler never sees these entries.

#include "dialogs/BaseEdit.h"

class QCheckBox;
class QLineEdit;
class QToolButton;

namespace varnook {

class TFlagBoxes;

class TfrmBaseCompileAction : public TfrmBaseEdit
{
    Q_OBJECT
public:
    QLineEdit *edtFilename() const { return FFilename; }
    QToolButton *FilenameBrowse() const { return FBrowse; }
    QLineEdit *edtParameters() const { return FParameters; }
    // The box of a Flags word ("AbortOnError"), matched ignoring case.
    QCheckBox *FlagBox(const QString &AWord) const;

    // The Flags words in the order they are stored.
    static const QStringList &FlagWords();

protected:
    TfrmBaseCompileAction(const QList<TInnoSectionListItem *> &AEntries,
                          const TEntryDialogServices &AServices, QWidget *AParent);

    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    void Browse();
    // Parameters are edited as written in the line, quotes and all, since the action runs them
    // as written.
    void SaveWrittenParameters();

    QLineEdit *FFilename = nullptr;
    QToolButton *FBrowse = nullptr;
    QLineEdit *FParameters = nullptr;
    TFlagBoxes *FFlags = nullptr;
};

class TfrmPreCompileAction : public TfrmBaseCompileAction
{
    Q_OBJECT
public:
    TfrmPreCompileAction(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                         QWidget *AParent = nullptr);

protected:
    TItemPtr CreateItem() const override;
};

class TfrmPostCompileAction : public TfrmBaseCompileAction
{
    Q_OBJECT
public:
    TfrmPostCompileAction(const QList<TInnoSectionListItem *> &AEntries,
                          const TEntryDialogServices &AServices, QWidget *AParent = nullptr);

protected:
    TItemPtr CreateItem() const override;
};

// Stores AText as the written value of the parameter when the entry line reads it back exactly
// so; a text the line cannot hold as it stands (an open quote, a semicolon outside quotes) is
// stored as a plain value, quoted.
void StoreWrittenParam(TInnoSectionListItem &AItem, QStringView AName, const QString &AText);

} // namespace varnook
