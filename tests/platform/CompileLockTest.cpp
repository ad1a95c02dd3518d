// The lock that runs of the real compiler take on this machine. Wine leaves background services
// (wineserver, rpcss.exe) running after a compile; whatever they inherited stays open with them.
// The stand-in compile below leaves such a process behind.

#include "../TestFiles.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace varnook {
namespace {

const QString kScript = QStringLiteral(VARNOOK_TEST_DATA "/../../conformance/with-compile-lock");

struct TRun
{
    int ExitCode = -1;
    bool Finished = false;
};

TRun RunToEnd(const QString &program, const QStringList &arguments, const QProcessEnvironment &env)
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments);
    TRun run;
    run.Finished = process.waitForFinished(60000);
    if (!run.Finished) {
        process.kill();
        process.waitForFinished();
    }
    run.ExitCode = process.exitCode();
    return run;
}

TEST(CompileLock, IsFreeOnceTheCompileEndsAndThePrefixsWineIsEnded)
{
    if (QStandardPaths::findExecutable(QStringLiteral("flock")).isEmpty())
        GTEST_SKIP() << "needs flock";
    QTemporaryDir dir;
    const QString lock = dir.filePath(QStringLiteral("compile.lock"));
    const QString pidFile = dir.filePath(QStringLiteral("service.pid"));
    const QString killed = dir.filePath(QStringLiteral("wineserver.log"));
    // A wineserver that only says whom it was asked to end.
    test::WriteTestProgram(dir.filePath(QStringLiteral("bin/wineserver")),
                           "#!/bin/sh\necho \"$WINEPREFIX $*\" >> \"" + killed.toUtf8() + "\"\n");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PATH"),
               dir.filePath(QStringLiteral("bin")) + u':' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("WINEPREFIX"), dir.filePath(QStringLiteral("prefix")));

    // The compile starts a background service that outlives it, and fails with code 3.
    const TRun compile = RunToEnd(
        kScript,
        {lock, QStringLiteral("bash"), QStringLiteral("-c"),
         QStringLiteral("sleep 300 </dev/null >/dev/null 2>&1 & echo $! > \"%1\"; exit 3").arg(pidFile)},
        env);
    const qint64 service = test::ReadTestFile(pidFile).trimmed().toLongLong();
    ASSERT_TRUE(compile.Finished);
    EXPECT_EQ(compile.ExitCode, 3);

    // The next compile gets the lock at once, though the service still runs.
    const TRun next =
        RunToEnd(QStringLiteral("flock"), {QStringLiteral("-n"), lock, QStringLiteral("true")}, env);
    EXPECT_TRUE(next.Finished);
    EXPECT_EQ(next.ExitCode, 0) << "the lock is still held by what the compile left running";
    EXPECT_EQ(test::ReadTestFile(killed), (dir.filePath(QStringLiteral("prefix")) + QStringLiteral(" -k\n") +
                                           dir.filePath(QStringLiteral("prefix")) + QStringLiteral(" -w\n"))
                                              .toUtf8());

    if (service > 0)
        ::kill(pid_t(service), SIGTERM);
}

} // namespace
} // namespace varnook
