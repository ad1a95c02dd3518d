// The run action dialog over a large script: its Filename drop-down listing the 60,000 installed
// files of the benchmark script, and opening and saving it over 20,000 [Run] entries at once.

#include "BenchDialogs.h"

#include "controls/LookupCombo.h"
#include "dialogs/InstalledFiles.h"
#include "dialogs/RunActionEdit.h"

#include <QCheckBox>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

// Size of the appended [Run] section; BM_FilenameDropDown edits its middle entry, index 10,000.
constexpr int kRuns = 20000;

// The benchmark script with a [Run] section of kRuns entries.
QStringList RunScript()
{
    // The [Run] lines follow the generated script's [Code] lines and padding, so the 60,000
    // [Files] entries are unchanged.
    QStringList lines = bench::GenerateBenchScriptLines(100000);
    lines << QStringLiteral("[Run]");
    for (int i = 0; i < kRuns; ++i)
        lines << QStringLiteral(
                     "Filename: \"{app}\\bin\\tool%1.exe\"; Parameters: \"/run %1\"; Flags: nowait")
                     .arg(i);
    return lines;
}

// Built from lines rather than a file, so Pages and Page stay null and AllEntries is not usable
// here; AllRuns reads the list itself.
struct TRunBench : bench::TDialogBench
{
    TRunBench() : TDialogBench(RunScript()) {}
    QList<TInnoSectionListItem *> AllRuns()
    {
        TInnoScriptInstallRunActions &runs = Main.Doc.InstallRunActions();
        // Refreshed on every call, since the save benchmark asks for the entries again after each
        // save.
        runs.Refresh();
        QList<TInnoSectionListItem *> entries;
        entries.reserve(runs.Count());
        for (int i = 0; i < runs.Count(); ++i)
            entries.append(runs.Items(i));
        return entries;
    }
};

void BM_InstalledFilePaths(benchmark::State &state)
{
    TRunBench b;
    for (auto _ : state)
        benchmark::DoNotOptimize(InstalledFilePaths(&b.Main.Doc));
    // Taken after the loop, so this extra call is not timed.
    state.counters["files"] = double(InstalledFilePaths(&b.Main.Doc).size());
}
BENCHMARK(BM_InstalledFilePaths)->Unit(benchmark::kMillisecond);

void BM_FilenameDropDown(benchmark::State &state)
{
    TRunBench b;
    const QList<TInnoSectionListItem *> one = {b.AllRuns().at(kRuns / 2)};
    TfrmInstallRunActionEdit dialog(one, b.Services);
    dialog.Initialize();
    for (auto _ : state)
        benchmark::DoNotOptimize(dialog.edtFilename()->PrepareDropDown());
}
BENCHMARK(BM_FilenameDropDown)->Unit(benchmark::kMillisecond);

// Building, initializing and destroying the dialog are all inside the timed loop.
void BM_OpenRunDialogOnAllRuns(benchmark::State &state)
{
    TRunBench b;
    const QList<TInnoSectionListItem *> entries = b.AllRuns();
    for (auto _ : state) {
        TfrmInstallRunActionEdit dialog(entries, b.Services);
        dialog.Initialize();
        benchmark::DoNotOptimize(dialog.edtFilename());
    }
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_OpenRunDialogOnAllRuns)->Unit(benchmark::kMillisecond);

void BM_SaveFlagAndDescriptionIntoAllRuns(benchmark::State &state)
{
    TRunBench b;
    bool on = true;
    for (auto _ : state) {
        // Only PressOK is timed. Gathering entries, building the dialog, setting its controls and
        // destroying it are all paused.
        state.PauseTiming();
        const QList<TInnoSectionListItem *> entries = b.AllRuns();
        auto dialog = std::make_unique<TfrmInstallRunActionEdit>(entries, b.Services);
        dialog->Initialize();
        dialog->FlagBox(QStringLiteral("RunHidden"))->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        dialog->edtDescription()->setText(on ? QStringLiteral("Run it") : QStringLiteral("Run"));
        // Alternating the check state and the description makes every save a real change to all
        // entries.
        on = !on;
        state.ResumeTiming();
        dialog->PressOK();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveFlagAndDescriptionIntoAllRuns)->Unit(benchmark::kMillisecond);

} // namespace
