/*
 * Tests the compile progress window and the main window's compile commands against the test
 * compiler in the folder VARNOOK_TEST_COMPILER_ROOT "/wide", whose reports follow the comment
 * lines at the head of each script, such as "; status", "; idle", "; success" and "; error".
 * TCompileFixture writes and opens setup.iss and points both the preferences and the script at
 * that folder; MakeWindow then builds a TfrmCompiling whose shell-open only records paths in
 * Opened. RunUntilEnded and WaitUntil drive the event loop by hand instead of a modal loop, so the
 * test can inspect the window while and after its job runs. TGatedCompiler holds a compile midway
 * on a semaphore, and TCompileWindowWatch observes the modal window that the main window opens by
 * itself.
 */
#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "app/CompileProgressWindow.h"
#include "compile/CompInt.h"
#include "compile/CompileThread.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

QString CompilerDir()
{
    // The folder name is joined to the build-time root by string-literal concatenation.
    return QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wide");
}

// Runs the window without its modal loop until the job has ended.
void RunUntilEnded(TfrmCompiling &window)
{
    // The window is shown first, then events are processed until the job has ended and the memo
    // holds text, or sixty seconds pass.
    window.show();
    const QDeadlineTimer deadline(60000);
    QCoreApplication::processEvents();
    // JobRunning alone could read false before the job has begun, so an empty memo also keeps the
    // loop going.
    while ((window.JobRunning() || window.MemoText().isEmpty()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // One more pass delivers what was posted as the job ended.
    QCoreApplication::processEvents();
}

// Processes events in 20 ms slices until the condition holds or sixty seconds pass, and returns
// the condition's last value so the caller can assert on it.
bool WaitUntil(const std::function<bool()> &ACondition)
{
    const QDeadlineTimer deadline(60000);
    while (!ACondition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return ACondition();
}

QString ButtonText(QWidget &AWindow, const char *AName)
{
    return AWindow.findChild<QPushButton *>(QLatin1String(AName))->text();
}

// A compiler that reports "first", then waits for the test before it calls back again.
class TGatedCompiler final : public ICompilerLibrary
{
public:
    // The semaphore is shared with the test, which releases it to let the compile go on past
    // "first".
    explicit TGatedCompiler(std::shared_ptr<QSemaphore> AGate) : m_gate(std::move(AGate)) {}
    bool Unicode() const override { return true; }
    TCompilerVersion GetVersion() override { return {QStringLiteral("Gated"), QStringLiteral("1")}; }
    int CompileScript(const QString &, const QStringList &, const TCompilerCallback &ACallback) override
    {
        TCompilerCallbackData status;
        status.Code = iscbNotifyStatus;
        status.Text = QStringLiteral("first");
        // A callback that answers iscrRequestAbort ends the compile with 1 at once.
        if (ACallback(status) == iscrRequestAbort)
            return 1;
        // Waits at most sixty seconds, so a gate that is never released still lets the compile
        // end.
        m_gate->tryAcquire(1, 60000);
        status.Text = QStringLiteral("second");
        return ACallback(status) == iscrRequestAbort ? 1 : 0;
    }

private:
    std::shared_ptr<QSemaphore> m_gate;
};

// Returns a factory of compile services whose LoadLibrary ignores the path and the error text and
// hands out a new TGatedCompiler on the shared gate each time; the other services keep their
// defaults.
std::function<TCompileServices()> GatedServices(std::shared_ptr<QSemaphore> AGate)
{
    return [AGate] {
        TCompileServices services;
        services.LoadLibrary = [AGate](const QString &, QString *,
                                       const TLoadReport &) -> std::unique_ptr<ICompilerLibrary> {
            return std::make_unique<TGatedCompiler>(AGate);
        };
        return services;
    };
}

// Watches the modal compile window of AMain while a command runs: notes whether the main window
// showed when it came up, and once its job has ended, what it shows and closes it.
struct TCompileWindowWatch : QObject
{
    explicit TCompileWindowWatch(QWidget &AMain) : m_main(AMain)
    {
        // The window's show is seen as it happens: a quick compile may close the window again
        // before any timer runs.
        QCoreApplication::instance()->installEventFilter(this);
        // Every 10 ms the timer looks for the compile window; only once it is visible with its job
        // ended does it record Button2's text and reject the window, which ends the modal loop. A
        // window that closed itself before this point leaves OpenAfterEnd false.
        QObject::connect(&Timer, &QTimer::timeout, [this, &AMain] {
            auto *window = AMain.findChild<TfrmCompiling *>();
            if (!window || !window->isVisible() || window->JobRunning())
                return;
            OpenAfterEnd = true;
            Button2 = ButtonText(*window, "Button2");
            window->reject();
        });
        Timer.start(10);
    }
    ~TCompileWindowWatch() override { QCoreApplication::instance()->removeEventFilter(this); }

    // Only the first Show of a TfrmCompiling is noted, with whether the main window was visible at
    // that moment; the filter always returns false, so every event still reaches its target.
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        if (AEvent->type() == QEvent::Show && !Appeared && qobject_cast<TfrmCompiling *>(AWatched)) {
            Appeared = true;
            MainVisible = m_main.isVisible();
        }
        return false;
    }

    QWidget &m_main;
    QTimer Timer;
    bool Appeared = false;
    bool MainVisible = false;
    bool OpenAfterEnd = false; // the window stayed open once its job had ended
    QString Button2;
};

struct TCompileFixture : TWindowFixture
{
    // Both the preferences and the open script are pointed at the test compiler folder, after the
    // script is opened.
    TCompileFixture(const QByteArray &script)
    {
        WriteTestFile(Path("setup.iss"), script);
        Window->OpenScript(Path("setup.iss"));
        Window->Preferences()->SetCompilerDir(CompilerDir());
        Window->Script()->SetInnoSetupDir(CompilerDir());
    }
    std::unique_ptr<TfrmCompiling> MakeWindow(std::function<TCompileServices()> AServices = {})
    {
        // The window works on the main window's open script and reports through the fixture's
        // recorded messages; without AServices it uses its own default services.
        auto window =
            std::make_unique<TfrmCompiling>(*Window->Script(), Messages, std::move(AServices), Window.get());
        window->SetMainWindow(Window.get());
        window->SetFinishPause(0);
        // Opening a file only appends its path to Opened.
        window->SetShellOpen([this](const QString &path) { Opened.append(path); });
        return window;
    }
};

TEST(CompileWindow, SuccessShowsTheReportsAndWritesTheLog)
{
    TCompileFixture f("; status Compressing files\r\n; success /out/mysetup.exe\r\n[Setup]\r\nAppName=x\r\n");
    // The log goes next to the script; its path arrives in quotes, which are dropped.
    f.Window->Script()->SetSetupValue(u"[Varnook_Settings]", QStringLiteral("LogFile"),
                                      QStringLiteral("\"") + f.Path("logs/compile.log") +
                                          QStringLiteral("\""));
    // The log path is given in quotes to show they are dropped; the log is written when the window
    // closes, with its folder created.
    auto window = f.MakeWindow();
    RunUntilEnded(*window);
    const QString memo = window->MemoText();
    EXPECT_TRUE(memo.contains(QStringLiteral("Compressing files"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(QStringLiteral("/out/mysetup.exe")));
    EXPECT_TRUE(memo.endsWith(QStringLiteral("Hit F9 to run the setup file")));
    EXPECT_EQ(window->ExeFilename(), QStringLiteral("/out/mysetup.exe"));
    EXPECT_EQ(f.Window->OutputExeFilename(), QStringLiteral("/out/mysetup.exe"));
    EXPECT_TRUE(window->findChild<QAction *>(QStringLiteral("actRunSetup"))->isEnabled());
    EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("Button1"))->text(), QStringLiteral("Close"));

    // Running the setup hands the exe path to the shell-open hook and hides the window.
    window->findChild<QAction *>(QStringLiteral("actRunSetup"))->trigger();
    EXPECT_EQ(f.Opened, QStringList({QStringLiteral("/out/mysetup.exe")}));
    EXPECT_FALSE(window->isVisible());
    const QByteArray log = ReadTestFile(f.Path("logs/compile.log"));
    EXPECT_TRUE(log.contains("Compressing files")) << "the log is written on close, folders created";
    // The log ends with the memo's last line followed by three CR LF.
    EXPECT_TRUE(log.endsWith("Hit F9 to run the setup file\r\n\r\n\r\n"));
}

TEST(CompileWindow, AnErrorStopsTheReportsAndFindsTheLine)
{
    TCompileFixture f("; error 3|setup.iss|Column 17:\\nUnknown directive\r\n[Setup]\r\nAppName=x\r\n"
                      "Bogus=1\r\n");
    auto window = f.MakeWindow();
    RunUntilEnded(*window);
    EXPECT_TRUE(window->ErrorFound());
    EXPECT_EQ(window->ErrorLine(), 3);
    EXPECT_EQ(window->ErrorColumn(), 17);
    EXPECT_FALSE(window->MemoText().contains(QStringLiteral("Compile finished")))
        << "later reports are ignored";
    EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("Button2"))->text(),
              QStringLiteral("Find Error (F12)"));

    // Find Error moves the cursor in the main window's editor, not in the compile window.
    window->findChild<QAction *>(QStringLiteral("actFindError"))->trigger();
    QCoreApplication::processEvents();
    int line = 0;
    int column = 0;
    f.Window->findChild<QsciScintilla *>(QStringLiteral("SynEditInno"))->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 9) << "a column past the end of the line stays on it";
}

