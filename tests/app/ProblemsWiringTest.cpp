// The live checker in the main window: what typing, opening, including and compiling put into
// the squiggles and the Problems list, and where a row leads.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"

#include "app/CompileProgressWindow.h"
#include "editor/IncludeTabs.h"
#include "editor/LiveCheck.h"
#include "editor/ProblemIndicators.h"
#include "editor/ProblemModel.h"
#include "editor/ProblemsDock.h"
#include "editor/completion/PaneAssist.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QDeadlineTimer>
#include <QDockWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// The delay after the last change ends: the check runs as it would once the user paused.
void RunPendingCheck(TfrmMain &w)
{
    Flush();
    QTimer *timer = w.LiveCheck()->Timer();
    if (timer->isActive()) {
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 30000));
    }
    Flush();
}

TProblemModel &Rows(TfrmMain &w)
{
    return *w.LiveCheck()->Model();
}

QString Squiggle(const QsciScintilla *pane, int line, int index)
{
    return ProblemTextAt(pane, line, index);
}

// Types text where the caret is, key by key.
void Type(QsciScintilla *pane, const QString &text)
{
    pane->setFocus();
    for (QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(pane, Qt::Key_Return);
        else
            QTest::keyClicks(pane, QString(c));
    }
    Flush();
}

void PressOnRow(TfrmMain &w, int row, Qt::Key key = Qt::Key_Return)
{
    QTreeView *view = w.ProblemsDock()->View();
    view->setFocus();
    view->setCurrentIndex(view->model()->index(row, TProblemModel::ColMessage));
    QTest::keyClick(view, key);
    Flush();
}

int RowOf(TfrmMain &w, const std::function<bool(const TProblem &)> &match)
{
    for (int i = 0; i < Rows(w).rowCount(); ++i)
        if (match(Rows(w).Problem(i)))
            return i;
    return -1;
}

void Caret(QsciScintilla *pane, int *line, int *index)
{
    pane->getCursorPosition(line, index);
}

QString StatusCount(TfrmMain &w)
{
    return w.statusBar()->findChild<QToolButton *>(QStringLiteral("StatusProblems"))->text();
}

} // namespace

TEST(ProblemsWiring, TypingAMistakeSquigglesAfterThePauseAndFixingItClearsBoth)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    QsciScintilla *script = Pane(w, "SynEditInno");
    Type(script, QStringLiteral("[Setup]\nAppName=Demo\n"));
    RunPendingCheck(w);
    ASSERT_EQ(Rows(w).rowCount(), 0);
    EXPECT_EQ(StatusCount(w), QStringLiteral("No problems"));

    Type(script, QStringLiteral("BogusDirective=1"));
    // Typing only starts the delay; nothing is checked between keys.
    EXPECT_TRUE(w.LiveCheck()->Timer()->isActive());
    EXPECT_EQ(Rows(w).rowCount(), 0);
    RunPendingCheck(w);
    const int row = RowOf(w, [](const TProblem &p) { return p.Line == 2; });
    ASSERT_GE(row, 0) << "a row for the mistaken line";
    EXPECT_EQ(Rows(w).Problem(row).Origin, TProblemOrigin::Checker);
    EXPECT_FALSE(Squiggle(script, 2, 2).isEmpty());
    EXPECT_EQ(Squiggle(script, 2, 2), Rows(w).Problem(row).Message);
    EXPECT_TRUE(Squiggle(script, 1, 2).isEmpty());
    EXPECT_NE(StatusCount(w), QStringLiteral("No problems"));
    // The mouse resting there shows the message above the help on the word.
    auto *assist = script->findChild<TPaneAssist *>();
    ASSERT_TRUE(assist);
    EXPECT_TRUE(assist->HoverText(int(PanePosition(script, 2, 2))).startsWith(Rows(w).Problem(row).Message));
    EXPECT_FALSE(assist->HoverText(int(PanePosition(script, 1, 2))).contains(Rows(w).Problem(row).Message));

    // Select the mistaken line's text and type the right one over it.
    script->setSelection(2, 0, 2, int(QStringLiteral("BogusDirective=1").size()));
    Type(script, QStringLiteral("AppVersion=1"));
    RunPendingCheck(w);
    EXPECT_EQ(Rows(w).rowCount(), 0);
    EXPECT_TRUE(Squiggle(script, 2, 2).isEmpty());
    EXPECT_EQ(StatusCount(w), QStringLiteral("No problems"));
}

