// The command line: compile switches on either side of the script in both spellings, and the
// answers that end the program before any window.

#include "app/CommandLine.h"
#include "controls/ProgramFolders.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace varnook {
namespace {

// One row of the parse table: the arguments after the program name, the action expected, and for a
// Run the arguments the window should receive.
struct TParseCase
{
    QStringList Arguments; // after the program name
    TCommandLineAction Action;
    // Compared only when Action is Run; the other rows leave it empty.
    QStringList WindowArguments;
};

TEST(CommandLine, NormalisesTheScriptAndItsCompileSwitchForTheWindow)
{
    const QString script = QStringLiteral("/home/u/My Setup.iss");
    // Worked rows: "/compile" before the script and "--compile" after it both come out as the
    // script and then "/compile"; "/CompileTest" and "--compile-test" both come out as
    // "/compiletest"; "--help" wins even after a script and a switch; a switch without a script,
    // two compile switches, or two scripts give Error.
    const TParseCase cases[] = {
        {{}, TCommandLineAction::Run, {}},
        {{script}, TCommandLineAction::Run, {script}},
        {{script, QStringLiteral("/compile")}, TCommandLineAction::Run, {script, QStringLiteral("/compile")}},
        {{QStringLiteral("/compile"), script}, TCommandLineAction::Run, {script, QStringLiteral("/compile")}},
        {{script, QStringLiteral("/COMPILE")}, TCommandLineAction::Run, {script, QStringLiteral("/compile")}},
        {{QStringLiteral("/CompileTest"), script},
         TCommandLineAction::Run,
         {script, QStringLiteral("/compiletest")}},
        {{script, QStringLiteral("--compile")},
         TCommandLineAction::Run,
         {script, QStringLiteral("/compile")}},
        {{QStringLiteral("--compile"), script},
         TCommandLineAction::Run,
         {script, QStringLiteral("/compile")}},
        {{QStringLiteral("--compile-test"), script},
         TCommandLineAction::Run,
         {script, QStringLiteral("/compiletest")}},
        {{script, QStringLiteral("--compile-test")},
         TCommandLineAction::Run,
         {script, QStringLiteral("/compiletest")}},
        // An absolute path that only starts like a switch is a script.
        {{QStringLiteral("/compile/setup.iss")},
         TCommandLineAction::Run,
         {QStringLiteral("/compile/setup.iss")}},
        // After "--" a name that looks like an option is a script.
        {{QStringLiteral("--"), QStringLiteral("--odd.iss")},
         TCommandLineAction::Run,
         {QStringLiteral("--odd.iss")}},
        // Qt's own options pass through to QApplication and are no script.
        {{QStringLiteral("-style"), QStringLiteral("fusion"), script}, TCommandLineAction::Run, {script}},
        {{QStringLiteral("-platform=offscreen"), QStringLiteral("-reverse"), script},
         TCommandLineAction::Run,
         {script}},
        {{QStringLiteral("--help")}, TCommandLineAction::Help, {}},
        {{QStringLiteral("-h")}, TCommandLineAction::Help, {}},
        {{script, QStringLiteral("/compile"), QStringLiteral("--help")}, TCommandLineAction::Help, {}},
        {{QStringLiteral("--version")}, TCommandLineAction::Version, {}},
        {{QStringLiteral("-v")}, TCommandLineAction::Version, {}},
        {{QStringLiteral("--bogus"), script}, TCommandLineAction::Error, {}},
        {{QStringLiteral("-x")}, TCommandLineAction::Error, {}},
        {{QStringLiteral("-style")}, TCommandLineAction::Error, {}}, // its value is missing
        {{QStringLiteral("/compile")}, TCommandLineAction::Error, {}},
        {{QStringLiteral("--compile-test")}, TCommandLineAction::Error, {}},
        {{script, QStringLiteral("/compile"), QStringLiteral("--compile-test")},
         TCommandLineAction::Error,
         {}},
        {{script, QStringLiteral("other.iss")}, TCommandLineAction::Error, {}},
    };
    for (const TParseCase &c : cases) {
        // The program name is put in front because ParseCommandLine takes the whole argument list,
        // program name first, as a process receives it.
        const TCommandLine parsed = ParseCommandLine(QStringList{QStringLiteral("varnook")} + c.Arguments);
        SCOPED_TRACE(c.Arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(parsed.Action, c.Action);
        if (c.Action == TCommandLineAction::Run) {
            EXPECT_EQ(parsed.WindowArguments(), c.WindowArguments);
        }
        // An error text must be present for exactly the Error rows; when this check fails, the
        // text is printed with it.
        EXPECT_EQ(parsed.Error.isEmpty(), c.Action != TCommandLineAction::Error)
            << parsed.Error.toStdString();
    }
}

TEST(CommandLine, TheHelpListsTheSwitchesAndTheExitCodes)
{
    // The usage must begin with its synopsis line and name every switch and every exit code; Qt's
    // own options must stay out of it.
    const QString usage = CommandLineUsage();
    EXPECT_TRUE(
        usage.startsWith(QStringLiteral("Usage: varnook [options] [script] [/compile | /compiletest]\n")))
        << usage.toStdString();
    for (const char *text :
         {"--help", "--version", "--compile", "--compile-test", "/compiletest", "Exit codes:", "  0  Success",
          "  1  The compile failed", "  2  A mistaken command line"})
        EXPECT_TRUE(usage.contains(QLatin1String(text))) << text;
    // Qt's own options are let through but not advertised.
    EXPECT_FALSE(usage.contains(QLatin1String("-platform")));
}

// The built program, started as a user starts it from a terminal.
struct TRun
{
    // Stays -1 when the program crashed or was killed instead of ending normally.
    int ExitCode = -1;
    QString Out;
    QString Err;
};

// Starts the built program at VARNOOK_BINARY with the given environment and waits up to two
// minutes; a timeout fails the test, but whatever output arrived is still returned for the checks
// that follow.
TRun RunVarnook(const QStringList &AArguments, const QProcessEnvironment &AEnvironment)
{
    QProcess process;
    process.setProcessEnvironment(AEnvironment);
    process.start(QStringLiteral(VARNOOK_BINARY), AArguments);
    EXPECT_TRUE(process.waitForFinished(120000)) << AArguments.join(QLatin1Char(' ')).toStdString();
    TRun run;
    // A crash is kept apart from an exit code, so a crashing run can never pass for exit 0 or 2.
    run.ExitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

TEST(CommandLine, HelpVersionAndMistakesAnswerWithoutADisplay)
{
    // No display and a platform that cannot start: making the application object would abort.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables gone and the platform forced to xcb, making a QApplication would
    // fail; so these answers pass only if they are given before any application object exists.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));

    // Help goes to standard output exactly as CommandLineUsage gives it, with exit code 0 and
    // nothing on standard error.
    const TRun help = RunVarnook({QStringLiteral("--help")}, environment);
    EXPECT_EQ(help.ExitCode, 0) << help.Err.toStdString();
    EXPECT_EQ(help.Out.toStdString(), CommandLineUsage().toStdString());
    EXPECT_TRUE(help.Err.isEmpty()) << help.Err.toStdString();

    const TRun version = RunVarnook({QStringLiteral("--version")}, environment);
    EXPECT_EQ(version.ExitCode, 0) << version.Err.toStdString();
    // The version answer is "Varnook " followed by the version text and a line end.
    EXPECT_EQ(version.Out.toStdString(), QStringLiteral("Varnook %1\n").arg(AppVersionText()).toStdString());

    // On this system a mistyped slash switch reads as a second path.
    const TRun mistake = RunVarnook({QStringLiteral("setup.iss"), QStringLiteral("/compiel")}, environment);
    // A mistaken command line ends with 2, writes nothing to standard output, and writes the
    // reason followed by the full usage to standard error.
    EXPECT_EQ(mistake.ExitCode, 2);
    EXPECT_TRUE(mistake.Out.isEmpty());
    EXPECT_TRUE(mistake.Err.startsWith(QStringLiteral("varnook: Only one script can be named")))
        << mistake.Err.toStdString();
    EXPECT_TRUE(mistake.Err.endsWith(CommandLineUsage()));

    // An unknown option is named in the error text, which again ends with the usage.
    const TRun unknown = RunVarnook({QStringLiteral("--bogus")}, environment);
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_TRUE(unknown.Err.contains(QLatin1String("bogus"))) << unknown.Err.toStdString();
    EXPECT_TRUE(unknown.Err.endsWith(CommandLineUsage()));
}

// Both spellings put the switch before the script, the order the parser turns into the script
// followed by "/compile".
TEST(CommandLine, ASilentCompileOfAMissingScriptEndsWithTheUsageCode)
{
    // The switch before the script reaches the window as the silent compile, which has nothing to
    // compile: it must end with 2 rather than open a window nobody closes.
    QTemporaryDir home;
    // A fresh temporary home with its own config, data and cache folders keeps the run's settings
    // away from the user's, and the offscreen platform lets the window start with no display.
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    const QString missing = home.filePath(QStringLiteral("missing.iss"));
    for (const QStringList &arguments : {QStringList{QStringLiteral("--compile"), missing},
                                         QStringList{QStringLiteral("/COMPILE"), missing}}) {
        const TRun run = RunVarnook(arguments, environment);
        EXPECT_EQ(run.ExitCode, 2) << arguments.join(QLatin1Char(' ')).toStdString() << run.Err.toStdString();
    }
}

} // namespace
} // namespace varnook