TEST(CompileWindow, AJobThatEndsWithoutAFinalReportOffersCloseNotAbort)
{
    // A compiler folder without a compiler: the job ends at once with the reason in the memo.
    TCompileFixture f("[Setup]\r\nAppName=x\r\n");
    QDir().mkpath(f.Path("empty"));
    f.Window->Script()->SetInnoSetupDir(f.Path("empty"));
    auto window = f.MakeWindow();
    RunUntilEnded(*window);
    EXPECT_TRUE(window->MemoText().contains(QStringLiteral("No Inno Setup compiler library")))
        << window->MemoText().toStdString();
    EXPECT_FALSE(window->Succeeded());
    EXPECT_EQ(window->findChild<QPushButton *>(QStringLiteral("Button1"))->text(), QStringLiteral("Close"));
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblSubTitle"))->text(),
              QStringLiteral("Compile failed"));
    EXPECT_FALSE(window->findChild<QAction *>(QStringLiteral("actRunSetup"))->isEnabled());
}

TEST(CompileWindow, ReportRules)
{
    TCompileFixture f("[Setup]\r\n");
    auto window = f.MakeWindow();
    // Trace of the memo: blank or empty reports add nothing, even with progress values; a lone "-"
    // adds an empty line and "---" is kept as it stands; after the ERROR report neither it nor
    // "after" appears, so the memo is "\n---". The error text holds no "Column", so the column
    // stays 0.
    window->CompileProgress(QStringLiteral("   "), -1, -1);
    window->CompileProgress(QString(), 5, 10);
    EXPECT_TRUE(window->MemoText().isEmpty());
    window->CompileProgress(QStringLiteral("-"), -1, -1);
    window->CompileProgress(QStringLiteral("---"), -1, -1);
    window->CompileProgress(QStringLiteral("ERROR|4|Line 4: no column"), -1, -1);
    window->CompileProgress(QStringLiteral("after"), -1, -1);
    EXPECT_EQ(window->MemoText(), QStringLiteral("\n---"));
    EXPECT_EQ(window->ErrorColumn(), 0);

    // Aborting a window whose job was never started still turns Button1 into Close.
    auto aborting = f.MakeWindow();
    aborting->findChild<QAction *>(QStringLiteral("actAbort"))->trigger();
    EXPECT_EQ(aborting->findChild<QPushButton *>(QStringLiteral("Button1"))->text(), QStringLiteral("Close"));
}

