#pragma once
// The dialog of [Ini] entries.

#include "dialogs/BaseCommLang.h"

class QCheckBox;

namespace varnook {

class TFlagBoxes;

class TfrmIniEdit : public TfrmBaseCommLangCompTask
{
    Q_OBJECT
public:
    TfrmIniEdit(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                QWidget *AParent = nullptr);

    TLookupCombo *edtIniFile() const { return FIniFile; }
    TLookupCombo *edtSection() const { return FSection; }
    QLineEdit *edtKey() const { return FKey; }
    QLineEdit *edtValue() const { return FValue; }
    // The box of a Flags word ("uninsdeleteentry"), matched ignoring case.
    QCheckBox *FlagBox(const QString &AWord) const;

    // The lists the drop-downs show: the script's file names sorted, its sections in entry order.
    void FillIniFiles();
    void FillSections();

protected:
    TItemPtr CreateItem() const override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    // The distinct plain values of one parameter over the script's [Ini] entries, in entry order.
    QStringList DistinctValues(QStringView AName) const;

    TLookupCombo *FIniFile = nullptr;
    TLookupCombo *FSection = nullptr;
    QLineEdit *FKey = nullptr;
    QLineEdit *FValue = nullptr;
    TFlagBoxes *FFlags = nullptr;
};

} // namespace varnook
