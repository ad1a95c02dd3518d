// Building the main window: actions, menus, toolbar, pages and status bar.

#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/EditorPane.h"
#include "editor/TokenizerLexer.h"
#include "pages/SectionPages.h"

namespace varnook {

namespace {

// One row of the command table below. CreateActions turns each row into a QAction that is found
// later by its Name through Action(). The Caption's "&" marks the menu mnemonic, as in "E&xit".
struct TActionEntry
{
    const char *Name;
    const char *Caption;
    // Shortcut text in QKeySequence's portable form, such as "Ctrl+Shift+Z". An empty string gives
    // an empty sequence, and MakeAction then sets no shortcut at all.
    const char *Shortcut;
};

// Every command of the main window. Those whose effect is not part of this version yet stay
// disabled in the menus until it is.
constexpr TActionEntry kActions[] = {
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
    {"actCommentUnComment", "Comment/Uncomment", ""},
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
    {"actFormDesigner", "Designer", ""},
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

// The commands this version carries out; every other one is shown disabled.
constexpr const char *kBuiltActions[] = {
    "actNewProject", "actOpen", "actSave", "actSaveAs", "actCloseCurrent", "actExit",    "actScriptUndo",
    "actScriptRedo", "actCut",  "actCopy", "actPaste",  "actSelectAll",    "actCompile", "actCompileAndRun",
    // The preferences dialog's commands.
    "actPreferences", "actEditorOptions", "actScriptSyntaxHighlighting", "actCodeSyntaxHighlighting",
    "actConfigureCodeSigningTools",
    // The settings dialog.
    "actSettings",
};

// Captions of the setup-settings pages. Each one becomes a menu item that calls ShowSetupSettings
// with the caption text unchanged. settingsMenu in CreateMenus fills two menus from this list:
// Project > Setup Options and the Settings toolbar popup. "Log File" is the same text that the
// separate Log File item in the Project menu passes.
const char *const kSettingsPages[] = {"Appearance",
                                      "Application Details",
                                      "Application Directory",
                                      "Compiler Settings",
                                      "Compression",
                                      "Disk Spanning",
                                      "Installation Pages",
                                      "Log File",
                                      "Program Group",
                                      "System Requirements",
                                      "Uninstall",
                                      "User Information",
                                      "Version Information"};

// Indexed by TPage value, so the order must follow the page enum. Only the Script and Code entries
// are read: they name the holder widgets that wrap the two editor panes. Every other page's widget
// comes ready-made from FSectionPages.
const char *const kPageNames[kPageCount] = {
    "pageScript",           "pageFiles",    "pageIconsGroups",    "pageIniFiles",
    "pageRegistry",         "pageMessages", "pageCustomMessages", "pageTypes",
    "pageComponents",       "pageTasks",    "pageLanguages",      "pageInstallActions",
    "pageUninstallActions", "pageCode",     "pagePreCompile",     "pagePostCompile"};

// Object names of the navigation buttons, in TPage order. The numbers are not sequential: index 11
// gets optPanel13 and index 13 (Code) gets optPanel12. It is the position in the array, not the
// number in the name, that ties a button to a page.
const char *const kPanelNames[kPageCount] = {"optPanel1",  "optPanel2",  "optPanel3",  "optPanel4",
                                             "optPanel5",  "optPanel6",  "optPanel7",  "optPanel8",
                                             "optPanel9",  "optPanel10", "optPanel11", "optPanel13",
                                             "optPanel14", "optPanel12", "optPanel16", "optPanel17"};

} // namespace

// Page titles used by the Section menu and as the first title of the page menu. APage indexes the
// array directly, with no bounds check, so it must lie in 0..kPageCount-1. "&&" shows as a single
// ampersand in menu text.
QString PageCaption(TPage APage)
{
    static const char *const captions[kPageCount] = {"Inno Script",
                                                     "Files && Directories",
                                                     "Icons",
                                                     "Ini Files",
                                                     "Registry",
                                                     "Messages",
                                                     "Custom Messages",
                                                     "Types",
                                                     "Components",
                                                     "Tasks",
                                                     "Languages",
                                                     "Install Actions",
                                                     "Uninstall Actions",
                                                     "Pascal Scripting",
                                                     "Pre-Compile Actions",
                                                     "Post-Compile Actions"};
    // The captions are ASCII literals, so a Latin-1 conversion yields them unchanged.
    return QString::fromLatin1(captions[int(APage)]);
}

// Shorter variants of the same titles, in the same TPage order, such as "Files && Dirs" and "Pre
// Compile" in place of the longer captions.
QString SheetCaption(TPage APage)
{
    static const char *const captions[kPageCount] = {
        "Inno Script",       "Files && Dirs",    "Icons",           "Ini Files",
        "Registry",          "Messages",         "Custom Messages", "Install Types",
        "Components",        "Install Tasks",    "Languages",       "Install Actions",
        "Uninstall Actions", "Pascal Scripting", "Pre Compile",     "Post Compile"};
    return QString::fromLatin1(captions[int(APage)]);
}

// Captions for the navigation buttons. The two leading spaces inset the text from the button's
// left edge.
QString PanelCaption(TPage APage)
{
    static const char *const captions[kPageCount] = {"  Inno Setup Script",
                                                     "  Files && Directories",
                                                     "  Icons",
                                                     "  Ini Files",
                                                     "  Registry",
                                                     "  Messages",
                                                     "  Custom Messages",
                                                     "  Types",
                                                     "  Components",
                                                     "  Tasks",
                                                     "  Languages",
                                                     "  Install Actions",
                                                     "  Uninstall Actions",
                                                     "  Pascal Scripting",
                                                     "  Pre-Compile Actions",
                                                     "  Post-Compile Actions"};
    return QString::fromLatin1(captions[int(APage)]);
}

// Creates one command owned by the window and registers it in FActions under its object name,
// which is how Action() finds it. built decides whether it starts enabled. Callers such as
// ConnectTools can enable a command later.
QAction *TfrmMain::MakeAction(const char *name, const QString &caption, const QKeySequence &shortcut,
                              bool built)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    action->setEnabled(built);
    addAction(action); // shortcuts work wherever the focus is in the window
    FActions.insert(action->objectName(), action);
    return action;
}

// Collects every shortcut of every registered action, leaving out only the three list-row keys. An
// action with several shortcuts adds each of them. A key bound to two actions appears twice,
// because nothing removes duplicates.
QList<QKeySequence> TfrmMain::PaneReleasedKeys() const
{
    // Delete and Ctrl+Up/Down act on list rows; in a pane they stay ordinary editing keys.
    const QList<QKeySequence> paneKeys = {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::CTRL | Qt::Key_Up),
                                          QKeySequence(Qt::CTRL | Qt::Key_Down)};
    QList<QKeySequence> keys;
    for (const QAction *action : FActions) {
        for (const QKeySequence &key : action->shortcuts()) {
            if (!paneKeys.contains(key))
                keys.append(key);
        }
    }
    return keys;
}

