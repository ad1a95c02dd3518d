// What opening the completion list costs at the end of a long section.
//
// OpenList: Ctrl+Space at the last line of the benchmark script's [Files] section (60,000
// entries in the 100,000-line script, 600 in the 1,000-line one): finding the caret's section
// walks back to its header, so the cost may grow with the section, by one byte read per line.
// The second argument 1 asks after "Components:", whose names are read from every [Components]
// section of the pane. Hover: the help text of the word under the mouse on the same line.

#include "BenchScript.h"
#include "BenchWidgets.h"

#include "editor/EditorPane.h"
#include "editor/completion/PaneAssist.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace varnook;

namespace {

struct TAssistSetup
{
    std::unique_ptr<TEditorPane> Pane;
    TPaneAssist *Assist = nullptr;
    int Line = 0;
};

TAssistSetup SetUp(int lines, const QString &tail)
{
    bench::EnsureApplication();
    TAssistSetup s{std::make_unique<TEditorPane>()};
    s.Pane->SendScintilla(QsciScintillaBase::SCI_SETUNDOCOLLECTION, 0UL);
    QStringList script = bench::GenerateBenchScriptLines(lines);
    // The last entry line of [Files]: the caret's line.
    int files = -1;
    for (int i = 0; i < script.size(); ++i) {
        if (script[i].startsWith(u"[Files]"))
            files = i;
        else if (files >= 0 && script[i].startsWith(u'['))
            break;
        else if (files >= 0)
            s.Line = i;
    }
    script[s.Line] = QStringLiteral("Source: \"x.txt\"; DestDir: \"{app}\"; ") + tail;
    s.Pane->setText(script.join(u'\n'));
    s.Pane->setCursorPosition(s.Line, int(script[s.Line].size()));
    s.Assist = new TPaneAssist(s.Pane.get(), false);
    return s;
}

void BM_OpenList(benchmark::State &state)
{
    const bool names = state.range(1) == 1;
    TAssistSetup s =
        SetUp(int(state.range(0)), names ? QStringLiteral("Components: ") : QStringLiteral("Flags: ig"));
    for (auto _ : state) {
        s.Assist->ShowCompletion();
        benchmark::DoNotOptimize(s.Assist->ListedTexts().size());
        s.Assist->HideCompletion();
    }
}

void BM_Hover(benchmark::State &state)
{
    TAssistSetup s = SetUp(int(state.range(0)), QStringLiteral("Flags: ignoreversion"));
    const int position = s.Pane->positionFromLineIndex(s.Line, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(s.Assist->HoverText(position).size());
}

} // namespace

BENCHMARK(BM_OpenList)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Hover)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
