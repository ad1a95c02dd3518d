/*
 * Declares the [Tasks] dialog. Accessors expose its three line edits and a word-to-checkbox
 * lookup, while the overrides plug creation, validation, loading and saving into
 * TfrmBaseCommLangComp. Every pointer stays null until the constructor builds the tab.
 */
#pragma once
// The dialog of [Tasks] entries.

#include "dialogs/BaseCommLang.h"

class QCheckBox;

namespace varnook {

class TFlagBoxes;

class TfrmTaskDetails : public TfrmBaseCommLangComp
{
    Q_OBJECT
public:
    TfrmTaskDetails(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                    QWidget *AParent = nullptr);

    QLineEdit *edtName() const { return FName; }
    QLineEdit *edtDescription() const { return FDescription; }
    QLineEdit *edtGroupDescription() const { return FGroupDescription; }
    // The box of a Flags word ("unchecked").
    QCheckBox *FlagBox(const QString &AWord) const;

protected:
    TItemPtr CreateItem() const override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    QLineEdit *FName = nullptr;
    QLineEdit *FDescription = nullptr;
    QLineEdit *FGroupDescription = nullptr;
    TFlagBoxes *FFlags = nullptr;
};

} // namespace varnook
