#pragma once
// Runs compile jobs against the test compiler libraries and collects their reports.

#include "../TestFiles.h"
#include "compile/CompileThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace varnook::test {

inline QCoreApplication &TestCoreApplication()
{
    static int argc = 1;
    static char name[] = "varnook_compile_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

inline QString TestCompilerDir(const char *AFolder)
{
    return QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/") + QLatin1String(AFolder);
}

struct TJobResult
{
    QStringList Reports;                 // text reports in order
    QList<std::pair<int, int>> Progress; // progress reports
    bool Finished = false;               // the end notification arrived
    bool Cancelled = false;
    int Line = 0;
    bool ReportsOnOwnerThread = true;
};

// Compiles ADoc with the compiler in ACompilerDir. AOnReport sees every text report on the
// test's thread while the job waits.
inline TJobResult RunCompileJob(TInnoScript &ADoc, const QString &ACompilerDir,
                                TCompileServices AServices = {},
                                std::function<void(const QString &)> AOnReport = {})
{
    TestCoreApplication();
    TJobResult result;
    ADoc.SetInnoSetupDir(ACompilerDir);
    ADoc.SetOnCompileProgress([&](const void *, const QString &AMsg, int AProgress, int AMax) {
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            result.ReportsOnOwnerThread = false;
        if (AMsg.isEmpty() && AMax >= 0) {
            result.Progress.append({AProgress, AMax});
            return;
        }
        result.Reports.append(AMsg);
        if (AOnReport)
            AOnReport(AMsg);
    });
    std::unique_ptr<TCompileThread> job(CreateCompileJob(ADoc, std::move(AServices)));
    job->SetFreeOnTerminate(false);
    QEventLoop loop;
    QObject::connect(job.get(), &QThread::finished, &loop, [&] {
        result.Finished = true;
        loop.quit();
    });
    QTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
    bound.start(120000);
    job->start();
    loop.exec();
    if (!result.Finished) {
        ADD_FAILURE() << "the job did not end in time; cancelling it";
        // The job waits on this thread for every report: wait in the event loop, never in
        // QThread::wait, or a stuck job becomes a hung test.
        CancelCompile();
        bound.start(30000);
        loop.exec();
        if (!result.Finished) {
            std::fprintf(stderr, "The compile job ignores its cancel; stopping the tests.\n");
            std::abort();
        }
    }
    job->wait();
    result.Cancelled = job->Cancelled();
    result.Line = job->Line();
    ADoc.SetOnCompileProgress({});
    return result;
}

// A script file in a temporary folder, loaded into a document.
struct TTestScript
{
    QTemporaryDir Dir;
    TInnoScript Doc;

    explicit TTestScript(const QStringList &ALines)
    {
        Doc.Script().Assign(ALines);
        Doc.SetFilename(Dir.filePath(QStringLiteral("setup.iss")));
        Doc.SetChanged(false);
    }
    QString Path(const QString &AName) const { return Dir.filePath(AName); }
};

} // namespace varnook::test
