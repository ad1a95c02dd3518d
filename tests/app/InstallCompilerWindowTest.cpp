// "Install Inno Setup": the window runs an installer script and follows its progress lines, and
// Compile without a compiler offers it. Stand-in scripts play the installer; the real installer
// runs against stand-ins for the root tools to see Cancel at each step and what the window says.

#include "app/InstallCompilerWindow.h"

#include "../InstallerStandIns.h"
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

#include <optional>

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

// Sets environment variables for the scripts the window starts, and puts them back.
class TScopedEnvironment
{
public:
    void Set(const char *AName, const QString &AValue)
    {
        if (!FOld.contains(AName))
            FOld.insert(AName, qEnvironmentVariableIsSet(AName) ? std::optional<QByteArray>(qgetenv(AName))
                                                                : std::nullopt);
        qputenv(AName, QFile::encodeName(AValue));
    }
    ~TScopedEnvironment()
    {
        for (auto it = FOld.cbegin(); it != FOld.cend(); ++it)
            it.value() ? qputenv(it.key().constData(), *it.value()) : qunsetenv(it.key().constData());
    }

private:
    QMap<QByteArray, std::optional<QByteArray>> FOld;
};

void UseStandIns(TScopedEnvironment &AEnvironment, const TInstallerStandIns &AStandIns)
{
    const QProcessEnvironment environment = AStandIns.Environment();
    for (const char *name : {"PATH", "HOME", "TMPDIR", "WINEPREFIX", "INSTALL_INNO_SETUP_TEST_ROOT",
                             "INNOSETUP_VERSION", "INNOSETUP_INTEGRITY"})
        AEnvironment.Set(name, environment.value(QLatin1String(name)));
}

// Saves what the window shows, for a person to look at (VARNOOK_INSTALL_SHOTS=folder).
void Shoot(QWidget &AWindow, QString AName)
{
    const QByteArray folder = qgetenv("VARNOOK_INSTALL_SHOTS");
    if (folder.isEmpty())
        return;
    QCoreApplication::processEvents();
    AWindow.grab().save(QFile::decodeName(folder) + u'/' + AName.replace(u' ', u'-') +
                        QStringLiteral(".png"));
}

