// The Windows compiler library through the iscbridge helper under Wine, with the test library
// built as a Windows x64 DLL.

#include "../script/QStringPrinter.h"
#include "CompileTestSupport.h"
#include "compile/BridgedCompilerLibrary.h"
#include "compile/CompInt.h"
#include "compile/ProgramStart.h"
#include "platform/WinePrefix.h"

#include <QRegularExpression>
#include <QtEndian>

#include <atomic>

namespace varnook::test {
namespace {

// Joins the reports one per line for failure messages.
QString ReportsText(const QStringList &AReports)
{
    return AReports.join(u'\n');
}

// Each test skips when no 64-bit Wine launcher is found. Otherwise it sets WINEPREFIX to the test
// prefix until TearDown, and needs the built helper and the Windows test compiler library.
class Bridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (FindWineProgram(kPeMachineAmd64).isEmpty())
            GTEST_SKIP() << "Wine is not installed";
        qputenv("WINEPREFIX", VARNOOK_TEST_WINE_PREFIX);
        m_helper = FindBridgeHelper(kPeMachineAmd64);
        ASSERT_FALSE(m_helper.isEmpty()) << "iscbridge64.exe was not built (needs x86_64-w64-mingw32-g++)";
        ASSERT_TRUE(QFileInfo::exists(TestCompilerDir("wine64") + QStringLiteral("/ISCmplr.dll")))
            << "the Windows test compiler library was not built";
    }
    void TearDown() override { qunsetenv("WINEPREFIX"); }

    // Builds a launch with the fixture's helper and prefix. An empty cancel function is the
    // default.
    TBridgeLaunch Launch(std::function<bool()> ACancelRequested = {}) const
    {
        TBridgeLaunch launch;
        launch.Wine = FindWineProgram(kPeMachineAmd64);
        launch.Helper = m_helper;
        launch.Prefix = QStringLiteral(VARNOOK_TEST_WINE_PREFIX);
        launch.CancelRequested = std::move(ACancelRequested);
        return launch;
    }

    QString m_helper;
};

TEST_F(Bridge, JobReadsEveryLineThroughTheHelperAndReportsSuccess)
{
    // The "; " lines are instructions the test compiler library acts on, as the expectations below
    // show: status texts, idle progress, the source folder, the line count and a success path. The
    // non-ASCII AppName and the 500 Source lines must still be read through.
    QStringList lines = {QStringLiteral("[Setup]"),
                         QStringLiteral("; status Compressing"),
                         QStringLiteral("; status tab\there, back\\slash and \"quotes\""),
                         QStringLiteral("; idle 5 10"),
                         QStringLiteral("; source"),
                         QStringLiteral("; lines"),
                         QStringLiteral("; success Z:\\out dir\\setup.exe"),
                         QStringLiteral("AppName=Caf\u00e9 \u2603")};
    for (int i = 0; i < 500; ++i)
        lines.append(QStringLiteral("Source: \"file%1.txt\"; DestDir: \"{app}\"").arg(i));
    TTestScript script(lines);
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wine64"));

    ASSERT_TRUE(run.Finished);
    // The start notice must be the very first report.
    EXPECT_EQ(run.Reports.value(0), QStringLiteral("Starting the Inno Setup compiler under Wine..."))
        << "said before the wait for Wine, not after it";
    EXPECT_TRUE(run.Reports.contains(QStringLiteral("Compiling script with Test Compiler 6.9.1")))
        << ReportsText(run.Reports).toStdString();
    const qsizetype at = run.Reports.indexOf(QStringLiteral("Compressing"));
    ASSERT_GE(at, 0) << ReportsText(run.Reports).toStdString();
    const QString sourceDir = QDir(script.Dir.path()).canonicalPath();
    // From "Compressing" on, the sequence runs in order. Tabs, backslashes and quotes come back
    // unchanged. The source folder appears as its Wine path with a trailing "/". The count is 8 +
    // 500 = 508 lines. The success path "Z:\out dir\setup.exe" becomes "/out dir/setup.exe",
    // followed by "***" and "FINISHED".
    EXPECT_EQ(
        run.Reports.mid(at),
        QStringList({QStringLiteral("Compressing"), QStringLiteral("tab\there, back\\slash and \"quotes\""),
                     QStringLiteral("source:") +
                         HostPathToWine(QStringLiteral(VARNOOK_TEST_WINE_PREFIX), sourceDir + u'/'),
                     QStringLiteral("lines:%1").arg(lines.size()), QStringLiteral("EXE=/out dir/setup.exe"),
                     QStringLiteral("***"), QStringLiteral("FINISHED")}));
    // "; idle 5 10" gives exactly one progress step of 5 out of 10.
    EXPECT_EQ(run.Progress, (QList<std::pair<int, int>>{{5, 10}}));
    // The job's line count equals the script length, so every line was handed to the helper.
    EXPECT_EQ(run.Line, lines.size());
    EXPECT_FALSE(run.Cancelled);
}

