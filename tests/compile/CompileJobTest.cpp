/*
 * Tests the compile job as a whole against test compiler libraries kept in named folders. It
 * covers the header lines, status and progress callbacks, error reports, cancellation, unusable
 * compiler folders, sign-tool options read from a registry store, and the job's thread lifetime.
 * The expected reports show that lines such as "; status X" in the script decide what the test
 * compiler reports. AfterHeader strips the fixed header so most tests compare only what follows
 * it.
 */
#include "../script/QStringPrinter.h"
#include "CompileTestSupport.h"
#include "compile/SignTools.h"
#include "platform/IniRegistryStore.h"

#include <QPointer>
#include <QRegularExpression>

namespace varnook::test {
namespace {

// Separator line that appears around error reports and before the cancel message.
const QString kRule = QStringLiteral("---------------------");

// The reports after the four header lines of the compile.
QStringList AfterHeader(const QStringList &AReports)
{
    // The header is "Compile started…", "---", "Compiling script with…", "---". With the title
    // line at index 2, mid(4) keeps everything after the closing "---". If no title line is found
    // the result is empty, so a comparison fails instead of indexing out of range.
    const qsizetype at = AReports.indexOf(QRegularExpression(QStringLiteral("Compiling script with .*")));
    return at < 0 ? QStringList() : AReports.mid(at + 2);
}

// Each parameter pairs a compiler folder with the title it must report; both pairs are listed at
// the instantiation below.
class CompileJobLibrary : public ::testing::TestWithParam<std::pair<const char *, const char *>>
{
};

TEST_P(CompileJobLibrary, SuccessReportsHeaderStatusProgressAndMarkers)
{
    const auto [folder, title] = GetParam();
    TTestScript script({QStringLiteral("[Setup]"), QStringLiteral("; status Compressing"),
                        QStringLiteral("; idle 0 10"), QStringLiteral("; idle 5 10"),
                        QStringLiteral("; lines"), QStringLiteral("; source"),
                        QStringLiteral("; success /out/setup.exe")});
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir(folder));

    ASSERT_GE(run.Reports.size(), 4);
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Compile started: \\w+, \\w+ \\d\\d \\d{4} at \\d\\d:\\d\\d (AM|PM)$"))
                    .match(run.Reports.at(0))
                    .hasMatch())
        << run.Reports.at(0).toStdString();
    EXPECT_EQ(
        run.Reports.mid(1, 3),
        QStringList({QStringLiteral("---"), QStringLiteral("Compiling script with ") + QLatin1String(title),
                     QStringLiteral("---")}));
    EXPECT_EQ(AfterHeader(run.Reports), QStringList({QStringLiteral("Compressing"), QStringLiteral("lines:7"),
                                                     QStringLiteral("source:") + script.Dir.path() + u'/',
                                                     QStringLiteral("EXE=/out/setup.exe"),
                                                     QStringLiteral("***"), QStringLiteral("FINISHED")}));
    // The 0-of-10 idle call adds no progress entry; only the 5-of-10 one is recorded.
    EXPECT_EQ(run.Progress, (QList<std::pair<int, int>>{{5, 10}}));
    EXPECT_EQ(run.Line, 7);
    EXPECT_FALSE(run.Cancelled);
    EXPECT_TRUE(run.ReportsOnOwnerThread);
}

TEST_P(CompileJobLibrary, CancelStopsAtTheNextCallbackOnce)
{
    const auto [folder, title] = GetParam();
    TTestScript script({QStringLiteral("; keepgoing"), QStringLiteral("; status cancel here"),
                        QStringLiteral("; status after"), QStringLiteral("; success /out/setup.exe"),
                        QStringLiteral("[Varnook_PostCompile]"), QStringLiteral("Name: \"/bin/true\"")});
    // The hook sees each status message and cancels on the chosen one.
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir(folder), {}, [](const QString &AMsg) {
        if (AMsg == QLatin1String("cancel here"))
            CancelCompile();
    });
    // After the cancel, the next status, the success marker and the post-compile action all go
    // unreported.
    EXPECT_EQ(AfterHeader(run.Reports),
              QStringList({QStringLiteral("cancel here"), kRule, QStringLiteral("Compile cancelled.")}));
    EXPECT_TRUE(run.Cancelled);
    EXPECT_TRUE(run.Finished);
}

INSTANTIATE_TEST_SUITE_P(WideAndAnsi, CompileJobLibrary,
                         ::testing::Values(std::pair{"wide", "Test Compiler 6.9.1"},
                                           std::pair{"ansi", "Test Compiler (ANSI) 5.0.0"}));

