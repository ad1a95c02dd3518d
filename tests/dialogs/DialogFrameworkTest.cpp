/*
 * Checks behaviour shared by the editing dialogs, using the file and directory dialogs. Cancel and
 * Esc must leave the document, its changed flag and its generation untouched, and Enter accepts.
 * Version menus fill the edit of the button that opened them, and drop-downs draw on the main
 * window and the script. Paired uninstall flags exclude each other, and component boxes rebuild
 * the components line. Each test loads a script, opens a dialog over chosen entries, drives
 * widgets directly or through QTest, and compares the resulting lines.
 */
#include "DialogsTestSupport.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"
#include "controls/PopupComponent.h"
#include "dialogs/CheckBoxList.h"
#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace varnook;
using namespace varnook::test;

namespace {

TEST_F(DialogTest, OpeningAndCancellingKeepsTheDocumentAndItsFlag)
{
    const QStringList script = {"[Languages]",
                                "Name: en; MessagesFile: compiler:Default.isl",
                                "",
                                "[Tasks]",
                                "Name: icons; Description: Icons",
                                "",
                                "[Files]",
                                "Source: a.txt; DestDir: {app}; Tasks: icons; Languages: en"};
    // Runs once unmodified and once modified, so a cancel must neither set nor clear the changed
    // flag.
    for (bool modified : {false, true}) {
        Load(script, modified);
        // Comparing the generation as well as the lines catches a rewrite that happened to produce
        // the same text.
        const quint64 generation = Doc().Script().Generation();
        auto dialog = Open<TfrmFileEdit>(Files({0}));
        dialog->edtSource()->setText("changed.txt");
        dialog->FlagBox("touch")->click();
        dialog->CancelButton()->click();
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
        EXPECT_EQ(Doc().Changed(), modified);
        EXPECT_EQ(Doc().Script().Generation(), generation);
        EXPECT_EQ(Lines(), script);
    }
}

TEST_F(DialogTest, EscClosesWithoutSavingFromAnyControl)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    const char *controls[] = {"edtSource",      "edtDestName",     "edtFontInstall", "edtExcludes",
                              "cbMinWindowsNT", "cbIgnoreVersion", "cbReadOnly",     "PageControl2",
                              "Button2",        "edtTasks",        "edtComponent"};
    for (const char *name : controls) {
        auto dialog = Open<TfrmFileEdit>(Files({0}));
        dialog->show();
        // Esc is sent from each named control in turn, and the line after the header must stay as
        // loaded.
        ExpectEscCloses(*dialog, name, TEscFrom::ControlAfterTyping);
        EXPECT_EQ(Lines()[1], QStringLiteral("Source: a.txt; DestDir: {app}")) << name;
    }
    // Inside the lookup combos the key reaches the inner edit first.
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    dialog->show();
    QTest::keyClick(dialog->edtDestDir()->Edit(), Qt::Key_Escape);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
}