TEST(CompileWindow, ProgressBarFollowsTheCompilerAndIsFullOnceTheSetupIsWritten)
{
    // Error keeps the bar where compression left it, 700 of 1024; a success fills it to its
    // maximum, and with nothing compressed beyond the first report the bar shows 100 of 100.
    const struct
    {
        const char *Name;
        QByteArray Script;
        int Value;
        int Maximum;
    } cases[] = {
        {"compressing, then an error", "; idle 0 1024\r\n; idle 700 1024\r\n; error 3||Column 1: x\r\n", 700,
         1024},
        {"success short of the maximum", "; idle 0 1024\r\n; idle 700 1024\r\n; success /out/s.exe\r\n", 1024,
         1024},
        {"success with nothing to compress", "; idle 0 1024\r\n; success /out/s.exe\r\n", 100, 100},
    };
    for (const auto &c : cases) {
        TCompileFixture f(c.Script + "[Setup]\r\n");
        auto window = f.MakeWindow();
        RunUntilEnded(*window);
        const auto *bar = window->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
        EXPECT_EQ(bar->maximum(), c.Maximum) << c.Name;
        EXPECT_EQ(bar->value(), c.Value) << c.Name;
    }
}

TEST(CompileWindow, LogAppendsOnlyWhenOverwriteIsFalse)
{
    // Only the exact value "False" appends to the old log; "no" overwrites it, yet the new line is
    // written in both cases.
    for (const char *overwrite : {"False", "no"}) {
        TCompileFixture f("[Setup]\r\n");
        WriteTestFile(f.Path("c.log"), "old line\r\n");
        f.Window->Script()->SetSetupValue(u"[Varnook_Settings]", QStringLiteral("LogFile"), f.Path("c.log"));
        f.Window->Script()->SetSetupValue(u"[Varnook_Settings]", QStringLiteral("LogFileOverwrite"),
                                          QString::fromLatin1(overwrite));
        auto window = f.MakeWindow();
        window->CompileProgress(QStringLiteral("new line"), -1, -1);
        window->WriteLog();
        const QByteArray log = ReadTestFile(f.Path("c.log"));
        EXPECT_EQ(log.startsWith("old line\r\nnew line"), QByteArray(overwrite) == "False") << overwrite;
        EXPECT_TRUE(log.contains("new line"));
    }
}