// The real installer against stand-ins, cancelled at each step that can be waited in: Cancel is
// offered only where it works, and the window says what stays and what was undone.
TEST(InstallCompilerWindow, CancelAtEachStepSaysWhatWasAndWasNotUndone)
{
    struct Case
    {
        const char *Name;
        const char *WaitIn;   // the stand-in that waits until its flag file goes
        bool PackagesMissing; // wine32 to install, as root
        const char *Step;     // the step the window shows while it waits
        QStringList Says;     // in the status line after the cancel
        bool FolderStays;     // the compiler folder is the old one (absent here)
    } const cases[] = {
        {"download",
         "npm",
         false,
         "Downloading Inno Setup 6.4.1",
         {QStringLiteral("Cancelled during \"Downloading Inno Setup 6.4.1\"."),
          QStringLiteral("is as it was"), QStringLiteral("Nothing was installed or changed.")},
         true},
        {"root step, then download",
         "npm",
         true,
         "Downloading Inno Setup 6.4.1",
         {QStringLiteral("is as it was"),
          QStringLiteral("The packages installed as root (wine32) stay installed.")},
         true},
        {"preparing Wine",
         "wineboot",
         false,
         "Preparing Wine",
         {QStringLiteral("was installed in"), QStringLiteral("stays there"),
          QStringLiteral("Wine prepares it on the first compile")},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TInstallFixture f;
        TInstallerStandIns s;
        TScopedEnvironment environment;
        UseStandIns(environment, s);
        const QString target = s.Path("home/.local/share/Varnook/innosetup");
        if (c.PackagesMissing) {
            s.SetInstalledPackages("wine\nwine64\n");
            // apt waits in the root step until the test lets it go on.
            WriteTestFile(s.Path("apt-sleep"), "");
            const QByteArray apt = ReadTestFile(s.Path("sys/usr/bin/apt-get"));
            s.Program("sys/usr/bin/apt-get",
                      apt.mid(apt.indexOf('\n') + 1)
                          .replace("[ -f " + s.Quoted("apt-sleep") + " ] && sleep 600",
                                   "touch " + s.Quoted("apt-started") + "; while [ -f " +
                                       s.Quoted("apt-sleep") + " ]; do sleep 0.05; done"));
        }
        WriteTestFile(s.Path(QByteArray(c.WaitIn) + "-sleep"), "");
        TfrmInstallCompiler window(kRealScript, target);
        window.SetRootProgram(s.Pkexec());
        window.show();
        window.Start();
        auto *cancel = Child<QPushButton>(window, "btnInstallCancel");
        auto *status = Child<QLabel>(window, "lblInstallStatus");
        if (c.PackagesMissing) {
            ASSERT_TRUE(WaitFor([&] {
                return QFileInfo::exists(s.Path("apt-started")) || window.State() != TState::Running;
            }));
            ASSERT_TRUE(WaitFor([&] { return !window.CanCancel() || window.State() != TState::Running; }));
            EXPECT_TRUE(status->text().contains(QLatin1String("cannot be cancelled")))
                << status->text().toStdString();
            EXPECT_FALSE(cancel->isEnabled());
            Shoot(window, QStringLiteral("cancel-0-root-step"));
            // Esc, the title bar and the button alike: the root step is not claimed stopped.
            window.Cancel();
            QTest::keyClick(&window, Qt::Key_Escape);
            QTest::qWait(50);
            EXPECT_EQ(window.State(), TState::Running);
            QFile::remove(s.Path("apt-sleep"));
        }
        ASSERT_TRUE(WaitFor([&] {
            return QFileInfo::exists(s.Path(QByteArray(c.WaitIn) + "-started")) ||
                   window.State() != TState::Running;
        }));
        ASSERT_EQ(window.State(), TState::Running) << LogText(window).toStdString();
        ASSERT_TRUE(WaitFor([&] { return status->text() == QLatin1String(c.Step); }))
            << status->text().toStdString();
        EXPECT_TRUE(cancel->isEnabled());
        Shoot(window, QStringLiteral("cancel-%1-before").arg(QLatin1String(c.Name)));
        QTest::mouseClick(cancel, Qt::LeftButton);
        ASSERT_TRUE(WaitForEnd(window));
        EXPECT_EQ(window.State(), TState::Cancelled);
        Shoot(window, QStringLiteral("cancel-%1-after").arg(QLatin1String(c.Name)));
        for (const QString &says : c.Says)
            EXPECT_TRUE(status->text().contains(says)) << status->text().toStdString();
        EXPECT_FALSE(status->text().contains(QLatin1String("half-installed")));
        EXPECT_EQ(!QFileInfo::exists(target), c.FolderStays);
        // Nothing of the run is left in the temporary folder or beside the compiler folder.
        EXPECT_TRUE(QDir(s.Path("tmp")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        const QStringList beside =
            QDir(QFileInfo(target).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        EXPECT_EQ(beside, c.FolderStays ? QStringList() : QStringList{QStringLiteral("innosetup")});
    }
}

// Only the script's own channel moves the bar and names the step, and the step is plain text.
TEST(InstallCompilerWindow, ProgressComesFromTheScriptsChannelOnlyAndShowsAsPlainText)
{
    TInstallFixture f;
    WriteProgram(f.Path("installer"), "echo 'PROGRESS 5/6 <b>not a step</b>' >&2\n"
                                      "echo 'PROGRESS 1/6 <i>Checking</i> & more'\n"
                                      "echo 'NEEDS-ROOT' >&2\n"
                                      "echo 'DONE compiler /x' >&2\n"
                                      "exit 1");
    TfrmInstallCompiler window(f.Path("installer"), f.Path("inno"));
    window.show();
    window.Start();
    ASSERT_TRUE(WaitForEnd(window));
    EXPECT_EQ(window.State(), TState::Failed) << "NEEDS-ROOT on standard error is only text";
    EXPECT_EQ(Child<QProgressBar>(window, "pbInstall")->maximum(), 6);
    EXPECT_EQ(Child<QProgressBar>(window, "pbInstall")->value(), 0);
    const QString status = Child<QLabel>(window, "lblInstallStatus")->text();
    EXPECT_FALSE(status.contains(QLatin1String("stays there"))) << status.toStdString();
    EXPECT_TRUE(LogText(window).contains(QLatin1String("PROGRESS 5/6 <b>not a step</b>")));
    EXPECT_TRUE(LogText(window).contains(QLatin1String("== <i>Checking</i> & more")));

    auto *label = Child<QLabel>(window, "lblInstallStatus");
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    WriteProgram(f.Path("installer"), "echo 'PROGRESS 1/2 <b>Bold</b>'\nsleep 600");
    window.Start();
    ASSERT_TRUE(WaitFor([&] { return label->text() == QLatin1String("<b>Bold</b>"); }));
    window.Cancel();
    ASSERT_TRUE(WaitForEnd(window));
}

// Before the emulator is offered the window says what it does to the machine and how to undo it;
// an entry someone switched off is switched on only by its own button; the route set up is undone
// by a button.
TEST(InstallCompilerWindow, EmulatorRouteIsExplainedBeforeAskingAndCanBeUndone)
{
    TInstallFixture f;
    const QByteArray args = QFile::encodeName(f.Path("args"));
    const auto installer = [&](const QByteArray &ABody) {
        WriteProgram(f.Path("installer"), "echo \"$@\" >> '" + args + "'\n" + ABody);
    };
    installer("echo 'EMULATOR disabled'; exit 3");
    TfrmInstallCompiler window(f.Path("installer"), f.Path("inno"));
    window.SetRootProgram(QStringLiteral("/usr/bin/pkexec"));
    window.show();
    window.Start();
    ASSERT_TRUE(WaitForEnd(window));
    ASSERT_EQ(window.State(), TState::No32Bit);
    auto *label = Child<QLabel>(window, "lblInstallStatus");
    // The command names the script as it is called ("installer" here).
    for (const char *says : {"every 32-bit program of every user", "after every restart",
                             "\"installer --remove-emulator\"", "switched off"})
        EXPECT_TRUE(label->text().contains(QLatin1String(says))) << says << "\n"
                                                                 << label->text().toStdString();
    auto *emulator = Child<QPushButton>(window, "btnInstallEmulator");
    auto *undo = Child<QPushButton>(window, "btnInstallRemoveEmulator");
    EXPECT_EQ(emulator->text(), QStringLiteral("Switch the emulator on (slow)"));
    EXPECT_FALSE(undo->isVisible());
    Shoot(window, QStringLiteral("emulator-offered"));

    installer("echo 'DONE emulator'\necho 'EMULATOR on'\nexit 0");
    QTest::mouseClick(emulator, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(window));
    EXPECT_EQ(window.State(), TState::Succeeded);
    EXPECT_TRUE(label->text().contains(QLatin1String("Undo the emulator route")))
        << label->text().toStdString();
    ASSERT_TRUE(undo->isVisible());
    Shoot(window, QStringLiteral("emulator-on"));

    installer("echo 'EMULATOR removed'\nexit 0");
    QTest::mouseClick(undo, Qt::LeftButton);
    ASSERT_TRUE(WaitForEnd(window));
    EXPECT_EQ(window.State(), TState::EmulatorRemoved);
    EXPECT_FALSE(undo->isVisible());
    EXPECT_TRUE(label->text().contains(QLatin1String("emulator route is removed")));
    Shoot(window, QStringLiteral("emulator-removed"));

    const QStringList runs = QString::fromUtf8(ReadTestFile(f.Path("args"))).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(runs.size(), 3);
    EXPECT_TRUE(runs[1].endsWith(QLatin1String("--emulate-32bit --enable-emulator-entry")))
        << runs[1].toStdString();
    EXPECT_EQ(runs[2], QStringLiteral("--progress --remove-emulator --sudo /usr/bin/pkexec"));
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
