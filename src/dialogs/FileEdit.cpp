/*
 * Builds the dialog for [Files] entries and moves its fields between the widgets and the entries
 * being edited. The constructor lays out two tabs. The first holds the file fields, four attribute
 * boxes and flag tabs built from the FileFlags table; the second holds permissions, excludes and
 * the strong assembly name. Flag and attribute boxes live in two TFlagBoxes sets, one per
 * parameter, which load from and save to the records next to the text fields. The summary label
 * and the font box's enabled state follow signals, and are refreshed again after each load.
 */
#include "dialogs/FileEdit.h"

#include "dialogs/FlagBoxes.h"
#include "dialogs/FlagLayout.h"

#include "controls/LookupCombo.h"
#include "script/Entries.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace varnook {

namespace {

// In table order, which is also the order the words are stored in.
const TFlagDef FileFlags[] = {
    {"Compare timestamp", "comparetimestamp", "cbCompareTimeStamp", "CompareTimeStamp", "Flags",
     "Conditional"},
    {"Skip if source doesn't exist", "skipifsourcedoesntexist", "cbSkipIfSourceDoesntExist",
     "SkipIfSourceDoesntExist", "Flags", "Conditional"},
    {"Only if destination file exists", "onlyifdestfileexists", "cbOnlyIfDestFileExists",
     "OnlyIfDestFileExists", "Flags", "Conditional"},
    {"Prompt if older", "promptifolder", "cbPromptIfOlder", "PromptIfOlder", "Flags", "Conditional"},
    {"Only if doesn't exist", "onlyifdoesntexist", "cbOnlyIfDoesntExist", "OnlyIfDoesntExist", "Flags",
     "Conditional"},
    {"Confirm overwrite", "confirmoverwrite", "cbConfirmOverwrite", "ConfirmOverwrite", "Flags",
     "Conditional"},
    {"Register server", "regserver", "cbRegServer", "RegServer", "Flags", "System"},
    {"Register type library", "regtypelib", "cbRegTypeLib", "RegTypeLib", "Flags", "System"},
    {"No reg error", "noregerror", "cbNoRegError", "NoRegError", "Flags", "System"},
    {"Shared file", "sharedfile", "cbSharedFile", "SharedFile", "Flags", "System"},
    {"32 bit", "32bit", "cb32bit", "32bit", "Flags", "System"},
    {"64 bit", "64bit", "cb64bit", "64bit", "Flags", "System"},
    {"GAC install", "gacinstall", "cbGacInstall", "GacInstall", "Flags", "System"},
    {"Delete after installation", "deleteafterinstall", "cbDeleteAfterInstall", "DeleteAfterInstall", "Flags",
     "Install/Uninstall"},
    {"Overwrite read only", "overwritereadonly", "cbOverwriteReadOnly", "OverwriteReadOnly", "Flags",
     "Install/Uninstall"},
    {"Restart delete", "uninsrestartdelete", "cbUninsRestartDelete", "UninsRestartDelete", "Flags",
     "Install/Uninstall"},
    {"Create all sub dirs", "createallsubdirs", "cbCreateAllSubDirs", "CreateAllSubDirs", "Flags",
     "Install/Uninstall"},
    {"Don't copy", "dontcopy", "cbDontCopy", "DontCopy", "Flags", "Install/Uninstall"},
    {"Replace on restart", "restartreplace", "cbRestartReplace", "RestartReplace", "Flags",
     "Install/Uninstall"},
    {"Recurse sub directories", "recursesubdirs", "cbRecurseSubDirs", "RecurseSubDirs", "Flags",
     "Install/Uninstall"},
    {"Remove read only on uninstall", "uninsremovereadonly", "cbUninsRemoveReadOnly", "UninsRemoveReadOnly",
     "Flags", "Install/Uninstall"},
    {"No shared file uninstall prompt", "uninsnosharedfileprompt", "cbUninsNoSharedFilePrompt",
     "UninsNoSharedFilePrompt", "Flags", "Install/Uninstall"},
    {"Never uninstall", "uninsneveruninstall", "cbUninsNeverUninstall", "UninsNeverUninstall", "Flags",
     "Install/Uninstall"},
    {"Font isn't True Type", "fontisnttruetype", "cbFontIsntTrueType", "FontIsntTrueType", "Flags",
     "Attribute"},
    {"Is readme", "isreadme", "cbIsReadme", "IsReadme", "Flags", "Attribute"},
    {"Touch", "touch", "cbTouch", "Touch", "Flags", "Attribute"},
    {"Set NTFS compression", "setntfscompression", "cbSetNtfsCompression", "SetNtfsCompression", "Flags",
     "Attribute"},
    {"Unset NTFS compression", "unsetntfscompression", "cbUnsetNtfsCompression", "UnsetNtfsCompression",
     "Flags", "Attribute"},
    {"External", "external", "cbExternal", "External", "Flags", "Attribute"},
    {"Sort by name", "sortfilesbyname", "cbSortFilesByName", "SortFilesByName", "Flags", "Attribute"},
    {"Sort by extension", "sortfilesbyextension", "cbSortFilesByExtension", "SortFilesByExtension", "Flags",
     "Other"},
    {"Ignore version", "IgnoreVersion", "cbIgnoreVersion", "IgnoreVersion", "Flags", "Other"},
    {"Replace same version", "replacesameversion", "cbReplaceSameVersion", "ReplaceSameVersion", "Flags",
     "Other"},
    {"No encryption", "noencryption", "cbNoEncryption", "NoEncryption", "Flags", "Other"},
    {"No compression", "nocompression", "cbNoCompression", "NoCompression", "Flags", "Other"},
    {"Solid break", "solidbreak", "cbSolidBreak", "SolidBreak", "Flags", "Other"},
    {"Sign", "sign", "cbSign", "Sign", "Flags", "Other"},
    {"Sign once", "signonce", "cbSignOnce", "SignOnce", "Flags", "Other"},
    {"Check signature", "signcheck", "cbSignCheck", "SignCheck", "Flags", "Other"},
    {"Allow unsafe files", "allowunsafefiles", "cbAllowUnsafeFiles", "AllowUnsafeFiles", "Flags", "Other"},
    {"Don't verify checksum", "dontverifychecksum", "cbDontVerifyChecksum", "DontVerifyChecksum", "Flags",
     "Other"},
};

// The same captions as the last column of FileFlags, one per tab; the 5 handed to NewFlagTabs
// below is their count.
const char *const FlagTabNames[] = {"Conditional", "System", "Install/Uninstall", "Attribute", "Other"};

} // namespace

