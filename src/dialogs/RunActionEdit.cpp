/*
 * The [Run] and [UninstallRun] dialogs share one base: a form of the action's text fields and a
 * flag summary above tabs of flag check boxes built from RunFlags. The AUninstall switch greys the
 * fields and flags the uninstaller does not take, and for [Run] hides the RunOnceId row, while
 * each greyed field still loads and saves. LoadForm, ValidateForm and SaveForm run the base
 * class's step first, then the own fields, and the flag boxes keep the summary line current
 * through their Clicked signal. The two subclasses set titles, finish the Tab order and name the
 * entry they create.
 */
#include "dialogs/RunActionEdit.h"

#include "dialogs/FlagBoxes.h"
#include "dialogs/FlagLayout.h"
#include "dialogs/InstalledFiles.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"
#include "script/vocabulary/SectionVocabulary.h"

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

// In table order, which is also the order the words are stored and summarised in.
const TFlagDef RunFlags[] = {
    {"Post install", "PostInstall", "cbPostInstall", "PostInstall", "Flags", "General"},
    {"Checkbox is unchecked", "Unchecked", "cbUnchecked", "Unchecked", "Flags", "General"},
    {"Run as current user", "RunAsCurrentUser", "cbRunAsCurrentUser", "RunAsCurrentUser", "Flags", "General"},
    {"Run as original user", "RunAsOriginalUser", "cbRunAsOriginalUser", "RunAsOriginalUser", "Flags",
     "General"},
    {"No wait", "NoWait", "cbNoWait", "NoWait", "Flags", "General"},
    {"Shell execute", "ShellExec", "cbShellExec", "ShellExec", "Flags", "General"},
    {"Wait until idle", "WaitUntilIdle", "cbWaitUntilIdle", "WaitUntilIdle", "Flags", "General"},
    {"Wait until terminated", "WaitUntilTerminated", "cbWaitUntilTerminated", "WaitUntilTerminated", "Flags",
     "General"},
    {"Run maximized", "RunMaximized", "cbRunMaximized", "RunMaximized", "Flags", "Visibility"},
    {"Run minimized", "RunMinimized", "cbRunMinimized", "RunMinimized", "Flags", "Visibility"},
    {"Hide wizard", "HideWizard", "cbHideWizard", "HideWizard", "Flags", "Visibility"},
    {"Run hidden", "RunHidden", "cbRunHidden", "RunHidden", "Flags", "Visibility"},
    {"32 bit", "32bit", "cb32bit", "32bit", "Flags", "System"},
    {"64 bit", "64bit", "cb64bit", "64bit", "Flags", "System"},
    {"Log output", "LogOutput", "cbLogOutput", "LogOutput", "Flags", "System"},
    {"Don't log parameters", "DontLogParameters", "cbDontLogParameters", "DontLogParameters", "Flags",
     "System"},
    {"Skip if silent", "SkipIfSilent", "cbSkipIfSilent", "SkipIfSilent", "Flags", "Conditional"},
    {"Skip if not silent", "SkipIfNotSilent", "cbSkipIfNotSilent", "SkipIfNotSilent", "Flags", "Conditional"},
    {"Skip if filename doesn't exist", "SkipIfDoesntExist", "cbSkipIfDoesntExist", "SkipIfDoesntExist",
     "Flags", "Conditional"},
};

// The flag rows name these same tabs in their last column, grouping each flag under one of them.
const char *const FlagTabNames[] = {"General", "Visibility", "System", "Conditional"};

// Offered in the Filename drop-down and, for [Run] only, in the working directory one.
const QStringList InstallDirs = {QStringLiteral("{app}"), QStringLiteral("{src}")};

} // namespace