TEST(CompileWindow, MainWindowCompileAndRunSetup)
{
    TCompileFixture f("; success " + QFile::encodeName(QDir::tempPath()) +
                      "/varnook-test-setup.exe\r\n[Setup]\r\n");
    QAction *runSetup = f.Window->findChild<QAction *>(QStringLiteral("actRunSetup"));
    EXPECT_FALSE(runSetup->isEnabled());
    // ShowCompileProgress(true) returns once the job has ended, with the exe name already passed
    // to the main window and Run Setup enabled.
    f.Window->ShowCompileProgress(true); // closes by itself when the job ends
    EXPECT_EQ(f.Window->OutputExeFilename(), QDir::tempPath() + QStringLiteral("/varnook-test-setup.exe"));
    EXPECT_TRUE(runSetup->isEnabled());
    // The exe does not exist, so Run Setup shows the not-found message and opens nothing.
    runSetup->trigger(); // the file does not exist
    ASSERT_FALSE(f.Messages.Texts.isEmpty());
    EXPECT_TRUE(
        f.Messages.Texts.last().startsWith(QStringLiteral("The following setup file could not be found...")));
    EXPECT_TRUE(f.Opened.isEmpty());
}

TEST(CompileWindow, ClosingWhileTheJobRunsAbortsAndWaitsForTheJobsEnd)
{
    TCompileFixture f("[Setup]\r\n");
    // The gate starts empty, so the compile stops after reporting "first" until the test releases
    // it.
    auto gate = std::make_shared<QSemaphore>();
    auto window = f.MakeWindow(GatedServices(gate));
    window->show();
    ASSERT_TRUE(WaitUntil([&] { return window->MemoText().contains(QStringLiteral("first")); }));

    // Esc, then the title bar's close.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Neither Esc nor the close request hides the window while its job runs; they request an abort
    // and Button1 becomes Close.
    QCoreApplication::sendEvent(window.get(), &escape);
    window->close();
    EXPECT_TRUE(window->isVisible()) << "a window gone while its job runs lets a second job start beside it";
    EXPECT_TRUE(window->JobRunning());
    EXPECT_EQ(ButtonText(*window, "Button1"), QStringLiteral("Close"));

    // Once released, the compiler's second callback is answered with an abort, so "second" never
    // reaches the memo, "Compile cancelled." does, and the window then closes by itself.
    gate->release();
    ASSERT_TRUE(WaitUntil([&] { return !window->isVisible(); })) << "the window goes once the job has ended";
    EXPECT_FALSE(window->JobRunning());
    EXPECT_TRUE(window->MemoText().contains(QStringLiteral("Compile cancelled.")))
        << window->MemoText().toStdString();
    EXPECT_FALSE(window->MemoText().contains(QStringLiteral("second")));
}

