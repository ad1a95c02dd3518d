#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "app/CompileProgressWindow.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QPushButton>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

QString CompilerDir()
{
    return QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wide");
}

// Runs the window without its modal loop until the job has ended.
void RunUntilEnded(TfrmCompiling &window)
{
    window.show();
    const QDeadlineTimer deadline(60000);
    QCoreApplication::processEvents();
    while ((window.JobRunning() || window.MemoText().isEmpty()) && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QCoreApplication::processEvents();
}

struct TCompileFixture : TWindowFixture
{
    TCompileFixture(const QByteArray &script)
    {
        WriteTestFile(Path("setup.iss"), script);
        Window->OpenScript(Path("setup.iss"));
        Window->Preferences()->SetCompilerDir(CompilerDir());
        Window->Script()->SetInnoSetupDir(CompilerDir());
    }
    std::unique_ptr<TfrmCompiling> MakeWindow()
    {
        auto window = std::make_unique<TfrmCompiling>(*Window->Script(), Messages, nullptr, Window.get());
        window->SetMainWindow(Window.get());
        window->SetFinishPause(0);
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

    window->findChild<QAction *>(QStringLiteral("actRunSetup"))->trigger();
    EXPECT_EQ(f.Opened, QStringList({QStringLiteral("/out/mysetup.exe")}));
    EXPECT_FALSE(window->isVisible());
    const QByteArray log = ReadTestFile(f.Path("logs/compile.log"));
    EXPECT_TRUE(log.contains("Compressing files")) << "the log is written on close, folders created";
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

    window->findChild<QAction *>(QStringLiteral("actFindError"))->trigger();
    QCoreApplication::processEvents();
    int line = 0;
    int column = 0;
    f.Window->findChild<QsciScintilla *>(QStringLiteral("SynEditInno"))->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 9) << "a column past the end of the line stays on it";
}

TEST(CompileWindow, ReportRules)
{
    TCompileFixture f("[Setup]\r\n");
    auto window = f.MakeWindow();
    window->CompileProgress(QStringLiteral("   "), -1, -1);
    window->CompileProgress(QString(), 5, 10);
    EXPECT_TRUE(window->MemoText().isEmpty());
    window->CompileProgress(QStringLiteral("-"), -1, -1);
    window->CompileProgress(QStringLiteral("---"), -1, -1);
    window->CompileProgress(QStringLiteral("ERROR|4|Line 4: no column"), -1, -1);
    window->CompileProgress(QStringLiteral("after"), -1, -1);
    EXPECT_EQ(window->MemoText(), QStringLiteral("\n---"));
    EXPECT_EQ(window->ErrorColumn(), 0);

    auto aborting = f.MakeWindow();
    aborting->findChild<QAction *>(QStringLiteral("actAbort"))->trigger();
    EXPECT_EQ(aborting->findChild<QPushButton *>(QStringLiteral("Button1"))->text(), QStringLiteral("Close"));
}

TEST(CompileWindow, LogAppendsOnlyWhenOverwriteIsFalse)
{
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
    f.Window->ShowCompileProgress(true); // closes by itself when the job ends
    EXPECT_EQ(f.Window->OutputExeFilename(), QDir::tempPath() + QStringLiteral("/varnook-test-setup.exe"));
    EXPECT_TRUE(runSetup->isEnabled());
    runSetup->trigger(); // the file does not exist
    ASSERT_FALSE(f.Messages.Texts.isEmpty());
    EXPECT_TRUE(
        f.Messages.Texts.last().startsWith(QStringLiteral("The following setup file could not be found...")));
    EXPECT_TRUE(f.Opened.isEmpty());
}

} // namespace