TEST(ProblemsWiring, CheckingARealScriptLeavesItsTextAndModifiedFlagAlone)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    const QString path = f.Path("CodeDlg.iss");
    const QByteArray bytes =
        ReadTestFile(QStringLiteral(VARNOOK_TEST_DATA "/settings/inno-examples/CodeDlg.iss"));
    ASSERT_FALSE(bytes.isEmpty());
    WriteTestFile(path, bytes);
    w.OpenScript(path);
    const QStringList lines = w.Script()->Script().Lines();
    const bool paneModified = Pane(w, "SynEditInno")->isModified();
    RunPendingCheck(w);
    w.LiveCheck()->CheckNow();
    Flush();
    EXPECT_FALSE(w.Script()->Changed());
    EXPECT_EQ(Pane(w, "SynEditInno")->isModified(), paneModified);
    EXPECT_FALSE(Act(w, "actSave")->isEnabled());
    EXPECT_EQ(w.Script()->Script().Lines(), lines);
    EXPECT_FALSE(w.LiveCheck()->Timer()->isActive()) << "checking is no change that asks for another check";
    // The Pascal page shows [Code] and counts no change either.
    w.ShowPage(TPage::Code);
    RunPendingCheck(w);
    w.ShowPage(TPage::Script);
    RunPendingCheck(w);
    EXPECT_FALSE(w.Script()->Changed());
    EXPECT_EQ(w.Script()->Script().Lines(), lines);
}

TEST(ProblemsWiring, EnterOnARowShowsTheIncludeTabAndTheLine)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    WriteTestFile(f.Path("Main.iss"), "[Setup]\r\nAppName=Demo\r\n#include \"Parts.iss\"\r\n");
    WriteTestFile(f.Path("Parts.iss"), "[Setup]\r\nAppVersion=1\r\n");
    w.OpenScript(f.Path("Main.iss"));
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(QStringLiteral("Parts.iss")));
    QsciScintilla *include = w.IncludeTabs()->CurrentPane();
    ASSERT_NE(include, Pane(w, "SynEditInno"));
    // A mistake typed into the include tab.
    include->setCursorPosition(1, 0);
    Type(include, QStringLiteral("  BogusKey=2\n"));
    RunPendingCheck(w);
    const int row = RowOf(w, [&](const TProblem &p) { return p.File.endsWith(QLatin1String("Parts.iss")); });
    ASSERT_GE(row, 0);
    EXPECT_EQ(Rows(w).Problem(row).Line, 1);
    EXPECT_FALSE(Squiggle(include, 1, 4).isEmpty());
    EXPECT_TRUE(Squiggle(Pane(w, "SynEditInno"), 1, 4).isEmpty())
        << "the include's problem is on its own pane";

    // From the script's tab, Enter on the row goes back to the include and its line.
    w.IncludeTabs()->Tabs()->setCurrentIndex(0);
    Flush();
    PressOnRow(w, row);
    EXPECT_EQ(w.IncludeTabs()->CurrentPane(), include);
    int line = -1;
    int index = -1;
    Caret(include, &line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, Rows(w).Problem(row).StartColumn);

    // Closing the tab (its edits dropped) takes its typed problem off the list once checked.
    f.Messages.Answers.push_back(QMessageBox::No);
    w.IncludeTabs()->CloseTab(1);
    ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 0);
    RunPendingCheck(w);
    EXPECT_EQ(RowOf(w, [&](const TProblem &p) { return p.File.endsWith(QLatin1String("Parts.iss")); }), -1);
}

