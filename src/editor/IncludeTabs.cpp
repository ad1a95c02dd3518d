/*
 * Manages the tab bar in which tab 0 is the script and tab k shows the k-th entry of FIncludes,
 * with every pane stacked in one holder widget and only the selected one visible. Opening an
 * include resolves its "#include" argument to an existing file, adds it to FIncludes if needed,
 * and rebuilds the tabs with that include selected. FRebuilding silences the bar's currentChanged
 * signal during a rebuild, and RebuildFileTabs then calls TabSelected once itself. Saving, closing
 * and reloading all put their questions and errors through FHost.Ask.
 */
#include "editor/IncludeTabs.h"

#include "editor/PaneText.h"
#include "editor/TokenizerLexer.h"
#include "script/IncludePaths.h"
#include "script/InnoScript.h"
#include "script/ScriptPaths.h"
#include "script/TextFile.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Keeps the text after the later of the last backslash and the last slash, so "lib\sub/a.iss"
// gives "a.iss"; with neither separator, cut is -1 and the whole path is returned.
QString NameOnly(const QString &path)
{
    const qsizetype cut = qMax(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
    return path.mid(cut + 1);
}

// Strips at most one leading and one trailing double quote, each independently, so an unbalanced
// quote is still removed.
QString Unquoted(QString text)
{
    if (text.startsWith(u'"'))
        text.remove(0, 1);
    if (text.endsWith(u'"'))
        text.chop(1);
    return text;
}

// The pane's line text carries its line end; both CR and LF are chopped, so "#include x\r\n"
// becomes "#include x".
QString LineOf(QsciScintilla *pane, int line)
{
    QString text = pane->text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace

// The pane holder takes the stretch, so the tab bar keeps its own height; an empty position string
// puts the tabs below the panes.
TIncludeTabs::TIncludeTabs(TIncludeTabsHost AHost, QObject *parent) : QObject(parent), FHost(std::move(AHost))
{
    FArea = new QWidget;
    FArea->setObjectName(QStringLiteral("pnlScriptEditors"));
    FAreaLayout = new QVBoxLayout(FArea);
    FAreaLayout->setContentsMargins(0, 0, 0, 0);
    FAreaLayout->setSpacing(0);
    FPaneHolder = new QWidget(FArea);
    FPaneLayout = new QVBoxLayout(FPaneHolder);
    FPaneLayout->setContentsMargins(0, 0, 0, 0);
    FPaneLayout->addWidget(FHost.ScriptPane);
    FAreaLayout->addWidget(FPaneHolder, 1);

    tabsMain = new QTabBar(FArea);
    tabsMain->setObjectName(QStringLiteral("tabsMain"));
    tabsMain->setTabsClosable(true);
    tabsMain->setDocumentMode(true);
    tabsMain->setExpanding(false);
    tabsMain->setMovable(false);
    ApplyTabPosition(QString());
    // Every removeTab and addTab during a rebuild can emit currentChanged; reacting to each would
    // toggle the panes repeatedly.
    connect(tabsMain, &QTabBar::currentChanged, this, [this](int tab) {
        if (!FRebuilding && tab >= 0)
            TabSelected(tab);
    });
    connect(tabsMain, &QTabBar::tabCloseRequested, this, &TIncludeTabs::CloseTab);

    // The menu has no parent and is deleted in the destructor; its entries are rebuilt each time
    // it is about to show.
    popupIncludes = new QMenu;
    popupIncludes->setObjectName(QStringLiteral("popupIncludes"));
    connect(popupIncludes, &QMenu::aboutToShow, this, &TIncludeTabs::RebuildIncludesMenu);
    RebuildFileTabs(-1);
}

// FArea is a guarded pointer, so it is null once the window has freed it, and a parented area is
// freed by its parent; only an unparented area is deleted here.
TIncludeTabs::~TIncludeTabs()
{
    FIncludes.Clear();
    delete popupIncludes;
    if (FArea && !FArea->parent()) {
        // The script pane belongs to whoever handed it in.
        if (FHost.ScriptPane && FHost.ScriptPane->parent() == FPaneHolder)
            FHost.ScriptPane->setParent(nullptr);
        delete FArea;
    }
}

// Tab k maps to include k-1; any other index, including -1 while the bar is empty, yields the
// script pane.
QsciScintilla *TIncludeTabs::CurrentPane() const
{
    const int tab = tabsMain->currentIndex();
    if (tab >= 1 && tab <= FIncludes.Count())
        return FIncludes.Items(tab - 1)->SynEdit();
    return FHost.ScriptPane;
}

TInnoIncludeFile *TIncludeTabs::IncludeOfPane(const QsciScintilla *APane) const
{
    for (int i = 0; i < FIncludes.Count(); ++i) {
        if (FIncludes.Items(i)->SynEdit() == APane)
            return FIncludes.Items(i);
    }
    return nullptr;
}

// Index 0 in the area layout is before the pane holder and index 1 is after it, so the bar is
// moved rather than added a second time.
void TIncludeTabs::ApplyTabPosition(const QString &APosition)
{
    const bool above = APosition.toLower() == QLatin1String("above script");
    FAreaLayout->removeWidget(tabsMain);
    FAreaLayout->insertWidget(above ? 0 : 1, tabsMain);
    tabsMain->setShape(above ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
}

// Gives an empty string when the argument resolves to nothing or to something that is not a
// regular file, such as a folder; otherwise it gives an absolute path, so that IndexOfInclude and
// SameFile compare like with like.
QString TIncludeTabs::ResolveArgument(const QString &AArgument, const QString &AIncludingFile) const
{
    const QString compiler = FHost.CompilerDir ? FHost.CompilerDir() : QString();
    const TInnoScript *script = FHost.Document();
    const TFileIncludeContext context(AIncludingFile.isEmpty() ? script->Filename() : AIncludingFile,
                                      compiler, QDir::currentPath());
    const QString path = ResolveIncludePath(AArgument, context);
    // "\" separators and names that differ only in case find the file as the compiler would.
    const QString found = path.isEmpty() ? QString() : ResolveScriptPath(path, context.CurrentDir());
    return found.isEmpty() || !QFileInfo(found).isFile() ? QString() : QFileInfo(found).absoluteFilePath();
}

bool TIncludeTabs::OpenIncludeFile(const QString &AArgument)
{
    const QString found = ResolveArgument(AArgument, QString());
    // The message shows the path as resolved before the file-system lookup, so the user sees where
    // the file was expected.
    if (found.isEmpty()) {
        const QString compiler = FHost.CompilerDir ? FHost.CompilerDir() : QString();
        const TFileIncludeContext context(FHost.Document()->Filename(), compiler, QDir::currentPath());
        FHost.Ask(QMessageBox::Information,
                  QStringLiteral("Unable to open #includes file...\n\n") +
                      ResolveIncludePath(AArgument, context),
                  QMessageBox::Ok);
        return false;
    }
    return OpenResolved(found);
}

bool TIncludeTabs::ShowOpenFile(const QString &APath)
{
    if (SameFile(FHost.Document()->Filename(), APath)) {
        tabsMain->setCurrentIndex(0);
        return true;
    }
    // Include index i is tab i+1, because tab 0 is always the script.
    const int index = FIncludes.IndexOfInclude(APath);
    if (index < 0)
        return false;
    tabsMain->setCurrentIndex(index + 1);
    return true;
}

void TIncludeTabs::RenameScriptTab()
{
    const QString scriptName = FHost.Document()->Filename();
    tabsMain->setTabText(0, scriptName.isEmpty() ? QStringLiteral("untitled.iss")
                                                 : QFileInfo(scriptName).fileName());
}

bool TIncludeTabs::OpenResolved(const QString &APath)
{
    // The script reached through an include (a cycle, or a path through a link) is the script's
    // own tab: a second buffer of it would be saved over the first.
    if (SameFile(FHost.Document()->Filename(), APath)) {
        tabsMain->setCurrentIndex(0);
        return true;
    }
    // Recorded before AddInclude, so that a pane is handed to NewPane only when it is first
    // created.
    const bool wasOpen = FIncludes.IndexOfInclude(APath) >= 0;
    QString error;
    TInnoIncludeFile *file = FIncludes.AddInclude(APath, &error);
    if (!file) {
        FHost.Ask(QMessageBox::Critical,
                  QStringLiteral("Unable to open #includes file...\n\n") + APath + QStringLiteral("\n\n") +
                      error,
                  QMessageBox::Ok);
        return false;
    }
    QsciScintilla *pane = file->SynEdit();
    if (!wasOpen) {
        // A freshly loaded buffer starts out unchanged.
        file->SetChanged(false);
        if (FHost.NewPane)
            FHost.NewPane(pane);
    }
    if (FHost.PreparePane)
        FHost.PreparePane(pane);
    RebuildFileTabs(FIncludes.IndexOfInclude(APath));
    return true;
}

void TIncludeTabs::actOpenIncludeFileExecute(QsciScintilla *APane)
{
    if (!APane)
        return;
    // The caret line is 0-based.
    int line = 0;
    int index = 0;
    APane->getCursorPosition(&line, &index);
    const QString compiler = FHost.CompilerDir ? FHost.CompilerDir() : QString();
    QString path;
    if (TInnoIncludeFile *include = IncludeOfPane(APane)) {
        // A nested include names its file relative to the include that holds it.
        const TFileIncludeContext context(include->Filename(), compiler, QDir::currentPath());
        path = IncludesFileFromLine(QStringList{LineOf(APane, line)}, context, 1);
        const QString found = path.isEmpty() ? QString() : ResolveArgument(path, include->Filename());
        if (!found.isEmpty()) {
            OpenResolved(found);
            return;
        }
    } else {
        const TInnoScript *script = FHost.Document();
        const TFileIncludeContext context(script->Filename(), compiler, QDir::currentPath());
        // The script branch passes the whole script together with the 1-based caret line.
        path = IncludesFileFromLine(script->Script().Lines(), context, line + 1);
    }
    // A nested include that cannot be resolved against its own file falls through to this call,
    // which resolves the path against the script and reports a failure.
    OpenIncludeFile(path);
}

void TIncludeTabs::RebuildFileTabs(int ASelectInclude)
{
    FRebuilding = true;
    while (tabsMain->count() > 0)
        tabsMain->removeTab(0);
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const QString scriptName = FHost.Document()->Filename();
    tabsMain->addTab(icon, scriptName.isEmpty() ? QStringLiteral("untitled.iss")
                                                : QFileInfo(scriptName).fileName());
    for (int i = 0; i < FIncludes.Count(); ++i) {
        const int tab = tabsMain->addTab(icon, QFileInfo(FIncludes.Items(i)->Filename()).fileName());
        tabsMain->setTabToolTip(tab, FIncludes.Items(i)->Filename());
    }
    // An out-of-range request selects the script, so -1 gives tab 0; with three includes, 2 gives
    // tab 3.
    const int selected = ASelectInclude >= 0 && ASelectInclude < FIncludes.Count() ? ASelectInclude + 1 : 0;
    tabsMain->setCurrentIndex(selected);
    FRebuilding = false;
    // Called directly because the currentChanged signals emitted during the rebuild were ignored.
    TabSelected(selected);
}

void TIncludeTabs::TabSelected(int ATab)
{
    FHost.ScriptPane->setVisible(ATab == 0);
    for (int i = 0; i < FIncludes.Count(); ++i) {
        QsciScintilla *pane = FIncludes.Items(i)->SynEdit();
        // Include panes join the holder lazily, the first time any tab is selected after they are
        // opened.
        if (pane->parentWidget() != FPaneHolder)
            FPaneLayout->addWidget(pane);
        pane->setVisible(ATab == i + 1);
    }
    if (FHost.TabChanged)
        FHost.TabChanged();
    // Focus moves only while the host says the script page is active, so selecting a tab does not
    // take focus from another page.
    if (FHost.ScriptPageActive && FHost.ScriptPageActive()) {
        QsciScintilla *pane = CurrentPane();
        if (pane->isVisible() && pane->isEnabled())
            pane->setFocus();
    }
}

bool TIncludeTabs::CloseQuery(int ATab)
{
    // Tab 0 and indexes out of range are never closable here.
    if (ATab < 1 || ATab > FIncludes.Count())
        return false;
    TInnoIncludeFile *file = FIncludes.Items(ATab - 1);
    if (!file->Changed())
        return true;
    const auto answer = FHost.Ask(QMessageBox::Question,
                                  QStringLiteral("You have made changes to the \"") + file->Filename() +
                                      QStringLiteral("\" file...\n\nWould you like to save these changes?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // Cancel, like a failed save, leads to false.
    if (answer == QMessageBox::No)
        return true;
    // A save that failed or was declined keeps the tab and its edits open.
    return answer == QMessageBox::Yes && SaveInclude(file);
}

void TIncludeTabs::CloseTab(int ATab)
{
    if (ATab == 0) {
        if (FHost.ResetScript)
            FHost.ResetScript();
        return;
    }
    if (!CloseQuery(ATab))
        return;
    // Read before Delete, which shifts the tabs that follow. With tabs 0–3: if tab 3 is shown and
    // tab 2 is closed, shown becomes 2 and RebuildFileTabs(1) selects the former tab 3. If tab 1
    // is shown and is closed, shown becomes 0 and RebuildFileTabs(-1) selects the script.
    const int current = tabsMain->currentIndex();
    FIncludes.Delete(ATab - 1);
    // The tab that was shown stays shown; closing the shown one shows its left neighbour.
    const int shown = current == ATab ? ATab - 1 : (current > ATab ? current - 1 : current);
    RebuildFileTabs(shown - 1);
}

void TIncludeTabs::Clear()
{
    FIncludes.Clear();
    RebuildFileTabs(-1);
}

void TIncludeTabs::RebuildIncludesMenu()
{
    // Clearing drops the previous entries together with their connections.
    popupIncludes->clear();
    const QIcon icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    const TInnoScript *script = FHost.Document();
    const QString scriptName = script->Filename().isEmpty() ? QStringLiteral("untitled.iss")
                                                            : QFileInfo(script->Filename()).fileName();
    QAction *first = popupIncludes->addAction(icon, scriptName);
    connect(first, &QAction::triggered, this, [this] { tabsMain->setCurrentIndex(0); });
    popupIncludes->addSeparator();

    const QString compiler = FHost.CompilerDir ? FHost.CompilerDir() : QString();
    const TFileIncludeContext context(script->Filename(), compiler, QDir::currentPath());
    // An untitled or unsaved script has no folder of its own, so the current directory stands in
    // for "{#sourcepath}".
    const QString folder =
        QFileInfo(script->Filename()).isFile() ? ScriptFolder(context) : QDir::currentPath();
    QList<TIncludeLine> includes;
    GetIncludes(script->Script().Lines(), context, includes);
    for (const TIncludeLine &include : includes) {
        const QString hint = Unquoted(include.Path);
        QString path = hint;
        // The placeholders are replaced case-insensitively, and only to test whether the entry
        // exists; each item still opens its quoted hint through OpenIncludeFile, which resolves it
        // fully.
        path.replace(QLatin1String("{#compilerpath}"), CompilerFolder(context) + u'\\', Qt::CaseInsensitive);
        path.replace(QLatin1String("{#sourcepath}"), folder + u'\\', Qt::CaseInsensitive);
        QAction *item = popupIncludes->addAction(icon, NameOnly(hint));
        item->setToolTip(hint);
        item->setStatusTip(hint);
        item->setEnabled(ScriptFileExists(path, folder));
        connect(item, &QAction::triggered, this, [this, hint] { OpenIncludeFile(u'"' + hint + u'"'); });
    }
}

QStringList TIncludeTabs::ChangedNames() const
{
    QStringList names;
    for (int i = 0; i < FIncludes.Count(); ++i) {
        // Only bare names are collected, so two changed includes with the same name in different
        // folders both appear under that name.
        if (FIncludes.Items(i)->Changed())
            names << QFileInfo(FIncludes.Items(i)->Filename()).fileName();
    }
    return names;
}

bool TIncludeTabs::AnyChanged() const
{
    return !ChangedNames().isEmpty();
}

bool TIncludeTabs::SaveAll()
{
    bool all = true;
    for (int i = 0; i < FIncludes.Count(); ++i) {
        TInnoIncludeFile *file = FIncludes.Items(i);
        // A failure does not stop the loop, so every changed include gets its own attempt and its
        // own error message.
        if (file->Changed() && !SaveInclude(file))
            all = false;
    }
    return all;
}

bool TIncludeTabs::SaveInclude(TInnoIncludeFile *AFile)
{
    // Someone else's change on disk is not overwritten unasked.
    if (AFile->ModifiedExternally() &&
        FHost.Ask(QMessageBox::Question,
                  QStringLiteral("The \"") + AFile->Filename() +
                      QStringLiteral("\" has been modified outside of Varnook since it was read...\n\n"
                                     "Would you like to overwrite it with your changes?"),
                  QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return false;
    QString error;
    // Returns false both when the user declines the overwrite and when the write fails.
    if (AFile->Save(&error))
        return true;
    FHost.Ask(QMessageBox::Critical,
              QStringLiteral("Unable to save the #includes file...\n\n") + AFile->Filename() +
                  QStringLiteral("\n\n") + error,
              QMessageBox::Ok);
    return false;
}

void TIncludeTabs::CloseChanged()
{
    bool closed = false;
    // The loop runs backwards so that Delete never shifts an index that has yet to be visited; the
    // edits are discarded without asking.
    for (int i = FIncludes.Count() - 1; i >= 0; --i) {
        if (FIncludes.Items(i)->Changed()) {
            FIncludes.Delete(i);
            closed = true;
        }
    }
    // Tabs are rebuilt only when something was closed, and the selection then returns to the
    // script.
    if (closed)
        RebuildFileTabs(-1);
}

void TIncludeTabs::CheckModifiedExternally()
{
    for (int i = 0; i < FIncludes.Count(); ++i) {
        TInnoIncludeFile *file = FIncludes.Items(i);
        // A file is asked about once; DeclineReload makes later calls skip it.
        if (!file->ModifiedExternally() || file->ReloadDeclined())
            continue;
        // Reloading a file with edits in its tab throws them away; the question says so.
        const QString question =
            file->Changed()
                ? QStringLiteral("\" has been modified outside of Varnook, and it has changes here that "
                                 "are not saved...\n\nWould you like to reload the file and lose your "
                                 "changes?")
                : QStringLiteral("\" has been modified outside of Varnook...\n\nWould you like to reload "
                                 "the file?");
        const auto answer =
            FHost.Ask(QMessageBox::Question, QStringLiteral("The \"") + file->Filename() + question,
                      QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            file->DeclineReload();
            continue;
        }
        QString error;
        // A failed reload is reported, and the loop goes on to the next file.
        if (!file->Reload(&error))
            FHost.Ask(QMessageBox::Critical,
                      QStringLiteral("Unable to open #includes file...\n\n") + file->Filename() +
                          QStringLiteral("\n\n") + error,
                      QMessageBox::Ok);
    }
}

} // namespace varnook