TEST(CompileWindow, CompileAndRunRunsOnlyASuccessfulCompile)
{
    // An error keeps the compile window open on Find Error and runs nothing; a success closes the
    // window and opens the setup.
    const struct
    {
        const char *Name;
        QByteArray Script;
        bool KeptOpen;
        bool Ran;
    } cases[] = {
        {"error", "; error 3|setup.iss|Column 17:\\nUnknown directive\r\n[Setup]\r\nBogus=1\r\n", true,
         false},
        {"success", "; success SETUP\r\n[Setup]\r\n", false, true},
    };
    for (const auto &c : cases) {
        QTemporaryDir out;
        const QString setup = out.filePath(QStringLiteral("mysetup.exe"));
        WriteTestFile(setup, "MZ");
        // SETUP in the script becomes the path of an exe that really exists, so running it reaches
        // the shell-open hook.
        TCompileFixture f(QByteArray(c.Script).replace("SETUP", QFile::encodeName(setup)));
        // The watch is made before the trigger because the trigger opens the modal window and only
        // returns once it has closed.
        TCompileWindowWatch watch(*f.Window);
        f.Window->findChild<QAction *>(QStringLiteral("actCompileAndRun"))->trigger();

        EXPECT_TRUE(watch.Appeared) << c.Name;
        EXPECT_EQ(watch.OpenAfterEnd, c.KeptOpen) << c.Name;
        if (c.KeptOpen) {
            EXPECT_EQ(watch.Button2, QStringLiteral("Find Error (F12)")) << c.Name;
        }
        // Neither case may show a message box.
        EXPECT_EQ(f.Opened, c.Ran ? QStringList({setup}) : QStringList()) << c.Name;
        EXPECT_TRUE(f.Messages.Texts.isEmpty())
            << c.Name << ": " << f.Messages.Texts.join(u'|').toStdString();
    }
}

// The command line: a script, then /compile (silent) or /compiletest (compile and run the setup).
TEST(CommandLine, CompilesThenEndsThroughTheNormalClosePath)
{
    QTemporaryDir scripts;
    const QString setup = scripts.filePath(QStringLiteral("setup.exe"));
    WriteTestFile(setup, "MZ");
    WriteTestFile(scripts.filePath(QStringLiteral("ok.iss")),
                  "; success " + QFile::encodeName(setup) + "\r\n[Setup]\r\n");
    WriteTestFile(scripts.filePath(QStringLiteral("bad.iss")),
                  "; error 2|bad.iss|Column 3: no\r\n[Setup]\r\n");
    // /compile never shows the main window and closes the compile window whatever the result;
    // /compiletest shows it, keeps the window open on an error and runs the setup only on success.
    const struct
    {
        const char *Script;
        const char *Mode;
        int ExitCode;
        bool KeptOpen; // the compile window stayed open with the error
        bool Ran;
        bool Shown; // the main window showed behind the compile, and its placement is stored
    } cases[] = {
        {"ok.iss", "/compile", 0, false, false, false},
        {"bad.iss", "/COMPILE", 1, false, false, false},
        {"ok.iss", "/compiletest", 0, false, true, true},
        {"bad.iss", "/CompileTest", 1, true, false, true},
    };
    for (const auto &c : cases) {
        const QString script = scripts.filePath(QLatin1String(c.Script));
        const std::string row = std::string(c.Script) + " " + c.Mode;
        // The window is created with the script and the switch as its command line, as the program
        // passes them on.
        TWindowFixture f({script, QLatin1String(c.Mode)});
        // The compile is queued behind the first show, so the test still names the compiler.
        f.Window->Preferences()->SetCompilerDir(CompilerDir());
        if (c.Shown)
            f.Window->show(); // as the program does for everything but /compile
        TCompileWindowWatch watch(*f.Window);
        // A command-line exit code of -1 means the command-line compile has not yet ended.
        ASSERT_TRUE(WaitUntil([&] { return f.Window->CommandLineExitCode() >= 0; })) << row;

        EXPECT_EQ(f.Window->CommandLineExitCode(), c.ExitCode) << row;
        EXPECT_TRUE(watch.Appeared) << row;
        EXPECT_EQ(watch.MainVisible, c.Shown) << row;
        EXPECT_EQ(watch.OpenAfterEnd, c.KeptOpen) << row;
        EXPECT_EQ(f.Opened, c.Ran ? QStringList({setup}) : QStringList()) << row;
        EXPECT_TRUE(f.Messages.Texts.isEmpty()) << row << ": " << f.Messages.Texts.join(u'|').toStdString();
        EXPECT_FALSE(f.Window->isVisible()) << row;
        // The settings file must hold the script path, showing the preferences and the recent list
        // were saved through the normal close.
        EXPECT_TRUE(ReadTestFile(f.Window->Folders().SettingsFile()).contains(QFile::encodeName(script)))
            << row << ": the preferences and the recent list are saved";
        // The window placement, the [frmMain] section of the forms file, is written only when the
        // main window was shown.
        EXPECT_EQ(ReadTestFile(f.Window->Folders().FormsFile()).contains("[frmMain]"), c.Shown) << row;
    }
}

} // namespace
