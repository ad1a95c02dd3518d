// What running the compiler library through the Wine helper costs: the same 100,000-line script
// read by the scripted test library in this process and through iscbridge64.exe, and Wine's own
// start-up apart from both.

#include "BenchScript.h"
#include "compile/BridgedCompilerLibrary.h"
#include "compile/CompInt.h"
#include "compile/ProgramStart.h"
#include "platform/WinePrefix.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace varnook::bench {
namespace {

QCoreApplication &EnsureCoreApplication()
{
    static int argc = 1;
    static char name[] = "varnook_bench_bridge";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

const QStringList &ScriptLines()
{
    static const QStringList lines = [] {
        QStringList l = GenerateBenchScriptLines(100000);
        l.append(QStringLiteral("; lines")); // the library reports how many lines it read
        return l;
    }();
    return lines;
}

QString WineProgram()
{
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    return wine.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("wine64")) : wine;
}

TBridgeLaunch Launch()
{
    TBridgeLaunch launch;
    launch.Wine = WineProgram();
    launch.Helper = FindBridgeHelper(kPeMachineAmd64);
    launch.Prefix = DefaultWinePrefix();
    return launch;
}

// One compile of the whole script; fails the run unless every line arrived.
void CompileOnce(ICompilerLibrary &ALibrary, benchmark::State &AState)
{
    const QStringList &lines = ScriptLines();
    int next = 0;
    QString reported;
    ALibrary.CompileScript(QStringLiteral("/tmp/"), {}, [&](TCompilerCallbackData &AData) {
        if (AData.Code == iscbReadScript) {
            if (next < lines.size())
                AData.LineRead = lines.at(next++);
            else
                AData.LineRead.reset();
        } else if (AData.Code == iscbNotifyStatus) {
            reported = AData.Text;
        }
        return int(iscrContinue);
    });
    if (reported != QStringLiteral("lines:%1").arg(lines.size()))
        AState.SkipWithError(qPrintable(QStringLiteral("the library reported \"%1\"").arg(reported)));
}

void BM_Compile100kLinesInProcess(benchmark::State &AState)
{
    EnsureCoreApplication();
    QString error;
    auto lib = LoadCompilerLibrary(QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wide"), &error);
    if (!lib) {
        AState.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : AState)
        CompileOnce(*lib, AState);
    AState.SetItemsProcessed(AState.iterations() * ScriptLines().size());
}
BENCHMARK(BM_Compile100kLinesInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The helper is started once: what is measured is the bridge's own work for one compile.
void BM_Compile100kLinesThroughBridge(benchmark::State &AState)
{
    EnsureCoreApplication();
    const TBridgeLaunch launch = Launch();
    if (launch.Wine.isEmpty() || launch.Helper.isEmpty()) {
        AState.SkipWithError("needs Wine and iscbridge64.exe");
        return;
    }
    QString error;
    auto lib = TBridgedCompilerLibrary::Start(
        launch, QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wine64/ISCmplr.dll"), &error);
    if (!lib) {
        AState.SkipWithError(qPrintable(error));
        return;
    }
    for (auto _ : AState)
        CompileOnce(*lib, AState);
    AState.SetItemsProcessed(AState.iterations() * ScriptLines().size());
}
BENCHMARK(BM_Compile100kLinesThroughBridge)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wine starting a program that ends at once, with the prefix's server already running.
void BM_WineStartup(benchmark::State &AState)
{
    const TBridgeLaunch launch = Launch();
    if (launch.Wine.isEmpty() || launch.Helper.isEmpty()) {
        AState.SkipWithError("needs Wine and iscbridge64.exe");
        return;
    }
    for (auto _ : AState) {
        QProcess wine;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        wine.setProcessEnvironment(environment);
        wine.start(launch.Wine, {launch.Helper, QStringLiteral("--ping")});
        if (!wine.waitForFinished(60000) || !wine.readAllStandardOutput().startsWith("pong")) {
            AState.SkipWithError("the helper did not answer --ping");
            return;
        }
    }
}
BENCHMARK(BM_WineStartup)->Unit(benchmark::kMillisecond)->UseRealTime();

// Starting the helper up to "ready": Wine, the helper and loading the library.
void BM_BridgeStart(benchmark::State &AState)
{
    EnsureCoreApplication();
    const TBridgeLaunch launch = Launch();
    if (launch.Wine.isEmpty() || launch.Helper.isEmpty()) {
        AState.SkipWithError("needs Wine and iscbridge64.exe");
        return;
    }
    for (auto _ : AState) {
        QString error;
        auto lib = TBridgedCompilerLibrary::Start(
            launch, QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wine64/ISCmplr.dll"), &error);
        if (!lib) {
            AState.SkipWithError(qPrintable(error));
            return;
        }
    }
}
BENCHMARK(BM_BridgeStart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace varnook::bench