TEST_F(Bridge, JobReportsTheCompilersErrorWithItsMarker)
{
    TTestScript script({QStringLiteral("[Setup]"),
                        QStringLiteral("; error 12|inc.iss|Unknown directive\\nmore"),
                        QStringLiteral("[Varnook_PostCompile]"), QStringLiteral("Name: \"/bin/true\"")});
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wine64"));

    ASSERT_TRUE(run.Finished);
    const qsizetype at = run.Reports.indexOf(QStringLiteral("Compile Error!"));
    ASSERT_GE(at, 0) << ReportsText(run.Reports).toStdString();
    // The error's "\n" turns into CRLF in the Error report. The marker line "ERROR|12|..." keeps
    // only the message's first line.
    EXPECT_EQ(run.Reports.mid(at, 5),
              QStringList({QStringLiteral("Compile Error!"), QStringLiteral("File: inc.iss"),
                           QStringLiteral("Line: 12"), QStringLiteral("Error: Unknown directive\r\nmore\r\n"),
                           QStringLiteral("ERROR|12|Unknown directive")}));
}

TEST_F(Bridge, HelperThatDiesMidCompileEndsTheJobWithAClearError)
{
    // "; exit 7" ends the helper after "before" and before "never".
    TTestScript script({QStringLiteral("[Setup]"), QStringLiteral("; status before"),
                        QStringLiteral("; exit 7"), QStringLiteral("; status never"),
                        QStringLiteral("[Varnook_PostCompile]"), QStringLiteral("Name: \"/bin/true\"")});
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wine64"));

    ASSERT_TRUE(run.Finished);
    EXPECT_TRUE(run.Reports.contains(QStringLiteral("before")));
    EXPECT_FALSE(run.Reports.contains(QStringLiteral("never")));
    EXPECT_TRUE(run.Reports.contains(QStringLiteral("Compile Error!")))
        << ReportsText(run.Reports).toStdString();
    // The failure is reported as a compile error that names the helper and its exit code, 7.
    EXPECT_TRUE(ReportsText(run.Reports)
                    .contains(QStringLiteral(
                        "The compiler helper iscbridge64.exe stopped unexpectedly (exit code 7).")))
        << ReportsText(run.Reports).toStdString();
}

TEST_F(Bridge, CancelReachesTheCompilerAtItsNextCallbackWhileItWorks)
{
    // The flag is shared between the compile callback and the launch's CancelRequested function.
    std::atomic<bool> cancel = false;
    QString error;
    auto lib =
        TBridgedCompilerLibrary::Start(Launch([&] { return cancel.load(); }),
                                       TestCompilerDir("wine64") + QStringLiteral("/ISCmplr.dll"), &error);
    ASSERT_TRUE(lib) << error.toStdString();
    EXPECT_TRUE(lib->Unicode());

    const QStringList lines = {QStringLiteral("; status working"), QStringLiteral("; sleep 3000"),
                               QStringLiteral("; read"), QStringLiteral("; status after")};
    int next = 0;
    QStringList seen;
    // Resetting LineRead tells the compiler that the script has ended.
    const int result = lib->CompileScript(QStringLiteral("/tmp/"), {}, [&](TCompilerCallbackData &AData) {
        switch (AData.Code) {
        case iscbReadScript:
            if (next < lines.size())
                AData.LineRead = lines.at(next++);
            else
                AData.LineRead.reset();
            return int(iscrContinue);
        case iscbNotifyStatus:
            seen.append(AData.Text);
            // The compiler goes on to work a while without calling back.
            cancel = AData.Text == QLatin1String("working");
            return int(iscrContinue);
        default:
            seen.append(QStringLiteral("code %1").arg(AData.Code));
            // When cancel is set, any other callback answers with an abort.
            return cancel ? int(iscrRequestAbort) : int(iscrContinue);
        }
    });
    // The test library returns 1 when its read is answered with an abort.
    EXPECT_EQ(result, 1);
    // After "working", the next callback is iscbNotifyIdle, which the abort answers. "; read" and
    // "after" are never reached.
    EXPECT_EQ(seen, QStringList({QStringLiteral("working"), QStringLiteral("code %1").arg(iscbNotifyIdle)}));

    // The helper is ready for the next job.
    cancel = false;
    next = 0;
    seen.clear();
    const QStringList second = {QStringLiteral("; status again")};
    // A second compile on the same helper, with one option, must run normally, so the cancel left
    // no state behind.
    const int again = lib->CompileScript(QStringLiteral("/tmp/"), {QStringLiteral("a=b")},
                                         [&](TCompilerCallbackData &AData) {
                                             if (AData.Code == iscbReadScript) {
                                                 if (next < second.size())
                                                     AData.LineRead = second.at(next++);
                                                 else
                                                     AData.LineRead.reset();
                                             } else {
                                                 seen.append(AData.Text);
                                             }
                                             return int(iscrContinue);
                                         });
    // 0 is this library's result for a compile that ends normally.
    EXPECT_EQ(again, 0);
    EXPECT_EQ(seen, QStringList({QStringLiteral("again")}));
}

