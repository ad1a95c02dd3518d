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

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QDockWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// The delay after the last change ends: the check runs as it would once the user paused, and
// its answer is shown.
void RunPendingCheck(TfrmMain &w)
{
    Flush();
    QTimer *timer = w.LiveCheck()->Timer();
    if (timer->isActive()) {
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 30000));
    }
    EXPECT_TRUE(w.LiveCheck()->WaitForResult());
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
    EXPECT_TRUE(w.LiveCheck()->WaitForResult());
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
    EXPECT_TRUE(w.LiveCheck()->WaitForResult());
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

TEST(ProblemsWiring, MissingFilesAreCountedApartAndTheKeyboardLeavesThemOut)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    // A checkout that was not built: its build outputs are missing, and one line is a mistake.
    WriteTestFile(f.Path("setup.iss"),
                  "[Setup]\r\nAppName=Demo\r\nAppVersion=1\r\nDefaultDirName={autopf}\\Demo\r\n"
                  "BogusDirective=1\r\n[Files]\r\n"
                  "Source: \"bin\\a.exe\"; DestDir: \"{app}\"\r\n"
                  "Source: \"bin\\b.dll\"; DestDir: \"{app}\"\r\n"
                  "Source: \"bin\\c.dll\"; DestDir: \"{app}\"\r\n");
    w.OpenScript(f.Path("setup.iss"));
    RunPendingCheck(w);
    EXPECT_EQ(StatusCount(w), QStringLiteral("1 error, 3 missing files"));
    ASSERT_EQ(Rows(w).rowCount(), 4);
    EXPECT_EQ(Rows(w).Problem(0).Line, 4) << "the mistake in the text comes first";
    for (int row = 1; row < 4; ++row)
        EXPECT_EQ(Rows(w).Problem(row).Kind, TProblemKind::MissingFile) << row;
    EXPECT_FALSE(Squiggle(Pane(w, "SynEditInno"), 6, 10).isEmpty()) << "missing files keep their squiggles";

    w.show();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTreeView *view = w.ProblemsDock()->View();
    auto *box = w.ProblemsDock()->findChild<QCheckBox *>(QStringLiteral("checkProblemsMissingFiles"));
    ASSERT_TRUE(box);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(Rows(w).rowCount(), 1);
    EXPECT_EQ(StatusCount(w), QStringLiteral("1 error, 3 missing files"))
        << "left out of the list, still counted";
    // Back to the list, Enter on the one row left, and Esc from the list returns to the editor.
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(view->hasFocus());
    view->setCurrentIndex(Rows(w).index(0, TProblemModel::ColMessage));
    QTest::keyClick(view, Qt::Key_Return);
    Flush();
    int line = -1;
    int index = -1;
    Caret(Pane(w, "SynEditInno"), &line, &index);
    EXPECT_EQ(line, 4);
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_TRUE(Pane(w, "SynEditInno")->hasFocus());
    w.hide();
}

// What the disk says is asked again when it may have changed: a source file made by a build and
// an include rewritten in another program no longer show once the user comes back or saves.
TEST(ProblemsWiring, FilesChangedOnDiskAreLookedAtAgainOnActivationAndSave)
{
    for (const char *trigger : {"activation", "save"}) {
        SCOPED_TRACE(trigger);
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        w.Preferences()->SetCheckScript(true);
        WriteTestFile(
            f.Path("Main.iss"),
            "[Setup]\r\nAppName=Demo\r\nAppVersion=1\r\nDefaultDirName={autopf}\\Demo\r\n; note\r\n"
            "#include \"Parts.iss\"\r\n[Files]\r\nSource: \"out\\app.exe\"; DestDir: \"{app}\"\r\n");
        WriteTestFile(f.Path("Parts.iss"), "[Setup]\r\nBogusInPart=1\r\n");
        w.OpenScript(f.Path("Main.iss"));
        RunPendingCheck(w);
        const auto missingRow = [&w] {
            return RowOf(
                w, [](const TProblem &p) { return p.Kind == TProblemKind::MissingFile && p.Line == 7; });
        };
        const auto partsRow = [&w] {
            return RowOf(w, [](const TProblem &p) { return p.File.endsWith(QLatin1String("Parts.iss")); });
        };
        ASSERT_GE(missingRow(), 0);
        ASSERT_GE(partsRow(), 0);

        ASSERT_TRUE(QDir(f.Path(QString())).mkpath(QStringLiteral("out")));
        WriteTestFile(f.Path("out/app.exe"), "MZ");
        WriteTestFile(f.Path("Parts.iss"), "[Setup]\r\nAppCopyright=Me\r\n");
        // Typing alone does not ask the disk again.
        QsciScintilla *script = Pane(w, "SynEditInno");
        script->setCursorPosition(4, 6);
        Type(script, QStringLiteral("s"));
        RunPendingCheck(w);
        EXPECT_GE(missingRow(), 0);

        if (QByteArray(trigger) == "activation")
            Q_EMIT qApp->applicationStateChanged(Qt::ApplicationActive);
        else
            Act(w, "actSave")->trigger();
        EXPECT_TRUE(w.LiveCheck()->WaitForResult());
        Flush();
        EXPECT_EQ(missingRow(), -1);
        EXPECT_EQ(partsRow(), -1);
        EXPECT_TRUE(Squiggle(script, 7, 12).isEmpty());
        EXPECT_EQ(StatusCount(w), QStringLiteral("No problems"));
    }
}

