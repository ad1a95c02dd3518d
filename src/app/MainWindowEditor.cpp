// The main window's wiring of the text features: navigators beside the panes, the editing
// commands, find and replace, and the include-file tabs. The features are classes of their own in
// src/editor; this file only connects them to the window's actions, panes and document.

#include "app/MainWindow.h"

#include "app/ExternalTools.h"
#include "app/MessageService.h"
#include "app/PaneSync.h"

#include "editor/EditingCommands.h"
#include "editor/EditorPane.h"
#include "editor/IncludeFiles.h"
#include "editor/IncludeTabs.h"
#include "editor/LiveCheck.h"
#include "editor/Navigators.h"
#include "editor/ProblemIndicators.h"
#include "editor/TextSearch.h"
#include "editor/completion/PaneAssist.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QInputDialog>
#include <QListView>
#include <QMenu>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Turns the Qt icon that the search and the include tabs ask with into the message service's icon:
// Critical is Error, Warning stays Warning, Question is Confirmation, and every other icon, NoIcon
// included, falls back to Information.
TMsgIcon MessageIcon(QMessageBox::Icon icon)
{
    switch (icon) {
    case QMessageBox::Critical:
        return TMsgIcon::Error;
    case QMessageBox::Warning:
        return TMsgIcon::Warning;
    case QMessageBox::Question:
        return TMsgIcon::Confirmation;
    default:
        return TMsgIcon::Information;
    }
}

} // namespace