// Summary lists the checked flags in this order rather than in table order. The names are those of
// the fourth column of FileFlags.
const QStringList &TfrmFileEdit::SummaryOrder()
{
    // A function-local static, built on the first call and shared by every dialog after that.
    static const QStringList order = {
        QStringLiteral("IgnoreVersion"),
        QStringLiteral("CompareTimeStamp"),
        QStringLiteral("ConfirmOverwrite"),
        QStringLiteral("DeleteAfterInstall"),
        QStringLiteral("IsReadme"),
        QStringLiteral("RegServer"),
        QStringLiteral("RestartReplace"),
        QStringLiteral("SharedFile"),
        QStringLiteral("UninsNeverUninstall"),
        QStringLiteral("External"),
        QStringLiteral("RegTypeLib"),
        QStringLiteral("SkipIfSourceDoesntExist"),
        QStringLiteral("OverwriteReadOnly"),
        QStringLiteral("OnlyIfDestFileExists"),
        QStringLiteral("RecurseSubDirs"),
        QStringLiteral("NoRegError"),
        QStringLiteral("UninsRestartDelete"),
        QStringLiteral("PromptIfOlder"),
        QStringLiteral("OnlyIfDoesntExist"),
        QStringLiteral("DontCopy"),
        QStringLiteral("UninsRemoveReadOnly"),
        QStringLiteral("SortFilesByExtension"),
        QStringLiteral("Touch"),
        QStringLiteral("ReplaceSameVersion"),
        QStringLiteral("NoEncryption"),
        QStringLiteral("NoCompression"),
        QStringLiteral("DontVerifyChecksum"),
        QStringLiteral("UninsNoSharedFilePrompt"),
        QStringLiteral("CreateAllSubDirs"),
        QStringLiteral("32bit"),
        QStringLiteral("64bit"),
        QStringLiteral("FontIsntTrueType"),
        QStringLiteral("GacInstall"),
        QStringLiteral("SetNtfsCompression"),
        QStringLiteral("UnsetNtfsCompression"),
        QStringLiteral("SortFilesByName"),
        QStringLiteral("SolidBreak"),
        QStringLiteral("Sign"),
        QStringLiteral("SignOnce"),
        QStringLiteral("SignCheck"),
        QStringLiteral("AllowUnsafeFiles"),
    };
    return order;
}

