// The main window's names against its tables: actions with captions and keys, navigation panels,
// menus, toolbars and the page menu's title per page.

#include "MainWindowTestSupport.h"

#include "../script/QStringPrinter.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Each row gives an action's object name, its exact caption including any '&' mnemonic marker, and
// its shortcut in QKeySequence text form. An empty Shortcut means the action must carry no key,
// because QKeySequence of an empty string is an empty sequence.
struct TActionRow
{
    const char *Name;
    const char *Caption;
    const char *Shortcut;
};

// Rows are looked up by object name, so shared captions are fine: both syntax highlighting actions
// read "Syntax Highlighting", and actMessageEdit and actCustomMessageEdit both read "Edit
// Message". Captions are compared exactly, so "&Undo" and "E&xit" must keep their '&', while "Cut"
// must have none.
const TActionRow kActionTable[] = {
    {"actNewProject", "New Script", ""},
    {"actOpen", "Open Script", "Ctrl+O"},
    {"actSave", "Save Script", "Ctrl+S"},
    {"actSaveAs", "Save as...", ""},
    {"actCloseCurrent", "Close Script", ""},
    {"actExit", "E&xit", ""},
    {"actScriptUndo", "&Undo", "Ctrl+Z"},
    {"actScriptRedo", "&Redo", "Ctrl+Shift+Z"},
    {"actCut", "Cut", "Ctrl+X"},
    {"actCopy", "Copy", "Ctrl+C"},
    {"actPaste", "Paste", "Ctrl+V"},
    {"actSelectAll", "Select All", "Ctrl+A"},
    {"actScriptFind", "Find", "Ctrl+F"},
    {"actScriptFindNext", "Find Next", "F3"},
    {"actScriptReplace", "Replace", "Ctrl+H"},
    {"actGotoLine", "Goto Line...", "Ctrl+G"},
    {"actPreferences", "Preferences", ""},
    {"actInsertGuid", "Insert GUID", "Ctrl+Shift+G"},
    {"actCommentUnComment", "Comment/Uncomment", "Ctrl+/"},
    {"actBlockIndent", "Block Indent", "Ctrl+Shift+I"},
    {"actBlockUnindent", "Block Un-indent", "Ctrl+Shift+U"},
    {"actExpertMessageBox", "Message Box", "Ctrl+D"},
    {"actFindInScript", "Locate line in script", "Ctrl+L"},
    {"actMoveUp", "Move Up", "Ctrl+Up"},
    {"actMoveDown", "Move Down", "Ctrl+Down"},
    {"actDeleteItem", "Delete Item", "Del"},
    {"actUseRelativePaths", "Use Relative File Paths", ""},
    {"actAddMultipleFiles", "Insert Files...", ""},
    {"actCreateUninstallIcon", "Create Uninstall Icon", ""},
    {"actCreateInternetShortcut", "Create Internet Shortcut", ""},
    {"actCompile", "Compile Script", "Ctrl+F9"},
    {"actCompileAndRun", "Compile and Run", "Shift+F9"},
    {"actRunSetup", "Run Setup", "F9"},
    {"actOpenInInnoSetup", "Open in Inno Setup", "Ctrl+Shift+F9"},
    {"actVerifyFiles", "Verify Files Exist", "Ctrl+Shift+V"},
    {"actOpenInnoSetup", "Open Inno Setup", ""},
    {"actConfigureCodeSigningTools", "Configure Code Signing Tools", ""},
    {"actInnoSetupHelp", "Inno Setup Help", "F1"},
    {"actISPPHelp", "Inno Setup Preprocessor Help", "Ctrl+F2"},
    {"actInnoToolsHelp", "Inno Tools Download Help", "Ctrl+F3"},
    {"actInnoSetupExtensionsKB", "ISX Knowledge Base", ""},
    {"actCheckForUpdate", "Check For Update", ""},
    {"actFacebook", "Facebook Page", ""},
    {"actVisitWebsite", "Visit Website", ""},
    {"actAbout", "About", ""},
    {"actWizard", "Script &Wizard", "Ctrl+W"},
    {"actSettings", "Settings", ""},
    {"actOpenIncludeFile", "Open #Include File", ""},
    {"actEditorOptions", "Editor Options", ""},
    {"actScriptSyntaxHighlighting", "Syntax Highlighting", ""},
    {"actCodeSyntaxHighlighting", "Syntax Highlighting", ""},
    {"actAddFiles", "Add File(s)", ""},
    {"actConvertToRelative", "Convert selection to Relative Paths", ""},
    {"actConvertToAbsolute", "Convert selection to Absolute Paths", ""},
    {"actCreateDirectory", "Create Directory", ""},
    {"actEditFiles", "Edit File(s)", ""},
    {"actOpenFileSourceFiler", "Open Source Folder", ""},
    {"actNewIcon", "New Icon", ""},
    {"actEditIcons", "Edit Icon(s)", ""},
    {"actNewIniEntry", "New Ini Entry", ""},
    {"actEditIniEntry", "Edit Ini Entry(s)", ""},
    {"actImportIniFromFile", "Import from *.ini file", ""},
    {"actNewRegisteyEntry", "New Registry Entry", ""},
    {"actEditRegistryEntry", "Edit Registry Entry", ""},
    {"actInstallRunAction", "New Install Run Action", ""},
    {"actInstallDeleteAction", "New Install Delete Action", ""},
    {"actEditInstallAction", "Edit Install Delete Action", ""},
    {"actNewUninstallRun", "New Uninstall Run Action", ""},
    {"actNewUninstallDelete", "New Uninstall Delete Action", ""},
    {"actEditUninstallDelete", "Edit Uninstall Delete Action", ""},
    {"actMessageNew", "New Message", ""},
    {"actMessageEdit", "Edit Message", ""},
    {"actCustomMessageNew", "New Custom Message", ""},
    {"actCustomMessageEdit", "Edit Message", ""},
    {"actNewType", "New Type", ""},
    {"actEditType", "Edit Type", ""},
    {"actComponentNew", "New Component", ""},
    {"actComponentEdit", "Edit Component", ""},
    {"actNewTask", "New Task", ""},
    {"actEditTasks", "Edit Task(s)", ""},
    {"actLanguageAdd", "New Language", ""},
    {"actLanguageEdit", "Edit Language", ""},
    {"actNewPreCompileAction", "New Pre-Compile Action", ""},
    {"actEditPreCompileAction", "Edit Pre-Compile Action", ""},
    {"actNewPostCompileAction", "New Post-Compile Action", ""},
    {"actEditPostCompileAction", "Edit Post-Compile Action", ""},
};