// Builds the navigators, the search and the include tabs, then lays them out on the script and
// Pascal pages. The panes, the script, the preferences, the page widgets and the actions must
// already exist, because the hosts capture them and ConnectEditorCommands looks the actions up by
// name.
void TfrmMain::CreateEditorFeatures()
{
    TNavigatorHost navigatorHost;
    navigatorHost.ActivePane = [this] { return ActiveSynEdit(); };
    navigatorHost.PascalPane = SynEditPascal;
    // The navigators get the addresses of the window's two rebuild flags, so they read the flags
    // the window raises on each edit and can clear them after rebuilding their lists.
    navigatorHost.RebuildSections = &FRebuildSections;
    navigatorHost.RebuildFunctions = &FRebuildFunctions;
    FNavigators = new TNavigators(navigatorHost, this);

    FTextSearch = new TTextSearch(this);
    // A Replace All is bracketed by these calls, so the script pane's changes reach the document
    // once at the end rather than line by line.
    FTextSearch->SetBulkEdit([this] { BeginBulkEdit(); }, [this] { EndBulkEdit(); });
    FTextSearch->SetAsk(
        [this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons) {
            // Questions from the search go through the window's message service, so tests that
            // replace the service also answer them.
            return FServices.Messages->Show(MessageIcon(icon), text, buttons);
        });
    connect(FTextSearch, &TTextSearch::StatusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text, 5000); });

    TIncludeTabsHost tabsHost;
    tabsHost.ScriptPane = SynEditInno;
    tabsHost.Document = [this] { return &Doc(); };
    tabsHost.CompilerDir = [this] { return FPreferences->CompilerDir(); };
    tabsHost.Ask = [this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons) {
        return FServices.Messages->Show(MessageIcon(icon), text, buttons);
    };
    // Each include pane the tabs create gets the same wiring as the other panes: keys, assist,
    // highlighter, menus and the save-point hook.
    tabsHost.NewPane = [this](QsciScintilla *pane) { ConnectIncludePane(pane); };
    tabsHost.PreparePane = [this](QsciScintilla *pane) { ApplyEditorOptions(pane, *FPreferences, false); };
    tabsHost.ResetScript = [this] { ResetScript(false); };
    tabsHost.TabChanged = [this] { IncludeTabChanged(); };
    tabsHost.ScriptPageActive = [this] { return ActivePage() == TPage::Script; };
    FIncludeTabs = new TIncludeTabs(tabsHost, this);

    // The script page: its toolbar, the panes with their tabs, and the section and routine lists.
    QWidget *scriptPage = FPages[int(TPage::Script)];
    // The cast assumes the page was built with a QVBoxLayout; a page given any other layout would
    // make the insert and add calls below invalid.
    auto *scriptLayout = static_cast<QVBoxLayout *>(scriptPage->layout());
    auto *bar = new QToolBar(scriptPage);
    bar->setObjectName(QStringLiteral("tbScript"));
    bar->setIconSize(QSize(16, 16));
    auto *includes = new QToolButton(bar);
    includes->setObjectName(QStringLiteral("btnIncludes"));
    includes->setText(QStringLiteral("# includes"));
    includes->setMenu(FIncludeTabs->IncludesMenu());
    includes->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(includes);
    // Index 0 puts the toolbar above everything the page's layout already holds.
    scriptLayout->insertWidget(0, bar);
    FScriptSplitter = new QSplitter(Qt::Horizontal, scriptPage);
    FScriptSplitter->setObjectName(QStringLiteral("splitterScript"));
    FScriptSplitter->addWidget(FIncludeTabs->Area());
    pnlInnoSectionsFunctions = new QSplitter(Qt::Vertical, FScriptSplitter);
    pnlInnoSectionsFunctions->setObjectName(QStringLiteral("pnlInnoSectionsFunctions"));
    pnlInnoSectionsFunctions->addWidget(FNavigators->Sections());
    pnlInnoSectionsFunctions->addWidget(FNavigators->CodeFunctions());
    FScriptSplitter->addWidget(pnlInnoSectionsFunctions);
    // Stretch factor 1 on the pane side makes a wider window go to the panes, while the lists keep
    // their width; 600 and 180 are only the first split, which RestoreNavigatorSizes may replace.
    FScriptSplitter->setStretchFactor(0, 1);
    FScriptSplitter->setSizes({600, 180});
    scriptLayout->addWidget(FScriptSplitter, 1);

    // The Pascal page: its pane and its routine list.
    QWidget *codePage = FPages[int(TPage::Code)];
    auto *codeLayout = static_cast<QVBoxLayout *>(codePage->layout());
    FCodeSplitter = new QSplitter(Qt::Horizontal, codePage);
    FCodeSplitter->setObjectName(QStringLiteral("splitterCode"));
    FCodeSplitter->addWidget(SynEditPascal);
    FCodeSplitter->addWidget(FNavigators->PascalFunctions());
    FCodeSplitter->setStretchFactor(0, 1);
    FCodeSplitter->setSizes({600, 180});
    codeLayout->addWidget(FCodeSplitter, 1);

    ConnectEditorCommands();

    // Every change of the document shows in the script pane, and "Modified" follows its undo
    // history; the empty pane of a new window is the untitled script's saved text.
    FScript->SetOnChange([this](TInnoScript *) { DocumentTextChanged(); });
    auto *scriptPane = static_cast<TEditorPane *>(SynEditInno);
    connect(scriptPane, &TEditorPane::SavedStateChanged, this, [this] {
        RefreshModifiedState();
        RefreshActionStates();
    });
    // The new window's pane is empty, which is the untitled script's text, so Modified stays off
    // until the first edit.
    scriptPane->MarkSaved();
}

// Coalesces document changes: a command that changes three entries fires three notifications, but
// only the first posts the timer and the other two return at once, so the pane is reloaded once
// and the command's changes form one undo step.
void TfrmMain::DocumentTextChanged()
{
    // The pane's own changes reach the document in step; the rest are shown once the command
    // that made them has returned, so all it changed is one step.
    if (FPaneSync->Copying() || FPaneStepPosted)
        return;
    FPaneStepPosted = true;
    // A zero-delay timer runs on the next pass of the event loop, after the command that changed
    // the document has returned.
    QTimer::singleShot(0, this, [this] {
        FPaneStepPosted = false;
        // Whoever holds the update fills the pane.
        if (FUpdating > 0 || FScript->Script().Generation() == FPaneGeneration)
            return;
        LoadScriptPane();
        RefreshModifiedState();
        RefreshActionStates();
    });
}

