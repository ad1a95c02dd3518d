// Starting programs and documents: which way a target goes, that arguments reach the program as
// they are, and that waiting lets events run.

#include "platform/Shell.h"

#include "../TestFiles.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace varnook {
namespace {

// Makes one QCoreApplication on the first call and reuses it afterwards; argc and argv are static
// because the application keeps referring to them for its whole life.
QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "shell_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

struct ShellFixture : ::testing::Test
{
    // Every test starts with an application in place, which the waiting test needs for its event
    // loop.
    ShellFixture() { App(); }
    // Writes content under dir; executable selects the helper that makes a runnable program
    // instead of a plain file.
    QString Write(const QString &name, const QByteArray &content, bool executable)
    {
        const QString path = dir.filePath(name);
        if (executable)
            test::WriteTestProgram(path, content);
        else
            test::WriteTestFile(path, content);
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(ShellFixture, EachKindOfTargetGoesItsWay)
{
    using K = TShellCommand::TKind;
    const QString script = Write(QStringLiteral("tool.sh"), "#!/bin/sh\nexit 0\n", true);
    const QString document = Write(QStringLiteral("notes.txt"), "text", false);
    // A non-executable file with a Windows program name and these four bytes; the explicit length
    // keeps the trailing zero byte.
    const QString windows = Write(QStringLiteral("Compil32.exe"), QByteArray("MZ\x90\0", 4), false);
    struct
    {
        QString Target;
        K Kind;
    } cases[] = {
        {QStringLiteral("https://example.org/page.html"), K::Desktop},
        {QStringLiteral("http://127.0.0.1/"), K::Desktop},
        {document, K::Desktop},
        {dir.filePath(QStringLiteral("missing.chm")), K::Desktop},
        {script, K::Program},
        {windows, K::Wine},
    };
    for (const auto &c : cases) {
        // Each target gets the same argument, so the checks below show which kinds pass it on.
        const TShellCommand command = ShellCommandFor(c.Target, {QStringLiteral("/x")});
        EXPECT_EQ(command.Kind, c.Kind) << c.Target.toStdString();
        if (c.Kind == K::Wine) {
            // Wine gets the target as its first argument, ahead of the caller's.
            EXPECT_EQ(command.Arguments, (QStringList{windows, QStringLiteral("/x")}));
            EXPECT_EQ(command.Program, WineProgram());
        } else if (c.Kind == K::Program) {
            EXPECT_EQ(command.Arguments, QStringList{QStringLiteral("/x")});
        } else {
            EXPECT_TRUE(command.Arguments.isEmpty()); // the desktop gets the target alone
        }
    }
}

TEST(ShellExpand, ReplacesKnownVariablesOnly)
{
    // Sets one variable and clears the other, so both outcomes hold whatever the environment.
    qputenv("VARNOOK_SHELL_TEST", "/opt/is");
    qunsetenv("VARNOOK_SHELL_UNSET");
    EXPECT_EQ(ExpandEnvironment(QStringLiteral("%VARNOOK_SHELL_TEST%\\ISetup.chm")),
              QStringLiteral("/opt/is\\ISetup.chm"));
    // Both $NAME and ${NAME} expand; the braces let text such as the trailing b follow the name
    // directly.
    EXPECT_EQ(ExpandEnvironment(QStringLiteral("$VARNOOK_SHELL_TEST/a ${VARNOOK_SHELL_TEST}b")),
              QStringLiteral("/opt/is/a /opt/isb"));
    // Unset names stay as written in every syntax, and a lone percent sign stays too.
    EXPECT_EQ(ExpandEnvironment(QStringLiteral("%VARNOOK_SHELL_UNSET%/$VARNOOK_SHELL_UNSET 100%")),
              QStringLiteral("%VARNOOK_SHELL_UNSET%/$VARNOOK_SHELL_UNSET 100%"));
}

TEST_F(ShellFixture, WaitsForTheProgramWithArgumentsVerbatimAndEventsRunning)
{
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    // The script sleeps before writing its arguments one per line, so a call that did not wait
    // would find no file.
    const QString script =
        Write(QStringLiteral("ide.sh"),
              "#!/bin/sh\nsleep 0.2\nprintf '%s\\n' \"$@\" > \"" + out.toUtf8() + "\"\n", true);
    bool timerRan = false;
    // A zero-delay timer fires only when the event loop runs, so timerRan shows that events ran
    // during the wait.
    QTimer::singleShot(0, [&] { timerRan = true; });
    // Blanks, a command substitution, a semicolon and quotes; the pwned file staying absent shows
    // no shell interpreted them.
    const QStringList args = {QStringLiteral("/wizard"), QStringLiteral("Inno Setup Script Wizard"),
                              QStringLiteral("$(touch ") + dir.filePath(QStringLiteral("pwned")) + u')',
                              QStringLiteral("a;b \"c\"")};
    ASSERT_TRUE(RunThroughShellAndWait(script, args));
    EXPECT_TRUE(timerRan);
    QFile file(out);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)); // written before the call returned
    EXPECT_EQ(QString::fromUtf8(file.readAll()), args.join(u'\n') + u'\n');
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("pwned"))));
}

TEST_F(ShellFixture, MissingTargetsStartNothing)
{
    EXPECT_FALSE(OpenHelpFile(dir.filePath(QStringLiteral("ISetup.chm")), QString()));
    // Empty targets fail both for running and for opening.
    EXPECT_FALSE(RunThroughShellAndWait(QString()));
    EXPECT_FALSE(OpenThroughShell(QString()));
}

} // namespace
} // namespace varnook