// The checker reads include files on its own thread: one that never answers (a FIFO nobody
// writes to) leaves the window free, and its answer shows once it comes.
TEST(ProblemsWiring, AnIncludeThatDoesNotAnswerLeavesTheWindowFree)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    const QString pipe = f.Path("pipe.iss");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    WriteTestFile(f.Path("Main.iss"), "[Setup]\r\nAppName=Demo\r\n#include \"pipe.iss\"\r\n");
    w.OpenScript(f.Path("Main.iss"));
    w.LiveCheck()->CheckNow(); // returns: the window does not read the include itself
    QsciScintilla *script = Pane(w, "SynEditInno");
    script->setCursorPosition(1, 0);
    Type(script, QStringLiteral("; still typing\n"));
    EXPECT_EQ(w.Script()->Script().Lines().value(1), QStringLiteral("; still typing"));

    // Whoever reads the pipe gets its text and its end; a checker that does not read pipes has
    // answered already.
    const auto answerPipeReaders = [&] {
        for (int tries = 0; tries < 1200; ++tries) {
            if (w.LiveCheck()->WaitForChecker(50))
                return true;
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd < 0)
                continue; // nobody reads it right now
            const char text[] = "[Setup]\r\nBogusInPipe=1\r\n";
            EXPECT_EQ(::write(fd, text, sizeof text - 1), ssize_t(sizeof text - 1));
            ::close(fd);
        }
        return false;
    };
    ASSERT_TRUE(answerPipeReaders());
    QTimer *timer = w.LiveCheck()->Timer();
    EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }, 30000));
    ASSERT_TRUE(answerPipeReaders());
    w.LiveCheck()->TakeResult();
    Flush();
    // The include's problems, wherever the checker puts them: in the file or on its #include.
    ASSERT_GT(Rows(w).rowCount(), 0);
    for (int row = 0; row < Rows(w).rowCount(); ++row) {
        const TProblem &p = Rows(w).Problem(row);
        EXPECT_TRUE(p.File == pipe || p.Line == 3) << p.Message.toStdString();
    }
    EXPECT_EQ(w.Script()->Script().Lines().value(1), QStringLiteral("; still typing"));
}

// An answer about a text the user has changed since is not shown: its lines would be off.
TEST(ProblemsWiring, AnAnswerForTextChangedSinceIsDropped)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetCheckScript(true);
    QsciScintilla *script = Pane(w, "SynEditInno");
    Type(script, QStringLiteral("[Setup]\nAppName=Demo\n"));
    RunPendingCheck(w);
    ASSERT_EQ(Rows(w).rowCount(), 0);
    Type(script, QStringLiteral("BogusOne=1"));
    w.LiveCheck()->CheckNow();
    // A line typed above it while the checker works.
    script->setCursorPosition(0, 0);
    Type(script, QStringLiteral("; new\n"));
    ASSERT_TRUE(w.LiveCheck()->WaitForChecker());
    w.LiveCheck()->TakeResult();
    EXPECT_EQ(Rows(w).rowCount(), 0) << "the answer was for the text before the new line";
    EXPECT_TRUE(Squiggle(script, 2, 2).isEmpty());
    EXPECT_TRUE(w.LiveCheck()->Timer()->isActive()) << "the new text is checked after the pause";
    RunPendingCheck(w);
    const int row = RowOf(w, [](const TProblem &p) { return p.Line == 3; });
    EXPECT_GE(row, 0);
    EXPECT_FALSE(Squiggle(script, 3, 2).isEmpty());
}