// Walks the table over the window's descendants. ASSERT_NE stops the test at the first missing
// name, because every later check would dereference the null pointer.
TEST(MainWindowNames, ActionsHaveTheirCaptionsAndKeys)
{
    TWindowFixture f;
    for (const TActionRow &row : kActionTable) {
        auto *action = f.Window->findChild<QAction *>(QString::fromLatin1(row.Name));
        ASSERT_NE(action, nullptr) << row.Name;
        EXPECT_EQ(action->text(), QString::fromLatin1(row.Caption)) << row.Name;
        // This action cannot be checked by text, since QKeySequence("Ctrl+/") does not carry
        // KeypadModifier. So its only shortcut is split into modifiers and key through the
        // QKeyCombination that operator[] returns.
        if (qstrcmp(row.Name, "actCommentUnComment") == 0) {
            // Ctrl with the keypad's "/"; the main keyboard's "/" reaches it through the panes.
            ASSERT_EQ(action->shortcuts().size(), 1);
            EXPECT_EQ(action->shortcut()[0].keyboardModifiers(), Qt::ControlModifier | Qt::KeypadModifier);
            EXPECT_EQ(action->shortcut()[0].key(), Qt::Key_Slash);
        } else {
            // shortcut() returns only the primary sequence. A row "Ctrl+O" therefore checks the
            // first key and nothing else, and a row "" requires that no key is set.
            EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(row.Shortcut))) << row.Name;
        }
    }
    // actFormDesigner is not in the table, yet it must exist. It has to be both hidden and
    // disabled, so it can be reached neither from a menu nor by its key.
    auto *designer = f.Window->findChild<QAction *>(QStringLiteral("actFormDesigner"));
    ASSERT_NE(designer, nullptr);
    EXPECT_FALSE(designer->isVisible());
    EXPECT_FALSE(designer->isEnabled());
}

