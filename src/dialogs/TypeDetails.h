/*
 * Declares the [Types] dialog: accessors for its name, description and Is Custom widgets, plus the
 * overrides TfrmBaseCommLang calls to create, validate, load and save entries.
 */
#pragma once
// The dialog of [Types] entries.

#include "dialogs/BaseCommLang.h"

class QCheckBox;

namespace varnook {

class TfrmTypeDetails : public TfrmBaseCommLang
{
    Q_OBJECT
public:
    TfrmTypeDetails(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                    QWidget *AParent = nullptr);

    QLineEdit *edtName() const { return FName; }
    QLineEdit *edtDescription() const { return FDescription; }
    QCheckBox *cbIsCustom() const { return FIsCustom; }

protected:
    TItemPtr CreateItem() const override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    QLineEdit *FName = nullptr;
    QLineEdit *FDescription = nullptr;
    QCheckBox *FIsCustom = nullptr;
    // This holds the state LoadForm set; it is replaced on every load and read by SaveForm.
    Qt::CheckState FLoadedIsCustom = Qt::Unchecked;
};

} // namespace varnook
