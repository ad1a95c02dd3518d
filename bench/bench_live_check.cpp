// The live checker in the main window with the 100,000-line benchmark script: what the user waits
// for once typing pauses. Typing itself only restarts the checker's timer (BM_TypeOneCharacter in
// bench_main_window measures the keystroke).
//
// CheckAfterOneCharacter: one character typed at line 50,000, then the check the pause starts,
// with the squiggles laid on the pane and the Problems rows rebuilt.
// CheckAfterOpen: the first check of the whole script once it has been opened.

#include "BenchMainWindow.h"
#include "BenchScript.h"

#include "editor/LiveCheck.h"
#include "editor/ProblemModel.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

void BM_CheckAfterOneCharacter(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    bench::TBenchWindow w;
    w.Window->Preferences()->SetCheckScript(true);
    w.Window->OpenScript(path);
    w.Window->LiveCheck()->CheckNow();
    for (auto _ : state) {
        w.Pane->insertAt(QStringLiteral("x"), 50000, 0);
        QCoreApplication::processEvents();
        w.Window->LiveCheck()->CheckNow();
    }
    state.counters["problems"] = w.Window->LiveCheck()->Model()->rowCount();
}
BENCHMARK(BM_CheckAfterOneCharacter)->Unit(benchmark::kMillisecond);

void BM_CheckAfterOpen(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    bench::TBenchWindow w;
    w.Window->Preferences()->SetCheckScript(true);
    for (auto _ : state) {
        state.PauseTiming();
        w.Window->OpenScript(path);
        state.ResumeTiming();
        w.Window->LiveCheck()->CheckNow();
        state.PauseTiming();
        w.Window->ResetScript(true);
        w.Window->LiveCheck()->CheckNow();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckAfterOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
