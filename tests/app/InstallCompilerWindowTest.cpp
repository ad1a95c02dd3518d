// "Install Inno Setup": the window runs an installer script and follows its progress lines, and
// Compile without a compiler offers it. Stand-in scripts play the installer; one run drives the
// real installer script up to its download, to see Cancel leave nothing behind.

#include "app/InstallCompilerWindow.h"

#include "../TestFiles.h"
#include "MainWindowTestSupport.h"

#include "app/CompileProgressWindow.h"
#include "prefs/Preferences.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace varnook::test {
namespace {

using TState = TfrmInstallCompiler::TState;

const QString kRealScript = QStringLiteral(VARNOOK_TEST_DATA "/../../scripts/install-inno-setup");

void WriteProgram(const QString &APath, const QByteArray &ABody)
{
    QDir().mkpath(QFileInfo(APath).path());
    WriteTestFile(APath, "#!/bin/sh\n" + ABody + "\n");
    QFile::setPermissions(APath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Runs the event loop until ADone holds; the deadline only keeps a broken run from hanging.
template <typename T> bool WaitFor(T ADone)
{
    const QDeadlineTimer deadline(120000);
    while (!ADone() && !deadline.hasExpired())
        QTest::qWait(5);
    return ADone();
}

bool WaitForEnd(TfrmInstallCompiler &AWindow)
{
    return WaitFor([&] { return AWindow.State() != TState::Running; });
}

template <typename T> T *Child(QWidget &AWindow, const char *AName)
{
    return AWindow.findChild<T *>(QString::fromLatin1(AName));
}

QString LogText(QWidget &AWindow)
{
    return Child<QPlainTextEdit>(AWindow, "memInstallLog")->toPlainText();
}

struct TInstallFixture
{
    TInstallFixture() { EnsureApplication(); }
    QString Path(const char *AName) const { return Dir.filePath(QLatin1String(AName)); }
    QTemporaryDir Dir;
};

TEST(InstallCompilerWindow, FollowsTheInstallerToItsEnd)
{
    struct Case
    {
        const char *Name;
        QByteArray Lines; // what the stand-in prints after its steps
        int ExitCode;
        bool RootProgram;
        TState State;
        bool Emulator;    // "Use the emulator (slow)" offered
        int Installed;    // Installed signals
        const char *Says; // in the status line
    } const cases[] = {
        {"success", "", 0, true, TState::Succeeded, false, 1, "Inno Setup is installed in"},
        {"failure", "echo 'install-inno-setup: npm could not fetch' >&2", 1, true, TState::Failed, false, 0,
         "failed"},
        {"no 32-bit programs", "", 3, true, TState::No32Bit, true, 0, "cannot run 32-bit programs"},
        {"root needed, no pkexec", "echo 'NEEDS-ROOT apt-get update -qq'", 1, false, TState::NeedsRoot, false,
         0, "Run this in a terminal"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TInstallFixture f;
        WriteProgram(f.Path("installer"), "echo \"$@\" > \"" + QFile::encodeName(f.Path("args")) +
                                              "\"\n"
                                              "echo 'PROGRESS 1/4 Checking Wine'\n"
                                              "echo 'install-inno-setup: Wine is installed'\n"
                                              "echo 'PROGRESS 3/4 Checking the download'\n" +
                                              c.Lines + "\nprintf 'no newline at the end'\nexit " +
                                              QByteArray::number(c.ExitCode));
        TfrmInstallCompiler window(f.Path("installer"), f.Path("inno") + u'/');
        window.SetRootProgram(c.RootProgram ? QStringLiteral("/usr/bin/pkexec") : QString());
        QSignalSpy installed(&window, &TfrmInstallCompiler::Installed);
        window.show();
        window.Start();
        ASSERT_TRUE(WaitForEnd(window));
        // The bar counts the script's steps: full on success, else at the last step begun.
        auto *bar = Child<QProgressBar>(window, "pbInstall");
        EXPECT_EQ(bar->maximum(), 4);

        EXPECT_EQ(window.State(), c.State);
        EXPECT_EQ(installed.count(), c.Installed);
        if (c.Installed) {
            EXPECT_EQ(installed.at(0).at(0).toString(), f.Path("inno"));
        }
        EXPECT_EQ(bar->value(), c.State == TState::Succeeded ? bar->maximum() : 2);
        const QString log = LogText(window);
        for (const char *line : {"Checking Wine", "install-inno-setup: Wine is installed",
                                 "Checking the download", "no newline at the end"})
            EXPECT_TRUE(log.contains(QLatin1String(line))) << line << "\n" << log.toStdString();
        const QString status = Child<QLabel>(window, "lblInstallStatus")->text();
        EXPECT_TRUE(status.contains(QLatin1String(c.Says))) << status.toStdString();
        EXPECT_EQ(Child<QPushButton>(window, "btnInstallEmulator")->isVisible(), c.Emulator);
        EXPECT_TRUE(Child<QPushButton>(window, "btnInstallClose")->isVisible());
        EXPECT_FALSE(Child<QPushButton>(window, "btnInstallCancel")->isVisible());

        // The script's own progress mode, the folder, and the password program when there is one.
        const QString args = QString::fromUtf8(ReadTestFile(f.Path("args"))).trimmed();
        EXPECT_EQ(args, QStringLiteral("--progress --dir ") + f.Path("inno") +
                            (c.RootProgram ? QStringLiteral(" --sudo /usr/bin/pkexec") : QString()));
        if (c.State == TState::NeedsRoot) {
            // The command to type is the whole installer, so one run in a terminal does it all.
            EXPECT_TRUE(status.contains(window.TerminalCommand()));
            EXPECT_EQ(window.TerminalCommand(),
                      f.Path("installer") + QStringLiteral(" --dir ") + f.Path("inno"));
        }
        if (c.Emulator) {
            QTest::mouseClick(Child<QPushButton>(window, "btnInstallEmulator"), Qt::LeftButton);
            ASSERT_TRUE(WaitForEnd(window));
            EXPECT_TRUE(QString::fromUtf8(ReadTestFile(f.Path("args")))
                            .trimmed()
                            .endsWith(QLatin1String("--emulate-32bit")));
        }
    }
}

TEST(InstallCompilerWindow, ScriptThatCannotStartIsReported)
{
    TInstallFixture f;
    TfrmInstallCompiler window(f.Path("missing-installer"), f.Path("inno"));
    window.Start();
    ASSERT_TRUE(WaitForEnd(window));
    EXPECT_EQ(window.State(), TState::Failed);
}

// Cancel reaches the program the installer waits on, so its cleanup runs at once.
TEST(InstallCompilerWindow, CancelEndsTheInstallerAndWhatItRuns)
{
    TInstallFixture f;
    const QByteArray cleaned = QFile::encodeName(f.Path("cleaned"));
    WriteProgram(f.Path("installer"), "trap 'echo cleaned > \"" + cleaned +
                                          "\"; exit 143' TERM\n"
                                          "echo 'PROGRESS 2/6 Downloading'\n"
                                          "sleep 600\n"
                                          "echo 'not cancelled' > \"" +
                                          cleaned + "\"");
    TfrmInstallCompiler window(f.Path("installer"), f.Path("inno"));
    window.show();
    window.Start();
    ASSERT_TRUE(WaitFor([&] { return LogText(window).contains(QLatin1String("Downloading")); }));
    QTest::mouseClick(Child<QPushButton>(window, "btnInstallCancel"), Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(window));
    EXPECT_EQ(window.State(), TState::Cancelled);
    EXPECT_EQ(ReadTestFile(f.Path("cleaned")), "cleaned\n");
    EXPECT_TRUE(Child<QLabel>(window, "lblInstallStatus")->text().startsWith(QLatin1String("Cancelled")));
}

// The real installer, cancelled while it downloads: its work folder goes and the compiler
// folder never appears. Stand-ins answer for the package tools and npm.
TEST(InstallCompilerWindow, CancelledRealInstallerLeavesNothingBehind)
{
    TInstallFixture f;
    const QByteArray started = QFile::encodeName(f.Path("npm-started"));
    WriteProgram(f.Path("bin/dpkg-query"), "printf 'install ok installed'");
    WriteProgram(f.Path("bin/dpkg"),
                 "case \"$1\" in --print-architecture) echo amd64 ;; *) echo i386 ;; esac");
    // Nothing real is installed: a package install fails, a hash is never reached.
    WriteProgram(f.Path("bin/apt-get"), "exit 1");
    WriteProgram(f.Path("bin/openssl"), "exit 1");
    WriteProgram(f.Path("bin/npm"), "touch \"" + started + "\"; exec sleep 600");
    QDir().mkpath(f.Path("tmp"));
    const QByteArray oldPath = qgetenv("PATH");
    const QByteArray oldTmp = qgetenv("TMPDIR");
    qputenv("PATH", QFile::encodeName(f.Path("bin")) + ':' + oldPath);
    qputenv("TMPDIR", QFile::encodeName(f.Path("tmp")));
    {
        TfrmInstallCompiler window(kRealScript, f.Path("data/innosetup"));
        window.SetRootProgram(QString());
        window.Start();
        const bool downloading = WaitFor([&] {
            return (QFileInfo::exists(f.Path("npm-started")) &&
                    LogText(window).contains(QLatin1String("Downloading Inno Setup"))) ||
                   window.State() != TState::Running;
        });
        qputenv("PATH", oldPath);
        oldTmp.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", oldTmp);
        ASSERT_TRUE(downloading);
        ASSERT_EQ(window.State(), TState::Running) << LogText(window).toStdString();
        EXPECT_FALSE(LogText(window).contains(QLatin1String("PROGRESS")));
        EXPECT_TRUE(LogText(window).contains(QLatin1String("Downloading Inno Setup")));
        EXPECT_FALSE(QDir(f.Path("tmp")).isEmpty());
        window.Cancel();
        ASSERT_TRUE(WaitForEnd(window));
        EXPECT_EQ(window.State(), TState::Cancelled);
    }
    EXPECT_TRUE(QDir(f.Path("tmp")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_FALSE(QFileInfo::exists(f.Path("data/innosetup")));
    EXPECT_TRUE(QDir(f.Path("data")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Compile with no compiler in the folder: asked first, and an install runs the compile after.
TEST(InstallCompiler, CompileWithoutCompilerOffersTheInstall)
{
    struct Case
    {
        const char *Name;
        const char *Action;
        QMessageBox::StandardButton Answer;
        bool Installs;
    } const cases[] = {
        {"compile, cancelled", "actCompile", QMessageBox::Cancel, false},
        {"compile, installed", "actCompile", QMessageBox::Yes, true},
        {"compile and run, installed", "actCompileAndRun", QMessageBox::Yes, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        EnsureApplication();
        QTemporaryDir home;
        // Puts a compiler library into the folder it is given, as the real one does.
        const QString installer = home.filePath(QStringLiteral("installer"));
        WriteProgram(installer, "while [ $# -gt 0 ]; do [ \"$1\" = --dir ] && dir=$2; shift; done\n"
                                "echo 'PROGRESS 1/1 Installing'\n"
                                "mkdir -p \"$dir\" && printf MZ > \"$dir/ISCmplr.dll\"");
        TScriptedMessages messages{QMessageBox::Cancel};
        messages.Answers = {c.Answer};
        QStringList loadedFrom; // where the compile looked for its compiler
        TMainWindowServices services;
        services.Paths.UserDataRoot = home.filePath(QStringLiteral("data"));
        services.Paths.SharedDataRoots = {};
        services.Paths.TempRoot = home.filePath(QStringLiteral("tmp"));
        services.Paths.WinePrefix.clear();
        QDir().mkpath(services.Paths.TempRoot);
        services.Messages = &messages;
        services.Secrets = std::make_shared<TFileKeySecretStore>(home.filePath(QStringLiteral("secret.key")));
        services.FinishPause = 0;
        services.InstallerScript = installer;
        services.CompileServices = [&loadedFrom] {
            TCompileServices compile;
            compile.LoadLibrary = [&loadedFrom](const QString &ADir, QString *AError,
                                                const TLoadReport &) -> std::unique_ptr<ICompilerLibrary> {
                loadedFrom.append(ADir);
                *AError = QStringLiteral("stand-in compiler");
                return nullptr;
            };
            return compile;
        };
        TfrmMain main(std::move(services));
        main.FirstShow();
        main.Preferences()->SetCompilerDir(QString());
        const QString bundled = TProgramFolders(main.Folders()).BundledInnoSetupDir();
        // The compile window that follows a good install fails on the stand-in; close it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&main] {
            auto *compiling = main.findChild<TfrmCompiling *>();
            if (compiling && compiling->isVisible() && !compiling->JobRunning())
                compiling->reject();
        });
        closer.start(10);

        main.findChild<QAction *>(QString::fromLatin1(c.Action))->trigger();
        ASSERT_GE(messages.Texts.size(), 1);
        EXPECT_TRUE(messages.Texts[0].startsWith(QLatin1String("No Inno Setup compiler was found.")));
        EXPECT_EQ(messages.Buttons[0], QMessageBox::Yes | QMessageBox::Cancel);
        auto *window = main.findChild<TfrmInstallCompiler *>(QStringLiteral("frmInstallCompiler"));
        EXPECT_EQ(window != nullptr, c.Installs);
        if (!c.Installs) {
            EXPECT_TRUE(loadedFrom.isEmpty());
            EXPECT_TRUE(main.Preferences()->CompilerDir().isEmpty());
            continue;
        }
        ASSERT_TRUE(window);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Install Inno Setup"));
        // The compile asked for runs once the install is done, in the folder just filled.
        ASSERT_TRUE(WaitFor([&] { return !loadedFrom.isEmpty(); }))
            << messages.Texts.join(u'|').toStdString();
        EXPECT_EQ(QDir::cleanPath(main.Preferences()->CompilerDir()), QDir::cleanPath(bundled));
        EXPECT_EQ(QDir::cleanPath(loadedFrom.value(0)), QDir::cleanPath(bundled));
        EXPECT_EQ(messages.Texts.size(), 1) << messages.Texts.join(u'|').toStdString();
        EXPECT_TRUE(WaitFor([&] {
            return main.findChild<TfrmInstallCompiler *>(QStringLiteral("frmInstallCompiler")) == nullptr;
        }));
    }
}

} // namespace
} // namespace varnook::test