// The first error has a file and the second has none, so only the first report carries a File
// line.
TEST(CompileJob, ErrorReportsPositionMarkerAndStillRunsPostActions)
{
    TTestScript script({QStringLiteral("; error 12|inc.iss|Column 5:\\nType mismatch"),
                        QStringLiteral("; error 3||Unknown directive"),
                        QStringLiteral("[Varnook_PostCompile]"), QStringLiteral("Name: \"/bin/true\"")});
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wide"));
    // The backslash-n written in the script arrives as a line break shown as CR LF. The Error line
    // gains a trailing CR LF, and the ERROR marker carries only the message's first line. The post
    // action's empty output appears as one empty report.
    EXPECT_EQ(AfterHeader(run.Reports), QStringList({kRule,
                                                     QStringLiteral("Compile Error!"),
                                                     QStringLiteral("File: inc.iss"),
                                                     QStringLiteral("Line: 12"),
                                                     QStringLiteral("Error: Column 5:\r\nType mismatch\r\n"),
                                                     QStringLiteral("ERROR|12|Column 5:"),
                                                     kRule,
                                                     QStringLiteral("Column 5:\r\nType mismatch"),
                                                     kRule,
                                                     QStringLiteral("Compile Error!"),
                                                     QStringLiteral("Line: 3"),
                                                     QStringLiteral("Error: Unknown directive\r\n"),
                                                     QStringLiteral("ERROR|3|Unknown directive"),
                                                     kRule,
                                                     QStringLiteral("Unknown directive"),
                                                     QStringLiteral("Running post-compile actions..."),
                                                     QStringLiteral("  /bin/true"),
                                                     QStringLiteral("  /bin/true "),
                                                     QString(),
                                                     QStringLiteral("Process exit code: 0"),
                                                     QStringLiteral("---"),
                                                     QStringLiteral("--- end of post-compile actions ---"),
                                                     QStringLiteral("---"),
                                                     QStringLiteral("FINISHED")}));
}

TEST(CompileJob, UnusableCompilerFolderGivesOneErrorAndCallsNothing)
{
    QTemporaryDir empty;
    QTemporaryDir windowsOnly;
    // Holds only a two-byte file with the Windows library name, with no library the job can load.
    WriteTestFile(windowsOnly.filePath(QStringLiteral("ISCmplr.dll")), "MZ");
    struct Case
    {
        QString Dir;
        QStringList Words;
    };
    const QList<Case> cases = {
        {empty.path(), {empty.path(), QStringLiteral("libISCmplr.so"), QStringLiteral("Preferences")}},
        {windowsOnly.path(),
         {windowsOnly.path(), QStringLiteral("ISCmplr.dll"), QStringLiteral("not a Windows library"),
          QStringLiteral("Preferences")}},
        {TestCompilerDir("none"), {QStringLiteral("entry points"), QStringLiteral("Preferences")}},
        {QStringLiteral("/no/such/folder"),
         {QStringLiteral("/no/such/folder"), QStringLiteral("Preferences")}},
    };
    for (const Case &c : cases) {
        // A pre-compile action is listed, and the single report proves it never ran.
        TTestScript script({QStringLiteral("[Varnook_PreCompile]"), QStringLiteral("Name: \"/bin/true\"")});
        const TJobResult run = RunCompileJob(script.Doc, c.Dir);
        ASSERT_EQ(run.Reports.size(), 1) << c.Dir.toStdString();
        for (const QString &word : c.Words)
            EXPECT_TRUE(run.Reports.at(0).contains(word)) << run.Reports.at(0).toStdString();
    }
}

TEST(CompileJob, OptionsCarryTheSignToolsInListOrder)
{
    QTemporaryDir dir;
    // The store lives in a temporary ini file, so the sign-tool list starts empty.
    TIniRegistryStore registry(dir.filePath(QStringLiteral("registry.ini")));
    TTestScript script({QStringLiteral("; options")});
    TCompileServices services;
    services.Registry = &registry;
    EXPECT_EQ(AfterHeader(RunCompileJob(script.Doc, TestCompilerDir("wide"), services).Reports),
              QStringList({QStringLiteral("options:0"), QStringLiteral("FINISHED")}));

    // Tools come through as "SignTool-<name>=<command>" in list order: Zeta stays before alpha,
    // and the count follows them.
    ASSERT_TRUE(WriteSignTools(registry,
                               {QStringLiteral("Zeta=sign $f"), QStringLiteral("alpha=signtool.exe /a $f")}));
    for (const char *folder : {"wide", "ansi"})
        EXPECT_EQ(AfterHeader(RunCompileJob(script.Doc, TestCompilerDir(folder), services).Reports),
                  QStringList({QStringLiteral("option:SignTool-Zeta=sign $f"),
                               QStringLiteral("option:SignTool-alpha=signtool.exe /a $f"),
                               QStringLiteral("options:2"), QStringLiteral("FINISHED")}));
}

TEST(CompileJob, ReportsOnTheCallingThreadWhenRunDirectly)
{
    // An application instance must exist before the job's QObject machinery is used.
    TestCoreApplication();
    TTestScript script({QStringLiteral("; status direct")});
    script.Doc.SetInnoSetupDir(TestCompilerDir("wide"));
    QStringList reports;
    script.Doc.SetOnCompileProgress(
        [&](const void *, const QString &AMsg, int, int) { reports.append(AMsg); });
    // Execute runs the job body on this thread, so the progress callback fills the list before the
    // next line.
    std::unique_ptr<TCompileThread> job(CreateCompileJob(script.Doc));
    job->Execute();
    EXPECT_EQ(AfterHeader(reports), QStringList({QStringLiteral("direct"), QStringLiteral("FINISHED")}));
}

// QPointer turns null once the job object is deleted, which shows it freed itself.
TEST(CompileJob, FreesItselfAfterItsEnd)
{
    TestCoreApplication();
    TTestScript script({});
    QPointer<TCompileThread> job =
        CreateCompileThread(script.Doc.Filename(), TestCompilerDir("wide"), {}, {}, nullptr);
    QEventLoop loop;
    QObject::connect(job.data(), &QThread::finished, &loop, &QEventLoop::quit);
    // A 60-second timer ends the loop even if finished never arrives.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    job->start();
    loop.exec();
    // Posted events are delivered first. Deferred deletes are then flushed explicitly, since Qt
    // does not process them when the event type is 0.
    QCoreApplication::sendPostedEvents(nullptr, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(job.isNull());
}

} // namespace
} // namespace varnook::test
