// The live checker over the 100,000-line benchmark script: a full check, and the update after
// one typed character, in an entry line and in a section header (whose change reaches every line
// of its section), each with the problem list the editor then asks for.

#include "BenchScript.h"

#include "check/ProjectChecker.h"

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

const QStringList &Lines()
{
    static const QStringList lines = [] {
        QStringList s = bench::GenerateBenchScriptLines(100000);
        // Names declared and used, so the name counts have work to do.
        const qsizetype files = s.indexOf(QStringLiteral("[Files]"));
        s.insert(files, QStringLiteral("[Components]"));
        s.insert(files + 1, QStringLiteral("Name: main; Description: Main files"));
        for (qsizetype i = files + 3; i < s.size() && s[i].startsWith(u"Source:"); i += 3)
            s[i] += QStringLiteral("; Components: main");
        return s;
    }();
    return lines;
}

TProjectChecker::TFileReader NoIncludes()
{
    return [](const QString &) { return std::optional<QStringList>(); };
}

void BM_CheckerFullCheck(benchmark::State &state)
{
    for (auto _ : state) {
        TProjectChecker checker(NoIncludes());
        checker.UpdateMain(Lines());
        benchmark::DoNotOptimize(checker.Problems().size());
    }
    state.counters["lines"] = double(Lines().size());
}
BENCHMARK(BM_CheckerFullCheck)->Unit(benchmark::kMillisecond);

// One character typed and taken back, alternately, in the line at AAt (at its end, or after
// the first AAfter characters).
void EditLine(benchmark::State &state, qsizetype AAt, bool AWithProblems, qsizetype AAfter = -1)
{
    TProjectChecker checker(NoIncludes());
    QStringList a = Lines();
    checker.UpdateMain(a);
    QStringList b = a;
    b[AAt].insert(AAfter < 0 ? b[AAt].size() : AAfter, u'x');
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        checker.UpdateMain(flip ? b : a);
        if (AWithProblems)
            benchmark::DoNotOptimize(checker.Problems().size());
    }
}

void BM_CheckerEntryLineEdit(benchmark::State &state)
{
    EditLine(state, Lines().size() / 3, false);
}
BENCHMARK(BM_CheckerEntryLineEdit)->Unit(benchmark::kMicrosecond);

void BM_CheckerEntryLineEditWithProblems(benchmark::State &state)
{
    EditLine(state, Lines().size() / 3, true);
}
BENCHMARK(BM_CheckerEntryLineEditWithProblems)->Unit(benchmark::kMicrosecond);

// "main" renamed "mainx" and back: every one of the 20,000 entries that use it is then wrong,
// and right again.
void BM_CheckerDeclarationEdit(benchmark::State &state)
{
    EditLine(state, Lines().indexOf(QStringLiteral("Name: main; Description: Main files")), true, 10);
}
BENCHMARK(BM_CheckerDeclarationEdit)->Unit(benchmark::kMicrosecond);

// "[Registry]" typed as "[Registry]x": every registry line is checked again, twice per round.
void BM_CheckerHeaderEdit(benchmark::State &state)
{
    EditLine(state, Lines().indexOf(QStringLiteral("[Registry]")), true);
}
BENCHMARK(BM_CheckerHeaderEdit)->Unit(benchmark::kMillisecond);

} // namespace