TfrmFileEdit::TfrmFileEdit(const QList<TInnoSectionListItem *> &AEntries,
                           const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangCompTask(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmFileEdit"));
    SetTitles(QStringLiteral("File"), QStringLiteral("File Details"),
              QStringLiteral("Add/Edit File Details"));
    // Both sets use the Files section's vocabulary; FFlags holds the Flags words and FAttributes
    // the Attribs words.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("Files"), this);
    FAttributes = new TFlagBoxes(vocabulary::SectionNamed("Files"), this);

    QWidget *details = AddOwnTab(QStringLiteral("File Details"), QStringLiteral("tabFileDetails"));
    auto *layout = new QVBoxLayout(details);
    auto *file = new QGroupBox(QStringLiteral("File"), details);
    auto *form = new QFormLayout(file);
    FSource = new QLineEdit(file);
    FSource->setObjectName(QStringLiteral("edtSource"));
    form->addRow(QStringLiteral("Source:"), BrowseRow(FSource, false));
    // Dest Dir is a lookup combo whose popup list comes from popupDirs().
    FDestDir = NewLookup(QStringLiteral("edtDestDir"), popupDirs());
    form->addRow(QStringLiteral("Dest Dir:"), FDestDir);
    FDestName = new QLineEdit(file);
    FDestName->setObjectName(QStringLiteral("edtDestName"));
    form->addRow(QStringLiteral("Dest name:"), FDestName);
    FFontInstall = new QLineEdit(file);
    FFontInstall->setObjectName(QStringLiteral("edtFontInstall"));
    form->addRow(QStringLiteral("Font install:"), FFontInstall);
    auto *attributes = new QHBoxLayout;
    // Each tuple gives the caption, the word written to Attribs and the object name. The loop puts
    // the four boxes in one row and registers each one with FAttributes, so Load and Save reach
    // it.
    for (const auto &[caption, word, name] :
         {std::tuple{"Read only", "ReadOnly", "cbReadOnly"}, std::tuple{"System", "System", "cbSystem"},
          std::tuple{"Hidden", "Hidden", "cbHidden"},
          std::tuple{"Not content indexed", "notcontentindexed", "cbNotContentIndexed"}}) {
        auto *box = new QCheckBox(QString::fromLatin1(caption), file);
        box->setObjectName(QString::fromLatin1(name));
        attributes->addWidget(box);
        FAttributes->Add(box, QStringLiteral("Attribs"), QString::fromLatin1(word), {});
    }
    attributes->addStretch(1);
    form->addRow(QStringLiteral("Attributes:"), attributes);
    // The summary label sits in the file group under the attributes; UpdateSummary fills it.
    FSelectedFlags = AddFlagSummaryRow(file, *form);
    layout->addWidget(file);

    auto *flags = new QGroupBox(QStringLiteral("Flags"), details);
    auto *flagsLayout = new QVBoxLayout(flags);
    // The flag tabs are built from FlagTabNames and FileFlags into FFlags, which FlagBox,
    // UpdateFontBox and ValidateForm then query by word.
    FFlagTabs = NewFlagTabs(flags, *FFlags, FlagTabNames, FileFlags, 5);
    flagsLayout->addWidget(FFlagTabs);
    // Stretch factor 1 gives the flag group any height the window gains.
    layout->addWidget(flags, 1);

    QWidget *advanced = AddOwnTab(QStringLiteral("Advanced"), QStringLiteral("tabAdvanced"));
    auto *advancedLayout = new QVBoxLayout(advanced);
    auto *permissions = new QGroupBox(QStringLiteral("Permissions"), advanced);
    auto *permissionsLayout = new QVBoxLayout(permissions);
    FPermissions = NewLookup(QStringLiteral("edtPermissions"), popupPermissions());
    permissionsLayout->addWidget(FPermissions);
    advancedLayout->addWidget(permissions);
    // One line edit under a caption of its own.
    auto lineGroup = [&](const QString &ACaption, const QString &AName) {
        auto *group = new QGroupBox(ACaption, advanced);
        auto *groupLayout = new QVBoxLayout(group);
        auto *edit = new QLineEdit(group);
        edit->setObjectName(AName);
        groupLayout->addWidget(edit);
        advancedLayout->addWidget(group);
        return edit;
    };
    FExcludes = lineGroup(QStringLiteral("Excludes"), QStringLiteral("edtExcludes"));
    // The compiler refuses "GAC install" without the assembly's strong name.
    FStrongAssemblyName =
        lineGroup(QStringLiteral("Strong Assembly Name"), QStringLiteral("edtStrongAssemblyName"));
    advancedLayout->addStretch(1);

    // A click on a flag box refreshes the summary. The attribute boxes are not connected, since
    // the summary reads only FFlags.
    connect(FFlags, &TFlagBoxes::Clicked, this, &TfrmFileEdit::UpdateSummary);
    connect(FFontInstall, &QLineEdit::textChanged, this, &TfrmFileEdit::UpdateFontBox);
    // Runs once now so the font box starts in the state the empty font field implies; it comes
    // after the flag tabs have been built into FFlags.
    UpdateFontBox();
    FinishCreate();
    resize(560, 520);
}

TItemPtr TfrmFileEdit::CreateItem() const
{
    // A new file entry starts as a default TInnoScriptFile, handed over through the unique
    // pointer.
    return std::make_unique<TInnoScriptFile>();
}

QCheckBox *TfrmFileEdit::FlagBox(const QString &AWord) const
{
    // Flags words are tried before attribute words, so a word present in both sets resolves to its
    // Flags box; the result is null when neither set has the word.
    if (QCheckBox *box = FFlags->Box(AWord))
        return box;
    return FAttributes->Box(AWord);
}

void TfrmFileEdit::UpdateFontBox()
{
    // The box is enabled only while Font install holds non-blank text; "  " counts as empty after
    // trimmed(). The lookup relies on the FileFlags row for fontisnttruetype.
    FFlags->Box(QStringLiteral("fontisnttruetype"))->setEnabled(!FFontInstall->text().trimmed().isEmpty());
}

void TfrmFileEdit::UpdateSummary()
{
    // Summary takes the order list, so the label's word order does not depend on the tab layout.
    FSelectedFlags->setText(FFlags->Summary(SummaryOrder()));
}

void TfrmFileEdit::SetPermissionsText(const QString &AText)
{
    // Forwards text chosen elsewhere to the permissions lookup so it shows in the field.
    FPermissions->SetText(AText);
}

void TfrmFileEdit::ValidateForm(QStringList &AMessages)
{
    // The base checks run first, so their messages come before these.
    TfrmBaseCommLangCompTask::ValidateForm(AMessages);
    // Several entries keep what they have where a field is left empty.
    if (Records().Count() != 1)
        return;
    // Text of blanks only counts as missing, since each value is trimmed first.
    if (FSource->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"source\" value"));
    if (FDestDir->Text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"Dest Dir\" value"));
    // Only a fully checked GAC install box, compared with Qt::Checked, makes the strong assembly
    // name required.
    if (FFlags->Box(QStringLiteral("gacinstall"))->checkState() == Qt::Checked &&
        FStrongAssemblyName->text().trimmed().isEmpty())
        AMessages.append(QStringLiteral("Please enter a \"Strong Assembly Name\" value for \"GAC install\""));
}

