/*
 * The dialog of [Languages] entries: five line edits on the flags tab, each tied to one entry
 * parameter. A local row helper builds each edit, wraps it with a browse button when asked, and
 * records the edit with its parameter in FFields, so LoadForm and SaveForm only walk that list.
 * Validation adds two required fields to the base checks.
 */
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
    // The form row shows the browse wrapper when ABrowse is set, but FFields keeps the line edit
    // itself, since that holds the text.
    const auto row = [this, tab, form](const char *ALabel, const char *AName, QStringView AParam,
                                       bool ABrowse) {
        auto *line = new QLineEdit(tab);
        line->setObjectName(QString::fromLatin1(AName));
        QWidget *field = ABrowse ? BrowseRow(line, false) : line;
        form->addRow(QString::fromLatin1(ALabel), field);
        // The QStringView points at a u"" literal with static storage, so it stays valid for the
        // dialog's life.
        FFields.append({line, AParam});
        return line;
    };
    FLanguageName = row("Language Name:", "edtLanguageName", u"Name", false);
    FMessagesFile = row("Messages File: ", "edtMessagesFile", u"MessagesFile", true);
    FLicenseFile = row("License File:", "edtLicenseFile", u"LicenseFile", true);
    FInfoBeforeFile = row("Info Before File:", "edtInnoBeforeFile", u"InfoBeforeFile", true);
    FInfoAfterFile = row("Info After File:", "edtInnoAfterFile", u"InfoAfterFile", true);

    FinishCreate();
    // Set after FinishCreate, so the language name has the focus when the dialog opens.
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
    // Whitespace-only counts as empty, and both messages can be reported together.
    if (FLanguageName->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("You must enter a language name"));
    if (FMessagesFile->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("You must enter a messages file"));
}

void TfrmLanguageEdit::LoadForm()
{
    // Fields load in form order, each from the parameter paired with it in FFields.
    for (const auto &[edit, param] : std::as_const(FFields))
        LoadText(edit, param);
}

void TfrmLanguageEdit::SaveForm()
{
    for (const auto &[edit, param] : std::as_const(FFields))
        SaveText(edit, param);
}

} // namespace varnook
