/*
 * Declares the [Dirs] entry dialog and accessors that reach its controls from outside.
 */
#pragma once
// The dialog of [Dirs] entries.

#include "dialogs/BaseCommLang.h"

class QCheckBox;
class QLabel;

namespace varnook {

class TFlagBoxes;

class TfrmDirectoryEdit : public TfrmBaseCommLangCompTask
{
    Q_OBJECT
public:
    TfrmDirectoryEdit(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                      QWidget *AParent = nullptr);

    QLineEdit *edtName() const { return FName; }
    TLookupCombo *edtPermissions() const { return FPermissions; }
    QLabel *lblSelectedFlags() const { return FSelectedFlags; }
    // The box of a Flags word ("uninsalwaysuninstall") or an attribute ("ReadOnly").
    QCheckBox *FlagBox(const QString &AWord) const;

protected:
    TItemPtr CreateItem() const override;
    void LoadForm() override;
    void SaveForm() override;
    // Override of the base dialog's hook; this dialog puts the text into the Permissions lookup.
    void SetPermissionsText(const QString &AText) override;

private:
    void UpdateSummary();

    QLineEdit *FName = nullptr;
    TLookupCombo *FPermissions = nullptr;
    QLabel *FSelectedFlags = nullptr;
    // Created with the dialog as its QObject parent, which therefore deletes it.
    TFlagBoxes *FFlags = nullptr;
};

} // namespace varnook
