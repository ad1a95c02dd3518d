// What running the compiler library through the Wine helper costs: the same 100,000-line script
// read by the scripted test library in this process and through iscbridge64.exe, and Wine's own
// start-up apart from both.

#include "BenchScript.h"
#include "BenchWidgets.h"
#include "compile/BridgedCompilerLibrary.h"
#include "compile/CompInt.h"
#include "compile/ProgramStart.h"
#include "platform/WinePrefix.h"

#include <QProcess>

#include <benchmark/benchmark.h>

#include <optional>

namespace varnook::bench {
namespace {

const QStringList &ScriptLines()
{
    static const QStringList lines = [] {
        QStringList l = GenerateBenchScriptLines(100000);
        l.append(QStringLiteral("; lines")); // the library reports how many lines it read
        return l;
    }();
    return lines;
}

// The launch of the 64-bit helper; null, with the run skipped, without Wine or the helper.
std::optional<TBridgeLaunch> Launch(benchmark::State &AState)
{
    EnsureApplication();
    TBridgeLaunch launch;
    launch.Wine = FindWineProgram(kPeMachineAmd64);
    launch.Helper = FindBridgeHelper(kPeMachineAmd64);
    launch.Prefix = DefaultWinePrefix();
    if (launch.Wine.isEmpty() || launch.Helper.isEmpty()) {
        AState.SkipWithError("needs Wine and iscbridge64.exe");
        return std::nullopt;
    }
    return launch;
}

std::unique_ptr<TBridgedCompilerLibrary> StartHelper(const TBridgeLaunch &ALaunch, benchmark::State &AState)
{
    QString error;
    auto lib = TBridgedCompilerLibrary::Start(
        ALaunch, QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wine64/ISCmplr.dll"), &error);
    if (!lib)
        AState.SkipWithError(qPrintable(error));
    return lib;
}

// Compiles the whole script at every iteration; fails the run unless every line arrived.
void CompileEachIteration(ICompilerLibrary &ALibrary, benchmark::State &AState)
{
    const QStringList &lines = ScriptLines();
    for (auto _ : AState) {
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
        if (reported != QStringLiteral("lines:%1").arg(lines.size())) {
            AState.SkipWithError(qPrintable(QStringLiteral("the library reported \"%1\"").arg(reported)));
            return;
        }
    }
    AState.SetItemsProcessed(AState.iterations() * lines.size());
}

void BM_Compile100kLinesInProcess(benchmark::State &AState)
{
    EnsureApplication();
    QString error;
    auto lib = LoadCompilerLibrary(QStringLiteral(VARNOOK_TEST_COMPILER_ROOT "/wide"), &error);
    if (lib)
        CompileEachIteration(*lib, AState);
    else
        AState.SkipWithError(qPrintable(error));
}
BENCHMARK(BM_Compile100kLinesInProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

// The helper is started once: what is measured is the bridge's own work for one compile.
void BM_Compile100kLinesThroughBridge(benchmark::State &AState)
{
    const std::optional<TBridgeLaunch> launch = Launch(AState);
    if (!launch)
        return;
    if (auto lib = StartHelper(*launch, AState))
        CompileEachIteration(*lib, AState);
}
BENCHMARK(BM_Compile100kLinesThroughBridge)->Unit(benchmark::kMillisecond)->UseRealTime();

// Wine starting a program that ends at once, with the prefix's server already running.
void BM_WineStartup(benchmark::State &AState)
{
    const std::optional<TBridgeLaunch> launch = Launch(AState);
    if (!launch)
        return;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    for (auto _ : AState) {
        QProcess wine;
        wine.setProcessEnvironment(environment);
        wine.start(launch->Wine, {launch->Helper, QStringLiteral("--ping")});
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
    const std::optional<TBridgeLaunch> launch = Launch(AState);
    if (!launch)
        return;
    for (auto _ : AState)
        if (!StartHelper(*launch, AState))
            return;
}
BENCHMARK(BM_BridgeStart)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace varnook::bench
