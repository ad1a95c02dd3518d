/*
 * Builds the Details tab shared by the install and uninstall delete dialogs and maps its two
 * controls to the entries' Name and Type; the subclasses only set titles and the entry type they
 * create. The Type drop-down's line index links form and script: LoadForm turns the common Type
 * word into an index through TypeWords, and SaveForm turns a chosen index back into a word.
 */
#include "dialogs/DeleteActionEdit.h"

#include "dialogs/InstalledFiles.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"
#include "script/TextUtils.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace varnook {

const QStringList &TfrmBaseDeleteActionEdit::TypeWords()
{
    // Built once, on the first call, from the InstallDelete vocabulary; both dialogs use this one
    // list.
    static const QStringList words = [] {
        QStringList list;
        for (const TWordDef &type : vocabulary::SectionNamed("InstallDelete").WordsOf(u"Type"))
            list.append(QString::fromLatin1(type.Word));
        return list;
    }();
    return words;
}

TfrmBaseDeleteActionEdit::TfrmBaseDeleteActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent)
{
    QWidget *details = AddOwnTab(QStringLiteral("Details"), QStringLiteral("tabDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *action = new QGroupBox(QStringLiteral("Delete Action"), details);
    action->setObjectName(QStringLiteral("grpDeleteAction"));
    auto *form = new QFormLayout(action);
    FFilename = NewLookup(QStringLiteral("edtFilename"), nullptr);
    // The file list is offered each time the drop-down opens, so it reflects the script at that
    // moment.
    connect(FFilename, &TLookupCombo::OnDropDown, this, [this] { OfferInstalledFiles(FFilename, Script()); });
    form->addRow(QStringLiteral("Filename:"), FFilename);
    FType = new QComboBox(action);
    FType->setObjectName(QStringLiteral("edtType"));
    FType->addItems({QStringLiteral("Files"), QStringLiteral("Files and/or directories"),
                     QStringLiteral("Directory if empty")});
    FType->setCurrentIndex(0);
    form->addRow(QStringLiteral("Type:"), FType);
    layout->addWidget(action);
    layout->addStretch(1);
}

void TfrmBaseDeleteActionEdit::ValidateForm(QStringList &AMessages)
{
    TfrmBaseCommLangCompTask::ValidateForm(AMessages);
    // An empty field over entries that delete different things keeps each one's own.
    const QString filename = FFilename->Text();
    // A name of only blanks is always refused. An empty one is refused only when the entries share
    // a Name: two entries with different names load as an empty field, and leaving it empty is no
    // error.
    if (filename.trimmed().isEmpty() && (!filename.isEmpty() || Records().IsCommonProperty(u"Name")))
        AMessages.append(QStringLiteral("Please enter a \"Filename\" value"));
}

void TfrmBaseDeleteActionEdit::LoadForm()
{
    TfrmBaseCommLangCompTask::LoadForm();
    LoadText(FFilename, u"Name");
    // Reset on every load so SaveForm after a mixed or unknown load compares against -1.
    FLoadedType = -1;
    if (!Records().IsCommonProperty(u"Type")) {
        // Entries that delete in different ways keep their own way unless one is chosen.
        FType->setCurrentIndex(-1);
        return;
    }
    // Lowered before indexOf, which compares exactly.
    const QString type = AsciiLowerCase(Records().GetCommonPlainValue(u"Type"));
    if (type.isEmpty()) {
        FType->setCurrentIndex(0); // a new entry deletes files unless told otherwise
        return;
    }
    // indexOf gives -1 for a word the list lacks, and that -1 also keeps SaveForm from rewriting
    // it.
    FLoadedType = int(TypeWords().indexOf(type));
    // A value the list does not know (a preprocessor expression, say) stays unless replaced.
    FType->setCurrentIndex(FLoadedType);
}

void TfrmBaseDeleteActionEdit::SaveForm()
{
    TfrmBaseCommLangCompTask::SaveForm();
    SaveText(FFilename, u"Name");
    const int type = FType->currentIndex();
    if (type >= 0 && type != FLoadedType)
        Records().SetCommonValue(u"Type", TypeWords().at(type));
}

// ---------------------------------------------------------------------------------------------

TfrmInstallDeleteActionEdit::TfrmInstallDeleteActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                                         const TEntryDialogServices &AServices,
                                                         QWidget *AParent)
    : TfrmBaseDeleteActionEdit(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmInstallDeleteActionEdit"));
    SetTitles(QStringLiteral("Install Delete"), QStringLiteral("Install Delete"),
              QStringLiteral("Add/Edit Install Delete Details"));
    FinishCreate();
    resize(480, 340);
}

TItemPtr TfrmInstallDeleteActionEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptInstallDeleteAction>();
}

TfrmUninstallDeleteActionEdit::TfrmUninstallDeleteActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                                             const TEntryDialogServices &AServices,
                                                             QWidget *AParent)
    : TfrmBaseDeleteActionEdit(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmUninstallDeleteActionEdit"));
    SetTitles(QStringLiteral("Uninstall Delete"), QStringLiteral("Uninstall Delete"),
              QStringLiteral("Add/Edit Uninstall Delete Details"));
    FinishCreate();
    resize(480, 340);
}

TItemPtr TfrmUninstallDeleteActionEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptUninstallDeleteAction>();
}

} // namespace varnook
