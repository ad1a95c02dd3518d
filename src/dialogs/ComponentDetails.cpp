/*
 * Builds the [Components] dialog on the common-and-language base. It adds a Component tab before
 * the base tabs, holding name, description, extra disk space, a Types check list and a Flags
 * group. PrepareLists fills the type names from the script's [Types] section before LoadForm runs,
 * so the boxes already exist when their states arrive. Load, save and validation each handle this
 * dialog's fields first and then pass on to the base class.
 */
#include "dialogs/ComponentDetails.h"

#include "dialogs/CheckBoxList.h"
#include "dialogs/FlagBoxes.h"
#include "dialogs/FlagLayout.h"
#include "dialogs/NameDescriptionGroup.h"

#include "script/Entries.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/TextHelpers.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace varnook {

namespace {

// The rows become the Flags group's boxes in this order. The lowercase words are what FlagBox
// looks up.
const TFlagDef ComponentFlags[] = {
    {"Fixed", "fixed", "cbFixed"},
    {"Restart", "restart", "cbRestart"},
    {"Disable no uninstall warning", "disablenouninstallwarning", "cbDisableNoUninstallWarning"},
    {"Exclusive", "exclusive", "cbExclusive"},
    {"Don't inherit check", "dontinheritcheck", "cbDontInheritCheck"},
    {"Checkable alone", "checkablealone", "cbCheckableAlone"},
};

} // namespace

TfrmComponentDetails::TfrmComponentDetails(const QList<TInnoSectionListItem *> &AEntries,
                                           const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLang(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmComponentDetails"));
    SetTitles(QStringLiteral("Component"), QStringLiteral("Component Details"),
              QStringLiteral("Add/Edit Component Details..."));
    // These flag boxes are built from the Components section's vocabulary, unlike the compile
    // actions' fixed list.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("Components"), this);

    // Placed before the base tabs, so the component's own fields are the first page.
    QWidget *tab = AddOwnTab(QStringLiteral("Component"), QStringLiteral("tabComponentDetails"));
    auto *layout = new QVBoxLayout(tab);
    const TNameDescriptionGroup group = NewNameDescriptionGroup(tab);
    QGroupBox *details = group.Group;
    QFormLayout *form = group.Form;
    FName = group.Name;
    FDescription = group.Description;
    FDiskSpace = new QLineEdit(details);
    FDiskSpace->setObjectName(QStringLiteral("edtDiskSpace"));
    form->addRow(QStringLiteral("Extra disk space required:"), FDiskSpace);
    layout->addWidget(details);

    auto *types = new QGroupBox(QStringLiteral("Types"), tab);
    types->setObjectName(QStringLiteral("grpTypes"));
    auto *typesLayout = new QVBoxLayout(types);
    FTypes = new TCheckBoxList(types);
    FTypes->setObjectName(QStringLiteral("sbTypes"));
    FTypes->setMinimumHeight(90);
    typesLayout->addWidget(FTypes);
    layout->addWidget(types, 1);

    layout->addWidget(NewFlagGroup(tab, QStringLiteral("Flags"), *FFlags, ComponentFlags, 3));
    // Called after NewFlagGroup has created and registered every box, so it covers all of them.
    KeepGrayedReachable(*FFlags);

    SetInstallHooksEnabled(false);
    // Runs after all the controls are built, so the menus and Esc handling reach every one of
    // them.
    FinishCreate();
    FName->setFocus(); // where typing starts when the dialog opens
    resize(480, 520);
}

TItemPtr TfrmComponentDetails::CreateItem() const
{
    return std::make_unique<TInnoScriptComponent>();
}

QCheckBox *TfrmComponentDetails::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

void TfrmComponentDetails::PrepareLists()
{
    // The own list is filled before the base's lists, the outermost class first, as PrepareLists
    // requires.
    FTypes->SetNames(SectionNames(u"[Types]", IsTypeLine));
    TfrmBaseCommLang::PrepareLists();
}

void TfrmComponentDetails::ValidateForm(QStringList &AMessages)
{
    TfrmBaseCommLang::ValidateForm(AMessages);
    // The base's messages come first, so a base message is the one shown when both fail.
    ValidateNameDescription(FName, FDescription, QStringLiteral("component"), AMessages);
}

void TfrmComponentDetails::LoadForm()
{
    LoadText(FName, u"Name");
    LoadText(FDescription, u"Description");
    LoadText(FDiskSpace, u"ExtraDiskSpaceRequired");
    FFlags->Load(Records());
    // Relies on PrepareLists having set the type names already: states are matched to boxes by
    // index.
    LoadMembership(FTypes, u"Types");
    // The base fields load last, after this dialog's own.
    TfrmBaseCommLang::LoadForm();
}

void TfrmComponentDetails::SaveForm()
{
    SaveText(FName, u"Name");
    SaveText(FDescription, u"Description");
    SaveText(FDiskSpace, u"ExtraDiskSpaceRequired");
    FFlags->Save(Records());
    SaveMembership(FTypes, u"Types");
    TfrmBaseCommLang::SaveForm();
}

} // namespace varnook