// Looks up a command by its object name. An unknown name yields null. Most callers in this file
// call a member on the result straight away, so they rely on the name being present in kActions.
QAction *TfrmMain::Action(const char *name) const
{
    return FActions.value(QString::fromLatin1(name));
}

// Registers every row of kActions in table order, then adjusts a few actions by hand and connects
// the commands that this file carries out itself.
void TfrmMain::CreateActions()
{
    for (const TActionEntry &entry : kActions) {
        bool built = false;
        // A linear scan of the built list, so each action enables itself only on an exact name
        // match. For example, "actCompile" is listed and starts enabled, while "actGotoLine" is
        // not listed and starts disabled.
        for (const char *b : kBuiltActions)
            built = built || qstrcmp(b, entry.Name) == 0;
        // An empty Shortcut string parses to an empty QKeySequence, which MakeAction skips.
        MakeAction(entry.Name, QString::fromUtf8(entry.Caption),
                   QKeySequence(QString::fromLatin1(entry.Shortcut)), built);
    }
    // The comment toggle also answers Ctrl with the keypad's "/".
    Action("actCommentUnComment")
        ->setShortcuts(
            {QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Slash))});
    // The check mark is not stored anywhere: the Project menu sets it from the script each time
    // the menu opens.
    Action("actUseRelativePaths")->setCheckable(true);
    Action("actFormDesigner")->setVisible(false);
    // The toolbar shows its text under each icon, so these short labels replace the longer menu
    // captions there.
    Action("actNewProject")->setIconText(QStringLiteral("New"));
    Action("actOpen")->setIconText(QStringLiteral("Open"));
    Action("actSave")->setIconText(QStringLiteral("Save"));
    Action("actCompile")->setIconText(QStringLiteral("Compile"));
    // The icons come from the running style, so they match the desktop theme rather than bundled
    // images.
    QStyle *style = QApplication::style();
    Action("actNewProject")->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    Action("actOpen")->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    Action("actSave")->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    Action("actWizard")->setIcon(style->standardIcon(QStyle::SP_FileDialogNewFolder));
    Action("actCompile")->setIcon(style->standardIcon(QStyle::SP_MediaPlay));
    Action("actSettings")->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));

    connect(Action("actNewProject"), &QAction::triggered, this, &TfrmMain::actNewProjectExecute);
    connect(Action("actOpen"), &QAction::triggered, this, &TfrmMain::actOpenExecute);
    connect(Action("actSave"), &QAction::triggered, this, &TfrmMain::actSaveExecute);
    connect(Action("actSaveAs"), &QAction::triggered, this, &TfrmMain::actSaveAsExecute);
    connect(Action("actCloseCurrent"), &QAction::triggered, this, &TfrmMain::actCloseCurrentExecute);
    connect(Action("actExit"), &QAction::triggered, this, &TfrmMain::actExitExecute);
    connect(Action("actScriptUndo"), &QAction::triggered, this, &TfrmMain::actScriptUndoExecute);
    connect(Action("actScriptRedo"), &QAction::triggered, this, &TfrmMain::actScriptRedoExecute);
    // CompilerReadyOrOffered returns true when the compiler folder already holds the library.
    // Otherwise it may open the install window and returns false. The callback it receives
    // triggers this same action again once the install has finished. That second pass finds the
    // compiler and goes on to ShowCompileProgress.
    connect(Action("actCompile"), &QAction::triggered, this, [this] {
        if (CompilerReadyOrOffered([this] { Action("actCompile")->trigger(); }))
            ShowCompileProgress(false);
    });
    connect(Action("actSettings"), &QAction::triggered, this, [this] { ShowSetupSettings(QString()); });
    // Works like Compile, with a retry callback that retriggers this action after an install.
    // RunSetup is called only when ShowCompileProgress reports success.
    connect(Action("actCompileAndRun"), &QAction::triggered, this, [this] {
        if (!CompilerReadyOrOffered([this] { Action("actCompileAndRun")->trigger(); }))
            return;
        // A failed compile's window stays open with its error; there is nothing to run.
        if (ShowCompileProgress(true))
            RunSetup();
    });
    // actRunSetup is not in kBuiltActions, so it starts disabled even though a handler is
    // connected here.
    connect(Action("actRunSetup"), &QAction::triggered, this, &TfrmMain::RunSetup);
    // Cut, Copy, Paste and Select All go to the focused editor pane when there is one. Otherwise
    // they go to the section page at the active page's index.
    connect(Action("actCut"), &QAction::triggered, this, [this] {
        if (QsciScintilla *pane = ActiveSynEdit())
            pane->cut();
        else
            FSectionPages->Cut(int(ActivePage()));
    });
    connect(Action("actCopy"), &QAction::triggered, this, [this] {
        if (QsciScintilla *pane = ActiveSynEdit())
            pane->copy();
        else
            FSectionPages->Copy(int(ActivePage()));
    });
    connect(Action("actPaste"), &QAction::triggered, this, [this] {
        if (QsciScintilla *pane = ActiveSynEdit())
            pane->paste();
        else
            FSectionPages->Paste(int(ActivePage()));
    });
    connect(Action("actSelectAll"), &QAction::triggered, this, [this] {
        if (QsciScintilla *pane = ActiveSynEdit())
            pane->selectAll();
        else
            FSectionPages->SelectAll(int(ActivePage()));
    });
}