// Under qemu the 32-bit compiler sometimes hangs or crashes after its final report; the report
// decides the compile.
TEST_F(Bridge, FinalReportEndsTheCompileWhateverTheHelperDoesAfterIt)
{
    // Each case ends with a final success or error report, then lingers, exits or keeps reporting.
    // The expected outcome follows the final report alone.
    const struct
    {
        const char *Name;
        QStringList Lines;
        bool Succeeded;
    } cases[] = {
        {"success, then lingers",
         {QStringLiteral("; success Z:\\out\\setup.exe"), QStringLiteral("; sleep 60000")},
         true},
        {"success, then crashes",
         {QStringLiteral("; success Z:\\out\\setup.exe"), QStringLiteral("; exit 9")},
         true},
        {"success, then more reports",
         {QStringLiteral("; success Z:\\out\\setup.exe"), QStringLiteral("; status late"),
          QStringLiteral("; sleep 60000")},
         true},
        {"error, then crashes",
         {QStringLiteral("; error 4||Unknown directive"), QStringLiteral("; exit 9")},
         false},
    };
    for (const auto &c : cases) {
        TTestScript script(QStringList{QStringLiteral("[Setup]")} + c.Lines);
        TCompileServices services;
        // Every job loads the library through a launch that polls CompileCancelRequested.
        services.LoadLibrary = [this](const QString &ADir, QString *AError, const TLoadReport &) {
            TBridgeLaunch launch = Launch(CompileCancelRequested);
            // A 300 ms grace after the final report keeps the 60000 ms sleeps from holding the
            // job.
            launch.FinalReportGraceMs = 300;
            return std::unique_ptr<ICompilerLibrary>(
                TBridgedCompilerLibrary::Start(launch, ADir + QStringLiteral("/ISCmplr.dll"), AError));
        };
        const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wine64"), services);
        const QString reports = ReportsText(run.Reports);

        ASSERT_TRUE(run.Finished) << c.Name;
        EXPECT_TRUE(run.Reports.contains(QStringLiteral("FINISHED"))) << c.Name << reports.toStdString();
        EXPECT_FALSE(reports.contains(QStringLiteral("stopped unexpectedly")))
            << c.Name << reports.toStdString();
        // The "late" status after the success report must not reach the reports.
        EXPECT_FALSE(run.Reports.contains(QStringLiteral("late")))
            << c.Name << ": nothing after the final report";
        EXPECT_EQ(run.Reports.contains(QStringLiteral("EXE=/out/setup.exe")), c.Succeeded) << c.Name;
        EXPECT_EQ(run.Reports.contains(QStringLiteral("ERROR|4|Unknown directive")), !c.Succeeded) << c.Name;
        EXPECT_FALSE(run.Cancelled) << c.Name;
    }
}