const QStringList &TfrmBaseRunActionEdit::FlagWords()
{
    // Built once, on the first call, from RunFlags, and kept for the life of the program; the
    // initialisation of a static local runs only once even if two threads call at the same time.
    static const QStringList words = [] {
        QStringList list;
        for (const TFlagDef &flag : RunFlags)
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
    // Both variants hold the boxes of every [Run] word, so the dialogs look alike.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("Run"), this);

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
    // For [UninstallRun] the working directory gets popupDirs() and no fixed items; for [Run] it
    // gets {app} and {src}.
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
        // Disabled as well as hidden, so neither the field nor its label can take the focus.
        FRunOnceID->setEnabled(false);
        FRunOnceIDLabel->setEnabled(false);
    }
    if (AUninstall) {
        // The compiler takes a description and a status message in [Run] only; grey, the fields
        // still keep what they loaded.
        for (QLineEdit *edit : {FDescription, FStatusMessage}) {
            edit->setEnabled(false);
            edit->setToolTip(QStringLiteral("Used by [Run] entries only"));
            // labelForField finds the label addRow made from the caption string, so it greys
            // together with its field.
            if (QWidget *label = form->labelForField(edit))
                label->setEnabled(false);
        }
    }
    // The line that lists the checked flags, refreshed by UpdateSummary.
    FSelectedFlags = AddFlagSummaryRow(action, *form);
    layout->addWidget(action);

    auto *flags = new QGroupBox(QStringLiteral("Flags"), details);
    flags->setObjectName(QStringLiteral("grpFlags"));
    auto *flagsLayout = new QVBoxLayout(flags);
    FFlagTabs = NewFlagTabs(flags, *FFlags, FlagTabNames, RunFlags, 4);
    if (AUninstall) {
        // The uninstaller knows fewer flags: the others show, but grey, and keep what they load.
        const TSectionDef &uninstall = vocabulary::SectionNamed("UninstallRun");
        // A flag the UninstallRun vocabulary lacks among its Flags words is greyed; a box the
        // vocabulary knows stays enabled.
        for (const TFlagDef &flag : RunFlags)
            if (!uninstall.Word(u"Flags", QString::fromLatin1(flag.Word)))
                FFlags->Box(QString::fromLatin1(flag.Word))->setEnabled(false);
    }
    flagsLayout->addWidget(FFlagTabs);
    layout->addWidget(flags, 1);

    // Each click on a box rewrites the summary line from the boxes' current state.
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
    // Blanks typed into the field are refused even over entries with different programs; an empty
    // field passes only when the edited entries do not share one Filename.
    if (filename.trimmed().isEmpty() && (!filename.isEmpty() || Records().IsCommonProperty(u"Filename")))
        AMessages.append(QStringLiteral("Please enter a \"Filename\" value"));
    // The compiler refuses a verb on an entry that does not go through the shell.
    if (!FVerb->text().trimmed().isEmpty() &&
        FFlags->Box(QStringLiteral("ShellExec"))->checkState() != Qt::Checked)
        AMessages.append(QStringLiteral("An \"Execute Verb\" needs the \"Shell execute\" flag"));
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
    // Refreshed once the boxes hold the loaded state, so the summary matches before any click.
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
    // The words are saved in FlagWords order, the order of the RunFlags table.
    FFlags->Save(Records(), FlagWords());
}

// ---------------------------------------------------------------------------------------------

TfrmInstallRunActionEdit::TfrmInstallRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                                   const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseRunActionEdit(AEntries, AServices, AParent, false)
{
    // Called with AUninstall false, so every field and flag stays enabled and the RunOnceId row is
    // hidden.
    setObjectName(QStringLiteral("frmInstallRunActionEdit"));
    SetTitles(QStringLiteral("Install Run"), QStringLiteral("Install Run"),
              QStringLiteral("Add/Edit Install Run Details"));
    // Called here rather than in the base, after the base constructor has made every field, so
    // that the Tab order covers them all.
    FinishCreate();
    resize(560, 570);
}

TItemPtr TfrmInstallRunActionEdit::CreateItem() const
{
    // The entry that an OK over no selected entries adds to [Run].
    return std::make_unique<TInnoScriptInstallRunAction>();
}

TfrmUninstallRunActionEdit::TfrmUninstallRunActionEdit(const QList<TInnoSectionListItem *> &AEntries,
                                                       const TEntryDialogServices &AServices,
                                                       QWidget *AParent)
    : TfrmBaseRunActionEdit(AEntries, AServices, AParent, true)
{
    // Called with AUninstall true: the description, the status message and the flags the
    // uninstaller lacks are greyed, and the RunOnceId row shows.
    setObjectName(QStringLiteral("frmUninstallRunActionEdit"));
    SetTitles(QStringLiteral("Uninstall Run"), QStringLiteral("Uninstall Run"),
              QStringLiteral("Add/Edit Uninstall Run Details"));
    FinishCreate();
    resize(560, 570);
}

TItemPtr TfrmUninstallRunActionEdit::CreateItem() const
{
    // The entry that an OK over no selected entries adds to [UninstallRun].
    return std::make_unique<TInnoScriptUninstallRunAction>();
}

} // namespace varnook