// Builds the menu bar from action names. In every list a nullptr entry stands for a separator.
void TfrmMain::CreateMenus()
{
    auto addActions = [this](QMenu *menu, std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (!name)
                menu->addSeparator();
            else
                menu->addAction(Action(name));
        }
    };
    // Each call creates fresh QActions for the settings pages. The two menus that use it therefore
    // each hold their own items, and both call ShowSetupSettings.
    auto settingsMenu = [this](QMenu *menu) {
        for (const char *page : kSettingsPages) {
            const QString caption = QString::fromLatin1(page);
            connect(menu->addAction(caption), &QAction::triggered, this,
                    [this, caption] { ShowSetupSettings(caption); });
        }
    };

    // The Recent submenu sits between Open and Save. It is kept in menuRecent so its items can be
    // filled in outside this method.
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("menuFile"));
    addActions(file, {"actNewProject", nullptr, "actOpen"});
    menuRecent = file->addMenu(QStringLiteral("&Recent Projects..."));
    menuRecent->setObjectName(QStringLiteral("menuRecent"));
    addActions(file, {nullptr, "actSave", "actSaveAs", nullptr, "actCloseCurrent", nullptr, "actExit"});

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("menuEdit"));
    addActions(edit, {"actScriptUndo", "actScriptRedo", nullptr, "actCut", "actCopy", "actPaste", nullptr,
                      "actScriptFind", "actScriptFindNext", "actScriptReplace", nullptr, "actGotoLine",
                      nullptr, "actPreferences"});

    QMenu *section = menuBar()->addMenu(QStringLiteral("&Section"));
    section->setObjectName(QStringLiteral("menuSection"));
    // One item per page, in TPage order. The separator before PreCompile matches the gap that
    // CreatePages leaves before the same button in the navigation bar.
    for (int i = 0; i < kPageCount; ++i) {
        const TPage page = TPage(i);
        if (page == TPage::PreCompile)
            section->addSeparator();
        QAction *item = section->addAction(PageCaption(page));
        connect(item, &QAction::triggered, this, [this, page] { ShowPage(page); });
    }

    QMenu *project = menuBar()->addMenu(QStringLiteral("Project"));
    project->setObjectName(QStringLiteral("menuProject"));
    settingsMenu(project->addMenu(QStringLiteral("Setup Options...")));
    addActions(project, {"actUseRelativePaths", nullptr, "actAddMultipleFiles", "actCreateUninstallIcon",
                         "actCreateInternetShortcut", nullptr, "actCompile", "actCompileAndRun",
                         "actRunSetup", nullptr, "actOpenInInnoSetup", nullptr});
    // Not a table command: it opens the settings dialog at the same "Log File" page that the Setup
    // Options submenu offers.
    QAction *logFile = project->addAction(QStringLiteral("Log File"));
    connect(logFile, &QAction::triggered, this, [this] { ShowSetupSettings(QStringLiteral("Log File")); });
    addActions(project, {"actVerifyFiles"});
    // The check mark reads the whole script, so it is set when the menu opens rather than on
    // every keystroke.
    connect(project, &QMenu::aboutToShow, this,
            [this] { Action("actUseRelativePaths")->setChecked(UseRelativePathsChecked()); });

    // The page menu's title starts as the Script page's caption. RebuildPageMenu fills a menu such
    // as this one for the active page.
    menuDynamic = menuBar()->addMenu(PageCaption(TPage::Script));
    menuDynamic->setObjectName(QStringLiteral("menuDynamic"));

    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Tools"));
    tools->setObjectName(QStringLiteral("menuTools"));
    addActions(tools, {"actOpenInnoSetup", nullptr, "actConfigureCodeSigningTools"});

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("menuHelp"));
    addActions(help, {"actInnoSetupHelp", "actISPPHelp", "actInnoToolsHelp", nullptr,
                      "actInnoSetupExtensionsKB", nullptr, "actCheckForUpdate", nullptr, "actFacebook",
                      "actVisitWebsite", nullptr, "actAbout"});

    // Created empty here and kept in popupGrid.
    popupGrid = new QMenu(this);
    popupGrid->setObjectName(QStringLiteral("popupGrid"));

    // Attaching this menu to actSettings is what gives the toolbar's Settings button the arrow
    // that CreateToolBar switches on.
    auto *settingsPopup = new QMenu(this);
    settingsPopup->setObjectName(QStringLiteral("PopupMenu1"));
    settingsMenu(settingsPopup);
    Action("actSettings")->setMenu(settingsPopup);
}

