/*
 * Opens the type, component and task detail dialogs directly over chosen document entries and
 * checks what they load and write back. The tests cover their tabs, which install hooks they
 * enable, the IsCustom box, the flag and type boxes, required fields, the order of a task's
 * parameters and keyboard handling. Each test loads sections, opens a dialog with Open over
 * Entries(section, rows), acts on its widgets and presses OK. It then compares the document lines
 * and the changed flag. Over several entries, a box that the entries disagree on loads partially
 * checked. Leaving it that way keeps each entry's own value.
 */
#include "SetupPagesTestSupport.h"

#include "controls/LookupCombo.h"
#include "dialogs/CheckBoxList.h"
#include "dialogs/ComponentDetails.h"
#include "dialogs/TaskDetails.h"
#include "dialogs/TypeDetails.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

using namespace varnook;
using namespace varnook::test;

namespace {

using TypeComponentTask = SetupPagesTest;

// Returns the tab captions in index order, so a whole tab bar can be compared in one check.
QStringList TabTexts(const QTabWidget *ATabs)
{
    QStringList texts;
    for (int i = 0; i < ATabs->count(); ++i)
        texts.append(ATabs->tabText(i));
    return texts;
}

TEST_F(TypeComponentTask, TabsAndTheInstallHooksThatTheseSectionsLack)
{
    LoadSections({"[Types]", "Name: full; Description: Full", "[Components]", "Name: main; Description: Main",
                  "[Tasks]", "Name: icon; Description: Icon"});
    // Each dialog opens over the first and only entry of its section.
    auto type = Open<TfrmTypeDetails>(Entries(Doc().Types(), {0}));
    auto component = Open<TfrmComponentDetails>(Entries(Doc().Components(), {0}));
    auto task = Open<TfrmTaskDetails>(Entries(Doc().Tasks(), {0}));
    EXPECT_EQ(TabTexts(type->PageControl2()), QStringList({"Type", "Common", "Language"}));
    EXPECT_EQ(TabTexts(component->PageControl2()), QStringList({"Component", "Common", "Language"}));
    // Only the task dialog adds a fourth Component tab.
    EXPECT_EQ(TabTexts(task->PageControl2()), QStringList({"Task", "Common", "Language", "Component"}));
    // The loop reaches the hook combos through the shared TfrmBaseCommLang base. All three dialogs
    // disable BeforeInstall and AfterInstall but keep Check enabled.
    for (TfrmBaseCommLang *dialog :
         {static_cast<TfrmBaseCommLang *>(type.get()), static_cast<TfrmBaseCommLang *>(component.get()),
          static_cast<TfrmBaseCommLang *>(task.get())}) {
        // The object name goes into the failure message, so a failure shows which dialog broke the
        // rule.
        EXPECT_FALSE(dialog->cbBeforeInstall()->isEnabled()) << dialog->objectName().toStdString();
        EXPECT_FALSE(dialog->cbAfterInstall()->isEnabled());
        EXPECT_TRUE(dialog->cbCheck()->isEnabled());
    }
    EXPECT_EQ(type->windowTitle(), QStringLiteral("Type"));
    EXPECT_EQ(component->windowTitle(), QStringLiteral("Component"));
    EXPECT_EQ(task->windowTitle(), QStringLiteral("Task"));
    // The task's component boxes list the script's components.
    EXPECT_EQ(task->Components()->Names(), QStringList{"main"});
}

TEST_F(TypeComponentTask, IsCustomLoadsFromTheWholeFlagsValueAndUncheckingRemovesIt)
{
    // Entry 1 carries "IsCustom" with a trailing space, and entry 2 has a different flag. The
    // cases show that only a Flags value equal to IsCustom, once trimmed, checks the box.
    LoadSections({"[Types]", "Name: full; Description: \"Full installation\"",
                  "Name: custom; Description: Custom; Flags: IsCustom ",
                  "Name: odd; Description: Odd; Flags: other"});
    // Each case pairs an entry row with the check state that its IsCustom box should load with.
    struct
    {
        int Entry;
        Qt::CheckState Expected;
    } cases[] = {{0, Qt::Unchecked}, {1, Qt::Checked}, {2, Qt::Unchecked}};
    for (const auto &c : cases) {
        auto dialog = Open<TfrmTypeDetails>(Entries(Doc().Types(), {c.Entry}));
        EXPECT_EQ(dialog->cbIsCustom()->checkState(), c.Expected) << c.Entry;
        // A single entry never makes the box tristate, so a click can only toggle between checked
        // and unchecked.
        EXPECT_FALSE(dialog->cbIsCustom()->isTristate());
    }
    // The surrounding quotes are removed from the loaded description.
    EXPECT_EQ(Open<TfrmTypeDetails>(Entries(Doc().Types(), {0}))->edtDescription()->text(),
              QStringLiteral("Full installation"));

    // Untouched, OK leaves the line as written.
    auto dialog = Open<TfrmTypeDetails>(Entries(Doc().Types(), {1}));
    // PressOK returns true even when nothing changed. The line keeps its trailing space and has no
    // semicolon added, which shows that it was not rewritten.
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines()[2], QStringLiteral("Name: custom; Description: Custom; Flags: IsCustom "));
    EXPECT_FALSE(Doc().Changed());

