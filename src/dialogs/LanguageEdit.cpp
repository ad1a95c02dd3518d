#include "dialogs/LanguageEdit.h"

#include "script/Entries.h"

#include <QFormLayout>
#include <QLineEdit>

namespace varnook {

TfrmLanguageEdit::TfrmLanguageEdit(const QList<TInnoSectionListItem *> &AEntries,
                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseEdit(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmLanguageEdit"));
    SetTitles(QStringLiteral("Language"), QStringLiteral("Language Details"),
              QStringLiteral("Add/edit specific language details"));

    QWidget *tab = tabFlags();
    auto *form = new QFormLayout(tab);
    const auto edit = [tab](const char *AName) {
        auto *line = new QLineEdit(tab);
        line->setObjectName(QString::fromLatin1(AName));
        return line;
    };
    FLanguageName = edit("edtLanguageName");
    form->addRow(QStringLiteral("Language Name:"), FLanguageName);
    FMessagesFile = edit("edtMessagesFile");
    form->addRow(QStringLiteral("Messages File: "), BrowseRow(FMessagesFile, false));
    FLicenseFile = edit("edtLicenseFile");
    form->addRow(QStringLiteral("License File:"), BrowseRow(FLicenseFile, false));
    FInfoBeforeFile = edit("edtInnoBeforeFile");
    form->addRow(QStringLiteral("Info Before File:"), BrowseRow(FInfoBeforeFile, false));
    FInfoAfterFile = edit("edtInnoAfterFile");
    form->addRow(QStringLiteral("Info After File:"), BrowseRow(FInfoAfterFile, false));

    FinishCreate();
    FLanguageName->setFocus(); // where typing starts when the dialog opens
    resize(520, 300);
}

TItemPtr TfrmLanguageEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptLanguage>();
}

void TfrmLanguageEdit::ValidateForm(QStringList &AMessages)
{
    TfrmBaseEdit::ValidateForm(AMessages);
    if (FLanguageName->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("You must enter a language name"));
    if (FMessagesFile->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("You must enter a messages file"));
}

void TfrmLanguageEdit::LoadForm()
{
    LoadText(FLanguageName, u"Name");
    LoadText(FMessagesFile, u"MessagesFile");
    LoadText(FLicenseFile, u"LicenseFile");
    LoadText(FInfoBeforeFile, u"InfoBeforeFile");
    LoadText(FInfoAfterFile, u"InfoAfterFile");
}

void TfrmLanguageEdit::SaveForm()
{
    SaveText(FLanguageName, u"Name");
    SaveText(FMessagesFile, u"MessagesFile");
    SaveText(FLicenseFile, u"LicenseFile");
    SaveText(FInfoBeforeFile, u"InfoBeforeFile");
    SaveText(FInfoAfterFile, u"InfoAfterFile");
}

} // namespace varnook
