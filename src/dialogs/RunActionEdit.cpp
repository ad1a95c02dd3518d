#include "dialogs/RunActionEdit.h"

#include "dialogs/FlagBoxes.h"
#include "dialogs/InstalledFiles.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace varnook {

namespace {

struct TRunFlag
{
    const char *Tab;
    const char *Caption;
    const char *Word;
    bool InstallOnly; // the uninstaller knows no such flag: the box shows, but grey
};

// In table order, which is also the order the words are stored and summarised in.
const TRunFlag RunFlags[] = {
    {"General", "Post install", "PostInstall", true},
    {"General", "Checkbox is unchecked", "Unchecked", true},
    {"General", "Run as current user", "RunAsCurrentUser", true},
    {"General", "Run as original user", "RunAsOriginalUser", true},
    {"General", "No wait", "NoWait", false},
    {"General", "Shell execute", "ShellExec", false},
    {"General", "Wait until idle", "WaitUntilIdle", false},
    {"Visibility", "Run maximized", "RunMaximized", false},
    {"Visibility", "Run minimized", "RunMinimized", false},
    {"Visibility", "Hide wizard", "HideWizard", true},
    {"Visibility", "Run hidden", "RunHidden", false},
    {"System", "32 bit", "32bit", false},
    {"System", "64 bit", "64bit", false},
    {"Conditional", "Skip if silent", "SkipIfSilent", true},
    {"Conditional", "Skip if not silent", "SkipIfNotSilent", true},
    {"Conditional", "Skip if filename doesn't exist", "SkipIfDoesntExist", false},
};

const char *const FlagTabNames[] = {"General", "Visibility", "System", "Conditional"};

const QStringList InstallDirs = {QStringLiteral("{app}"), QStringLiteral("{src}")};

} // namespace

const QStringList &TfrmBaseRunActionEdit::FlagWords()
{
    static const QStringList words = [] {
        QStringList list;
        for (const TRunFlag &flag : RunFlags)
            list.append(QString::fromLatin1(flag.Word));
        return list;
    }();
    return words;
}