    dialog = Open<TfrmTypeDetails>(Entries(Doc().Types(), {1}));
    // Unchecking the only flag removes the whole Flags parameter, and the line is rewritten with
    // "; " after each parameter.
    dialog->cbIsCustom()->click();
    dialog->OkButton()->click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Lines()[2], QStringLiteral("Name: custom; Description: Custom; "));
    EXPECT_TRUE(Doc().Changed());

    dialog = Open<TfrmTypeDetails>(Entries(Doc().Types(), {0}));
    // Checking IsCustom on "full" adds Flags after the description. The description stays quoted
    // because it contains a space.
    dialog->cbIsCustom()->click();
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines()[1],
              QStringLiteral("Name: full; Description: \"Full installation\"; Flags: IsCustom; "));
}

TEST_F(TypeComponentTask, IsCustomOverTypesThatDifferIsGrayedAndLeavesThem)
{
    // The lowercase "iscustom" on entry a still loads as set, which makes a and b disagree.
    LoadSections({"[Types]", "Name: a; Description: A; Flags: iscustom", "Name: b; Description: B"});
    auto dialog = Open<TfrmTypeDetails>(Entries(Doc().Types(), {0, 1}));
    EXPECT_EQ(dialog->cbIsCustom()->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(dialog->cbIsCustom()->isTristate());
    dialog->edtName()->setText("t"); // the name is required; both get it
    dialog->edtDescription()->setText("T");
    EXPECT_TRUE(dialog->PressOK());
    // Both entries take the new name and description, a keeps its own "iscustom" and b still has
    // no Flags.
    EXPECT_EQ(Lines().mid(1),
              QStringList({"Name: t; Description: T; Flags: iscustom; ", "Name: t; Description: T; "}));

    // Unchecked over entries that differ: the multi-entry rule leaves both as they are.
    LoadSections({"[Types]", "Name: a; Description: A; Flags: iscustom", "Name: b; Description: B"});
    dialog = Open<TfrmTypeDetails>(Entries(Doc().Types(), {0, 1}));
    // setCheckState is used rather than click, because clicking a grayed box goes to Checked
    // first, as the grayed-flags test below shows.
    dialog->cbIsCustom()->setCheckState(Qt::Unchecked);
    dialog->edtName()->setText("t");
    dialog->edtDescription()->setText("T");
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: t; Description: T; Flags: iscustom; "));
}

TEST_F(TypeComponentTask, RequiredFieldsAreRefusedOneAtATime)
{
    // Each case names the dialog, the two field texts and the single prompt that OK should show.
    struct
    {
        int Dialog; // 0 type, 1 component, 2 task
        const char *Name;
        const char *Description;
        const char *Message;
    } cases[] = {
        {0, "", "Full", "Please enter a Type \"Name\" value"},
        {0, "  ", "", "Please enter a Type \"Name\" value"},
        {0, "full", " ", "Please enter a Type \"Description\" value"},
        {1, "", "", "Please enter a component \"Name\" value"},
        {1, "main", "", "Please enter a component \"Description\" value"},
        {2, "", "Icon", "Please enter a task \"Name\" value"},
        {2, "icon", "", "Please enter a task \"Description\" value"},
    };
    // An empty document is enough, because every dialog here opens with no entries, as a new
    // entry.
    LoadSections({});
    for (const auto &c : cases) {
        // The recorded prompts are cleared for each case, so the check compares only this dialog's
        // prompt.
        m_messages.Texts.clear();
        // The dialog is held through the TfrmBaseEdit base so one loop can drive all three kinds.
        std::unique_ptr<TfrmBaseEdit> dialog;
        if (c.Dialog == 0)
            dialog = Open<TfrmTypeDetails>({});
        else if (c.Dialog == 1)
            dialog = Open<TfrmComponentDetails>({});
        else
            dialog = Open<TfrmTaskDetails>({});
        // The fields are found by object name because the base class has no typed accessors for
        // them. A name or description of only spaces counts as missing.
        dialog->findChild<QLineEdit *>("edtName")->setText(c.Name);
        dialog->findChild<QLineEdit *>("edtDescription")->setText(c.Description);
        // The dialog is shown so that isVisible proves it stayed open after refusing OK.
        dialog->show();
        dialog->OkButton()->click();
        EXPECT_EQ(m_messages.Texts, QStringList{c.Message}) << c.Message;
        EXPECT_TRUE(dialog->isVisible()) << c.Message;
        // When both fields are empty, only the Name prompt appears, so each press of OK reports
        // just one missing field.
        EXPECT_NE(dialog->result(), QDialog::Accepted);
    }
    // The prompts are shown with the Information icon.
    EXPECT_EQ(m_messages.Icons.first(), TMsgIcon::Information);
}

TEST_F(TypeComponentTask, ComponentTypesFlagsAndDiskSpace)
{
    LoadSections(
        {"[Types]", "Name: full; Description: Full", "Name: compact; Description: Compact",
         "Name: custom; Description: Custom; Flags: iscustom", "", "[Components]",
         "Name: main; Description: Main; Types: full compact; Flags: fixed",
         "Name: help; Description: Help; ExtraDiskSpaceRequired: 1024; Types: full; Flags: fixed restart"});
    // Row 1 is "help", which has disk space, only the "full" type and the fixed and restart flags.
    auto dialog = Open<TfrmComponentDetails>(Entries(Doc().Components(), {1}));
    EXPECT_EQ(dialog->Types()->objectName(), QStringLiteral("sbTypes"));
    // The type boxes list every declared type in section order, including the custom one.
    EXPECT_EQ(dialog->Types()->Names(), QStringList({"full", "compact", "custom"}));
    EXPECT_EQ(dialog->edtDiskSpace()->text(), QStringLiteral("1024"));
    EXPECT_EQ(dialog->Types()->Box("full")->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->Types()->Box("compact")->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog->FlagBox("restart")->checkState(), Qt::Checked);
    // Untouched: nothing is rewritten.
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_FALSE(Doc().Changed());

    dialog = Open<TfrmComponentDetails>(Entries(Doc().Components(), {1}));
    // These clicks uncheck full, check custom, uncheck restart, check checkablealone and clear the
    // disk space.
    dialog->Types()->Box("full")->click();
    dialog->Types()->Box("custom")->click();
    dialog->FlagBox("restart")->click();
    dialog->FlagBox("checkablealone")->click();
    dialog->edtDiskSpace()->clear();
    EXPECT_TRUE(dialog->PressOK());
    // Index 7 is the "help" line. ExtraDiskSpaceRequired is dropped because the field is empty,
    // Flags is written before Types, and only "custom" remains among the types.
    EXPECT_EQ(Lines()[7],
              QStringLiteral("Name: help; Description: Help; Flags: fixed checkablealone; Types: custom; "));

    // Over two components: types and flags they disagree on load grayed and stay as they are.
    dialog = Open<TfrmComponentDetails>(Entries(Doc().Components(), {0, 1}));
    EXPECT_EQ(dialog->Types()->Box("full")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->Types()->Box("compact")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->FlagBox("fixed")->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->FlagBox("checkablealone")->checkState(), Qt::PartiallyChecked);
}

TEST_F(TypeComponentTask, GrayedFlagsCanBeClickedBackToGrayed)
{
    LoadSections({"[Components]", "Name: a; Description: A; Flags: exclusive", "Name: b; Description: B",
                  "[Tasks]", "Name: a; Description: A; Flags: unchecked", "Name: b; Description: B"});
    auto component = Open<TfrmComponentDetails>(Entries(Doc().Components(), {0, 1}));
    auto task = Open<TfrmTaskDetails>(Entries(Doc().Tasks(), {0, 1}));
    // Each box loads grayed because only entry a has the flag. A click cycles Checked, then
    // Unchecked, then back to PartiallyChecked.
    for (QCheckBox *box : {component->FlagBox("exclusive"), task->FlagBox("unchecked")}) {
        // ASSERT stops this iteration if the box did not load grayed, since the click sequence
        // assumes that starting state.
        ASSERT_EQ(box->checkState(), Qt::PartiallyChecked);
        box->click();
        EXPECT_EQ(box->checkState(), Qt::Checked);
        box->click();
        EXPECT_EQ(box->checkState(), Qt::Unchecked);
        box->click();
        EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
    }
    // A box that loaded checked never offers the grayed state.
    task->FlagBox("restart")->click();
    task->FlagBox("restart")->click();
    task->FlagBox("restart")->click();
    // Neither task has restart, so the box loads Unchecked. Three clicks go Checked, Unchecked,
    // Checked, with no grayed stop.
    EXPECT_EQ(task->FlagBox("restart")->checkState(), Qt::Checked);
    component->edtName()->setText("n");
    component->edtDescription()->setText("d");
    task->edtName()->setText("n");
    task->edtDescription()->setText("d");
    EXPECT_TRUE(component->PressOK());
    EXPECT_TRUE(task->PressOK());
    // The grayed boxes were left grayed, so component a keeps "exclusive" and task a keeps
    // "unchecked". restart is added to both tasks after their existing flags.
    EXPECT_EQ(Lines(), QStringList({"[Components]", "Name: n; Description: d; Flags: exclusive; ",
                                    "Name: n; Description: d; ", "[Tasks]",
                                    "Name: n; Description: d; Flags: unchecked restart; ",
                                    "Name: n; Description: d; Flags: restart; "}));
}

TEST_F(TypeComponentTask, TaskStoresItsFlagsInItsOwnOrderAfterTheCommonFields)
{
    LoadSections({"[Components]", "Name: main; Description: Main", "[Languages]",
                  "Name: en; MessagesFile: compiler:Default.isl"});
    // The dialog opens with no entries, so OK builds a new entry that the test takes out
    // afterwards instead of finding it in the document.
    auto dialog = Open<TfrmTaskDetails>({});
    dialog->edtName()->setText("desktopicon");
    dialog->edtDescription()->setText("Create a desktop icon");
    dialog->edtGroupDescription()->setText("Additional icons:");
    // "exclusive", clicked last, clears "dontinheritcheck", which the compiler refuses beside it.
    for (const char *word :
         {"checkablealone", "dontinheritcheck", "checkedonce", "restart", "unchecked", "exclusive"})
        dialog->FlagBox(word)->click();
    // Clicking a component box also writes its name into the Component text field.
    dialog->Components()->Box("main")->click();
    EXPECT_EQ(dialog->edtComponent()->text(), QStringLiteral("main"));
    dialog->Languages()->Box("en")->click();
    dialog->cbCheck()->SetText("IsAdmin");
    EXPECT_TRUE(dialog->PressOK());
    // TakeNewEntry hands the built entry over to the test. ASSERT stops the test before a null
    // entry would be dereferenced.
    std::unique_ptr<TInnoSectionListItem> entry = dialog->TakeNewEntry();
    ASSERT_TRUE(entry);
    // Components, Check and Languages come before Name, and the flags follow the dialog's fixed
    // order rather than the order of the clicks. dontinheritcheck does not appear.
    EXPECT_EQ(
        entry->AsText(),
        QStringLiteral("Components: main; Check: IsAdmin; Languages: en; Name: desktopicon; Description: "
                       "\"Create a desktop icon\"; GroupDescription: \"Additional icons:\"; Flags: "
                       "exclusive unchecked restart checkedonce checkablealone; "));
}

TEST_F(TypeComponentTask, KeyboardTabsThroughTheFieldsAndEscCancels)
{
    LoadSections({"[Tasks]", "Name: icon; Description: Icon"});
    auto dialog = Open<TfrmTaskDetails>(Entries(Doc().Tasks(), {0}));
    dialog->show();
    dialog->activateWindow();
    // The test waits for the window to become active, so the focus checks that follow see real
    // keyboard focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    // The dialog opens with the name field focused, and Tab moves to the description.
    EXPECT_EQ(QApplication::focusWidget(), dialog->edtName());
    QTest::keyClick(dialog->edtName(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dialog->edtDescription());
    QTest::keyClicks(dialog->edtDescription(), "X");
    // Escape is sent to whatever widget has focus. It rejects and hides the dialog, and the line
    // stays as loaded, without the typed X.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: icon; Description: Icon"));
}

} // namespace
