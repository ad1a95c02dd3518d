// The file dialog over the Files page of the benchmark script: opening it on every file entry and
// on one, saving a flag and a field into all of them, and dropping a folder tree on the page.

#include "BenchDialogs.h"

#include "controls/LookupCombo.h"
#include "dialogs/FileEdit.h"
#include "pages/FilesPageCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

void BM_OpenFileDialogOnAllFiles(benchmark::State &state)
{
    // Loads the 100,000-line script from disk and shows the Files page; AllEntries then selects
    // all 60,000 file entries.
    bench::TDialogBench b(100000, PageIndex::Files);
    const QList<TInnoSectionListItem *> entries = b.AllEntries();
    for (auto _ : state) {
        TfrmFileEdit dialog(entries, b.Services);
        dialog.Initialize();
        benchmark::DoNotOptimize(dialog.edtSource());
    }
    state.counters["entries"] = double(entries.size());
}
BENCHMARK(BM_OpenFileDialogOnAllFiles)->Unit(benchmark::kMillisecond);

void BM_SaveFlagAndDestDirIntoAllFiles(benchmark::State &state)
{
    bench::TDialogBench b(100000, PageIndex::Files);
    bool on = true;
    for (auto _ : state) {
        // Entry gathering, dialog set-up and the dialog's destruction are paused; PressOK and the
        // page refresh are timed.
        state.PauseTiming();
        const QList<TInnoSectionListItem *> entries = b.AllEntries();
        auto dialog = std::make_unique<TfrmFileEdit>(entries, b.Services);
        dialog->Initialize();
        dialog->FlagBox(QStringLiteral("touch"))->setCheckState(on ? Qt::Checked : Qt::Unchecked);
        dialog->edtDestDir()->SetText(on ? QStringLiteral("{app}\\one") : QStringLiteral("{app}\\two"));
        // Toggling makes each save flip the touch flag and change DestDir on every entry.
        on = !on;
        state.ResumeTiming();
        dialog->PressOK();
        b.Page->RefreshPage();
        state.PauseTiming();
        dialog.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveFlagAndDestDirIntoAllFiles)->Unit(benchmark::kMillisecond);

void BM_OpenFileDialogOnOneFile(benchmark::State &state)
{
    bench::TDialogBench b(100000, PageIndex::Files);
    // An entry from the middle of the 60,000 files, passed without selecting it on the page.
    const QList<TInnoSectionListItem *> one = {b.Main.Doc.ScriptFiles().Items(30000)};
    for (auto _ : state) {
        TfrmFileEdit dialog(one, b.Services);
        dialog.Initialize();
        benchmark::DoNotOptimize(dialog.edtSource());
    }
}
BENCHMARK(BM_OpenFileDialogOnOneFile)->Unit(benchmark::kMillisecond);

void BM_DropFolderTree(benchmark::State &state)
{
    bench::EnsureApplication();
    QTemporaryDir tree;
    // 200 folders, ten levels of twenty, holding 5,000 files.
    QStringList folders;
    // The paths are Drop/topN/subM for twenty tops and ten subs each: 200 folders two levels below
    // Drop, each given 25 empty files.
    for (int top = 0; top < 20; ++top)
        for (int sub = 0; sub < 10; ++sub)
            folders.append(tree.filePath(QStringLiteral("Drop/top%1/sub%2").arg(top).arg(sub)));
    int files = 0;
    for (const QString &folder : std::as_const(folders)) {
        QDir().mkpath(folder);
        // files counts every attempt, whether or not the open succeeds, so it ends at 200 × 25 =
        // 5,000.
        for (int i = 0; i < 25; ++i, ++files) {
            QFile f(folder + QStringLiteral("/file%1.dll").arg(i));
            if (f.open(QIODevice::WriteOnly))
                f.close();
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh bench each round, built while paused, so every drop goes into a freshly loaded
        // script.
        bench::TDialogBench b(100000, PageIndex::Files);
        state.ResumeTiming();
        // The options callback always returns default options, so the drop asks nothing.
        DropPaths(
            b.Main.Doc, {tree.filePath(QStringLiteral("Drop"))},
            [] { return std::optional(TAddDirectoryOptions()); }, TWineDrives::ForUser());
        b.Page->RefreshPage();
        state.PauseTiming();
        // Read while paused; the counter keeps the last round's row count.
        state.counters["rows"] = b.Page->Model()->rowCount();
        state.ResumeTiming();
    }
    state.counters["files"] = files;
}
// Three rounds, each rebuilding the whole bench outside the timing.
BENCHMARK(BM_DropFolderTree)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
