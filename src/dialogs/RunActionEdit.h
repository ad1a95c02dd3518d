#pragma once
// The dialogs of [Run] and [UninstallRun] entries: one form, two variants that differ in their
// section, captions, and the controls the uninstaller has no use for.

#include "dialogs/BaseCommLang.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace varnook {

class TFlagBoxes;

class TfrmBaseRunActionEdit : public TfrmBaseCommLangCompTask
{
    Q_OBJECT
public:
    TLookupCombo *edtFilename() const { return FFilename; }
    QLineEdit *edtParameters() const { return FParameters; }
    TLookupCombo *edtWorkingDir() const { return FWorkingDir; }
    QLineEdit *edtDescription() const { return FDescription; }
    QLineEdit *edtStatusMessage() const { return FStatusMessage; }
    QLineEdit *edtVerb() const { return FVerb; }
    QLineEdit *edtRunOnceID() const { return FRunOnceID; }
    QLabel *lblRunOnceID() const { return FRunOnceIDLabel; }
    QLabel *lblSelectedFlags() const { return FSelectedFlags; }
    QTabWidget *FlagTabs() const { return FFlagTabs; }
    // The box of a Flags word ("PostInstall"), matched ignoring case.
    QCheckBox *FlagBox(const QString &AWord) const;

    // The Flags words in the order of the tabs, which is also the order they are stored and
    // summarised in.
    static const QStringList &FlagWords();

protected:
    TfrmBaseRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                          const TEntryDialogServices &AServices, QWidget *AParent, bool AUninstall);

    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    void UpdateSummary();

    QLineEdit *AddEdit(QWidget *AParent, const QString &AObjectName);

    TLookupCombo *FFilename = nullptr;
    QLineEdit *FParameters = nullptr;
    TLookupCombo *FWorkingDir = nullptr;
    QLineEdit *FDescription = nullptr;
    QLineEdit *FStatusMessage = nullptr;
    QLineEdit *FVerb = nullptr;
    QLineEdit *FRunOnceID = nullptr;
    QLabel *FRunOnceIDLabel = nullptr;
    QLabel *FSelectedFlags = nullptr;
    QTabWidget *FFlagTabs = nullptr;
    TFlagBoxes *FFlags = nullptr;
};

class TfrmInstallRunActionEdit : public TfrmBaseRunActionEdit
{
    Q_OBJECT
public:
    TfrmInstallRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                             const TEntryDialogServices &AServices, QWidget *AParent = nullptr);

protected:
    TItemPtr CreateItem() const override;
};

class TfrmUninstallRunActionEdit : public TfrmBaseRunActionEdit
{
    Q_OBJECT
public:
    TfrmUninstallRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                               const TEntryDialogServices &AServices, QWidget *AParent = nullptr);

protected:
    TItemPtr CreateItem() const override;
};

} // namespace varnook