// A launcher that starts the helper late and hands it its input later still, as Wine's 32-bit
// launcher under qemu does: the editor's whole script waits in a full pipe meanwhile.
TEST_F(Bridge, HelperThatStartsAndReadsLateGetsTheWholeScript)
{
    QTemporaryDir dir;
    const QString launcher = dir.filePath(QStringLiteral("slow-wine"));
    // The launcher sleeps 1 s before starting Wine, then passes on its input through cat only
    // after a further second.
    WriteTestFile(launcher, QByteArray("#!/bin/sh\nsleep 1\n(sleep 1; exec cat) | exec '") +
                                QFile::encodeName(FindWineProgram(kPeMachineAmd64)) + "' \"$@\"\n");
    QFile::setPermissions(launcher, QFile::permissions(launcher) | QFile::ExeOwner);
    TBridgeLaunch launch = Launch();
    launch.Wine = launcher;
    QString error;
    auto lib = TBridgedCompilerLibrary::Start(
        launch, TestCompilerDir("wine64") + QStringLiteral("/ISCmplr.dll"), &error);
    ASSERT_TRUE(lib) << error.toStdString();

    QStringList lines = {QStringLiteral("; status first"), QStringLiteral("; lines")};
    // The 4000 long lines are several times a pipe's size. Writing them blocks until the late
    // helper starts reading.
    for (int i = 0; i < 4000; ++i) // several times what a pipe holds
        lines.append(QStringLiteral("Source: \"file%1.txt\"; DestDir: \"{app}\\some\\folder\"").arg(i));
    int next = 0;
    QStringList seen;
    const int result = lib->CompileScript(QStringLiteral("/tmp/"), {}, [&](TCompilerCallbackData &AData) {
        if (AData.Code == iscbReadScript) {
            if (next < lines.size())
                AData.LineRead = lines.at(next++);
            else
                AData.LineRead.reset();
        } else {
            seen.append(AData.Text);
        }
        return int(iscrContinue);
    });
    EXPECT_EQ(result, 0);
    // Both reports arrive. The count, 4002 lines, shows that no line was lost while the pipe was
    // full.
    EXPECT_EQ(seen, QStringList({QStringLiteral("first"), QStringLiteral("lines:%1").arg(lines.size())}));
}

TEST_F(Bridge, LibraryWithoutEntryPointsFailsWithTheHelpersReason)
{
    QTemporaryDir dir;
    // The helper is a Windows executable but lacks the compiler library's entry points.
    ASSERT_TRUE(QFile::copy(m_helper, dir.filePath(QStringLiteral("ISCmplr.dll"))));
    QString error;
    // The error names the file as not a compiler library and points to Preferences.
    EXPECT_FALSE(LoadCompilerLibrary(dir.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not an Inno Setup compiler library")))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Preferences"))) << error.toStdString();
}

// These need no Wine: the loader stops before starting anything, or a shell script stands in
// for Wine and the helper.

// A stand-in helper: says it is ready, then runs ABody (sh).
QString FakeHelper(const QTemporaryDir &ADir, const QByteArray &ABody)
{
    // The script prints the ready line the bridge waits for, then runs the given sh body.
    const QString path = ADir.filePath(QStringLiteral("fake-wine"));
    WriteTestFile(path, "#!/bin/sh\nprintf 'ready 1\\tW\\tFake\\t1.0\\n'\n" + ABody + "\n");
    QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    return path;
}

