// The Files page over the benchmark script: showing it (parse included), deleting every row, and
// moving one entry down, in a short and in a long script.

#include "BenchScript.h"
#include "BenchWidgets.h"

#include "pages/SectionPages.h"
#include "script/InnoScript.h"

#include <QApplication>
#include <QTableView>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

struct TPageBench
{
    explicit TPageBench(int lines)
    {
        bench::EnsureApplication();
        Script.LoadFromFile(bench::WriteBenchScript(lines));
        Pages = std::make_unique<TSectionPages>([this] { return &Script; });
        Page = Pages->Page(PageIndex::Files);
        Page->resize(800, 600);
        Page->show();
    }
    TInnoScript Script;
    std::unique_ptr<TSectionPages> Pages;
    TSectionPage *Page = nullptr;
};

void BM_ShowFilesPage(benchmark::State &state)
{
    TPageBench b(100000);
    for (auto _ : state) {
        // A changed line elsewhere makes the page parse its sections again.
        b.Script.Script().SetStrings(0, b.Script.Script()[0] == QLatin1String(";a") ? QStringLiteral(";b")
                                                                                    : QStringLiteral(";a"));
        b.Pages->RefreshPage(PageIndex::Files);
        QCoreApplication::processEvents(); // lay out and paint the visible rows
    }
    state.counters["rows"] = b.Page->Model()->rowCount();
}
BENCHMARK(BM_ShowFilesPage)->Unit(benchmark::kMillisecond);

void BM_SelectAllAndDeleteFiles(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        TPageBench b(100000);
        b.Pages->RefreshPage(PageIndex::Files);
        state.ResumeTiming();
        b.Pages->SelectAll(PageIndex::Files);
        b.Pages->DeleteItem(PageIndex::Files, {});
        QCoreApplication::processEvents();
        state.PauseTiming();
        state.counters["rows_left"] = b.Page->Model()->rowCount();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SelectAllAndDeleteFiles)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MoveOneEntryDown(benchmark::State &state)
{
    TPageBench b(int(state.range(0)));
    b.Pages->RefreshPage(PageIndex::Files);
    QTableView *list = b.Page->List();
    const int rows = b.Page->Model()->rowCount();
    int row = 0;
    for (auto _ : state) {
        list->selectionModel()->clear();
        list->selectRow(row);
        b.Pages->MoveDown(PageIndex::Files);
        row = row + 1 < rows - 1 ? row + 1 : 0;
    }
}
BENCHMARK(BM_MoveOneEntryDown)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
