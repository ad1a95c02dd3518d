#pragma once
// The main window: owns the one document and the preferences for the whole run, shows the script
// in the script pane and its [Code] body in the Pascal pane, and runs the file commands.

#include "app/CompileProgressWindow.h"
#include "app/MessageBoxExpert.h"
#include "compile/CompileThread.h"
#include "controls/MainWindowServices.h"
#include "controls/ProgramFolders.h"
#include "pages/PageDefinitions.h"
#include "script/TextFile.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class QsciScintilla;
class QSettings;
class QSplitter;
class QTimer;

namespace varnook {

class IFileDialogs;
class IMessageService;
class TInnoPreferences;
class TInnoScript;
class TIniRegistryStore;
class TPaneSync;
class TfrmInnoBase;
class TIncludeTabs;
class TLiveCheck;
class TProblemsDock;
class TNavigators;
class TTextSearch;
class TPreferencesCommands;
class TSectionPages;
class TEntryPageActions;
class TFilesPageActions;
class TSecretStore;
class IShell;
class TExternalTools;
class TWindowRecovery;
struct TUpdateCheckServices;

// What the main window needs from outside; tests replace the dialogs and the folders.
struct TMainWindowServices
{
    TProgramPaths Paths = TProgramPaths::FromEnvironment();
    IMessageService *Messages = nullptr;               // the window's own message boxes when null
    IFileDialogs *Dialogs = nullptr;                   // the window's own file dialogs when null
    std::shared_ptr<TSecretStore> Secrets;             // the user's secret store when null
    QStringList Arguments;                             // the command line after the program name
    std::function<TCompileServices()> CompileServices; // the compiler, programs and sign tools
    TShellOpen ShellOpen = OpenWithDesktop;            // runs the built setup
    int FinishPause = 1000; // milliseconds the compile window waits after the finish marker
    // An input box (title, prompt, default text, confirmed); QInputDialog when null.
    std::function<QString(const QString &, const QString &, const QString &, bool *)> AskText;
    IShell *Shell = nullptr; // opens help, web pages and the Inno Setup IDE; the desktop when null
    std::function<TMsgBoxCode()> MessageBoxExpert; // the expert's dialog when unset
    // Adjusts the update check before it runs; tests stand in for the windows and the start.
    std::function<void(TUpdateCheckServices &)> UpdateServices;
    QString InstallerScript; // "Install Inno Setup" runs it; the one beside the program when empty
};

// The pages of the page area, in the order of the navigation panels and the "Section" menu.
using TPage = PageIndex::TPageIndex;
constexpr int kPageCount = PageIndex::Count;

class TfrmMain : public QMainWindow, public IMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(TMainWindowServices services = {}, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // IMainWindow
    TInnoScript *Script() override { return &Doc(); }
    TInnoPreferences *Preferences() override { return FPreferences.get(); }
    void BuildCheckFunctionList(TNumberedLines &AList) override;
    void BuildFunctionList(TNumberedLines &AList) override;
    void SetOutputExeFilename(const QString &AFilename) override { FOutputExeFilename = AFilename; }
    void PostRefreshActionStates() override;
    void PostRebuildPageMenus() override;
    void PostGotoScriptPosition(int ALine, int AColumn) override;
    void PostFocusControl(QWidget *AControl) override;
    void PostSelectStartupPage() override;

    TInnoScript *SelectedScript() { return &Doc(); }
    // The keys of the window's commands that an editor pane must leave to them.
    QList<QKeySequence> PaneReleasedKeys() const;
    const TProgramFolders &Folders() const { return FFolders; }
    QsciScintilla *ActiveSynEdit() const;
    TPage ActivePage() const;
    // The exit code the command line asks for once the window has done its job, or -1: 0 after
    // a successful compile, 1 after a failed one, 2 when the script to compile is missing.
    int CommandLineExitCode() const { return FCommandLineExitCode; }

    // Reads the script into the window without asking; true once it is shown. A file open in an
    // include tab is shown there instead (false: nothing was replaced).
    bool OpenScript(const QString &APath);
    bool QuerySaveChanges();
    void ResetScript(bool AForce);
    void UpdateCaption();
    void RebuildRecentMenu();
    void BeginUpdate();
    void EndUpdate();
    void ClearUndoHistory();
    void ShowPage(TPage APage);
    void RefreshPage(TPage APage);
    void LoadScriptPane();
    void LoadPascalPane();
    void MergePascalPane();
    // The script's text is its file's now (read, written or new): "Modified" goes off, and comes
    // back on when the user leaves this point of the undo history, off when undoing back to it.
    void MarkScriptSaved();
    void RebuildPageMenu(QMenu *AMenu);
    void RefreshActionStates();
    void RefreshUndoRedoStates();
    void RefreshStatusBar();
    void ApplyEditorOptionsToAll();
    void LoadHighlighterFiles();
    void LoadIncludeHighlighter(QsciScintilla *APane);
    // Where the page tabs sit and how large the section lists' text is, from the preferences.
    void ApplyTabPosition();
    void ApplyListViewFontSize();
    // Runs the start-up steps of the first show; public so tests can run them offscreen.
    void FirstShow();
    // Asks about the script and include files changed on disk since they were read or saved.
    // While a modal dialog is open, or the message box expert types, the question waits: a
    // reload then would free the entries the dialog holds, or the text the expert types into.
    void CheckFilesChangedOutside();
    bool OutsideCheckPending() const { return FOutsideCheckPending; }
    void ChangeFontSizeByWheel(int ADelta);
    // Runs the compile window on the document; returns when it has closed, true when the
    // compile succeeded. Close on complete leaves a failed compile's window open unless
    // ACloseOnFailure is set.
    bool ShowCompileProgress(bool ACloseOnComplete, bool ACloseOnFailure = false);
    // True when the compiler folder holds a compiler library. Otherwise asks whether to install
    // Inno Setup and, on yes, opens the install window, which runs ACompile once it is done.
    bool CompilerReadyOrOffered(std::function<void()> ACompile);
    // The "Install Inno Setup" window; AThen runs after a successful install.
    void ShowInstallCompiler(std::function<void()> AThen = {});
    // The settings dialog on the page of that caption (the first page when empty); OK rewrites
    // [Setup] and [Varnook_Settings].
    void ShowSetupSettings(const QString &APage);
    void RunSetup();
    // Offers back the unsaved text of runs that ended without closing; at start-up.
    void OfferRecovery();
    // Writes the unsaved text aside; null in a silent compile.
    TWindowRecovery *Recovery() const { return FRecovery; }

    // The text features beside and on the panes.
    TNavigators *Navigators() const;
    TIncludeTabs *IncludeTabs() const;
    TTextSearch *TextSearch() const;
    // The live checker with the last compile's errors, and the Problems dock that lists them.
    TLiveCheck *LiveCheck() const { return FLiveCheck; }
    TProblemsDock *ProblemsDock() const { return FProblemsDock; }
    // Shows the place of a row of the Problems list: its page, tab or Pascal pane, line and column.
    void GotoProblem(int ARow);

    bool RebuildSections() const { return FRebuildSections; }
    bool RebuildFunctions() const { return FRebuildFunctions; }
    const QString &OutputExeFilename() const { return FOutputExeFilename; }

signals:
    // A command-line compile has ended; the window closes right after. The program ends with
    // AExitCode.
    void CommandLineDone(int AExitCode);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TWindowRecovery; // reads the document and the panes to write them aside
    // The document with every change of the script pane taken in.
    TInnoScript &Doc();
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreatePages();
    void CreateStatusBar();
    QAction *Action(const char *name) const;
    QAction *MakeAction(const char *name, const QString &caption, const QKeySequence &shortcut = {},
                        bool built = false);
    void ScriptPaneChanged();
    void CheckScriptChangedOutside();
    bool OutsideCheckMustWait() const;
    void ResumeOutsideCheck();
    void CreateEditorFeatures();
    void ConnectEditorCommands();
    void ConnectIncludePane(QsciScintilla *APane);
    // Completion, call tips and help on the word for a pane (a TPaneAssist, child of the pane).
    void AttachPaneAssist(QsciScintilla *APane, bool APascal);
    void IncludePaneChanged();
    void IncludeTabChanged();
    // "Modified" of the script from the panes: the script pane away from its saved text, the
    // Pascal pane holding edits not merged, or a change of the document the pane does not show.
    void RefreshModifiedState();
    // A change of the document made elsewhere reaches the script pane, as one step, once the
    // command that made it has returned.
    void DocumentTextChanged();
    void IncludeSavedStateChanged(QsciScintilla *APane);
    void CreateLiveCheck();
    // The compile's error joins the Problems list; the files it made are looked at again.
    void CheckAfterCompile(const TfrmCompiling &AWindow);
    void actCommentUnCommentExecute();
    void actGotoLineExecute();
    void BeginBulkEdit();
    void EndBulkEdit();
    void RefreshEditorCommandStates();
    void RestoreNavigatorSizes(QSettings &AForms);
    void SaveNavigatorSizes(QSettings &AForms);
    // The Pascal pane's lines, for the routine lists other windows ask for.
    QStringList PascalPaneLines();
    void PascalPaneChanged();
    void ClipboardStates();
    void OpenRecent(const QString &APath);
    // Open and Open Recent: the save question, then the script; include edits the user chose not
    // to save go with the script they belonged to.
    void OpenScriptAsking(const QString &APath);
    // Reads the file into the document and both panes, unchanged and without undo history;
    // reports a failure and leaves everything as it was.
    bool LoadScriptFile(const QString &APath);
    bool SaveDocument(const QString &AFileName);
    // The save dialog and, for a file that exists, the overwrite question; empty when the user
    // cancels either or names a file that is open in an include tab.
    QString ChooseSaveName();
    // Asks before the script's file, changed on disk since it was read, is written over.
    bool MayOverwriteScript();
    void ReportFileError(const QString &AIntro, const QString &APath, const QString &AError);
    void SelectStartupPage();
    void RestorePlacement();
    void SavePlacement();
    void RunCommandLineCompile(bool ATest);
    void EndCommandLine(int AExitCode);
    bool UseRelativePathsChecked();

    void actNewProjectExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actSaveAsExecute();
    void actCloseCurrentExecute();
    void actExitExecute();
    void UndoOrRedo(void (*AStep)(QsciScintilla *));
    void ConnectSectionPages();
    void ConnectPreferenceCommands();
    void ShowScriptLine(int ALine, int ATopLine);
    void actScriptUndoExecute();
    void actScriptRedoExecute();
    // The message box expert, the external tools, the update check and the About box.
    void ConnectTools();
    void LoadWizardScript(const QString &AText);
    void actExpertMessageBoxExecute();
    void actCheckForUpdateExecute();
    void actAboutExecute();

    TMainWindowServices FServices;
    std::unique_ptr<IMessageService> FOwnMessages;
    std::unique_ptr<IFileDialogs> FOwnDialogs;
    std::unique_ptr<TIniRegistryStore> FRegistry;
    TProgramFolders FFolders;
    std::unique_ptr<TInnoScript> FScript;
    std::unique_ptr<TInnoPreferences> FPreferences;

    int FUpdating = 0;
    bool FRebuildFunctions = true;
    bool FRebuildSections = true;
    bool FFirstShown = false;
    bool FSilentCompile = false;
    bool FAskingAboutChanges = false;
    bool FInUndoRedo = false;
    bool FPascalPaneEdited = false; // the Pascal pane holds typing the document has not taken in
    bool FExpertTyping = false;     // the message box expert types into the Pascal pane
    bool FPaneStepPosted = false;   // a change of the document is on its way to the script pane
    int FPendingPage = -1;          // a page chosen while the expert typed, shown once it is done
    bool FOutsideCheckPending = false;
    TFileStamp FDeclinedReload;           // the script's file as it was when the user declined to reload it
    int FOutsideCheckLevel = 0;           // the event loop level the postponed check must get below
    QTimer *FOutsideCheckTimer = nullptr; // retries the postponed check
    int FCommandLineExitCode = -1;
    quint64 FPaneGeneration = ~quint64(0); // the document's text generation the script pane shows
    QString FOutputExeFilename;

    QStackedWidget *PageControl = nullptr;
    QWidget *pnlNavBar = nullptr;
    QSplitter *FSplitter = nullptr;
    QList<QToolButton *> FBevelButtons;
    QList<QWidget *> FPages;
    QsciScintilla *SynEditInno = nullptr;
    QsciScintilla *SynEditPascal = nullptr;
    TPaneSync *FPaneSync = nullptr;
    TfrmInnoBase *FBase = nullptr;          // the constants and version menus every window shares
    TSectionPages *FSectionPages = nullptr; // the fourteen list pages and their entry commands
    TNavigators *FNavigators = nullptr;
    TTextSearch *FTextSearch = nullptr;
    TIncludeTabs *FIncludeTabs = nullptr;
    TLiveCheck *FLiveCheck = nullptr;
    TProblemsDock *FProblemsDock = nullptr;
    QSplitter *FScriptSplitter = nullptr;
    QSplitter *FCodeSplitter = nullptr;
    QSplitter *pnlInnoSectionsFunctions = nullptr;
    TPreferencesCommands *FPreferencesCommands = nullptr; // the preferences dialog's commands
    std::unique_ptr<IShell> FOwnShell;
    TExternalTools *FExternalTools = nullptr;
    // The Files page's dialogs, drops and path commands.
    TFilesPageActions *FFilesActions = nullptr;
    TEntryPageActions *FEntryActions = nullptr;
    QMenu *menuRecent = nullptr;
    QMenu *menuDynamic = nullptr;
    QMenu *popupGrid = nullptr;
    QLabel *FStatusPanels[3] = {};
    QHash<QString, QAction *> FActions;
    TWindowRecovery *FRecovery = nullptr;
};

// The captions of the pages, in page order: the "Section" menu's, the page sheets' (the page
// menu's title) and the navigation panels'. "&&" stands for one ampersand.
QString PageCaption(TPage APage);
QString SheetCaption(TPage APage);
QString PanelCaption(TPage APage);

} // namespace varnook