TEST(BridgeChoice, SixtyFourBitHelperRunsUnderWine64)
{
    TestCoreApplication();
    QTemporaryDir bin;
    // Fake "wine" and "wine64" launchers are placed in a folder that becomes the whole PATH.
    for (const char *name : {"wine", "wine64"}) {
        WriteTestFile(bin.filePath(QLatin1String(name)), "#!/bin/sh\n");
        QFile::setPermissions(bin.filePath(QLatin1String(name)), QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    // The plain launcher is 32-bit once wine32 is installed; a 64-bit helper must not go through it.
    const struct
    {
        quint16 Machine;
        const char *Wine;
    } cases[] = {{kPeMachineAmd64, "wine64"}, {kPeMachineI386, "wine"}};
    for (const auto &c : cases)
        EXPECT_EQ(FindWineProgram(c.Machine), bin.filePath(QLatin1String(c.Wine))) << c.Wine;
    // PATH is restored. EXPECT failures do not return early, so this line always runs.
    qputenv("PATH", path);
}

TEST(BridgeChoice, StartSaysWhatItWaitsFor)
{
    TestCoreApplication();
    QTemporaryDir dir;
    QTemporaryDir prepared;
    // A prefix that holds system.reg counts as prepared. The fresh path does not exist yet.
    WriteTestFile(prepared.filePath(QStringLiteral("system.reg")), "WINE REGISTRY Version 2\n");
    const QString fresh = dir.filePath(QStringLiteral("new-prefix"));
    const struct
    {
        QString Prefix;
        QStringList Said;
    } cases[] = {
        {prepared.path(), {QStringLiteral("Starting the Inno Setup compiler under Wine...")}},
        {fresh,
         {QStringLiteral("Starting the Inno Setup compiler under Wine..."),
          QStringLiteral("This first start prepares the Wine prefix %1, which can take a few minutes.")
              .arg(fresh)}},
    };
    for (const auto &c : cases) {
        TBridgeLaunch launch;
        // The fake helper reads and discards all of its input, so Start succeeds.
        launch.Wine = FakeHelper(dir, "exec cat >/dev/null");
        launch.Helper = QStringLiteral("iscbridge64.exe");
        launch.Prefix = c.Prefix;
        QStringList said;
        launch.Report = [&](const QString &AText) { said.append(AText); };
        QString error;
        EXPECT_TRUE(TBridgedCompilerLibrary::Start(launch, QStringLiteral("/x/ISCmplr.dll"), &error))
            << error.toStdString();
        EXPECT_EQ(said, c.Said);
    }
}

// Wine's first start in a prefix, or under qemu, takes minutes: the log shows it as it goes,
// and says when the helper turns out to run in the emulator.
TEST(BridgeChoice, SlowStartPassesOnWinesNotesAndKeepsSayingItWaits)
{
    TestCoreApplication();
    QTemporaryDir dir;
    QTemporaryDir prefix;
    WriteTestFile(prefix.filePath(QStringLiteral("system.reg")), "WINE REGISTRY Version 2\n");
    const QString wine = dir.filePath(QStringLiteral("slow-wine"));
    // The script writes a Wine note and a qemu crash line to stderr. It then continues as a
    // program named qemu-i386, which waits 2 s before sending its ready line.
    WriteTestFile(wine, "#!/bin/sh\n"
                        "printf \"wine: created the configuration directory '/p'\\n\" >&2\n"
                        "printf 'qemu: uncaught target signal 11 (Segmentation fault) - core dumped\\n' >&2\n"
                        // The rest runs as a program named like the emulator, as Wine's
                        // 32-bit loader does where binfmt_misc hands it to qemu.
                        "exec \"$(dirname \"$0\")/qemu-i386\" -c "
                        "\"sleep 2; printf 'ready 1\\\\tW\\\\tFake\\\\t1.0\\\\n'; exec cat >/dev/null\"\n");
    QFile::setPermissions(wine, QFile::permissions(wine) | QFile::ExeOwner);
    // A copy of /bin/sh named qemu-i386 makes the rest of the script run under that name.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sh"), dir.filePath(QStringLiteral("qemu-i386"))));
    QFile::setPermissions(dir.filePath(QStringLiteral("qemu-i386")), QFile::ReadOwner | QFile::ExeOwner);
    TBridgeLaunch launch;
    launch.Wine = wine;
    launch.Helper = QStringLiteral("iscbridge64.exe");
    launch.Prefix = prefix.path();
    // At 200 ms, several "Still starting" notices fall inside the 2 s wait.
    launch.StillStartingMs = 200;
    QStringList said;
    launch.Report = [&](const QString &AText) { said.append(AText); };
    QString error;
    ASSERT_TRUE(TBridgedCompilerLibrary::Start(launch, QStringLiteral("/x/ISCmplr.dll"), &error))
        << error.toStdString();

    const QString text = said.join(u'\n');
    EXPECT_EQ(said.value(0), QStringLiteral("Starting the Inno Setup compiler under Wine..."));
    EXPECT_TRUE(said.contains(QStringLiteral("wine: created the configuration directory '/p'")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("qemu:"))) << "the emulator's noise is left out";
    // The Wine note is passed on and the qemu line is dropped. The emulator notice appears exactly
    // once, and the last message is a "Still starting" notice.
    EXPECT_EQ(said.filter(QStringLiteral("runs in the qemu emulator here: slowly")).size(), 1)
        << text.toStdString();
    EXPECT_TRUE(said.size() > 2 && said.last().startsWith(QStringLiteral("Still starting the compiler (")))
        << text.toStdString();
}

TEST(BridgeChoice, HelperThatStopsReadingCannotHoldACancelledCompile)
{
    TestCoreApplication();
    QTemporaryDir dir;
    TBridgeLaunch launch;
    // Ready, then never reads again and does not end for a long while.
    launch.Wine = FakeHelper(dir, "exec sleep 60");
    launch.Helper = QStringLiteral("iscbridge64.exe");
    std::atomic<bool> cancel = false;
    launch.CancelRequested = [&] { return cancel.load(); };
    QString error;
    auto lib = TBridgedCompilerLibrary::Start(launch, QStringLiteral("/x/ISCmplr.dll"), &error);
    ASSERT_TRUE(lib) << error.toStdString();

    int next = 0;
    QList<int> codes;
    // Codes other than a script read are recorded and answered with an abort. Each read supplies
    // one of 20000 lines and then sets cancel.
    const int result = lib->CompileScript(QStringLiteral("/tmp/"), {}, [&](TCompilerCallbackData &AData) {
        if (AData.Code != iscbReadScript) {
            codes.append(AData.Code);
            return int(iscrRequestAbort);
        }
        // The script is far more than the pipe holds, so handing it over waits on the helper;
        // the user cancels meanwhile.
        if (next < 20000)
            AData.LineRead =
                QStringLiteral("; line %1 of a long script that the helper never reads").arg(next++);
        else
            AData.LineRead.reset();
        cancel = true;
        return int(iscrContinue);
    });
    // The result is 2. Only iscbNotifyIdle was seen, so the cancel ends the compile without
    // waiting 60 s for the helper.
    EXPECT_EQ(result, 2);
    EXPECT_EQ(codes, QList<int>({iscbNotifyIdle})) << "the cancel is seen, and no helper failure is made up";
}

// Inno Setup's own programs are large-address-aware, and the compiler inside the helper is built
// for the address space they have.
TEST(BridgeChoice, ThirtyTwoBitHelperIsLargeAddressAware)
{
    TestCoreApplication();
    const QString helper = FindBridgeHelper(kPeMachineI386);
    if (helper.isEmpty())
        GTEST_SKIP() << "iscbridge32.exe was not built (needs i686-w64-mingw32-g++)";
    // The check reads the PE file header. Its offset sits at 0x3c and is followed by the "PE\0\0"
    // signature.
    const QByteArray image = ReadTestFile(helper);
    ASSERT_GT(image.size(), 0x40);
    const quint32 header = qFromLittleEndian<quint32>(image.constData() + 0x3c);
    // header + 24 must lie inside the image so that the two bytes read at header + 22 are in
    // bounds.
    ASSERT_LT(qsizetype(header) + 24, image.size());
    ASSERT_EQ(image.mid(header, 4), QByteArray("PE\0\0", 4));
    // The Characteristics field sits 22 bytes past the signature's start: the 4 signature bytes
    // plus the 18 bytes of COFF fields before it.
    const quint16 characteristics = qFromLittleEndian<quint16>(image.constData() + header + 22);
    constexpr quint16 kLargeAddressAware = 0x0020;
    EXPECT_TRUE(characteristics & kLargeAddressAware);
}

TEST(BridgeChoice, UnusableWindowsLibrariesGiveOneClearError)
{
    TestCoreApplication();
    QTemporaryDir notPe;
    // A file that is not a PE image must be rejected before anything is started, with a hint to
    // choose another folder in Preferences.
    WriteTestFile(notPe.filePath(QStringLiteral("ISCmplr.dll")), QByteArray("not a library"));
    QString error;
    EXPECT_FALSE(LoadCompilerLibrary(notPe.path(), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("is not a Windows library"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("Preferences"))) << "another folder mends it";

    if (FindBridgeHelper(kPeMachineAmd64).isEmpty())
        return;
    QTemporaryDir noWine;
    ASSERT_TRUE(
        QFile::copy(FindBridgeHelper(kPeMachineAmd64), noWine.filePath(QStringLiteral("ISCmplr.dll"))));
    const QByteArray path = qgetenv("PATH");
    // With PATH holding only this folder, no Wine launcher can be found.
    qputenv("PATH", noWine.path().toLocal8Bit());
    error.clear();
    EXPECT_FALSE(LoadCompilerLibrary(noWine.path(), &error));
    qputenv("PATH", path);
    EXPECT_TRUE(error.contains(QStringLiteral("needs Wine"))) << error.toStdString();
    // The error says that Wine is needed and does not send the user to Preferences.
    EXPECT_FALSE(error.contains(QStringLiteral("Preferences"))) << "the folder is not what is wrong";
}

} // namespace
} // namespace varnook::test