TEST_F(DialogTest, EnterInAFieldPressesOk)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    dialog->show();
    dialog->edtDestName()->setFocus();
    dialog->edtDestName()->setText("b.txt");
    QTest::keyClick(dialog->edtDestName(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The added key goes after the existing ones, and the rewritten line ends in "; ".
    EXPECT_EQ(Lines()[1], QStringLiteral("Source: a.txt; DestDir: {app}; DestName: b.txt; "));
}

TEST_F(DialogTest, VersionPickersFillTheEditOfTheirButton)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    const struct
    {
        const char *Button;
        bool NT;
        const char *Item;
        // The edit the chosen item must fill, fetched from the dialog once before the loop.
        QLineEdit *Edit;
        const char *Version;
    } cases[] = {
        {"JvSpeedButton2", false, "Windows 98 SE", dialog->cbMinWindows(), "4.10.2222"},
        {"JvSpeedButton5", true, "Windows XP SP 1", dialog->cbMinWindowsNT(), "5.1.2600sp1"},
        {"JvSpeedButton3", false, "Windows Me", dialog->cbOnlyBelowWindows(), "4.90.3000"},
        {"JvSpeedButton4", true, "Windows 7", dialog->cbOnlyBelowWindowsNT(), "6.1.7600"},
    };
    for (const auto &c : cases) {
        auto *button = dialog->findChild<QToolButton *>(c.Button);
        ASSERT_NE(button, nullptr) << c.Button;
        // Two menus serve four buttons, so which edit receives the version depends only on the
        // button that opened the menu.
        QMenu *menu = c.NT ? dialog->Base()->popupWindowsNT() : dialog->Base()->popupWindows();
        // Setting "old" first shows that the chosen item replaces the text.
        c.Edit->setText("old");
        button->click(); // opens the menu for this button
        menu->hide();
        // Hiding the menu right away must not lose the button that opened it, because the item is
        // triggered afterwards.
        EXPECT_EQ(PopupComponent(menu), button);
        QAction *item = FindMenuAction(menu, c.Item);
        ASSERT_NE(item, nullptr) << c.Item;
        item->trigger();
        EXPECT_EQ(c.Edit->text(), QString::fromLatin1(c.Version)) << c.Button;
    }
}

TEST_F(DialogTest, FunctionListsComeFromTheMainWindow)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    m_main.CheckFunctions = {{"IsAdminUser", 3}, {"NeedsFile", 9}};
    m_main.Procedures = {{"BeforeCopy", 12}};
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    // The combos list only the names from the main window's lists; cbBeforeInstall and
    // cbAfterInstall share the procedure list.
    EXPECT_EQ(dialog->cbCheck()->Items(), QStringList({"IsAdminUser", "NeedsFile"}));
    EXPECT_EQ(dialog->cbBeforeInstall()->Items(), QStringList({"BeforeCopy"}));
    EXPECT_EQ(dialog->cbAfterInstall()->Items(), QStringList({"BeforeCopy"}));
    // Each list is requested once, even though two combos use the procedure list.
    EXPECT_EQ(m_main.CheckListRequests, 1);
    EXPECT_EQ(m_main.ProcedureListRequests, 1);
    dialog->cbCheck()->BuildItemMenu();
    // Column 0, item 1 is NeedsFile, the second check function.
    dialog->cbCheck()->ChooseMenuItem(dialog->cbCheck()->MenuColumns().at(0).at(1));
    EXPECT_EQ(dialog->cbCheck()->Text(), QStringLiteral("NeedsFile"));
}

TEST_F(DialogTest, DestDirDropsDownTheDirectoryConstants)
{
    Load({"[Dirs]", "Name: {app}\\data", "", "[Files]", "Source: a.txt; DestDir: {app}"});
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    EXPECT_EQ(dialog->edtDestDir()->PrepareDropDown(), dialog->popupDirs());
    QStringList groups;
    for (QAction *action : dialog->popupDirs()->actions())
        groups << action->text();
    // The top level of the menu holds only these six group entries.
    EXPECT_EQ(groups, QStringList({"Directory constants", "Shell folder constants", "Auto constants",
                                   ".NET folder constants", "Other constants", "Setup directories"}));
    // aboutToShow is emitted by hand so that the items below can be triggered without showing the
    // menu.
    emit dialog->popupDirs()->aboutToShow();
    // Choosing an item keeps only the constant and drops the description after it.
    FindMenuAction(dialog->popupDirs(), "{userdocs} The path to the My Documents folder")->trigger();
    EXPECT_EQ(dialog->edtDestDir()->Text(), QStringLiteral("{userdocs}"));
    // The script's own [Dirs] names are offered as well.
    FindMenuAction(dialog->popupDirs(), "{app}\\data")->trigger();
    EXPECT_EQ(dialog->edtDestDir()->Text(), QStringLiteral("{app}\\data"));
}

