// The registry dialog over the Registry page of the benchmark script: opening it on all 20,000
// registry entries, and opening it, changing one flag and pressing OK. Beside it the icon dialog
// on one icon, which lists all 60,000 installed files of the same script as targets.

#include "BenchDialogs.h"

#include "dialogs/IconDetails.h"
#include "dialogs/RegistryEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

void BM_OpenRegistryDialogOnAllEntries(benchmark::State &state)
{
    bench::TDialogBench b(100000, PageIndex::Registry);
    const QList<TInnoSectionListItem *> entries = b.AllEntries();
    for (auto _ : state) {
        TfrmRegistryEdit dialog(entries, b.Services);
        dialog.Initialize();
        benchmark::DoNotOptimize(dialog.edtSubkey());
    }
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_OpenRegistryDialogOnAllEntries)->Unit(benchmark::kMillisecond);

// What the user waits for: the dialog opens on every entry, one flag is clicked, OK stores it
// into all of them and the page is rebuilt.
void BM_OpenRegistryDialogAndSaveOneFlag(benchmark::State &state)
{
    bench::TDialogBench b(100000, PageIndex::Registry);
    qsizetype count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<TInnoSectionListItem *> entries = b.AllEntries();
        count = entries.size();
        state.ResumeTiming();
        {
            TfrmRegistryEdit dialog(entries, b.Services);
            dialog.Initialize();
            dialog.FlagBox(QStringLiteral("uninsdeletevalue"))->click();
            dialog.OkButton()->click();
            if (dialog.result() != QDialog::Accepted)
                state.SkipWithError("OK did not close the dialog");
        }
        b.Page->RefreshPage();
    }
    state.counters["entries"] = double(count);
}
BENCHMARK(BM_OpenRegistryDialogAndSaveOneFlag)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_OpenIconDialogOverAllInstalledFiles(benchmark::State &state)
{
    bench::TDialogBench b(100000, PageIndex::Registry);
    const QList<TInnoSectionListItem *> one = {b.Main.Doc.Icons().Items(5000)};
    int targets = 0;
    for (auto _ : state) {
        TfrmIconDetails dialog(one, b.Services);
        dialog.Initialize();
        targets = dialog.edtFilename()->count();
    }
    state.counters["targets"] = targets;
}
BENCHMARK(BM_OpenIconDialogOverAllInstalledFiles)->Unit(benchmark::kMillisecond);

} // namespace