// Places six commands on a fixed toolbar, with a separator between neighbours.
void TfrmMain::CreateToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Main"));
    bar->setObjectName(QStringLiteral("JvToolBar1"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setMovable(false);
    const char *const buttons[] = {"actNewProject", "actOpen",    "actSave",
                                   "actWizard",     "actCompile", "actSettings"};
    for (const char *name : buttons) {
        // Compares pointers, not text. Each name is an element of buttons, so only the first
        // element matches, and every other button gets a separator before it.
        if (name != buttons[0])
            bar->addSeparator();
        bar->addAction(Action(name));
    }
    // "Settings" opens the dialog on a click and its page list from the arrow beside it.
    if (auto *settings = qobject_cast<QToolButton *>(bar->widgetForAction(Action("actSettings"))))
        settings->setPopupMode(QToolButton::MenuButtonPopup);
}

// Builds the left navigation bar and the stacked pages in a single loop over TPage. Because
// buttons and pages are appended in loop order, index i of FBevelButtons, FPages and PageControl
// always belongs to TPage(i).
void TfrmMain::CreatePages()
{
    // The pages are given a function rather than a document, so each call reads whatever Doc()
    // returns at that moment.
    FSectionPages = new TSectionPages([this] { return &Doc(); }, this);
    FSplitter = new QSplitter(this);
    FSplitter->setObjectName(QStringLiteral("splitterMain"));

    pnlNavBar = new QWidget(FSplitter);
    pnlNavBar->setObjectName(QStringLiteral("pnlNavBar"));
    auto *navLayout = new QVBoxLayout(pnlNavBar);
    navLayout->setContentsMargins(4, 4, 4, 4);
    navLayout->setSpacing(2);

    PageControl = new QStackedWidget(FSplitter);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    for (int i = 0; i < kPageCount; ++i) {
        const TPage page = TPage(i);
        auto *button = new QToolButton(pnlNavBar);
        button->setObjectName(QString::fromLatin1(kPanelNames[i]));
        button->setText(PanelCaption(page)); // "&&" shows one ampersand
        button->setCheckable(true);
        // Auto-exclusive buttons in the same parent act like radio buttons: checking one unchecks
        // the one checked before.
        button->setAutoExclusive(true);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(button, &QToolButton::clicked, this, [this, page] { ShowPage(page); });
        // An 8-pixel gap before the Pre-Compile button separates the two compile-action pages,
        // matching the separator in the Section menu.
        if (page == TPage::PreCompile)
            navLayout->addSpacing(8);
        navLayout->addWidget(button);
        FBevelButtons.append(button);

        QWidget *sheet = nullptr;
        if (page == TPage::Script) {
            auto *pane = new TEditorPane;
            pane->setObjectName(QStringLiteral("SynEditInno"));
            // The lexer is parented to the pane, so it is destroyed together with it.
            pane->setLexer(new TInnoScriptLexer(pane));
            SynEditInno = pane;
            sheet = SynEditInno;
        } else if (page == TPage::Code) {
            auto *pane = new TEditorPane;
            pane->setObjectName(QStringLiteral("SynEditPascal"));
            pane->setLexer(new TPascalLexer(pane));
            // Only the Pascal pane turns on indenting of new lines; the Script pane keeps the
            // default.
            pane->SetIndentNewLines(true);
            SynEditPascal = pane;
            sheet = SynEditPascal;
        } else {
            sheet = FSectionPages->Page(i);
            // The page's toolbar offers the commands of its page menu.
            for (const char *name : FSectionPages->Page(i)->Definition().ToolbarActions) {
                // A null or empty name becomes a separator. A name that Action() does not know
                // returns null and is skipped, so no null action reaches the toolbar.
                if (!name || !*name)
                    FSectionPages->Page(i)->ToolBar()->addSeparator();
                else if (QAction *action = Action(name))
                    FSectionPages->Page(i)->ToolBar()->addAction(action);
            }
        }
        QWidget *holder = sheet;
        // The two editor panes are wrapped in a margin-free holder that carries the page's object
        // name. Section pages go into the stack as they are.
        if (page == TPage::Script || page == TPage::Code) {
            holder = new QWidget;
            holder->setObjectName(QString::fromLatin1(kPageNames[i]));
            auto *holderLayout = new QVBoxLayout(holder);
            holderLayout->setContentsMargins(0, 0, 0, 0);
            holderLayout->addWidget(sheet);
        }
        PageControl->addWidget(holder);
        FPages.append(holder);
    }
    // The stretch pushes the buttons to the top of the bar, so that extra height goes below them.
    navLayout->addStretch(1);
    FSplitter->addWidget(pnlNavBar);
    FSplitter->addWidget(PageControl);
    // Stretch factor 1 on the page stack sends extra width from window resizes to the pages. The
    // navigation bar starts at 170 pixels and the pages at 800.
    FSplitter->setStretchFactor(1, 1);
    FSplitter->setSizes({170, 800});
    setCentralWidget(FSplitter);
}

// Three status labels with minimum widths of 80, 80 and 50 pixels. The first two are centred.
// Panel 0 shows "1:   1" until something else sets it.
void TfrmMain::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    const int widths[3] = {80, 80, 50};
    for (int i = 0; i < 3; ++i) {
        FStatusPanels[i] = new QLabel(bar);
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusPanels[i]->setMinimumWidth(widths[i]);
        if (i < 2)
            FStatusPanels[i]->setAlignment(Qt::AlignCenter);
        bar->addWidget(FStatusPanels[i]);
    }
    FStatusPanels[0]->setText(QStringLiteral("1:   1"));
}