TfrmBaseRunActionEdit::TfrmBaseRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                             const TEntryDialogServices &AServices, QWidget *AParent,
                                             bool AUninstall)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent)
{
    FFlags = new TFlagBoxes(this);

    QWidget *details = AddOwnTab(QStringLiteral("Details"), QStringLiteral("tabDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *action = new QGroupBox(QStringLiteral("Run Action"), details);
    action->setObjectName(QStringLiteral("grpRunAction"));
    auto *form = new QFormLayout(action);

    FFilename = NewLookup(QStringLiteral("edtFilename"), nullptr);
    FFilename->SetItems(InstallDirs);
    // The drop-down offers what the script installs, read afresh each time it opens.
    connect(FFilename, &TLookupCombo::OnDropDown, this, [this] { OfferInstalledFiles(FFilename, Script()); });
    form->addRow(QStringLiteral("Filename:"), FFilename);
    FParameters = AddEdit(action, QStringLiteral("edtParameters"));
    form->addRow(QStringLiteral("Parameters:"), FParameters);
    FWorkingDir = NewLookup(QStringLiteral("edtWorkingDir"), AUninstall ? popupDirs() : nullptr);
    if (!AUninstall)
        FWorkingDir->SetItems(InstallDirs);
    form->addRow(QStringLiteral("Working dir:"), FWorkingDir);
    FDescription = AddEdit(action, QStringLiteral("edtDescription"));
    form->addRow(QStringLiteral("Description:"), FDescription);
    FStatusMessage = AddEdit(action, QStringLiteral("edtStatusMessage"));
    form->addRow(QStringLiteral("Status message:"), FStatusMessage);
    FVerb = AddEdit(action, QStringLiteral("edtVerb"));
    form->addRow(QStringLiteral("Execute Verb:"), FVerb);
    FRunOnceID = AddEdit(action, QStringLiteral("edtRunOnceID"));
    FRunOnceIDLabel = new QLabel(QStringLiteral("Run once id:"), action);
    FRunOnceIDLabel->setObjectName(QStringLiteral("lblRunOnceID"));
    FRunOnceIDLabel->setBuddy(FRunOnceID);
    form->addRow(FRunOnceIDLabel, FRunOnceID);
    if (!AUninstall) {
        // [Run] takes no RunOnceId; the field still keeps what it loaded.
        form->setRowVisible(FRunOnceID, false);
        FRunOnceID->setEnabled(false);
        FRunOnceIDLabel->setEnabled(false);
    }
    if (AUninstall) {
        // The compiler takes a description and a status message in [Run] only; grey, the fields
        // still keep what they loaded.
        for (QLineEdit *edit : {FDescription, FStatusMessage}) {
            edit->setEnabled(false);
            edit->setToolTip(QStringLiteral("Used by [Run] entries only"));
            if (QWidget *label = form->labelForField(edit))
                label->setEnabled(false);
        }
    }
    FSelectedFlags = new QLabel(action);
    FSelectedFlags->setObjectName(QStringLiteral("lblSelectedFlags"));
    FSelectedFlags->setWordWrap(true);
    FSelectedFlags->setEnabled(false); // grey
    form->addRow(QStringLiteral("Flags:"), FSelectedFlags);
    layout->addWidget(action);

    auto *flags = new QGroupBox(QStringLiteral("Flags"), details);
    flags->setObjectName(QStringLiteral("grpFlags"));
    auto *flagsLayout = new QVBoxLayout(flags);
    FFlagTabs = new QTabWidget(flags);
    FFlagTabs->setObjectName(QStringLiteral("PageControlFlags"));
    for (const char *tabName : FlagTabNames) {
        auto *tab = new QWidget(FFlagTabs);
        auto *grid = new QGridLayout(tab);
        int n = 0;
        for (const TRunFlag &flag : RunFlags) {
            if (qstrcmp(flag.Tab, tabName) != 0)
                continue;
            const QString word = QString::fromLatin1(flag.Word);
            auto *box = new QCheckBox(QString::fromLatin1(flag.Caption), tab);
            box->setObjectName(QStringLiteral("cb") + word);
            box->setEnabled(!(AUninstall && flag.InstallOnly));
            grid->addWidget(box, n % 4, n / 4);
            ++n;
            FFlags->Add(box, QStringLiteral("Flags"), word, word);
        }
        grid->setRowStretch(4, 1);
        grid->setColumnStretch(2, 1);
        FFlagTabs->addTab(tab, QString::fromLatin1(tabName));
    }
    flagsLayout->addWidget(FFlagTabs);
    layout->addWidget(flags, 1);

    connect(FFlags, &TFlagBoxes::Clicked, this, &TfrmBaseRunActionEdit::UpdateSummary);
}

QLineEdit *TfrmBaseRunActionEdit::AddEdit(QWidget *AParent, const QString &AObjectName)
{
    auto *edit = new QLineEdit(AParent);
    edit->setObjectName(AObjectName);
    return edit;
}

QCheckBox *TfrmBaseRunActionEdit::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

void TfrmBaseRunActionEdit::UpdateSummary()
{
    FSelectedFlags->setText(FFlags->Summary(FlagWords()));
}

void TfrmBaseRunActionEdit::ValidateForm(QStringList &AMessages)
{
    TfrmBaseCommLangCompTask::ValidateForm(AMessages);
    // An empty field over entries that run different programs keeps each one's own.
    const QString filename = FFilename->Text();
    if (filename.trimmed().isEmpty() && (!filename.isEmpty() || Records().IsCommonProperty(u"Filename")))
        AMessages.append(QStringLiteral("Please enter a \"Filename\" value"));
}

void TfrmBaseRunActionEdit::LoadForm()
{
    TfrmBaseCommLangCompTask::LoadForm();
    LoadText(FFilename, u"Filename");
    LoadText(FParameters, u"Parameters");
    LoadText(FWorkingDir, u"WorkingDir");
    LoadText(FDescription, u"Description");
    LoadText(FStatusMessage, u"StatusMsg");
    LoadText(FVerb, u"Verb");
    LoadText(FRunOnceID, u"RunOnceId");
    FFlags->Load(Records());
    UpdateSummary();
}

void TfrmBaseRunActionEdit::SaveForm()
{
    TfrmBaseCommLangCompTask::SaveForm();
    SaveText(FFilename, u"Filename");
    SaveText(FParameters, u"Parameters");
    SaveText(FWorkingDir, u"WorkingDir");
    SaveText(FVerb, u"Verb");
    SaveText(FDescription, u"Description");
    SaveText(FStatusMessage, u"StatusMsg");
    SaveText(FRunOnceID, u"RunOnceId");
    FFlags->Save(Records(), FlagWords());
}

// ---------------------------------------------------------------------------------------------

TfrmInstallRunActionEdit::TfrmInstallRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseRunActionEdit(AEntries, AServices, AParent, false)
{
    setObjectName(QStringLiteral("frmInstallRunActionEdit"));
    SetTitles(QStringLiteral("Install Run"), QStringLiteral("Install Run"),
              QStringLiteral("Add/Edit Install Run Details"));
    FinishCreate();
    resize(560, 570);
}

TItemPtr TfrmInstallRunActionEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptInstallRunAction>();
}

TfrmUninstallRunActionEdit::TfrmUninstallRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                                       const TEntryDialogServices &AServices,
                                                       QWidget *AParent)
    : TfrmBaseRunActionEdit(AEntries, AServices, AParent, true)
{
    setObjectName(QStringLiteral("frmUninstallRunActionEdit"));
    SetTitles(QStringLiteral("Uninstall Run"), QStringLiteral("Uninstall Run"),
              QStringLiteral("Add/Edit Uninstall Run Details"));
    FinishCreate();
    resize(560, 570);
}

TItemPtr TfrmUninstallRunActionEdit::CreateItem() const
{
    return std::make_unique<TInnoScriptUninstallRunAction>();
}

} // namespace varnook
