// The main window's wiring of the live checker: what it reads (the document, the open include
// tabs, the compiler folder, the preference), where it shows what it finds (squiggles on the
// panes, the Problems dock, the status bar's count) and the jump from a row to its place.

#include "app/CodeSectionText.h"
#include "app/MainWindow.h"

#include "editor/IncludeTabs.h"
#include "editor/LiveCheck.h"
#include "editor/ProblemIndicators.h"
#include "editor/ProblemModel.h"
#include "editor/ProblemsDock.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"
#include "script/TextUtils.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabBar>

namespace varnook {

namespace {

// The document line of each line of the Pascal pane.
QList<int> PascalPaneDocumentLines(const TInnoScript &AScript)
{
    const TNumberedLines source = PascalPaneSource(AScript);
    QList<int> lines;
    lines.reserve(source.size());
    for (const TNumberedLine &line : source)
        lines.append(line.Line - 1);
    return lines;
}

} // namespace

void TfrmMain::CreateLiveCheck()
{
    TLiveCheckHost host;
    host.Enabled = [this] { return FPreferences->CheckScript(); };
    host.Generation = [this] { return FScript->Script().Generation(); };
    host.Lines = [this] { return Doc().Script().Lines(); };
    host.MainFile = [this] { return FScript->Filename(); };
    host.CompilerDir = [this] { return FPreferences->CompilerDir(); };
    host.OpenIncludes = [this] {
        QList<TOpenInclude> open;
        const TInnoIncludeFileList &includes = FIncludeTabs->Includes();
        for (int i = 0; i < includes.Count(); ++i)
            open.append({includes.Items(i)->Filename(), includes.Items(i)->SynEdit()});
        return open;
    };
    host.PascalLines = [this] { return PascalPaneDocumentLines(*FScript); };
    host.ScriptPane = SynEditInno;
    host.PascalPane = SynEditPascal;
    FLiveCheck = new TLiveCheck(host, this);

    FProblemsDock = new TProblemsDock(FLiveCheck->Model(), this);
    addDockWidget(Qt::BottomDockWidgetArea, FProblemsDock);
    // A few rows' height: the editor keeps most of the window.
    resizeDocks({FProblemsDock}, {fontMetrics().height() * 8}, Qt::Vertical);
    connect(FProblemsDock, &TProblemsDock::ProblemActivated, this, &TfrmMain::GotoProblem);
    connect(FProblemsDock, &TProblemsDock::LeaveRequested, this, [this] {
        QsciScintilla *pane = ActivePage() == TPage::Code ? SynEditPascal : FIncludeTabs->CurrentPane();
        if (pane && pane->isVisible())
            pane->setFocus();
    });
    // The window has no View menu; the Section menu chooses what it shows.
    QAction *toggle = FProblemsDock->toggleViewAction();
    toggle->setObjectName(QStringLiteral("actShowProblems"));
    toggle->setText(QStringLiteral("&Problems"));
    if (auto *section = menuBar()->findChild<QMenu *>(QStringLiteral("menuSection"))) {
        section->addSeparator();
        section->addAction(toggle);
    }

    auto *count = new TProblemCountButton(FLiveCheck->Model(), statusBar());
    statusBar()->addPermanentWidget(count);
    connect(count, &QToolButton::clicked, this, [this] {
        FProblemsDock->show();
        FProblemsDock->raise();
    });

    // The checker keeps what the disk said about the files a script names; it asks again when
    // they may have changed: after the user was in another program (a build, an editor), after
    // a save (the saved include on disk) and after a compile (its outputs), whose call is below.
    connect(qApp, &QGuiApplication::applicationStateChanged, FLiveCheck, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            FLiveCheck->RefreshChangedFiles();
    });
    for (const char *save : {"actSave", "actSaveAs"})
        connect(Action(save), &QAction::triggered, FLiveCheck, &TLiveCheck::RefreshChangedFiles);
}

void TfrmMain::GotoProblem(int ARow)
{
    const TProblemModel *model = FLiveCheck->Model();
    if (ARow < 0 || ARow >= model->rowCount())
        return;
    // A copy: changing pages may check again and replace the rows.
    const TProblem problem = model->Problem(ARow);
    QsciScintilla *pane = SynEditInno;
    int line = problem.Line;
    if (!FLiveCheck->IsMainFile(problem.File)) {
        ShowPage(TPage::Script);
        if (!FIncludeTabs->ShowOpenFile(problem.File) && !FIncludeTabs->OpenIncludeFile(problem.File))
            return;
        pane = FIncludeTabs->CurrentPane();
    } else if (const int code = FLiveCheck->PascalLineOf(problem.Line); code >= 0) {
        ShowPage(TPage::Code);
        pane = SynEditPascal;
        line = code;
    } else {
        ShowPage(TPage::Script);
        FIncludeTabs->Tabs()->setCurrentIndex(0);
    }
    if (!pane)
        return;
    pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                        (unsigned long)PanePosition(pane, line, problem.StartColumn));
    pane->setFirstVisibleLine(qMax(0, line - 5)); // the problem's line is the sixth visible one
    pane->setFocus();
}

void TfrmMain::CheckAfterCompile(const TfrmCompiling &AWindow)
{
    FLiveCheck->RefreshChangedFiles(); // the compile may have made files the script names
    if (!AWindow.ErrorFound())
        return;
    TProblem problem;
    problem.Severity = TProblemSeverity::Error;
    problem.Origin = TProblemOrigin::Compiler;
    problem.Message = AWindow.ErrorMessage();
    problem.File = FScript->Filename();
    if (!AWindow.ErrorFile().isEmpty()) {
        // An include the compiler names by a relative path lies beside the script.
        const QFileInfo include(AWindow.ErrorFile());
        problem.File = include.isRelative() && !problem.File.isEmpty()
                           ? QFileInfo(QFileInfo(problem.File).dir(), AWindow.ErrorFile()).absoluteFilePath()
                           : AWindow.ErrorFile();
    }
    // The compiler counts lines and columns from 1; its column is a place, not a range.
    problem.Line = qMax(0, AWindow.ErrorLine() - 1);
    problem.StartColumn = problem.EndColumn = qMax(0, AWindow.ErrorColumn() - 1);
    FLiveCheck->SetCompilerProblems({problem});
}

} // namespace varnook