TEST(ProblemsWiring, ARowOfAnIncludeThatIsNotOpenOpensItsTab)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    WriteTestFile(f.Path("Main.iss"), "[Setup]\r\nAppName=Demo\r\n#include \"Parts.iss\"\r\n");
    WriteTestFile(f.Path("Parts.iss"), "[Setup]\r\nAppVersion=1\r\n  BogusOnDisk=1\r\n");
    w.OpenScript(f.Path("Main.iss"));
    RunPendingCheck(w);
    const int row = RowOf(w, [&](const TProblem &p) { return p.File.endsWith(QLatin1String("Parts.iss")); });
    ASSERT_GE(row, 0) << "the include is checked from disk";
    EXPECT_EQ(Rows(w).Problem(row).Line, 2);
    ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 0);

    PressOnRow(w, row);
    ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
    QsciScintilla *include = w.IncludeTabs()->CurrentPane();
    EXPECT_EQ(include, w.IncludeTabs()->Includes().Items(0)->SynEdit());
    int line = -1;
    int index = -1;
    Caret(include, &line, &index);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(index, Rows(w).Problem(row).StartColumn);
    RunPendingCheck(w);
    EXPECT_FALSE(Squiggle(include, 2, 4).isEmpty()) << "the opened tab shows the squiggle";
    EXPECT_FALSE(w.IncludeTabs()->Includes().Items(0)->Changed());
}

TEST(ProblemsWiring, CompilerErrorsJoinTheListMarkedAndLeadIntoThePascalPane)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    // The test compiler reports an error on line 7, inside [Code], as Inno Setup reports one of
    // Pascal: the column on a line of its own.
    WriteTestFile(f.Path("setup.iss"),
                  "; error 7||Column 3:\\nUnknown identifier 'Foo'\r\n[Setup]\r\nAppName=x\r\n[Code]\r\n\r\n"
                  "procedure A;\r\nbegin Foo; end;\r\n");
    w.OpenScript(f.Path("setup.iss"));
    w.Preferences()->SetCompilerDir(QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wide"));
    RunPendingCheck(w);
    ASSERT_EQ(RowOf(w, [](const TProblem &p) { return p.Origin == TProblemOrigin::Compiler; }), -1);

    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto *window = qobject_cast<TfrmCompiling *>(QApplication::activeModalWidget());
        if (window && !window->JobRunning() && window->ErrorFound())
            window->reject();
    });
    closer.start();
    Act(w, "actCompile")->trigger();
    closer.stop();
    Flush();

    const int row = RowOf(w, [](const TProblem &p) { return p.Origin == TProblemOrigin::Compiler; });
    ASSERT_GE(row, 0);
    const TProblem compiled = Rows(w).Problem(row);
    EXPECT_EQ(compiled.Severity, TProblemSeverity::Error);
    EXPECT_EQ(compiled.Line, 6);
    EXPECT_EQ(compiled.StartColumn, 2);
    EXPECT_EQ(compiled.Message, QStringLiteral("Unknown identifier 'Foo'"));
    EXPECT_EQ(compiled.File, f.Path("setup.iss"));
    const QString shown = Rows(w).data(Rows(w).index(row, TProblemModel::ColMessage)).toString();
    EXPECT_TRUE(shown.endsWith(QLatin1String("(compiler)"))) << shown.toStdString();
    EXPECT_FALSE(Squiggle(Pane(w, "SynEditInno"), 6, 1).isEmpty());

    // The line is [Code]: the row leads into the Pascal pane, where it is the pane's second line.
    PressOnRow(w, row, Qt::Key_Enter);
    EXPECT_EQ(w.ActivePage(), TPage::Code);
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    int line = -1;
    int index = -1;
    Caret(pascal, &line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 2);
    EXPECT_TRUE(Squiggle(pascal, 1, 2).endsWith(QLatin1String("(compiler)")));

    // The compile's errors stay while typing; a new script takes them away.
    w.ShowPage(TPage::Script);
    RunPendingCheck(w);
    EXPECT_GE(RowOf(w, [](const TProblem &p) { return p.Origin == TProblemOrigin::Compiler; }), 0);
    Act(w, "actNewProject")->trigger();
    RunPendingCheck(w);
    EXPECT_EQ(RowOf(w, [](const TProblem &p) { return p.Origin == TProblemOrigin::Compiler; }), -1);
}

