// The live checker in the main window with the 100,000-line benchmark script (60,000 of its lines
// name source files that are not there): the time the window's thread spends once typing
// pauses. The checker itself runs on its own thread; its time is left out here and measured by
// bench_checker. Typing itself only restarts the checker's timer (BM_TypeOneCharacter in
// bench_main_window measures the keystroke).
//
// CheckAfterOneCharacter: one character typed at line 50,000, the text handed to the checker,
// and its answer shown: squiggles laid again where they changed, the Problems rows updated.
// CheckAfterNewLine: the same with a line break, which moves every problem below it.
// CheckAfterOpen: the first check of the whole script once it has been opened.

#include "BenchMainWindow.h"
#include "BenchScript.h"

#include "editor/LiveCheck.h"
#include "editor/ProblemIndicators.h"
#include "editor/ProblemModel.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

// Hands the text to the checker and shows its answer; only the window's share is timed.
void CheckTimingTheWindowOnly(benchmark::State &state, TLiveCheck *check)
{
    check->CheckNow();
    state.PauseTiming();
    if (!check->WaitForChecker())
        state.SkipWithError("the checker did not answer");
    state.ResumeTiming();
    check->TakeResult();
}

void TypeAndCheck(benchmark::State &state, const QString &typed)
{
    const QString path = bench::WriteBenchScript(100000);
    bench::TBenchWindow w;
    w.Window->Preferences()->SetCheckScript(true);
    w.Window->OpenScript(path);
    w.Window->LiveCheck()->CheckNow();
    w.Window->LiveCheck()->WaitForResult();
    for (auto _ : state) {
        w.Pane->insertAt(typed, 50000, 0);
        QCoreApplication::processEvents();
        CheckTimingTheWindowOnly(state, w.Window->LiveCheck());
    }
    state.counters["problems"] = double(w.Window->LiveCheck()->Model()->Problems().size());
    state.counters["redrawn_lines"] = TProblemIndicators::Of(w.Pane)->RedrawnLines();
}

void BM_CheckAfterOneCharacter(benchmark::State &state)
{
    TypeAndCheck(state, QStringLiteral("x"));
}
BENCHMARK(BM_CheckAfterOneCharacter)->Unit(benchmark::kMillisecond);

void BM_CheckAfterNewLine(benchmark::State &state)
{
    TypeAndCheck(state, QStringLiteral("\r\n"));
}
BENCHMARK(BM_CheckAfterNewLine)->Unit(benchmark::kMillisecond);

void BM_CheckAfterOpen(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    bench::TBenchWindow w;
    w.Window->Preferences()->SetCheckScript(true);
    for (auto _ : state) {
        state.PauseTiming();
        w.Window->OpenScript(path);
        state.ResumeTiming();
        CheckTimingTheWindowOnly(state, w.Window->LiveCheck());
        state.PauseTiming();
        state.counters["problems"] = double(w.Window->LiveCheck()->Model()->Problems().size());
        w.Window->ResetScript(true);
        w.Window->LiveCheck()->CheckNow();
        w.Window->LiveCheck()->WaitForResult();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CheckAfterOpen)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