void TfrmMain::RefreshModifiedState()
{
    // Modified is the union of three cases: a document change the pane has not loaded yet,
    // unmerged typing in the Pascal pane, and the script pane's undo history being away from its
    // save point.
    const bool pending = FScript->Script().Generation() != FPaneGeneration;
    const bool pascal = FPascalPaneEdited && SynEditPascal->isModified();
    FScript->SetChanged(pending || pascal || !static_cast<TEditorPane *>(SynEditInno)->AtSavedText());
}

void TfrmMain::MarkScriptSaved()
{
    // The pane is reloaded before the save point is set, so the mark lands on the current text
    // rather than on text that is about to be replaced.
    LoadScriptPane(); // a change made elsewhere may still be on its way to the pane
    static_cast<TEditorPane *>(SynEditInno)->MarkSaved();
    // Unmerged Pascal typing keeps the pane's modified flag set, so the script still counts as
    // changed after the save.
    if (!FPascalPaneEdited)
        SynEditPascal->setModified(false);
    RefreshModifiedState();
}

void TfrmMain::ConnectEditorCommands()
{
    connect(Action("actCommentUnComment"), &QAction::triggered, this, &TfrmMain::actCommentUnCommentExecute);
    // Block indent and unindent act only on the Pascal pane; RefreshEditorCommandStates enables
    // them only on the Code page.
    connect(Action("actBlockIndent"), &QAction::triggered, this,
            [this] { BlockIndent(SynEditPascal, FPreferences->TabIndent()); });
    connect(Action("actBlockUnindent"), &QAction::triggered, this,
            [this] { BlockUnindent(SynEditPascal, FPreferences->TabIndent()); });
    connect(Action("actGotoLine"), &QAction::triggered, this, &TfrmMain::actGotoLineExecute);
    connect(Action("actInsertGuid"), &QAction::triggered, this, [this] { InsertGuid(ActiveSynEdit()); });
    connect(Action("actScriptFind"), &QAction::triggered, this,
            [this] { FTextSearch->ShowSearchDialog(ActiveSynEdit(), false, this); });
    connect(Action("actScriptReplace"), &QAction::triggered, this,
            [this] { FTextSearch->ShowSearchDialog(ActiveSynEdit(), true, this); });
    connect(Action("actScriptFindNext"), &QAction::triggered, this,
            [this] { FTextSearch->FindNext(ActiveSynEdit()); });
    connect(Action("actOpenIncludeFile"), &QAction::triggered, this,
            [this] { FIncludeTabs->actOpenIncludeFileExecute(ActiveSynEdit()); });
}

void TfrmMain::AttachPaneAssist(QsciScintilla *APane, bool APascal)
{
    auto *assist = new TPaneAssist(APane, APascal);
    assist->SetAutoComplete([this] { return FPreferences->AutoComplete(); });
    // The list is built at each call, so include tabs opened after the assist was attached are
    // also searched for names.
    assist->SetNamePanes([this] {
        QList<QsciScintilla *> panes{SynEditInno};
        for (int i = 0; i < FIncludeTabs->Includes().Count(); ++i)
            panes.append(FIncludeTabs->Includes().Items(i)->SynEdit());
        return panes;
    });
    // The checker's message under the mouse comes first, the help on the word below it.
    assist->SetHoverProvider([APane](int ALine, int AIndex) { return ProblemTextAt(APane, ALine, AIndex); });
    // Returns false while the external tools do not exist yet, so the assist can treat the help
    // request as not handled.
    assist->SetHelpOpener([this](const QString &ATopic) {
        return FExternalTools && FExternalTools->OpenInnoSetupHelpTopic(ATopic);
    });
}

