// Edits over many lines at once, in each kind of pane of the main window, with the 100,000-line
// benchmark script: what a user waits for after Select All and a command.
//
// CommentToggleSelectAll/<pane>: Select All and Comment/Uncomment through the window's action;
// iterations alternate between commenting and uncommenting every line. pane 0 is the script pane,
// 1 an include pane holding the same text, 2 the Pascal pane holding it.
// BlockIndentSelectAll/<pane>: Select All and Block Indent in the Pascal pane (the only pane the
// command works on), followed by Block Un-indent, timed together.
// ReplaceAll/<pane>: a plain Replace All of "DestDir" by "Target" and back, 60,000 matches each.
// UndoRegexReplaceAll: undo of a regular-expression Replace All in the script pane that splits
// each of the 60,000 [Files] entries before "DestDir", until the document holds the text again;
// RedoRegexReplaceAll the same step redone.
// ChangeElsewhereShown/<where>: one line of the document changed as a dialog changes it (at the
// start, middle or end: 0, 1, 2), until the script pane shows it as one undo step.
// MergeCodeSections/<edits>: the Pascal pane's 100,000 lines of [Code] written back after that
// many scattered one-line edits (1, 1000; 30000 changes every third line).

#include "BenchMainWindow.h"
#include "BenchScript.h"

#include "editor/IncludeTabs.h"
#include "editor/TextSearch.h"
#include "script/CodeSectionMerge.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

using bench::TBenchWindow;

QAction *Act(TfrmMain &w, const char *name)
{
    return w.findChild<QAction *>(QString::fromLatin1(name));
}

// A window with the benchmark script open and the pane of the given kind holding its text.
struct TPaneWindow : TBenchWindow
{
    explicit TPaneWindow(int kind)
    {
        const QString path = bench::WriteBenchScript(100000);
        Window->OpenScript(path);
        if (kind == 1) {
            Window->IncludeTabs()->OpenIncludeFile(QLatin1Char('"') + path + QLatin1Char('"'));
        } else if (kind == 2) {
            Window->ShowPage(TPage::Code);
            Window->ActiveSynEdit()->setText(Pane->text());
        }
        QCoreApplication::processEvents();
        Active = Window->ActiveSynEdit();
    }

    // Lets the window take the change, as the event loop does after a command.
    void Settle()
    {
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(Window->Script()->Script().Count());
    }

    QsciScintilla *Active = nullptr;
};

void BM_CommentToggleSelectAll(benchmark::State &state)
{
    TPaneWindow w(int(state.range(0)));
    for (auto _ : state) {
        Act(*w.Window, "actSelectAll")->trigger();
        Act(*w.Window, "actCommentUnComment")->trigger();
        w.Settle();
    }
}
BENCHMARK(BM_CommentToggleSelectAll)->DenseRange(0, 2)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_BlockIndentSelectAll(benchmark::State &state)
{
    TPaneWindow w(2);
    for (auto _ : state) {
        Act(*w.Window, "actSelectAll")->trigger();
        Act(*w.Window, "actBlockIndent")->trigger();
        Act(*w.Window, "actBlockUnindent")->trigger();
        w.Settle();
    }
}
BENCHMARK(BM_BlockIndentSelectAll)->Iterations(2)->Unit(benchmark::kMillisecond);

void RunReplaceAll(TPaneWindow &w, const QString &find, const QString &replace, bool regex)
{
    TSearchState &search = w.Window->TextSearch()->State();
    search = TSearchState{};
    search.SearchText = find;
    search.ReplaceText = replace;
    search.CaseSensitive = true;
    search.RegularExpression = regex;
    w.Window->TextSearch()->DoSearchReplace(w.Active, true, false);
}

void BM_ReplaceAll(benchmark::State &state)
{
    TPaneWindow w(int(state.range(0)));
    for (auto _ : state) {
        RunReplaceAll(w, QStringLiteral("DestDir"), QStringLiteral("Target"), false);
        RunReplaceAll(w, QStringLiteral("Target"), QStringLiteral("DestDir"), false);
        w.Settle();
    }
}
BENCHMARK(BM_ReplaceAll)->DenseRange(0, 2)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_UndoRegexReplaceAll(benchmark::State &state)
{
    TPaneWindow w(0);
    const bool redo = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        RunReplaceAll(w, QStringLiteral("; DestDir"), QStringLiteral(";\\r\\nDestDir"), true);
        w.Settle();
        if (redo) {
            Act(*w.Window, "actScriptUndo")->trigger();
            w.Settle();
        }
        state.ResumeTiming();
        Act(*w.Window, redo ? "actScriptRedo" : "actScriptUndo")->trigger();
        w.Settle();
        state.PauseTiming();
        if (redo) {
            Act(*w.Window, "actScriptUndo")->trigger();
            w.Settle();
        }
        state.ResumeTiming();
    }
    state.counters["lines"] = double(w.Window->Script()->Script().Count());
}
BENCHMARK(BM_UndoRegexReplaceAll)->Arg(0)->Arg(1)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_ChangeElsewhereShown(benchmark::State &state)
{
    TPaneWindow w(0);
    TScriptLines &lines = w.Window->Script()->Script();
    const int at = state.range(0) == 0 ? 10 : state.range(0) == 1 ? lines.Count() / 2 : lines.Count() - 2;
    const QString original = lines[at];
    bool toggle = false;
    for (auto _ : state) {
        toggle = !toggle;
        lines.SetStrings(at, toggle ? original + QStringLiteral(" ; changed") : original);
        w.Settle(); // the script pane takes the change as one step once the event loop turns
    }
    if (w.Pane->text(at).startsWith(original) && w.Pane->isUndoAvailable())
        state.counters["lines"] = double(lines.Count());
    else
        state.SkipWithError("the pane did not follow");
}
BENCHMARK(BM_ChangeElsewhereShown)->DenseRange(0, 2)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_MergeCodeSections(benchmark::State &state)
{
    QStringList script{QStringLiteral("[Setup]"), QStringLiteral("AppName=x"), QStringLiteral("[Code]")};
    for (int i = 0; i < 100000; ++i)
        script << QStringLiteral("  Log('line %1 ä');").arg(i);
    const int edits = int(state.range(0));
    QStringList pane = script.mid(3);
    const int step = edits >= 30000 ? 3 : int(pane.size()) / edits;
    for (int i = step / 2, n = 0; i < pane.size() && n < edits; i += step, ++n)
        pane[i] += QStringLiteral(" // edited");
    TInnoScript doc;
    for (auto _ : state) {
        state.PauseTiming();
        doc.Script().Assign(script);
        state.ResumeTiming();
        MergeCodeSections(doc, pane);
    }
    state.counters["lines"] = double(doc.Script().Count());
}
BENCHMARK(BM_MergeCodeSections)->Arg(1)->Arg(1000)->Arg(30000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
