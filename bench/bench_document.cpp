// The document model over the 100,000-line benchmark script: loading against a plain read,
// changing every file entry at once, adding and deleting entries, and the memory it takes.

#include "BenchScript.h"

#include "script/InnoScript.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace varnook;

namespace {

const QString &ScriptPath()
{
    // Static: the file is written once, on the first call, and every benchmark here reads that
    // same file.
    static const QString path = bench::WriteBenchScript(100000);
    return path;
}

// Lists parse when first asked for their entries; the figures include that parse.
void ParseEveryList(TInnoScript &script)
{
    // The summed count goes through DoNotOptimize so the lists' parsing cannot be dropped.
    int entries = 0;
    for (TInnoSectionList *list : std::initializer_list<TInnoSectionList *>{
             &script.Messages(), &script.CustomMessages(), &script.ScriptFiles(), &script.Languages(),
             &script.Types(), &script.Components(), &script.Tasks(), &script.Icons(), &script.IniEntries(),
             &script.RegistryEntries(), &script.ScriptDirs(), &script.InstallDeleteActions(),
             &script.InstallRunActions(), &script.UninstallDeleteActions(), &script.UninstallRunActions()})
        entries += list->Count();
    benchmark::DoNotOptimize(entries);
}

void BM_ReadAndSplit(benchmark::State &state)
{
    for (auto _ : state) {
        QFile f(ScriptPath());
        f.open(QIODevice::ReadOnly);
        // The baseline: decoding and splitting only, with no model built.
        QStringList lines = SplitLines(DecodeText(f.readAll()).Text);
        benchmark::DoNotOptimize(lines);
    }
    // Bytes per iteration are the file's size, so the throughput compares directly with
    // BM_LoadAndRefreshAll.
    state.SetBytesProcessed(state.iterations() * QFileInfo(ScriptPath()).size());
}
BENCHMARK(BM_ReadAndSplit)->Unit(benchmark::kMillisecond);

void BM_LoadAndRefreshAll(benchmark::State &state)
{
    for (auto _ : state) {
        auto script = std::make_unique<TInnoScript>();
        script->LoadFromFile(ScriptPath());
        script->RefreshAll();
        ParseEveryList(*script);
        // Destroying the model is paused, so only loading and parsing are timed.
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(ScriptPath()).size());
}
BENCHMARK(BM_LoadAndRefreshAll)->Unit(benchmark::kMillisecond);

void BM_ModelMemory(benchmark::State &state)
{
    size_t used = 0;
    for (auto _ : state) {
        // glibc's count of bytes in allocated chunks, taken before the script exists and again
        // while it is still alive, so its release is not subtracted.
        const size_t before = mallinfo2().uordblks;
        auto script = std::make_unique<TInnoScript>();
        script->LoadFromFile(ScriptPath());
        script->RefreshAll();
        ParseEveryList(*script);
        used = mallinfo2().uordblks - before;
        benchmark::DoNotOptimize(script);
    }
    state.counters["bytes"] = double(used);
    // Model bytes per byte of file: 40 MB for a 5 MB file gives 8.
    state.counters["times_file_size"] = double(used) / double(QFileInfo(ScriptPath()).size());
}
// A single iteration; the counters hold that one measurement.
BENCHMARK(BM_ModelMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SetFlagOnAllFiles(benchmark::State &state)
{
    TInnoScript script;
    script.LoadFromFile(ScriptPath());
    TInnoScriptFiles &files = script.ScriptFiles();
    bool on = true;
    for (auto _ : state) {
        // Alternating selected and unselected switches the isreadme state of every file entry on
        // each pass.
        files.SetDelimitedPoperty(u"Flags", QStringLiteral("isreadme"), u" ",
                                  on ? TInnoPropertyState::psSelected : TInnoPropertyState::psUnselected);
        on = !on;
    }
    state.counters["entries"] = files.Count();
}
BENCHMARK(BM_SetFlagOnAllFiles)->Unit(benchmark::kMillisecond);

void BM_AddItem(benchmark::State &state)
{
    TInnoScript script;
    script.LoadFromFile(ScriptPath());
    TInnoScriptIcon icon;
    icon.SetFilename(QStringLiteral("{app}\\new.exe"));
    // One script, loaded once, and the same icon object passed at every iteration.
    for (auto _ : state)
        script.AddItem(&icon);
}
BENCHMARK(BM_AddItem)->Unit(benchmark::kMillisecond);

// Saving the loaded script unchanged: the lines joined with the file's own breaks, encoded and
// written through a temporary file.
void BM_SaveUnchanged(benchmark::State &state)
{
    TInnoScript script;
    script.LoadFromFile(ScriptPath());
    // Written beside the benchmark file and removed once the loop ends.
    const QString target = ScriptPath() + QStringLiteral(".saved.iss");
    for (auto _ : state)
        script.SaveToFile(target);
    QFile::remove(target);
    state.SetBytesProcessed(state.iterations() * QFileInfo(ScriptPath()).size());
}
BENCHMARK(BM_SaveUnchanged)->Unit(benchmark::kMillisecond);

// Pasting 1,000 entries into the middle of the long script.
void BM_Paste1000Entries(benchmark::State &state)
{
    QStringList clip;
    for (int i = 0; i < 1000; ++i)
        clip << QStringLiteral("Name: \"{group}\\Pasted %1\"; Filename: \"{app}\\p%1.exe\"").arg(i);
    // CR LF breaks, as the written script file itself uses.
    const QString text = clip.join(QStringLiteral("\r\n"));
    for (auto _ : state) {
        state.PauseTiming();
        auto script = std::make_unique<TInnoScript>();
        script->LoadFromFile(ScriptPath());
        state.ResumeTiming();
        // Only the paste is timed; loading before it and destroying after it are paused.
        script->PasteFromText(u"[icons]", text);
        state.PauseTiming();
        script.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste1000Entries)->Unit(benchmark::kMillisecond);

void BM_Delete1000Items(benchmark::State &state)
{
    TInnoScript script;
    script.LoadFromFile(ScriptPath());
    for (auto _ : state) {
        state.PauseTiming();
        // Paused: the file list is refreshed and every 50th entry of its first 50,000 is taken,
        // indexes 0 to 49,950.
        script.ScriptFiles().Refresh();
        QList<TInnoSectionListItem *> doomed;
        for (int i = 0; i < 1000; ++i)
            doomed.append(script.ScriptFiles().Items(i * 50));
        state.ResumeTiming();
        // Each round deletes from the same script, so the list shrinks by 1,000 per round.
        script.DeleteItems(doomed);
    }
}
// Ten rounds keep index 49,950 in range: before the tenth, 60,000 − 9,000 = 51,000 file entries
// remain.
BENCHMARK(BM_Delete1000Items)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