void TfrmMain::ConnectIncludePane(QsciScintilla *APane)
{
    auto *pane = static_cast<TEditorPane *>(APane);
    // The pane passes the window's shortcut keys on to the window instead of consuming them as
    // typing.
    pane->ReleaseKeys(PaneReleasedKeys());
    AttachPaneAssist(pane, false);
    LoadIncludeHighlighter(pane);
    pane->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pane, &QWidget::customContextMenuRequested, this,
            [this, pane](const QPoint &pos) { popupGrid->popup(pane->mapToGlobal(pos)); });
    connect(pane, &QsciScintilla::selectionChanged, this, &TfrmMain::ClipboardStates);
    connect(pane, &QsciScintilla::cursorPositionChanged, this, [this] { RefreshStatusBar(); });
    connect(pane, &QsciScintilla::textChanged, this, &TfrmMain::IncludePaneChanged);
    // The include's file is written and read by the tabs; an unchanged include's pane holds
    // the file's text, which is where its save point goes before the next change.
    pane->SetSavedBeforeChange([this, pane] {
        TInnoIncludeFile *include = FIncludeTabs->IncludeOfPane(pane);
        if (!include || include->Changed())
            return false;
        include->SetChanged(true); // by the change under way
        return true;
    });
    connect(pane, &TEditorPane::SavedStateChanged, this, [this, pane] { IncludeSavedStateChanged(pane); });
    connect(pane, &TEditorPane::FontSizeWheel, this, &TfrmMain::ChangeFontSizeByWheel);
    connect(pane, &TEditorPane::CommentToggleRequested, this, [this] {
        if (Action("actCommentUnComment")->isEnabled())
            Action("actCommentUnComment")->trigger();
    });
    connect(pane, &TEditorPane::OpenIncludeRequested, this, [this] {
        if (Action("actOpenIncludeFile")->isEnabled())
            Action("actOpenIncludeFile")->trigger();
    });
}

void TfrmMain::IncludeSavedStateChanged(QsciScintilla *APane)
{
    // The include's Changed flag follows the pane's save point, so undoing back to the file's text
    // clears it.
    if (TInnoIncludeFile *include = FIncludeTabs->IncludeOfPane(APane))
        include->SetChanged(!static_cast<TEditorPane *>(APane)->AtSavedText());
    RefreshActionStates();
}

void TfrmMain::IncludePaneChanged()
{
    // The pane is taken from the signal's sender, so this method is only meaningful when one of
    // the include panes' textChanged signals calls it.
    auto *pane = qobject_cast<TEditorPane *>(sender());
    // A change that undid the last one back to the file's text leaves the include unchanged.
    if (TInnoIncludeFile *include = FIncludeTabs->IncludeOfPane(pane); include && pane->AtSavedText())
        include->SetChanged(false);
    FLiveCheck->IncludeEdited(pane);
    FRebuildSections = true;
    FRebuildFunctions = true;
    RefreshActionStates(); // Save follows the include's changes too
}

void TfrmMain::IncludeTabChanged()
{
    // The tabs report a change while they are first being built, before FIncludeTabs is assigned.
    if (!FIncludeTabs)
        return; // the tabs' first build, before the window holds them
    FRebuildSections = true;
    FRebuildFunctions = true;
    RefreshActionStates();
    UpdateCaption();
}

void TfrmMain::actCommentUnCommentExecute()
{
    QsciScintilla *pane = ActiveSynEdit();
    if (!pane)
        return;
    // Only the script pane uses script comments; every other pane, include panes included, is
    // toggled with the Pascal style.
    ToggleComment(pane, pane == SynEditInno ? TCommentStyle::Script : TCommentStyle::Pascal);
}

