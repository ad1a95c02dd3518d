#include "dialogs/DirectoryEdit.h"

#include "dialogs/FlagBoxes.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace varnook {

namespace {

struct TDirFlag
{
    const char *Caption;
    const char *Param;
    const char *Word;
    const char *Summary;
    const char *Name;
};

const TDirFlag DirFlags[] = {
    {"Delete after installation", "Flags", "deleteafterinstall", "DeleteAfterInstall",
     "cbDeleteAfterInstall"},
    {"Always uninstall", "Flags", "UninsAlwaysUninstall", "UninsAlwaysUninstall", "cbUninsAlwaysUninstall"},
    {"Never uninstall", "Flags", "UninsNeverUninstall", "UninsNeverUninstall", "cbUninsNeverUninstall"},
    {"Set NTFS Compression", "Flags", "SetNtfsCompression", "SetNtfsCompression", "cbSetNtfsCompression"},
    {"Unset NTFS Compression", "Flags", "unsetntfscompression", "unsetntfscompression",
     "cbUnsetNtfsCompression"},
    {"Read only", "Attribs", "ReadOnly", "", "cbReadOnly"},
    {"System", "Attribs", "System", "", "cbSystem"},
    {"Hidden", "Attribs", "Hidden", "", "cbHidden"},
};

} // namespace

TfrmDirectoryEdit::TfrmDirectoryEdit(const QList<TInnoSectionListItem *> &AEntries,
                                     const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmDirectoryEdit"));
    SetTitles(QStringLiteral("Directory"), QStringLiteral("Directory Details"),
              QStringLiteral("Add/Edit Directory Details"));
    FFlags = new TFlagBoxes(this);

    QWidget *details = AddOwnTab(QStringLiteral("Details"), QStringLiteral("tabDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *directory = new QGroupBox(QStringLiteral("Directory"), details);
    auto *form = new QFormLayout(directory);
    FName = new QLineEdit(directory);
    FName->setObjectName(QStringLiteral("edtName"));
    form->addRow(QStringLiteral("Name:"), BrowseRow(FName, true));
    FPermissions = NewLookup(QStringLiteral("edtPermissions"), popupPermissions());
    form->addRow(QStringLiteral("Permissions:"), FPermissions);
    FSelectedFlags = new QLabel(directory);
    FSelectedFlags->setObjectName(QStringLiteral("lblSelectedFlags"));
    FSelectedFlags->setWordWrap(true);
    FSelectedFlags->setEnabled(false); // grey
    form->addRow(QStringLiteral("Flags:"), FSelectedFlags);
    layout->addWidget(directory);

    auto *flags = new QGroupBox(QStringLiteral("Flags/Attributes"), details);
    auto *grid = new QGridLayout(flags);
    int n = 0;
    for (const TDirFlag &flag : DirFlags) {
        auto *box = new QCheckBox(QString::fromLatin1(flag.Caption), flags);
        box->setObjectName(QString::fromLatin1(flag.Name));
        grid->addWidget(box, n % 5, n / 5);
        ++n;
        FFlags->Add(box, QString::fromLatin1(flag.Param), QString::fromLatin1(flag.Word),
                    QString::fromLatin1(flag.Summary));
    }
    layout->addWidget(flags);
    layout->addStretch(1);

    connect(FFlags, &TFlagBoxes::Clicked, this, &TfrmDirectoryEdit::FlagClicked);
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

void TfrmDirectoryEdit::FlagClicked(QCheckBox *ABox)
{
    // A folder is either always or never removed on uninstall.
    QCheckBox *always = FFlags->Box(QStringLiteral("UninsAlwaysUninstall"));
    QCheckBox *never = FFlags->Box(QStringLiteral("UninsNeverUninstall"));
    if (ABox->checkState() == Qt::Checked) {
        QCheckBox *other = ABox == always ? never : ABox == never ? always : nullptr;
        if (other) {
            other->setTristate(false);
            other->setCheckState(Qt::Unchecked);
        }
    }
    UpdateSummary();
}

void TfrmDirectoryEdit::UpdateSummary()
{
    QStringList order;
    for (const TDirFlag &flag : DirFlags)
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
