#pragma once
// The dialog of [Files] entries.

#include "dialogs/BaseCommLang.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace varnook {

class TFlagBoxes;

class TfrmFileEdit : public TfrmBaseCommLangCompTask
{
    Q_OBJECT
public:
    TfrmFileEdit(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                 QWidget *AParent = nullptr);

    QLineEdit *edtSource() const { return FSource; }
    TLookupCombo *edtDestDir() const { return FDestDir; }
    QLineEdit *edtDestName() const { return FDestName; }
    QLineEdit *edtFontInstall() const { return FFontInstall; }
    TLookupCombo *edtPermissions() const { return FPermissions; }
    QLineEdit *edtExcludes() const { return FExcludes; }
    QLineEdit *edtStrongAssemblyName() const { return FStrongAssemblyName; }
    QLabel *lblSelectedFlags() const { return FSelectedFlags; }
    // The flag box of a Flags word ("ignoreversion") or an attribute ("ReadOnly").
    QCheckBox *FlagBox(const QString &AWord) const;
    QTabWidget *FlagTabs() const { return FFlagTabs; }

    // The summary words in the order the summary lists them.
    static const QStringList &SummaryOrder();

protected:
    TItemPtr CreateItem() const override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;
    void SetPermissionsText(const QString &AText) override;

private:
    void UpdateSummary();
    void UpdateFontBox();

    QLineEdit *FSource = nullptr;
    TLookupCombo *FDestDir = nullptr;
    QLineEdit *FDestName = nullptr;
    QLineEdit *FFontInstall = nullptr;
    TLookupCombo *FPermissions = nullptr;
    QLineEdit *FExcludes = nullptr;
    QLineEdit *FStrongAssemblyName = nullptr;
    QLabel *FSelectedFlags = nullptr;
    QTabWidget *FFlagTabs = nullptr;
    TFlagBoxes *FFlags = nullptr;      // words of Flags
    TFlagBoxes *FAttributes = nullptr; // words of Attribs
};

} // namespace varnook
