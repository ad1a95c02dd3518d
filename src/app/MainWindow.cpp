#include "app/MainWindow.h"

#include "app/CodeSectionText.h"
#include "app/FileDialogs.h"
#include "app/MainWindowRecovery.h"
#include "app/MessageService.h"
#include "app/PaneSync.h"
#include "app/WelcomeStrip.h"

#include "controls/InnoBaseForm.h"
#include "controls/SystemClipboard.h"
#include "dialogs/EntryPageActions.h"
#include "dialogs/FilesPageActions.h"
#include "editor/BulkPaneEdit.h"
#include "editor/PaneChangedRun.h"
#include "pages/SectionPages.h"
#include "platform/IniRegistryStore.h"
#include "platform/ProtectedSecretStore.h"
#include "platform/Shell.h"
#include "prefs/Preferences.h"
#include "prefs/dialog/PreferencesCommands.h"
#include "script/CodeFunctions.h"
#include "script/InnoScript.h"
#include "script/TextUtils.h"
#include "settings/ShowSettings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <cstdio>

#include <climits>

#include "editor/EditorPane.h"
#include "editor/IncludeTabs.h"
#include "editor/LiveCheck.h"
#include "editor/Navigators.h"
#include "editor/TokenizerLexer.h"

namespace varnook {

namespace {

const QString kScriptFilter = QStringLiteral("Inno Setup Scripts (*.iss)|*.iss|All Files (*.*)|*.*");

QString FileNameOnly(const QString &path)
{
    return QFileInfo(path).fileName();
}

// Restores the cursor however the work ends.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace

TfrmMain::TfrmMain(TMainWindowServices services, QWidget *parent)
    : QMainWindow(parent), FServices(std::move(services)),
      FRegistry(std::make_unique<TIniRegistryStore>(TProgramFolders(FServices.Paths).RegistryFile())),
      FFolders(FServices.Paths, FRegistry.get()), FScript(std::make_unique<TInnoScript>())
{
    setObjectName(QStringLiteral("frmMain"));
    if (!FServices.Messages) {
        FOwnMessages = std::make_unique<TQtMessageService>(this);
        FServices.Messages = FOwnMessages.get();
    }
    if (!FServices.Dialogs) {
        FOwnDialogs = std::make_unique<TQtFileDialogs>(this);
        FServices.Dialogs = FOwnDialogs.get();
    }
    if (!FServices.Secrets)
        FServices.Secrets = CreateUserSecretStore(FFolders.SecretKeyFile());
    FPreferences = std::make_unique<TInnoPreferences>(*FServices.Secrets);

    FBase = new TfrmInnoBase(this);
    CreateActions();
    CreateMenus();
    CreateToolBar();
    CreatePages();
    CreateStatusBar();
    ConnectTools();

    FPaneSync = new TPaneSync(SynEditInno, &FScript->Script(), this);
    connect(FPaneSync, &TPaneSync::DocumentChanged, this, &TfrmMain::ScriptPaneChanged);
    connect(SynEditPascal, &QsciScintilla::textChanged, this, &TfrmMain::PascalPaneChanged);
    for (QsciScintilla *pane : {SynEditInno, SynEditPascal}) {
        pane->setEolMode(QsciScintilla::EolWindows);
        pane->setUtf8(true);
        pane->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(pane, &QWidget::customContextMenuRequested, this,
                [this, pane](const QPoint &pos) { popupGrid->popup(pane->mapToGlobal(pos)); });
        connect(pane, &QsciScintilla::selectionChanged, this, &TfrmMain::ClipboardStates);
        connect(pane, &QsciScintilla::cursorPositionChanged, this, [this] { RefreshStatusBar(); });
        auto *editor = static_cast<TEditorPane *>(pane);
        connect(editor, &TEditorPane::FontSizeWheel, this, &TfrmMain::ChangeFontSizeByWheel);
        // The comment toggle and opening an include arrive with their commands; until then the
        // keys do what the disabled commands do: nothing.
        connect(editor, &TEditorPane::CommentToggleRequested, this, [this] {
            if (Action("actCommentUnComment")->isEnabled())
                Action("actCommentUnComment")->trigger();
        });
        connect(editor, &TEditorPane::OpenIncludeRequested, this, [this] {
            if (Action("actOpenIncludeFile")->isEnabled())
                Action("actOpenIncludeFile")->trigger();
        });
    }
    const QList<QKeySequence> released = PaneReleasedKeys();
    for (QsciScintilla *pane : {SynEditInno, SynEditPascal})
        static_cast<TEditorPane *>(pane)->ReleaseKeys(released);
    CreateEditorFeatures();
    CreateLiveCheck();
    AttachPaneAssist(SynEditInno, false);
    AttachPaneAssist(SynEditPascal, true);
    SynEditPascal->installEventFilter(this);
    ConnectSectionPages();
    ConnectPreferenceCommands();
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TfrmMain::ClipboardStates);
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && FFirstShown)
            CheckFilesChangedOutside();
    });
    FOutsideCheckTimer = new QTimer(this);
    FOutsideCheckTimer->setInterval(200);
    connect(FOutsideCheckTimer, &QTimer::timeout, this, &TfrmMain::ResumeOutsideCheck);

    // A silent compile shows no window and stores no placement.
    FSilentCompile = FServices.Arguments.size() >= 2 &&
                     AsciiLowerCase(FServices.Arguments[1]) == QLatin1String("/compile");
    PageControl->setCurrentIndex(int(TPage::Script));
    FBevelButtons[0]->setChecked(true);
    RebuildPageMenu(popupGrid);
    RebuildPageMenu(menuDynamic);
    resize(1000, 700);
    if (!FSilentCompile)
        RestorePlacement();
    // Nobody types in a silent compile.
    if (!FSilentCompile)
        FRecovery = new TWindowRecovery(this, FFolders.CommonAppData() + QStringLiteral("recovery"));
    UpdateCaption();
    RefreshActionStates();
}