// Clicks each navigation button in turn and checks both its caption and the page it opens.
TEST(MainWindowNames, NavigationPanelsInOrder)
{
    TWindowFixture f;
    // Captions start with two spaces, and "&&" shows as one literal '&' on a button. The list
    // follows the on-screen order rather than the number in the name: optPanel13 and optPanel14
    // come before optPanel12, and optPanel15 is absent.
    const std::pair<const char *, const char *> panels[] = {
        {"optPanel1", "  Inno Setup Script"},   {"optPanel2", "  Files && Directories"},
        {"optPanel3", "  Icons"},               {"optPanel4", "  Ini Files"},
        {"optPanel5", "  Registry"},            {"optPanel6", "  Messages"},
        {"optPanel7", "  Custom Messages"},     {"optPanel8", "  Types"},
        {"optPanel9", "  Components"},          {"optPanel10", "  Tasks"},
        {"optPanel11", "  Languages"},          {"optPanel13", "  Install Actions"},
        {"optPanel14", "  Uninstall Actions"},  {"optPanel12", "  Pascal Scripting"},
        {"optPanel16", "  Pre-Compile Actions"}, {"optPanel17", "  Post-Compile Actions"},
    };
    // This array runs parallel to panels: pages[i] is the page that panels[i] must open, so
    // reordering one array without the other breaks the test.
    const TPage pages[] = {TPage::Script,         TPage::Files,          TPage::Icons,      TPage::IniFiles,
                           TPage::Registry,       TPage::Messages,       TPage::CustomMessages, TPage::Types,
                           TPage::Components,     TPage::Tasks,          TPage::Languages,  TPage::InstallActions,
                           TPage::UninstallActions, TPage::Code,         TPage::PreCompile, TPage::PostCompile};
    // The count 16 is written out and must match the length of both arrays. click() runs the click
    // at once, so the test expects ActivePage to change without turning the event loop.
    for (int i = 0; i < 16; ++i) {
        auto *panel = f.Window->findChild<QToolButton *>(QString::fromLatin1(panels[i].first));
        ASSERT_NE(panel, nullptr) << panels[i].first;
        EXPECT_EQ(panel->text(), QString::fromLatin1(panels[i].second));
        panel->click();
        EXPECT_EQ(f.Window->ActivePage(), pages[i]) << panels[i].first;
    }
}

// Turns a menu into a comparable list. A separator becomes "-". An action with no object name, or
// one that opens a submenu, is listed by its caption, and any other action by its object name. For
// example, in menuFile the Open action appears as "actOpen", while the recent files submenu
// appears as "&Recent Projects...".
QStringList MenuItems(QMenu *menu)
{
    QStringList items;
    for (QAction *a : menu->actions()) {
        if (a->isSeparator())
            items << QStringLiteral("-");
        else if (a->objectName().isEmpty() || a->menu())
            items << a->text();
        else
            items << a->objectName();
    }
    return items;
}

// Fixes the order of the menu bar, of each menu and of the main toolbar, separators included.
TEST(MainWindowNames, MenusAndToolbarInOrder)
{
    TWindowFixture f;
    QStringList titles;
    for (QAction *a : f.Window->menuBar()->actions())
        titles << a->text();
    // Top-level titles keep their mnemonic markers. "Project" and "Inno Script" have none, so Alt
    // with their first letters opens no menu.
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&Section", "Project", "Inno Script", "&Tools", "&Help"}));
    // Looks a menu up by object name and flattens it with MenuItems.
    auto menu = [&f](const char *name) { return MenuItems(f.Window->findChild<QMenu *>(QString::fromLatin1(name))); };
    EXPECT_EQ(menu("menuFile"), QStringList({"actNewProject", "-", "actOpen", "&Recent Projects...", "-", "actSave",
                                             "actSaveAs", "-", "actCloseCurrent", "-", "actExit"}));
    EXPECT_EQ(menu("menuEdit"),
              QStringList({"actScriptUndo", "actScriptRedo", "-", "actCut", "actCopy", "actPaste", "-",
                           "actScriptFind", "actScriptFindNext", "actScriptReplace", "-", "actGotoLine", "-",
                           "actPreferences"}));
    // The page entries have no object names, so they are listed by caption. Only actShowProblems,
    // after the second separator, is named.
    EXPECT_EQ(menu("menuSection"),
              QStringList({"Inno Script", "Files && Directories", "Icons", "Ini Files", "Registry", "Messages",
                           "Custom Messages", "Types", "Components", "Tasks", "Languages", "Install Actions",
                           "Uninstall Actions", "Pascal Scripting", "-", "Pre-Compile Actions",
                           "Post-Compile Actions", "-", "actShowProblems"}));
    // "Setup Options..." and "Log File" are listed by caption, so each is either unnamed or a
    // submenu. The compile group sits between two separators.
    EXPECT_EQ(menu("menuProject"),
              QStringList({"Setup Options...", "actUseRelativePaths", "-", "actAddMultipleFiles",
                           "actCreateUninstallIcon", "actCreateInternetShortcut", "-", "actCompile",
                           "actCompileAndRun", "actRunSetup", "-", "actOpenInInnoSetup", "-", "Log File",
                           "actVerifyFiles"}));
    EXPECT_EQ(menu("menuTools"), QStringList({"actOpenInnoSetup", "-", "actConfigureCodeSigningTools"}));
    EXPECT_EQ(menu("menuHelp"), QStringList({"actInnoSetupHelp", "actISPPHelp", "actInnoToolsHelp", "-",
                                             "actInnoSetupExtensionsKB", "-", "actCheckForUpdate", "-",
                                             "actFacebook", "actVisitWebsite", "-", "actAbout"}));

    // Each button is encoded as objectName=iconText. The icon text is the short label on the
    // button: actWizard shows "Script Wizard" here, while its caption in the table is "Script
    // &Wizard".
    QStringList buttons;
    for (QAction *a : f.Window->findChild<QToolBar *>(QStringLiteral("JvToolBar1"))->actions())
        buttons << (a->isSeparator() ? QStringLiteral("-") : a->objectName() + u'=' + a->iconText());
    EXPECT_EQ(buttons, QStringList({"actNewProject=New", "-", "actOpen=Open", "-", "actSave=Save", "-",
                                    "actWizard=Script Wizard", "-", "actCompile=Compile", "-", "actSettings=Settings"}));
}

