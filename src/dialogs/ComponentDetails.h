#pragma once
// The dialog of [Components] entries, with the script's setup types to place the component in.

#include "dialogs/BaseCommLang.h"

class QCheckBox;

namespace varnook {

class TCheckBoxList;
class TFlagBoxes;

class TfrmComponentDetails : public TfrmBaseCommLang
{
    Q_OBJECT
public:
    TfrmComponentDetails(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                         QWidget *AParent = nullptr);

    QLineEdit *edtName() const { return FName; }
    QLineEdit *edtDescription() const { return FDescription; }
    QLineEdit *edtDiskSpace() const { return FDiskSpace; }
    // One box per [Types] entry of the script, in the scroll box sbTypes.
    TCheckBoxList *Types() const { return FTypes; }
    // The box of a Flags word ("fixed").
    QCheckBox *FlagBox(const QString &AWord) const;

protected:
    TItemPtr CreateItem() const override;
    void PrepareLists() override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    QLineEdit *FName = nullptr;
    QLineEdit *FDescription = nullptr;
    QLineEdit *FDiskSpace = nullptr;
    TCheckBoxList *FTypes = nullptr;
    TFlagBoxes *FFlags = nullptr;
};

} // namespace varnook