// Clears the menu and refills it for ActivePage(). The edit commands come first, then the commands
// of the page that is showing.
void TfrmMain::RebuildPageMenu(QMenu *AMenu)
{
    AMenu->clear();
    auto add = [this, AMenu](std::initializer_list<const char *> names) {
        for (const char *name : names) {
            if (!name)
                AMenu->addSeparator();
            else
                AMenu->addAction(Action(name));
        }
    };
    add({"actCut", "actCopy", "actPaste", nullptr, "actSelectAll", nullptr});
    // The static_cast is needed because a braced list holding both const char* and nullptr gives
    // auto no single element type to deduce.
    const auto entryGroup = {"actDeleteItem",   static_cast<const char *>(nullptr),
                             "actFindInScript", static_cast<const char *>(nullptr),
                             "actMoveUp",       "actMoveDown"};
    // Adds a submenu whose entries are all commands. Unlike add, it has no handling for
    // separators.
    auto submenu = [this, AMenu](const QString &caption, std::initializer_list<const char *> names) {
        QMenu *sub = AMenu->addMenu(caption);
        for (const char *name : names)
            sub->addAction(Action(name));
    };
    switch (ActivePage()) {
    // Only the Script and Code pages offer Goto Line, Insert GUID and the editor options. Code
    // also gets the indenting and expert submenus.
    case TPage::Script:
        add({"actGotoLine", nullptr, "actInsertGuid", nullptr, "actOpenIncludeFile", nullptr,
             "actEditorOptions", nullptr, "actScriptSyntaxHighlighting"});
        break;
    case TPage::Code:
        add({"actGotoLine", nullptr, "actInsertGuid", nullptr});
        submenu(QStringLiteral("Indenting..."), {"actBlockIndent", "actBlockUnindent"});
        submenu(QStringLiteral("Code Experts..."), {"actExpertMessageBox"});
        add({nullptr, "actCommentUnComment", nullptr, "actEditorOptions", nullptr,
             "actCodeSyntaxHighlighting"});
        break;
    case TPage::Files:
        add({"actAddFiles", "actAddMultipleFiles", nullptr});
        submenu(QStringLiteral("Convert file paths..."), {"actConvertToRelative", "actConvertToAbsolute"});
        add({nullptr, "actCreateDirectory", nullptr, "actEditFiles"});
        // entryGroup starts with Delete Item and no separator, so it follows Edit File(s)
        // directly. The same happens after each page's last command in the default case below.
        add(entryGroup);
        add({nullptr, "actOpenFileSourceFiler", nullptr, "actVerifyFiles"});
        break;
    // The braces give the local struct and array their own scope inside the switch.
    default: {
        struct TPageCommands
        {
            TPage Page;
            std::initializer_list<const char *> Commands;
        };
        const TPageCommands pages[] = {
            {TPage::Icons, {"actNewIcon", nullptr, "actEditIcons"}},
            {TPage::IniFiles, {"actNewIniEntry", nullptr, "actEditIniEntry"}},
            {TPage::Registry, {"actNewRegisteyEntry", nullptr, "actEditRegistryEntry"}},
            {TPage::InstallActions,
             {"actInstallRunAction", "actInstallDeleteAction", nullptr, "actEditInstallAction"}},
            {TPage::UninstallActions,
             {"actNewUninstallRun", "actNewUninstallDelete", nullptr, "actEditUninstallDelete"}},
            {TPage::Messages, {"actMessageNew", nullptr, "actMessageEdit"}},
            {TPage::CustomMessages, {"actCustomMessageNew", nullptr, "actCustomMessageEdit"}},
            {TPage::Types, {"actNewType", nullptr, "actEditType"}},
            {TPage::Components, {"actComponentNew", nullptr, "actComponentEdit"}},
            {TPage::Tasks, {"actNewTask", nullptr, "actEditTasks"}},
            {TPage::Languages, {"actLanguageAdd", nullptr, "actLanguageEdit"}},
            {TPage::PreCompile, {"actNewPreCompileAction", nullptr, "actEditPreCompileAction"}},
            {TPage::PostCompile, {"actNewPostCompileAction", nullptr, "actEditPostCompileAction"}},
        };
        // A linear lookup over the table. Script, Files and Code are handled above, and each of
        // the other thirteen pages has one row here. A match adds that page's commands, for
        // example New Icon, a separator and Edit Icon(s), followed by the shared entry group.
        for (const TPageCommands &p : pages) {
            if (p.Page == ActivePage()) {
                add(p.Commands);
                add(entryGroup);
            }
        }
        break;
    }
    }
}

} // namespace varnook