TfrmMain::~TfrmMain() = default;

TInnoScript &TfrmMain::Doc()
{
    FPaneSync->Flush();
    return *FScript;
}

// ---------------------------------------------------------------------------------------------
// Messages other windows send or post.

QStringList TfrmMain::PascalPaneLines()
{
    // Off its page the pane may lag behind the script; the [Code] text it would show is current.
    const QString text = ActivePage() == TPage::Code ? SynEditPascal->text() : PascalPaneText(Doc());
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

void TfrmMain::BuildCheckFunctionList(TNumberedLines &AList)
{
    varnook::BuildCheckFunctionList(PascalPaneLines(), AList);
}

void TfrmMain::BuildFunctionList(TNumberedLines &AList)
{
    varnook::BuildFunctionList(PascalPaneLines(), AList, false, true);
}

void TfrmMain::PostRefreshActionStates()
{
    QTimer::singleShot(0, this, &TfrmMain::RefreshActionStates);
}

void TfrmMain::PostRebuildPageMenus()
{
    QTimer::singleShot(0, this, [this] {
        RebuildPageMenu(popupGrid);
        RebuildPageMenu(menuDynamic);
        menuDynamic->setTitle(SheetCaption(ActivePage()));
    });
}

void TfrmMain::PostGotoScriptPosition(int ALine, int AColumn)
{
    QTimer::singleShot(0, this, [this, ALine, AColumn] {
        ShowPage(TPage::Script);
        const int line = qBound(0, ALine - 1, qMax(0, SynEditInno->lines() - 1));
        // A column past the end of the line stays on that line instead of running into the next.
        QString text = SynEditInno->text(line);
        while (text.endsWith(u'\n') || text.endsWith(u'\r'))
            text.chop(1);
        const int column = qBound(0, AColumn - 1, int(text.size()));
        SynEditInno->setCursorPosition(line, column);
        SynEditInno->setFirstVisibleLine(qMax(0, line - 5)); // the caret line is the sixth visible one
        SynEditInno->setFocus();
    });
}

void TfrmMain::PostFocusControl(QWidget *AControl)
{
    QPointer<QWidget> control(AControl);
    QTimer::singleShot(0, this, [control] {
        if (control && control->isVisible() && control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
            control->setFocus();
    });
}

void TfrmMain::PostSelectStartupPage()
{
    QTimer::singleShot(0, this, &TfrmMain::SelectStartupPage);
}

void TfrmMain::SelectStartupPage()
{
    const QString wanted = FPreferences->StartupSection().trimmed();
    if (wanted.isEmpty())
        return;
    // The preferences offer the sheet captions ("Files & Dirs"); the panels say "Files &&
    // Directories". Either names the page.
    auto matches = [&wanted](QString caption) {
        return SameText(caption.replace(QLatin1String("&&"), QLatin1String("&")).trimmed(), wanted);
    };
    for (int i = 0; i < kPageCount; ++i) {
        const TPage page = TPage(i);
        if ((matches(PanelCaption(page)) || matches(SheetCaption(page)) || matches(PageCaption(page))) &&
            FBevelButtons[i]->isEnabled()) {
            ShowPage(page);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Start-up, placement and shutdown.

void TfrmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    FBase->FillSetupDirectories();
    if (!FFirstShown)
        FirstShow();
}

void TfrmMain::FirstShow()
{
    if (FFirstShown)
        return;
    FFirstShown = true;
    UpdateCaption();
    FPreferences->LoadPreferences(FFolders.SettingsFile());
    if (FPreferences->CompilerDir().isEmpty())
        FPreferences->SetCompilerDir(FFolders.InnoSetupDirFromRegistry());
    // The document gets the folder after the registry look-up, so that it knows the compiler
    // even before the preferences name one.
    Doc().SetInnoSetupDir(FPreferences->CompilerDir());
    ApplyEditorOptionsToAll();
    LoadHighlighterFiles();
    ApplyTabPosition();
    ApplyListViewFontSize();
    ShowPage(TPage::Script);
    RebuildRecentMenu();

    const QStringList &args = FServices.Arguments;
    if (!args.isEmpty() && QFileInfo(args[0]).isFile()) {
        OpenScript(args[0]);
        if (args.size() >= 2) {
            const QString mode = AsciiLowerCase(args[1]);
            if (mode == QLatin1String("/compile") || mode == QLatin1String("/compiletest")) {
                // Queued, so that /compiletest compiles in front of the shown main window.
                const bool test = mode == QLatin1String("/compiletest");
                QTimer::singleShot(0, this, [this, test] { RunCommandLineCompile(test); });
            }
        }
        PostSelectStartupPage();
        return;
    }
    if (FSilentCompile) {
        // Nothing to compile and no window to show: end instead of running invisibly.
        qWarning("Varnook: %s names no script to compile.", qPrintable(args.value(0)));
        QTimer::singleShot(0, this, [this] { EndCommandLine(2); });
        return;
    }
    if (FPreferences->OpenLastProject() && !FPreferences->RecentFiles().isEmpty()) {
        OpenScript(FPreferences->RecentFiles().first());
        PostSelectStartupPage();
        return;
    }
    RefreshPage(TPage::Script);
    // A first start: nothing named and nothing opened before.
    if (args.isEmpty() && FPreferences->RecentFiles().isEmpty())
        AddWelcomeStrip(this, Action("actWizard"), Action("actOpen"), FPreferences->CompilerDir(),
                        [this] { ShowInstallCompiler(); });
}

void TfrmMain::RunCommandLineCompile(bool ATest)
{
    // The silent compile serves builds where nobody may be there to close a window: it closes on
    // every outcome and the exit code tells. /compiletest keeps a failed compile's window open
    // and runs nothing.
    const bool compiled = ShowCompileProgress(true, !ATest);
    if (ATest && compiled)
        RunSetup();
    EndCommandLine(compiled ? 0 : 1);
}

void TfrmMain::EndCommandLine(int AExitCode)
{
    FCommandLineExitCode = AExitCode;
    emit CommandLineDone(AExitCode);
    // The normal close path, so the preferences, the recent list and the placement are saved.
    close();
}

void TfrmMain::RestorePlacement()
{
    QSettings forms(FFolders.FormsFile(), QSettings::IniFormat);
    forms.beginGroup(QStringLiteral("frmMain"));
    const QByteArray geometry = forms.value(QStringLiteral("Geometry")).toByteArray();
    if (!geometry.isEmpty())
        restoreGeometry(geometry);
    const int navWidth = forms.value(QStringLiteral("pnlNavBar.Width"), 0).toInt();
    if (navWidth > 0)
        FSplitter->setSizes({navWidth, qMax(200, width() - navWidth)});
    RestoreNavigatorSizes(forms);
}

void TfrmMain::SavePlacement()
{
    if (FSilentCompile)
        return;
    QSettings forms(FFolders.FormsFile(), QSettings::IniFormat);
    forms.beginGroup(QStringLiteral("frmMain"));
    forms.setValue(QStringLiteral("Geometry"), saveGeometry());
    forms.setValue(QStringLiteral("pnlNavBar.Width"), pnlNavBar->width());
    SaveNavigatorSizes(forms);
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (FCommandLineExitCode < 0 && !QuerySaveChanges()) {
        event->ignore();
        return;
    }
    QString error;
    if (FFirstShown && !FPreferences->SavePreferences(FFolders.SettingsFile(), &error))
        qWarning("Varnook: the preferences could not be saved: %s", qPrintable(error));
    SavePlacement();
    if (FRecovery)
        FRecovery->Close(); // a clean close leaves no text aside
    event->accept();
}

// ---------------------------------------------------------------------------------------------
// Scripts: open, save, close.

void TfrmMain::UpdateCaption()
{
    const QString name =
        Doc().Filename().isEmpty() ? QStringLiteral("untitled.iss") : FileNameOnly(Doc().Filename());
    setWindowTitle(QStringLiteral("Varnook ") + AppVersionText() + QStringLiteral(" - ") + name);
}

void TfrmMain::BeginUpdate()
{
    ++FUpdating;
    FPaneSync->SetEnabled(false);
}

void TfrmMain::EndUpdate()
{
    if (FUpdating > 0 && --FUpdating == 0)
        FPaneSync->SetEnabled(true);
}

void TfrmMain::ClearUndoHistory()
{
    SynEditInno->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    SynEditPascal->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    RefreshUndoRedoStates();
}

void TfrmMain::ReportFileError(const QString &AIntro, const QString &APath, const QString &AError)
{
    FServices.Messages->Show(TMsgIcon::Error,
                             AIntro + QStringLiteral("\n\n") + APath + QStringLiteral("\n\n") + AError,
                             QMessageBox::Ok);
}

bool TfrmMain::LoadScriptFile(const QString &APath)
{
    {
        TWaitCursor wait;
        // A file that is not a script is refused before it replaces the open one.
        if (FileLooksBinary(APath)) {
            ReportFileError(QStringLiteral("Unable to load project..."), APath,
                            QStringLiteral("The file holds binary data; it is not a script."));
            return false;
        }
        QString error;
        BeginUpdate();
        // The pane is filled without comparing first: a freshly read script rarely equals it,
        // and reading the pane's whole text back costs as much as filling it. It takes the text
        // as read, while the document splits it into lines, rather than joining them again.
        if (!Doc().LoadFromFile(APath, &error, [this](const QString &text) { SynEditInno->setText(text); })) {
            EndUpdate();
            ReportFileError(QStringLiteral("Unable to load project..."), APath, error);
            return false;
        }
        FPaneSync->ResetMissed();
        FPaneGeneration = Doc().Script().Generation();
        FLiveCheck->ScriptReplaced();
        FRebuildSections = true;
        FRebuildFunctions = true;
        LoadPascalPane();
        RefreshPage(ActivePage());
        Doc().SetChanged(false);
        EndUpdate();
    }
    FDeclinedReload = {};
    ClearUndoHistory();
    MarkScriptSaved();
    return true;
}

bool TfrmMain::OpenScript(const QString &APath)
{
    if (!QFileInfo(APath).isFile())
        return false;
    if (FIncludeTabs->Includes().IndexOfInclude(APath) >= 0) {
        // One file, one buffer: read a second time, the file's two copies would be saved over
        // each other. It is shown where it is open.
        ShowPage(TPage::Script);
        FIncludeTabs->ShowOpenFile(APath);
        return false;
    }
    if (!LoadScriptFile(APath))
        return false;
    FPreferences->AddRecentFile(APath);
    FIncludeTabs->RebuildFileTabs(-1); // the script's tab takes its name; open includes stay
    UpdateCaption();
    RebuildRecentMenu();
    if (Doc().ImportLegacySettings()) {
        RefreshPage(ActivePage());
        FServices.Messages->Show(
            TMsgIcon::Information,
            QStringLiteral("Imported [_Varnook] settings into the [Varnook_Settings] script section"),
            QMessageBox::Ok);
    }
    FRebuildSections = true;
    FRebuildFunctions = true;
    RefreshStatusBar();
    RefreshActionStates();
    return true;
}

void TfrmMain::OpenScriptAsking(const QString &APath)
{
    // A file open in a tab is shown there: nothing is replaced, so there is nothing to ask.
    if (FIncludeTabs->Includes().IndexOfInclude(APath) >= 0) {
        OpenScript(APath);
        return;
    }
    if (FileLooksBinary(APath)) {
        ReportFileError(QStringLiteral("Unable to load project..."), APath,
                        QStringLiteral("The file holds binary data; it is not a script."));
        return;
    }
    if (!QuerySaveChanges())
        return;
    // After Yes every include is saved; a tab still changed holds edits the user chose to lose,
    // and left open, the next Save of the new script would write them.
    if (OpenScript(APath))
        FIncludeTabs->CloseChanged();
}

bool TfrmMain::QuerySaveChanges()
{
    QStringList names;
    if (Doc().Changed())
        names << FileNameOnly(Doc().Filename());
    names << FIncludeTabs->ChangedNames();
    if (names.isEmpty())
        return true;
    const auto answer = FServices.Messages->Show(
        TMsgIcon::Confirmation,
        QStringLiteral("The current script files have changed...\n\n") + names.join(u'\n') +
            QStringLiteral("\n\nWould you like to save this script first?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (answer == QMessageBox::No) {
        if (FRecovery)
            FRecovery->Discard(); // declined text is not kept anywhere
        return true;
    }
    if (answer != QMessageBox::Yes)
        return false;
    MergePascalPane();
    bool script = true;
    // An untitled script asks for a name only when it has something to save of its own.
    if (Doc().Filename().isEmpty() && Doc().Changed()) {
        const QString name = ChooseSaveName();
        if (name.isEmpty())
            return false;
        script = SaveDocument(name);
    } else if (Doc().Changed()) {
        script = MayOverwriteScript() && SaveDocument(Doc().Filename());
    }
    // Both run: a failed script save must not keep the includes' edits from being saved.
    const bool includes = FIncludeTabs->SaveAll();
    return script && includes;
}

QString TfrmMain::ChooseSaveName()
{
    const QString dir = Doc().Filename().isEmpty() ? QString() : QFileInfo(Doc().Filename()).path();
    const QString name = FServices.Dialogs->GetSaveFileName(QStringLiteral("Save Inno Setup Script File..."),
                                                            dir, kScriptFilter, QStringLiteral("iss"));
    if (name.isEmpty())
        return {};
    if (FIncludeTabs->Includes().IndexOfInclude(name) >= 0) {
        // Its tab would later save its own text over the script.
        FServices.Messages->Show(TMsgIcon::Warning,
                                 QStringLiteral("The selected file is open as an #include file...\n\n") +
                                     name +
                                     QStringLiteral("\n\nClose its tab first, or choose another name."),
                                 QMessageBox::Ok);
        return {};
    }
    if (QFileInfo::exists(name) &&
        FServices.Messages->Show(
            TMsgIcon::Confirmation,
            QStringLiteral("The selected filename already exists...\n\nWould you like to "
                           "overwrite this file?"),
            QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return {};
    return name;
}

bool TfrmMain::MayOverwriteScript()
{
    if (!Doc().ModifiedSinceLoad())
        return true;
    return FServices.Messages->Show(
               TMsgIcon::Confirmation,
               QStringLiteral("The \"") + FileNameOnly(Doc().Filename()) +
                   QStringLiteral("\" has been modified outside of Varnook since it was read...\n\nWould you "
                                  "like to overwrite it with your changes?"),
               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

bool TfrmMain::SaveDocument(const QString &AFileName)
{
    const TextEncoding before = Doc().Encoding();
    QString error;
    if (!Doc().SaveToFile(AFileName, &error)) {
        ReportFileError(QStringLiteral("Unable to save the script..."), AFileName, error);
        return false;
    }
    if (before != Doc().Encoding())
        FServices.Messages->Show(
            TMsgIcon::Information,
            QStringLiteral(
                "The script holds characters that its file's encoding cannot store, so it was saved "
                "as UTF-8."),
            QMessageBox::Ok);
    MarkScriptSaved();
    FDeclinedReload = {};
    FPreferences->AddRecentFile(AFileName);
    UpdateCaption();
    FIncludeTabs->RenameScriptTab();
    RebuildRecentMenu();
    RefreshStatusBar();
    RefreshActionStates();
    return true;
}

void TfrmMain::ResetScript(bool AForce)
{
    if (!AForce && !QuerySaveChanges())
        return;
    BeginUpdate();
    Doc().New();
    FLiveCheck->ScriptReplaced();
    SynEditInno->clear();
    SynEditPascal->clear();
    FIncludeTabs->Clear();
    FNavigators->Clear();
    FPascalPaneEdited = false;
    UpdateCaption();
    RefreshPage(ActivePage());
    ClearUndoHistory();
    EndUpdate();
    MarkScriptSaved();
    FRebuildSections = true;
    FRebuildFunctions = true;
    RefreshStatusBar();
    RefreshActionStates();
}

void TfrmMain::actNewProjectExecute()
{
    ResetScript(false);
}

void TfrmMain::actCloseCurrentExecute()
{
    ResetScript(false);
}

void TfrmMain::actOpenExecute()
{
    // The file is chosen before the save question: that "No" loses the edits only when another
    // script does take their place.
    const QString name = FServices.Dialogs->GetOpenFileName(
        QStringLiteral("Open Inno Setup Script File..."), QFileInfo(Doc().Filename()).path(), kScriptFilter);
    if (!name.isEmpty() && QFileInfo(name).isFile())
        OpenScriptAsking(name);
}

void TfrmMain::actSaveExecute()
{
    MergePascalPane();
    if (!Doc().Filename().isEmpty() && QFileInfo::exists(Doc().Filename())) {
        // Only what changed is written: an unchanged file may hold a change made outside.
        if (Doc().Changed() && MayOverwriteScript())
            SaveDocument(Doc().Filename());
    } else if (!Doc().Filename().isEmpty() || Doc().Changed() || !FIncludeTabs->AnyChanged()) {
        // A script without a file takes a name first; the includes are saved with it, as with
        // any other Save, and not at all when the user cancels. An untitled script with nothing
        // of its own to save needs no name for its includes to be saved.
        const QString name = ChooseSaveName();
        if (name.isEmpty() || !SaveDocument(name))
            return;
    }
    FIncludeTabs->SaveAll();
    RefreshActionStates();
}

void TfrmMain::actSaveAsExecute()
{
    MergePascalPane();
    const QString name = ChooseSaveName();
    if (!name.isEmpty())
        SaveDocument(name);
}

void TfrmMain::actExitExecute()
{
    close();
}

void TfrmMain::RebuildRecentMenu()
{
    menuRecent->clear();
    for (const QString &path : FPreferences->RecentFiles()) {
        QAction *item = menuRecent->addAction(QString(path).replace(u'&', QLatin1String("&&")));
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] { OpenRecent(path); });
    }
}

void TfrmMain::OpenRecent(const QString &APath)
{
    if (QFileInfo::exists(APath))
        OpenScriptAsking(APath);
    else
        FServices.Messages->Show(TMsgIcon::Error,
                                 QStringLiteral("Unable to load project...\n\n") + APath +
                                     QStringLiteral("\n\nFile not found."),
                                 QMessageBox::Ok);
}

void TfrmMain::CheckFilesChangedOutside()
{
    if (FAskingAboutChanges)
        return;
    if (OutsideCheckMustWait()) {
        if (!FOutsideCheckPending)
            FOutsideCheckLevel = INT_MAX;
        FOutsideCheckPending = true;
        // This runs in the loop of the open dialog; the check waits until that loop has returned.
        if (QApplication::activeModalWidget() || QGuiApplication::modalWindow())
            FOutsideCheckLevel = QThread::currentThread()->loopLevel();
        FOutsideCheckTimer->start();
        return;
    }
    FOutsideCheckPending = false;
    FOutsideCheckTimer->stop();
    CheckScriptChangedOutside();
    FAskingAboutChanges = true;
    FIncludeTabs->CheckModifiedExternally();
    FAskingAboutChanges = false;
}

bool TfrmMain::OutsideCheckMustWait() const
{
    return FExpertTyping || QApplication::activeModalWidget() || QGuiApplication::modalWindow();
}

void TfrmMain::ResumeOutsideCheck()
{
    if (!FOutsideCheckPending) {
        FOutsideCheckTimer->stop();
        return;
    }
    const int level = QThread::currentThread()->loopLevel();
    if (QApplication::activeModalWidget() || QGuiApplication::modalWindow()) {
        FOutsideCheckLevel = level;
        return;
    }
    if (FExpertTyping)
        return;
    // A dialog just closed may still be returning from its loop, and its caller then writes the
    // entries it holds. One more turn at this level and the caller has done.
    if (level >= FOutsideCheckLevel) {
        FOutsideCheckLevel = level + 1;
        return;
    }
    CheckFilesChangedOutside();
}

void TfrmMain::CheckScriptChangedOutside()
{
    if (!Doc().ModifiedSinceLoad())
        return;
    const TFileStamp onDisk = TFileStamp::Of(Doc().Filename());
    if (FDeclinedReload == onDisk)
        return; // the user kept the text here over this very file
    // Reloading throws the unsaved edits away; the question says so.
    const QString question =
        Doc().Changed()
            ? QStringLiteral("\" has been modified outside of Varnook, and it has changes here that are not "
                             "saved...\n\nWould you like to reload the file and lose your changes?")
            : QStringLiteral(
                  "\" has been modified outside of Varnook...\n\nWould you like to reload the file?");
    // The question itself takes the activation away and back; it must not ask twice.
    FAskingAboutChanges = true;
    const auto answer = FServices.Messages->Show(
        TMsgIcon::Confirmation, QStringLiteral("The \"") + FileNameOnly(Doc().Filename()) + question,
        QMessageBox::Yes | QMessageBox::No);
    FAskingAboutChanges = false;
    if (answer != QMessageBox::Yes) {
        FDeclinedReload = onDisk;
        return;
    }
    int line = 0;
    int index = 0;
    SynEditInno->getCursorPosition(&line, &index);
    const int top = SynEditInno->firstVisibleLine();
    // Read as at opening: the script is the file's text again, unchanged, with no undo history
    // that would step back into the text the user chose to drop. The page shown shows it.
    if (!LoadScriptFile(Doc().Filename()))
        return;
    SynEditInno->setCursorPosition(qMin(line, qMax(0, SynEditInno->lines() - 1)), 0);
    SynEditInno->setFirstVisibleLine(top);
    FRebuildSections = true;
    FRebuildFunctions = true;
    RefreshStatusBar();
    RefreshActionStates();
}

// ---------------------------------------------------------------------------------------------
// Pages and the two panes.

TPage TfrmMain::ActivePage() const
{
    return TPage(PageControl->currentIndex());
}

QsciScintilla *TfrmMain::ActiveSynEdit() const
{
    switch (ActivePage()) {
    case TPage::Script:
        return FIncludeTabs ? FIncludeTabs->CurrentPane() : SynEditInno; // the selected tab's pane
    case TPage::Code:
        return SynEditPascal;
    default:
        return nullptr;
    }
}

void TfrmMain::ShowPage(TPage APage)
{
    if (FExpertTyping) {
        // Leaving the page now would merge half the expert's text and leave the rest in a hidden
        // pane that a later merge writes over newer [Code]; the page changes once it is done.
        FPendingPage = int(APage);
        FBevelButtons[int(ActivePage())]->setChecked(true);
        return;
    }
    const TPage old = ActivePage();
    // Re-selecting the Pascal page reloads its pane from the document, so the pane is merged
    // first whichever page comes next.
    if (old == TPage::Code)
        MergePascalPane();
    if (old == TPage::Script && APage != TPage::Script && FPaneSync->PaneLines() != Doc().Script().Lines())
        FPaneSync->CopyAll();
    PageControl->setCurrentIndex(int(APage));
    FBevelButtons[int(APage)]->setChecked(true);
    RefreshPage(APage);
    if (APage == TPage::Script)
        PostFocusControl(SynEditInno);
    if (APage == TPage::Code) {
        FRebuildFunctions = true;
        PostFocusControl(SynEditPascal);
    }
}

void TfrmMain::RefreshPage(TPage APage)
{
    // Showing a page reads the text; it never counts as a change of the script.
    const bool changed = Doc().Changed();
    if (APage == TPage::Script)
        LoadScriptPane();
    else if (APage == TPage::Code)
        LoadPascalPane();
    else
        FSectionPages->RefreshPage(int(APage));
    Doc().SetChanged(changed);
    PostRefreshActionStates();
    PostRebuildPageMenus();
}

void TfrmMain::LoadScriptPane()
{
    BeginUpdate();
    // The pane follows every change of its own; only a change made elsewhere needs a comparison.
    const bool inStep = !FPaneSync->Missed() && FPaneGeneration == Doc().Script().Generation();
    if (!inStep) {
        // A change made through a dialog, a page or the Pascal pane is one step the user can undo
        // here, after the history typed before it.
        if (ReplaceChangedRun(SynEditInno, Doc().Script().Text(), TRunUndo::OneStep)) {
            FRebuildSections = true;
            FRebuildFunctions = true;
        }
        FPaneSync->ResetMissed();
        FPaneGeneration = Doc().Script().Generation();
    }
    RefreshUndoRedoStates();
    EndUpdate();
}

void TfrmMain::LoadPascalPane()
{
    const QString code = PascalPaneText(Doc());
    if (PascalTextDiffers(SynEditPascal->text(), code)) {
        const QSignalBlocker block(SynEditPascal);
        // Text changed elsewhere is not a step of this pane's to undo; the caret stays.
        ReplaceChangedRun(SynEditPascal, TrimRightView(code).toString(), TRunUndo::NotAStep);
        if (FLiveCheck)
            FLiveCheck->RefreshPascalPane();
    }
    SynEditPascal->setModified(false); // in step with the document
    FPascalPaneEdited = false;
    RefreshUndoRedoStates();
}

void TfrmMain::MergePascalPane()
{
    // A pane the user has not typed in since it was filled may be older than the document: the
    // [Code] lines may have been edited in the script pane meanwhile. Merging it would undo that.
    if (ActivePage() == TPage::Script || !FPascalPaneEdited)
        return;
    MergePascalText(Doc(), SynEditPascal->text());
    SynEditPascal->setModified(false);
    FPascalPaneEdited = false;
}

void TfrmMain::ScriptPaneChanged()
{
    FPaneGeneration = FScript->Script().Generation();
    if (FUpdating > 0)
        return;
    RefreshModifiedState();
    RefreshUndoRedoStates();
    RefreshActionStates();
    FRebuildSections = true;
    FRebuildFunctions = true;
}

bool TfrmMain::UseRelativePathsChecked()
{
    return AsciiLowerCase(Trim(Doc().GetScriptValue(u"userelativepaths"))) == QLatin1String("true");
}

void TfrmMain::PascalPaneChanged()
{
    // Filling or clearing the pane is the program's doing, not an edit.
    if (FUpdating > 0)
        return;
    FPascalPaneEdited = true;
    FRebuildFunctions = true;
    RefreshModifiedState();
    RefreshActionStates();
    RefreshUndoRedoStates();
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == SynEditPascal && event->type() == QEvent::FocusOut)
        MergePascalPane();
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ChangeFontSizeByWheel(int ADelta)
{
    FPreferences->SetFontSize(NextFontSize(FPreferences->FontSize(), ADelta));
    QString error;
    if (!FPreferences->SavePreferences(FFolders.SettingsFile(), &error))
        qWarning("Varnook: the preferences could not be saved: %s", qPrintable(error));
    ApplyEditorOptionsToAll();
}

// ---------------------------------------------------------------------------------------------
// Command states and the status bar.

void TfrmMain::ShowSetupSettings(const QString &APage)
{
    // The [Code] pane's edits go in first, or the page refresh after OK would drop them.
    MergePascalPane();
    TSettingsDialogOptions options;
    options.Parent = this;
    options.Messages = FServices.Messages;
    options.Script = &Doc();
    if (varnook::ShowSetupSettings(Doc(), APage, options))
        RefreshPage(ActivePage());
}

bool TfrmMain::ShowCompileProgress(bool ACloseOnComplete, bool ACloseOnFailure)
{
    MergePascalPane();
    Doc().SetInnoSetupDir(FPreferences->CompilerDir());
    TfrmCompiling window(Doc(), *FServices.Messages, FServices.CompileServices ? FServices.CompileServices : [this] {
        TCompileServices services;
        services.Registry = FRegistry.get();
        return services;
    }, this);
    window.SetCloseOnComplete(ACloseOnComplete);
    window.SetCloseOnFailure(ACloseOnFailure);
    window.SetMainWindow(this);
    window.SetShellOpen(FServices.ShellOpen);
    window.SetFormsFile(FFolders.FormsFile());
    window.SetFinishPause(FServices.FinishPause);
    FLiveCheck->SetCompilerProblems({});
    window.exec();
    CheckAfterCompile(window);
    // Nobody sees the window of a compile from the command line: its log goes to the terminal.
    if (FSilentCompile && !window.Succeeded())
        std::fputs((window.MemoText() + u'\n').toLocal8Bit().constData(), stderr);
    RefreshActionStates();
    RefreshPage(ActivePage());
    return window.Succeeded();
}

void TfrmMain::RunSetup()
{
    if (!FOutputExeFilename.isEmpty() && QFileInfo(FOutputExeFilename).isFile()) {
        FServices.ShellOpen(FOutputExeFilename);
        return;
    }
    FServices.Messages->Show(TMsgIcon::Information,
                             QStringLiteral("The following setup file could not be found...\r\n\r\n") +
                                 FOutputExeFilename +
                                 QStringLiteral("\r\n\r\nPlease re-compile your script."),
                             QMessageBox::Ok);
}

void TfrmMain::RefreshActionStates()
{
    if (FUpdating > 0)
        return;
    if (FLiveCheck)
        FLiveCheck->NoteChanges(); // only a timer's start while typing
    if (FRecovery)
        FRecovery->NoteChanges(); // a file just saved or closed has no text aside any more
    Action("actSave")->setEnabled(FScript->Changed() || FIncludeTabs->AnyChanged());
    RefreshEditorCommandStates();
    Action("actRunSetup")->setEnabled(!FOutputExeFilename.isEmpty());
    if (FFilesActions)
        FFilesActions->RefreshStates();
    if (FEntryActions)
        FEntryActions->RefreshStates();
    ClipboardStates();
    RefreshUndoRedoStates();
    RefreshStatusBar();
}

void TfrmMain::RefreshUndoRedoStates()
{
    QsciScintilla *pane = ActiveSynEdit();
    Action("actScriptUndo")->setEnabled(pane && pane->isUndoAvailable());
    Action("actScriptRedo")->setEnabled(pane && pane->isRedoAvailable());
}

void TfrmMain::ClipboardStates()
{
    if (FInUndoRedo)
        return;
    const bool clipboardText = ClipboardHasText();
    if (QsciScintilla *pane = ActiveSynEdit()) {
        const bool selected = pane->hasSelectedText();
        Action("actCut")->setEnabled(selected);
        Action("actCopy")->setEnabled(selected);
        Action("actPaste")->setEnabled(clipboardText);
        Action("actSelectAll")->setEnabled(true);
        for (const char *name : {"actDeleteItem", "actMoveUp", "actMoveDown", "actFindInScript"})
            Action(name)->setEnabled(false);
        return;
    }
    const TEntryCommandStates states = FSectionPages->CommandStates(int(ActivePage()));
    Action("actCut")->setEnabled(states.Cut);
    Action("actCopy")->setEnabled(states.Copy);
    Action("actPaste")->setEnabled(states.Paste);
    Action("actSelectAll")->setEnabled(states.SelectAll);
    Action("actDeleteItem")->setEnabled(states.Delete);
    Action("actMoveUp")->setEnabled(states.MoveUp);
    Action("actMoveDown")->setEnabled(states.MoveDown);
    Action("actFindInScript")->setEnabled(states.FindInScript);
}

void TfrmMain::ConnectPreferenceCommands()
{
    TPreferencesCommands::THooks hooks;
    hooks.LoadHighlighterFiles = [this] { LoadHighlighterFiles(); };
    hooks.ApplyEditorOptionsToAll = [this] { ApplyEditorOptionsToAll(); };
    hooks.ApplyTabPosition = [this] { ApplyTabPosition(); };
    hooks.ApplyListViewFontSize = [this] { ApplyListViewFontSize(); };
    auto services = [this] {
        TPreferencesDialogServices s;
        s.Preferences = FPreferences.get();
        s.Registry = FRegistry.get();
        s.Messages = FServices.Messages;
        s.HighlightInnoFile = FFolders.HighlightInnoFile();
        s.HighlightPasFile = FFolders.HighlightPasFile();
        return s;
    };
    FPreferencesCommands = new TPreferencesCommands(
        services, [this] { return FFolders.SettingsFile(); }, hooks, this);
    connect(Action("actPreferences"), &QAction::triggered, FPreferencesCommands,
            &TPreferencesCommands::actPreferencesExecute);
    connect(Action("actEditorOptions"), &QAction::triggered, FPreferencesCommands,
            &TPreferencesCommands::actEditorOptionsExecute);
    connect(Action("actScriptSyntaxHighlighting"), &QAction::triggered, FPreferencesCommands,
            &TPreferencesCommands::actScriptSyntaxHighlightingExecute);
    connect(Action("actCodeSyntaxHighlighting"), &QAction::triggered, FPreferencesCommands,
            &TPreferencesCommands::actCodeSyntaxHighlightingExecute);
    connect(Action("actConfigureCodeSigningTools"), &QAction::triggered, FPreferencesCommands,
            &TPreferencesCommands::actConfigureCodeSigningToolsExecute);
}

void TfrmMain::ApplyTabPosition()
{
    // The include tabs own the bar and its place beside the pane.
    FIncludeTabs->ApplyTabPosition(FPreferences->TabPosition());
}

void TfrmMain::ApplyListViewFontSize()
{
    FSectionPages->ApplyListFontSize(FPreferences->ListViewFontSize());
}

void TfrmMain::ConnectSectionPages()
{
    connect(Action("actDeleteItem"), &QAction::triggered, this, [this] {
        FSectionPages->DeleteItem(int(ActivePage()), [this](const QString &question) {
            return FServices.Messages->Show(TMsgIcon::Confirmation, question,
                                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
        });
    });
    // One plain lambda per command. They were made by a helper lambda over member-function
    // pointers, and AddressSanitizer caught that closure reading outside its stack frame when
    // Move Up or Move Down ran from the page toolbar.
    connect(Action("actMoveUp"), &QAction::triggered, this,
            [this] { FSectionPages->MoveUp(int(ActivePage())); });
    connect(Action("actMoveDown"), &QAction::triggered, this,
            [this] { FSectionPages->MoveDown(int(ActivePage())); });
    connect(Action("actFindInScript"), &QAction::triggered, this,
            [this] { FSectionPages->LocateLine(int(ActivePage())); });
    connect(FSectionPages, &TSectionPages::LocateLineRequested, this, [this](int line, int top) {
        ShowPage(TPage::Script);
        ShowScriptLine(line, top);
    });
    connect(FSectionPages, &TSectionPages::ScriptPositionRequested, this, &TfrmMain::ShowScriptLine);
    connect(FSectionPages, &TSectionPages::ActionStatesChanged, this, &TfrmMain::RefreshActionStates);
    connect(FSectionPages, &TSectionPages::DocumentModified, this, [this] {
        FRebuildSections = true;
        FRebuildFunctions = true;
        RefreshActionStates();
    });
    connect(FSectionPages, &TSectionPages::ContextMenuRequested, this,
            [this](int, const QPoint &pos) { popupGrid->popup(pos); });

    TEntryDialogServices dialogServices;
    dialogServices.Main = this;
    dialogServices.Messages = FServices.Messages;
    FFilesActions = new TFilesPageActions(
        FSectionPages->Page(int(TPage::Files)), [this](const char *name) { return Action(name); },
        dialogServices,
        [this] {
            return FServices.Dialogs->GetOpenFileNames(QStringLiteral("Insert Files"), Doc().FilePath(),
                                                       kScriptFilter);
        },
        this);
    connect(FFilesActions, &TFilesPageActions::DocumentModified, this, [this] {
        FRebuildSections = true;
        FRebuildFunctions = true;
        RefreshActionStates();
    });
    connect(FFilesActions, &TFilesPageActions::ScriptTextChanged, this, &TfrmMain::LoadScriptPane);

    TEntryPageActions::THooks hooks;
    hooks.ChooseIniFile = [this] {
        return FServices.Dialogs->GetOpenFileName(
            QStringLiteral("Import Configuration File"), Doc().FilePath(),
            QStringLiteral("Configuration Files (*.ini)|*.ini|All Files (*.*)|*.*"));
    };
    hooks.MergePanes = [this] { MergePascalPane(); };
    FEntryActions = new TEntryPageActions(
        FSectionPages, [this](const char *name) { return Action(name); }, dialogServices, hooks, this);
    FEntryActions->AcceptRegDrops(SynEditInno->viewport());
    connect(FEntryActions, &TEntryPageActions::DocumentModified, this, [this] {
        FRebuildSections = true;
        FRebuildFunctions = true;
        RefreshActionStates();
    });
    connect(FEntryActions, &TEntryPageActions::ActivePageStale, this, [this] { RefreshPage(ActivePage()); });
}

void TfrmMain::ShowScriptLine(int ALine, int ATopLine)
{
    BeginUpdate();
    LoadScriptPane();
    EndUpdate();
    SynEditInno->setCursorPosition(qMax(0, ALine), 0);
    SynEditInno->setFirstVisibleLine(qMax(0, ATopLine));
}

void TfrmMain::RefreshStatusBar()
{
    if (FInUndoRedo)
        return;
    // "Modified" speaks of the file shown: an include's tab tells of the include.
    bool modified = Doc().Changed();
    if (const TInnoIncludeFile *include =
            FIncludeTabs ? FIncludeTabs->IncludeOfPane(ActiveSynEdit()) : nullptr)
        modified = include->Changed();
    FStatusPanels[1]->setText(modified ? QStringLiteral("Modified") : QString());
    if (QsciScintilla *pane = ActiveSynEdit()) {
        int line = 0;
        int index = 0;
        pane->getCursorPosition(&line, &index);
        FStatusPanels[0]->setText(StatusCaretText(line + 1, index + 1));
    }
}

void TfrmMain::UndoOrRedo(void (*AStep)(QsciScintilla *))
{
    if (QsciScintilla *pane = ActiveSynEdit()) {
        // The status refreshes wait for the end of the step instead of running for every change
        // in it; the document still follows every change.
        FInUndoRedo = true;
        AStep(pane);
        FInUndoRedo = false;
    }
    if (ActivePage() == TPage::Code)
        PascalPaneChanged();
    RefreshUndoRedoStates();
    RefreshStatusBar();
}

void TfrmMain::actScriptUndoExecute()
{
    UndoOrRedo(&UndoPaneStep);
}

void TfrmMain::actScriptRedoExecute()
{
    UndoOrRedo(&RedoPaneStep);
}

void TfrmMain::ApplyEditorOptionsToAll()
{
    ApplyEditorOptions(SynEditInno, *FPreferences, false);
    ApplyEditorOptions(SynEditPascal, *FPreferences, true);
    for (int i = 0; i < FIncludeTabs->Includes().Count(); ++i)
        ApplyEditorOptions(FIncludeTabs->Includes().Items(i)->SynEdit(), *FPreferences, false);
    FLiveCheck->NoteChanges(); // the preferences may have switched the checker off or on
}

void TfrmMain::LoadHighlighterFiles()
{
    varnook::LoadHighlighterFiles(static_cast<TInnoScriptLexer *>(SynEditInno->lexer()),
                                  static_cast<TPascalLexer *>(SynEditPascal->lexer()),
                                  FFolders.HighlightInnoFile(), FFolders.HighlightPasFile());
    for (int i = 0; i < FIncludeTabs->Includes().Count(); ++i)
        LoadIncludeHighlighter(FIncludeTabs->Includes().Items(i)->SynEdit());
}

void TfrmMain::LoadIncludeHighlighter(QsciScintilla *APane)
{
    // Include panes show script text, so they take the script pane's colour files.
    if (auto *lexer = dynamic_cast<TInnoScriptLexer *>(APane->lexer()))
        varnook::LoadHighlighterFiles(lexer, nullptr, FFolders.HighlightInnoFile(),
                                      FFolders.HighlightPasFile());
}

} // namespace varnook
