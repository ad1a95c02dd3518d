/*
 * Builds the [Dirs] entry dialog: a Details tab with name, permissions and a flag summary, plus a
 * check-box group that DirFlags describes and TFlagBoxes holds. LoadForm and SaveForm pass Name
 * and Permissions through the base helpers and let TFlagBoxes read and write the boxes. The
 * summary label is rebuilt after each load and on every box click.
 */
#include "dialogs/DirectoryEdit.h"

#include "dialogs/FlagBoxes.h"
#include "dialogs/FlagLayout.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace varnook {

namespace {

// The row order is also the order of names in the summary label; rows with an empty summary text
// add nothing to it.
const TFlagDef DirFlags[] = {
    {"Delete after installation", "deleteafterinstall", "cbDeleteAfterInstall", "DeleteAfterInstall"},
    {"Always uninstall", "UninsAlwaysUninstall", "cbUninsAlwaysUninstall", "UninsAlwaysUninstall"},
    {"Never uninstall", "UninsNeverUninstall", "cbUninsNeverUninstall", "UninsNeverUninstall"},
    {"Set NTFS Compression", "SetNtfsCompression", "cbSetNtfsCompression", "SetNtfsCompression"},
    {"Unset NTFS Compression", "unsetntfscompression", "cbUnsetNtfsCompression", "unsetntfscompression"},
    {"Read only", "ReadOnly", "cbReadOnly", "", "Attribs"},
    {"System", "System", "cbSystem", "", "Attribs"},
    {"Hidden", "Hidden", "cbHidden", "", "Attribs"},
    {"Not content indexed", "notcontentindexed", "cbNotContentIndexed", "", "Attribs"},
};

} // namespace

TfrmDirectoryEdit::TfrmDirectoryEdit(const QList<TInnoSectionListItem *> &AEntries,
                                     const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmDirectoryEdit"));
    SetTitles(QStringLiteral("Directory"), QStringLiteral("Directory Details"),
              QStringLiteral("Add/Edit Directory Details"));
    // Created before the tab is built, since NewFlagGroup below takes it.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("Dirs"), this);

    QWidget *details = AddOwnTab(QStringLiteral("Details"), QStringLiteral("tabDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *directory = new QGroupBox(QStringLiteral("Directory"), details);
    auto *form = new QFormLayout(directory);
    FName = new QLineEdit(directory);
    FName->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("Name:"), BrowseRow(FName, true));
    FPermissions = NewLookup(QStringLiteral("edtPermissions"), popupPermissions());
    form->addRow(QStringLiteral("Permissions:"), FPermissions);
    FSelectedFlags = AddFlagSummaryRow(directory, *form);
    layout->addWidget(directory);

    layout->addWidget(NewFlagGroup(details, QStringLiteral("Flags/Attributes"), *FFlags, DirFlags, 5));
    layout->addStretch(1);

    // Connected once the boxes exist; each click rebuilds the summary.
    connect(FFlags, &TFlagBoxes::Clicked, this, &TfrmDirectoryEdit::UpdateSummary);
    FinishCreate();
    resize(520, 460);
}

TItemPtr TfrmDirectoryEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptDir>();
}

QCheckBox *TfrmDirectoryEdit::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

void TfrmDirectoryEdit::SetPermissionsText(const QString &AText)
{
    FPermissions->SetText(AText);
}

void TfrmDirectoryEdit::UpdateSummary()
{
    // The order is rebuilt from the table on each call and handed to TFlagBoxes::Summary, which
    // forms the label text.
    QStringList order;
    for (const TFlagDef &flag : DirFlags)
        if (*flag.Summary)
            order.append(QString::fromLatin1(flag.Summary));
    FSelectedFlags->setText(FFlags->Summary(order));
}

void TfrmDirectoryEdit::LoadForm()
{
    TfrmBaseCommLangCompTask::LoadForm();
    LoadText(FName, u"Name");
    LoadText(FPermissions, u"Permissions");
    FFlags->Load(Records());
    // Called after Load so the label matches the loaded boxes from the start.
    UpdateSummary();
}

void TfrmDirectoryEdit::SaveForm()
{
    TfrmBaseCommLangCompTask::SaveForm();
    SaveText(FName, u"Name");
    SaveText(FPermissions, u"Permissions");
    FFlags->Save(Records());
}

} // namespace varnook
