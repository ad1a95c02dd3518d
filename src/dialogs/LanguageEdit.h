#pragma once
// The dialog of [Languages] entries: the language's name and its messages, license and
// information files.

#include "dialogs/BaseEdit.h"

#include <QList>
#include <QStringView>

#include <utility>

namespace varnook {

class TfrmLanguageEdit : public TfrmBaseEdit
{
    Q_OBJECT
public:
    TfrmLanguageEdit(const QList<TInnoSectionListItem *> &AEntries, const TEntryDialogServices &AServices,
                     QWidget *AParent = nullptr);

    QLineEdit *edtLanguageName() const { return FLanguageName; }
    QLineEdit *edtMessagesFile() const { return FMessagesFile; }
    QLineEdit *edtLicenseFile() const { return FLicenseFile; }
    QLineEdit *edtInnoBeforeFile() const { return FInfoBeforeFile; }
    QLineEdit *edtInnoAfterFile() const { return FInfoAfterFile; }

protected:
    TItemPtr CreateItem() const override;
    void ValidateForm(QStringList &AMessages) override;
    void LoadForm() override;
    void SaveForm() override;

private:
    QLineEdit *FLanguageName = nullptr;
    QLineEdit *FMessagesFile = nullptr;
    QLineEdit *FLicenseFile = nullptr;
    QLineEdit *FInfoBeforeFile = nullptr;
    QLineEdit *FInfoAfterFile = nullptr;
    QList<std::pair<QLineEdit *, QStringView>> FFields; // in form order, each with its parameter
};

} // namespace varnook