// The page menu is renamed after the page being shown. Its captions do not always match the
// navigation buttons: Types becomes "Install Types", Files becomes "Files && Dirs" and Code
// becomes "Pascal Scripting".
TEST(MainWindowNames, PageMenuTitleIsTheSheetCaption)
{
    TWindowFixture f;
    const std::pair<TPage, const char *> sheets[] = {
        {TPage::Script, "Inno Script"},         {TPage::Files, "Files && Dirs"},
        {TPage::Icons, "Icons"},                {TPage::IniFiles, "Ini Files"},
        {TPage::Registry, "Registry"},          {TPage::Messages, "Messages"},
        {TPage::CustomMessages, "Custom Messages"}, {TPage::Types, "Install Types"},
        {TPage::Components, "Components"},      {TPage::Tasks, "Install Tasks"},
        {TPage::Languages, "Languages"},        {TPage::InstallActions, "Install Actions"},
        {TPage::UninstallActions, "Uninstall Actions"}, {TPage::Code, "Pascal Scripting"},
        {TPage::PreCompile, "Pre Compile"},     {TPage::PostCompile, "Post Compile"},
    };
    // The same QMenu object is reused for every page; only its title changes.
    auto *menuDynamic = f.Window->findChild<QMenu *>(QStringLiteral("menuDynamic"));
    for (const auto &[page, caption] : sheets) {
        f.Window->ShowPage(page);
        // One turn of the event loop lets any update posted by the page switch run before the
        // title is read.
        QCoreApplication::processEvents();
        EXPECT_EQ(menuDynamic->title(), QString::fromLatin1(caption));
    }
}

// Takes the first QToolBar found under the ini page and requires that its last action be the
// import command, both by name and by caption.
TEST(MainWindowNames, IniPageToolbarEndsWithTheImport)
{
    TWindowFixture f;
    auto *page = f.Window->findChild<QWidget *>(QStringLiteral("pageIniFiles"));
    ASSERT_NE(page, nullptr);
    auto *bar = page->findChild<QToolBar *>();
    ASSERT_NE(bar, nullptr);
    // Checked first so that last() is never called on an empty list.
    ASSERT_FALSE(bar->actions().isEmpty());
    EXPECT_EQ(bar->actions().last()->objectName(), QStringLiteral("actImportIniFromFile"));
    EXPECT_EQ(bar->actions().last()->text(), QStringLiteral("Import from *.ini file"));
}

// The save command follows the script's modified state: it is off for a fresh script, on after one
// inserted character and off again once saving succeeds.
TEST(MainWindowNames, SaveIsOfferedOnlyForAModifiedScript)
{
    TWindowFixture f;
    auto *save = f.Window->findChild<QAction *>(QStringLiteral("actSave"));
    EXPECT_FALSE(save->isEnabled());
    f.Window->findChild<QsciScintilla *>(QStringLiteral("SynEditInno"))->insert(QStringLiteral("x"));
    // The event loop is turned so the command state can catch up with the edit before it is read.
    QCoreApplication::processEvents();
    EXPECT_TRUE(save->isEnabled());
    // The new script has no file name, so saving asks for one. The fixture's dialog answers with
    // this path.
    f.Dialogs.SaveName = f.Path("saved.iss");
    save->trigger();
    EXPECT_FALSE(save->isEnabled());
}

} // namespace