void TfrmMain::actGotoLineExecute()
{
    QsciScintilla *pane = ActiveSynEdit();
    if (!pane)
        return;
    int line = 0;
    int index = 0;
    // The cursor line is zero-based, so the offered default is one more: a cursor on line index 41
    // shows "42".
    pane->getCursorPosition(&line, &index);
    bool ok = false;
    // A test's input box takes precedence over QInputDialog; the answer is used only when it was
    // confirmed.
    const QString answer =
        FServices.AskText
            ? FServices.AskText(QStringLiteral("Goto Line"), QStringLiteral("Line number:"),
                                QString::number(line + 1), &ok)
            : QInputDialog::getText(this, QStringLiteral("Goto Line"), QStringLiteral("Line number:"),
                                    QLineEdit::Normal, QString::number(line + 1), &ok);
    if (ok)
        GotoLine(pane, answer);
}

void TfrmMain::BeginBulkEdit()
{
    // A Replace may change thousands of lines: the document takes the pane's text once at the end
    // instead of line by line.
    if (ActiveSynEdit() == SynEditInno)
        BeginUpdate();
}

void TfrmMain::EndBulkEdit()
{
    if (ActiveSynEdit() != SynEditInno)
        return;
    // Changes that the sync missed while the update was held are recovered by copying the whole
    // pane once. The flag is reset only after that copy, so the next bulk edit starts clean, and
    // ScriptPaneChanged then passes the change on.
    EndUpdate();
    if (FPaneSync->Missed()) {
        FPaneSync->CopyAll();
        FPaneSync->ResetMissed();
        ScriptPaneChanged();
    }
}

void TfrmMain::RefreshEditorCommandStates()
{
    const TPage page = ActivePage();
    // Find, Goto Line, GUID and comment commands act on whichever pane is active, so they are
    // enabled on both editor pages.
    const bool editor = page == TPage::Script || page == TPage::Code;
    for (const char *name : {"actScriptFind", "actScriptReplace", "actScriptFindNext", "actGotoLine",
                             "actInsertGuid", "actCommentUnComment"})
        Action(name)->setEnabled(editor);
    Action("actBlockIndent")->setEnabled(page == TPage::Code);
    Action("actBlockUnindent")->setEnabled(page == TPage::Code);
    Action("actOpenIncludeFile")->setEnabled(page == TPage::Script);
}

void TfrmMain::RestoreNavigatorSizes(QSettings &AForms)
{
    // A stored 0 means no size was saved, and the first split stays. For a splitter 900 wide and a
    // saved 180, the split is 720 and 180; for a splitter 300 wide, the pane still gets max(200,
    // 120), which is 200.
    const int sections = AForms.value(QStringLiteral("pnlInnoSectionsFunctions.Width"), 0).toInt();
    if (sections > 0)
        FScriptSplitter->setSizes({qMax(200, FScriptSplitter->width() - sections), sections});
    const int listHeight = AForms.value(QStringLiteral("listInnoSections.Height"), 0).toInt();
    if (listHeight > 0)
        pnlInnoSectionsFunctions->setSizes(
            {listHeight, qMax(50, pnlInnoSectionsFunctions->height() - listHeight)});
    const int pascal = AForms.value(QStringLiteral("JvImageListBox1.Width"), 0).toInt();
    if (pascal > 0)
        FCodeSplitter->setSizes({qMax(200, FCodeSplitter->width() - pascal), pascal});
}

void TfrmMain::SaveNavigatorSizes(QSettings &AForms)
{
    // These keys must match the ones RestoreNavigatorSizes reads; renaming them would lose the
    // sizes saved under the old names.
    AForms.setValue(QStringLiteral("pnlInnoSectionsFunctions.Width"), pnlInnoSectionsFunctions->width());
    AForms.setValue(QStringLiteral("listInnoSections.Height"), FNavigators->Sections()->height());
    AForms.setValue(QStringLiteral("JvImageListBox1.Width"), FNavigators->PascalFunctions()->width());
}

TNavigators *TfrmMain::Navigators() const
{
    return FNavigators;
}

TIncludeTabs *TfrmMain::IncludeTabs() const
{
    return FIncludeTabs;
}

TTextSearch *TfrmMain::TextSearch() const
{
    return FTextSearch;
}

} // namespace varnook
