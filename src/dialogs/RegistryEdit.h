#pragma once
// The dialog of [Registry] entries.

#include "dialogs/BaseCommLang.h"

class QCheckBox;

namespace varnook {

class TFlagBoxes;

class TfrmRegistryEdit : public TfrmBaseCommLangCompTask
{
    Q_OBJECT
public:
    TfrmRegistryEdit(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                     QWidget *AParent = nullptr);

    TLookupCombo *edtRoot() const { return FRoot; }
    TLookupCombo *edtSubkey() const { return FSubkey; }
    QLineEdit *edtPermissions() const { return FPermissions; }
    TLookupCombo *edtValueType() const { return FValueType; }
    QLineEdit *edtValueName() const { return FValueName; }
    QLineEdit *edtValueData() const { return FValueData; }
    // The box of a Flags word ("uninsdeletekey"), matched ignoring case.
    QCheckBox *FlagBox(const QString &AWord) const;

    // "HKEY_LOCAL_MACHINE" for "hklm"; anything else comes back as it is.
    static QString RootLongName(const QString &ARoot);
    // "HKLM" for "hkey_local_machine"; anything else comes back as it is.
    static QString RootAbbreviation(const QString &ARoot);

protected:
    TItemPtr CreateItem() const override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    TLookupCombo *FRoot = nullptr;
    TLookupCombo *FSubkey = nullptr;
    QLineEdit *FPermissions = nullptr;
    TLookupCombo *FValueType = nullptr;
    QLineEdit *FValueName = nullptr;
    QLineEdit *FValueData = nullptr;
    TFlagBoxes *FFlags = nullptr;
};

} // namespace varnook
