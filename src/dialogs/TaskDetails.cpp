/*
 * Builds the [Tasks] dialog on a single tab. The tab holds the shared name and description group
 * plus a group-description field, and a group of flag boxes made from TaskFlags and driven by a
 * TFlagBoxes over the Tasks section vocabulary. LoadForm and SaveForm call the base first, then
 * move the three text fields and the flags between the widgets and Records(). Flags are written in
 * SaveOrder, which differs from the order TaskFlags shows them in.
 */
#include "dialogs/TaskDetails.h"

#include "dialogs/FlagBoxes.h"
#include "dialogs/FlagLayout.h"
#include "dialogs/NameDescriptionGroup.h"

#include "script/Entries.h"
#include "script/vocabulary/SectionVocabulary.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Each row holds a caption, the Flags word and the box's object name. The row order is the display
// order only; the stored order comes from SaveOrder.
const TFlagDef TaskFlags[] = {
    {"Checked Once", "checkedonce", "cbCheckedOnce"},
    {"Unchecked", "unchecked", "cbUnchecked"},
    {"Restart", "restart", "cbRestart"},
    {"Exclusive", "exclusive", "cbExclusive"},
    {"Don't inherit check", "dontinheritcheck", "cbDontInheritCheck"},
    {"Checkable alone", "checkablealone", "cbCheckableAlone"},
};

// The order the words are stored in.
const QStringList &SaveOrder()
{
    // This list is built once, on the first call, and holds the same six words as TaskFlags. So
    // with Restart and Exclusive both checked, exclusive is stored before restart whatever order
    // the boxes show.
    static const QStringList order = {QStringLiteral("exclusive"),        QStringLiteral("unchecked"),
                                      QStringLiteral("restart"),          QStringLiteral("checkedonce"),
                                      QStringLiteral("dontinheritcheck"), QStringLiteral("checkablealone")};
    return order;
}

} // namespace

TfrmTaskDetails::TfrmTaskDetails(const QList<TInnoSectionListItem *> &AEntries,
                                 const TEntryDialogServices &AServices, QWidget *AParent)
    : TfrmBaseCommLangComp(AEntries, AServices, AParent)
{
    setObjectName(QStringLiteral("frmTaskDetails"));
    SetTitles(QStringLiteral("Task"), QStringLiteral("Task Details"),
              QStringLiteral("Add/Edit Task Details"));
    // FFlags must exist before NewFlagGroup fills it with boxes, and before LoadForm, SaveForm and
    // FlagBox use it.
    FFlags = new TFlagBoxes(vocabulary::SectionNamed("Tasks"), this);

    QWidget *tab = AddOwnTab(QStringLiteral("Task"), QStringLiteral("tabTaskDetails"));
    auto *layout = new QVBoxLayout(tab);
    const TNameDescriptionGroup group = NewNameDescriptionGroup(tab);
    QGroupBox *details = group.Group;
    QFormLayout *form = group.Form;
    FName = group.Name;
    FDescription = group.Description;
    FGroupDescription = new QLineEdit(details);
    FGroupDescription->setObjectName(QStringLiteral("edtGroupDescription"));
    form->addRow(QStringLiteral("Group Description:"), FGroupDescription);
    layout->addWidget(details);

    layout->addWidget(NewFlagGroup(tab, QStringLiteral("Flags"), *FFlags, TaskFlags, 3));
    layout->addStretch(1);
    KeepGrayedReachable(*FFlags);

    SetInstallHooksEnabled(false);
    FinishCreate();
    // Focus is set after FinishCreate, so the base's finishing steps run before the name field
    // receives the caret.
    FName->setFocus(); // where typing starts when the dialog opens
    resize(460, 420);
}

TItemPtr TfrmTaskDetails::CreateItem() const
{
    return std::make_unique<TInnoScriptTask>();
}

QCheckBox *TfrmTaskDetails::FlagBox(const QString &AWord) const
{
    return FFlags->Box(AWord);
}

void TfrmTaskDetails::ValidateForm(QStringList &AMessages)
{
    TfrmBaseCommLangComp::ValidateForm(AMessages);
    // The base's messages come first in AMessages. The lower-case noun "task" is what the name and
    // description messages mention.
    ValidateNameDescription(FName, FDescription, QStringLiteral("task"), AMessages);
}

void TfrmTaskDetails::LoadForm()
{
    TfrmBaseCommLangComp::LoadForm();
    LoadText(FName, u"Name");
    LoadText(FDescription, u"Description");
    LoadText(FGroupDescription, u"GroupDescription");
    // The flags are read from every record being edited, not only the first one.
    FFlags->Load(Records());
}

void TfrmTaskDetails::SaveForm()
{
    TfrmBaseCommLangComp::SaveForm();
    SaveText(FName, u"Name");
    SaveText(FDescription, u"Description");
    SaveText(FGroupDescription, u"GroupDescription");
    // SaveOrder decides the word order written back into Flags, independent of how the boxes are
    // laid out on the tab.
    FFlags->Save(Records(), SaveOrder());
}

} // namespace varnook