TEST_F(DialogTest, DirectoryAlwaysAndNeverUninstallExcludeEachOther)
{
    Load({"[Dirs]", "Name: {app}\\a; Flags: uninsalwaysuninstall", "Name: {app}\\b"});
    auto dialog = Open<TfrmDirectoryEdit>(Dirs({0}));
    QCheckBox *always = dialog->FlagBox("UninsAlwaysUninstall");
    QCheckBox *never = dialog->FlagBox("UninsNeverUninstall");
    EXPECT_TRUE(always->isChecked());
    // Checking never clears always, and the selected-flags label then lists only the checked flag.
    never->click();
    EXPECT_FALSE(always->isChecked());
    EXPECT_EQ(dialog->lblSelectedFlags()->text(), QStringLiteral("UninsNeverUninstall"));
    always->click();
    EXPECT_FALSE(never->isChecked());
    // The last click re-checks never and clears always again, so the loaded lowercase flag is
    // replaced by UninsNeverUninstall.
    never->click();
    ASSERT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: {app}\\a; Flags: UninsNeverUninstall; "));

    // Over two folders of which one is "always": the grayed box, once clicked, clears "never".
    Load({"[Dirs]", "Name: {app}\\a; Flags: uninsalwaysuninstall",
          "Name: {app}\\b; Flags: uninsneveruninstall"});
    dialog = Open<TfrmDirectoryEdit>(Dirs({0, 1}));
    // Always is set on only one folder, so its box starts grayed.
    EXPECT_EQ(dialog->FlagBox("UninsAlwaysUninstall")->checkState(), Qt::PartiallyChecked);
    dialog->FlagBox("UninsAlwaysUninstall")->click();
    EXPECT_EQ(dialog->FlagBox("UninsNeverUninstall")->checkState(), Qt::Unchecked);
    dialog->FlagBox("ReadOnly")->click();
    dialog->edtPermissions()->SetText("everyone-full");
    ASSERT_TRUE(dialog->PressOK());
    // Folder a already had always and keeps its lowercase spelling; folder b's never is swapped
    // for UninsAlwaysUninstall. Both gain the permissions and the attribute.
    EXPECT_EQ(Lines(),
              QStringList({"[Dirs]",
                           "Name: {app}\\a; Flags: uninsalwaysuninstall; Permissions: everyone-full; "
                           "Attribs: ReadOnly; ",
                           "Name: {app}\\b; Flags: UninsAlwaysUninstall; Permissions: everyone-full; "
                           "Attribs: ReadOnly; "}));
}

TEST_F(DialogTest, DirectoryDialogAcceptsAnEmptyName)
{
    Load({"[Dirs]", "Name: {app}\\a"});
    auto dialog = Open<TfrmDirectoryEdit>({});
    // An empty name is accepted without a message, unlike the compile and delete dialogs.
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_TRUE(m_messages.Texts.isEmpty());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Directory"));
}

TEST_F(DialogTest, ComponentBoxesDriveTheEditLine)
{
    Load({"[Components]", "Name: main; Description: Main", "Name: help; Description: Help", "", "[Files]",
          "Source: a.txt; DestDir: {app}; Components: main",
          "Source: b.txt; DestDir: {app}; Components: main help"});
    auto dialog = Open<TfrmFileEdit>(Files({0, 1}));
    // Both files have main, so its box is checked; only one has help, so that box is grayed and
    // the edit line starts empty.
    EXPECT_EQ(dialog->Components()->Box("main")->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->Components()->Box("help")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->edtComponent()->text(), QString());
    dialog->Components()->Box("help")->click(); // grayed -> checked
    // The edit line is rebuilt from the checked boxes in their listed order.
    EXPECT_EQ(dialog->edtComponent()->text(), QStringLiteral("main help"));
    dialog->Components()->Box("main")->click();
    // Unchecking main leaves only help in the line.
    EXPECT_EQ(dialog->edtComponent()->text(), QStringLiteral("help"));
}

} // namespace