TEST(ProblemsWiring, ThePreferenceOffClearsTheCheckersRowsAndSquigglesOnChecksAtOnce)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    QsciScintilla *script = Pane(w, "SynEditInno");
    Type(script, QStringLiteral("[Setup]\nBogusOne=1\n"));
    RunPendingCheck(w);
    ASSERT_GT(Rows(w).rowCount(), 0);
    TProblem compiled;
    compiled.Message = QStringLiteral("From the compiler");
    compiled.Origin = TProblemOrigin::Compiler;
    w.LiveCheck()->SetCompilerProblems({compiled});

    // The preferences dialog's OK applies the editor options; the checker follows them.
    w.Preferences()->SetCheckScript(false);
    w.ApplyEditorOptionsToAll();
    Flush();
    ASSERT_EQ(Rows(w).rowCount(), 1) << "the compiler's row stays";
    EXPECT_EQ(Rows(w).Problem(0).Origin, TProblemOrigin::Compiler);
    EXPECT_TRUE(Squiggle(script, 1, 2).isEmpty());
    Type(script, QStringLiteral("BogusTwo=1\n"));
    RunPendingCheck(w);
    EXPECT_EQ(Rows(w).rowCount(), 1) << "no checking while off";

    w.Preferences()->SetCheckScript(true);
    w.ApplyEditorOptionsToAll();
    EXPECT_FALSE(w.LiveCheck()->Timer()->isActive());
    EXPECT_GE(Rows(w).rowCount(), 3) << "checked at once";
    EXPECT_FALSE(Squiggle(script, 1, 2).isEmpty());
}

TEST(ProblemsWiring, TheDockSitsBelowTheEditorAndTheCountShowsIt)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    auto *dock = w.findChild<QDockWidget *>(QStringLiteral("dockProblems"));
    ASSERT_TRUE(dock);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Problems"));
    EXPECT_EQ(w.dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    QAction *toggle = Act(w, "actShowProblems");
    ASSERT_TRUE(toggle);
    w.show();
    toggle->trigger();
    EXPECT_TRUE(dock->isHidden());
    auto *count = w.statusBar()->findChild<QToolButton *>(QStringLiteral("StatusProblems"));
    ASSERT_TRUE(count);
    QTest::mouseClick(count, Qt::LeftButton);
    EXPECT_FALSE(dock->isHidden());
    w.hide();
}

TEST(ProblemsWiring, TheCompilersErrorMessageReadsAsOneLine)
{
    struct Case
    {
        const char *Report, *Message;
    };
    for (const Case &c :
         {Case{"Unknown directive \"Bogus\".", "Unknown directive \"Bogus\"."},
          Case{"Column 3:\r\nUnknown identifier 'Foo'\r\n", "Unknown identifier 'Foo'"},
          Case{"Column 12:\nType mismatch", "Type mismatch"},
          Case{"Value of [Setup] section directive \"Column 3:\" is invalid.\r\nSee the help.",
               "Value of [Setup] section directive \"Column 3:\" is invalid. See the help."},
          Case{"Column 3:", ""}})
        EXPECT_EQ(ErrorMessageText(QString::fromUtf8(c.Report)), QString::fromUtf8(c.Message)) << c.Report;
}
