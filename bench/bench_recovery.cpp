// Crash recovery with the 100,000-line benchmark script.
//
// RecoveryWriteMainThread/<pane>: the window's thread's share of one write aside after a typed
// character: the look at what changed, the snapshot (the document's lines shared, a pane's bytes
// copied) and the hand-over to the writer. pane 0 is the script pane, 1 an include pane holding
// the same text, 2 the Pascal pane with unmerged typing (its text written beside the script's).
// The write itself runs on the writer's thread and is waited for outside the timing.
// RecoveryWriteBackground: the writer's share: joining or decoding the text, formatting the file,
// QSaveFile with its sync to the disk, and the folder's sync.
// RecoveryDiff: the differences window's diff of the script against itself with one line changed
// in the middle and one added near the end.

#include "BenchMainWindow.h"
#include "BenchScript.h"

#include "app/MainWindowRecovery.h"
#include "editor/IncludeTabs.h"
#include "recovery/LineDiff.h"
#include "script/InnoScript.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

using bench::TBenchWindow;

struct TRecoveryWindow : TBenchWindow
{
    explicit TRecoveryWindow(int kind)
    {
        const QString path = bench::WriteBenchScript(100000);
        Window->OpenScript(path);
        if (kind == 1) {
            // Another file with the same text: the script's own path would show the script's tab.
            const QString include = Home.filePath(QStringLiteral("include.iss"));
            QFile::copy(path, include);
            Window->IncludeTabs()->OpenIncludeFile(QLatin1Char('"') + include + QLatin1Char('"'));
        } else if (kind == 2) {
            Window->ShowPage(TPage::Code);
            Window->ActiveSynEdit()->setText(Pane->text());
        }
        QCoreApplication::processEvents();
        Active = Window->ActiveSynEdit();
    }
    QsciScintilla *Active = nullptr;
};

void BM_RecoveryWriteMainThread(benchmark::State &state)
{
    const int kind = int(state.range(0));
    TRecoveryWindow w(kind);
    if ((kind == 1) != (w.Window->IncludeTabs()->IncludeOfPane(w.Active) != nullptr)) {
        state.SkipWithError("the pane of that kind is not the active one");
        return;
    }
    TWindowRecovery &recovery = *w.Window->Recovery();
    int line = 10;
    for (auto _ : state) {
        state.PauseTiming();
        // A typed character, taken in by the window as after a keystroke.
        w.Active->insertAt(QStringLiteral("x"), ++line % 50000, 0);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        recovery.WriteChanges();
        state.PauseTiming();
        recovery.Store().WaitForWrites();
        state.ResumeTiming();
    }
    if (!recovery.Store().LastError().isEmpty())
        state.SkipWithError(recovery.Store().LastError().toUtf8().constData());
}
BENCHMARK(BM_RecoveryWriteMainThread)->DenseRange(0, 2)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_RecoveryWriteBackground(benchmark::State &state)
{
    QTemporaryDir home;
    TRecoveryStore store(home.filePath(QStringLiteral("recovery")));
    TRecoverySnapshot snapshot;
    snapshot.Entry.Path = QStringLiteral("/bench.iss");
    snapshot.Lines = bench::GenerateBenchScriptLines(100000);
    for (auto _ : state) {
        store.Write(QStringLiteral("script"), snapshot);
        store.WaitForWrites();
    }
    if (!store.LastError().isEmpty())
        state.SkipWithError(store.LastError().toUtf8().constData());
}
BENCHMARK(BM_RecoveryWriteBackground)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_RecoveryDiff(benchmark::State &state)
{
    const QStringList old = bench::GenerateBenchScriptLines(100000);
    QStringList edited = old;
    edited[50000] += QStringLiteral(" ; typed");
    edited.insert(90000, QStringLiteral("; added"));
    for (auto _ : state)
        benchmark::DoNotOptimize(UnifiedLineDiff(old, edited, QStringLiteral("a"), QStringLiteral("b")));
}
BENCHMARK(BM_RecoveryDiff)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