void TfrmFileEdit::LoadForm()
{
    // The base fields load first, then this dialog's own; LoadText fills each widget from the
    // named parameter of the records.
    TfrmBaseCommLangCompTask::LoadForm();
    LoadText(FSource, u"Source");
    LoadText(FDestDir, u"DestDir");
    LoadText(FDestName, u"DestName");
    LoadText(FFontInstall, u"FontInstall");
    LoadText(FPermissions, u"Permissions");
    LoadText(FExcludes, u"Excludes");
    LoadText(FStrongAssemblyName, u"StrongAssemblyName");
    FAttributes->Load(Records());
    FFlags->Load(Records());
    // Refreshing the font box and the summary after both sets are loaded makes them match the
    // loaded states, whatever signals the loading did or did not send.
    UpdateFontBox();
    UpdateSummary();
}

void TfrmFileEdit::SaveForm()
{
    // Mirrors LoadForm field for field, except that the base class saves last rather than first.
    SaveText(FSource, u"Source");
    SaveText(FDestDir, u"DestDir");
    SaveText(FDestName, u"DestName");
    SaveText(FFontInstall, u"FontInstall");
    SaveText(FPermissions, u"Permissions");
    SaveText(FExcludes, u"Excludes");
    SaveText(FStrongAssemblyName, u"StrongAssemblyName");
    // Attribute words go to Attribs and flag words to Flags, through the two sets.
    FAttributes->Save(Records());
    FFlags->Save(Records());
    TfrmBaseCommLangCompTask::SaveForm();
}

} // namespace varnook
