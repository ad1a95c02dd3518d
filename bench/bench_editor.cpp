// Styling cost of the editor panes over the benchmark script.
//
// LoadAndStyleFirstScreen: setText of the 100,000-line script and styling of its first 60 lines
// (what opening a script costs before the first paint), with the script lexer and with a lexer
// that sets one style over the same range; ours should stay within 1.5x of it. StyleFirstScreen
// is the styling alone, for reference.
//
// TypeOneChar: one character typed at line 50,000 (line 500 of the 1,000-line script) and the
// styling QScintilla asks for before the next paint, from the edited line to the end of a
// 60-line screen around it. Each iteration types and deletes one character (two keystrokes);
// the "key" counter is the time per keystroke. The second argument 1 switches off QScintilla's
// change notifications (SCI_SETMODEVENTMASK 0): QScintilla's own handling of a text change
// costs time in proportion to the caret's offset in the document, whatever the lexer; without
// it what remains is the edit and the lexer's share, which must not grow with the script.

#include "BenchScript.h"
#include "BenchWidgets.h"

#include "editor/EditorPane.h"
#include "editor/TokenizerLexer.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>

using namespace varnook;

namespace {

using Sc = QsciScintillaBase;

constexpr int ScreenLines = 60;

const QString &ScriptText(int lines)
{
    static const QString big = bench::GenerateBenchScriptLines(100000).join(u'\n');
    static const QString small = bench::GenerateBenchScriptLines(1000).join(u'\n');
    return lines == 100000 ? big : small;
}

long Send(QsciScintilla &pane, unsigned int msg, unsigned long w = 0, long l = 0)
{
    return pane.SendScintilla(msg, w, l);
}

void StyleTo(QsciScintilla &pane, long pos)
{
    const long from = Send(pane, Sc::SCI_GETENDSTYLED);
    if (pos > from)
        Send(pane, Sc::SCI_COLOURISE, (unsigned long)from, pos);
}

long LineEnd(QsciScintilla &pane, int line)
{
    return Send(pane, Sc::SCI_GETLINEENDPOSITION, (unsigned long)line);
}

template <typename Lexer> std::unique_ptr<TEditorPane> MakePane()
{
    bench::EnsureApplication();
    auto pane = std::make_unique<TEditorPane>();
    pane->setLexer(new Lexer(pane.get()));
    Send(*pane, Sc::SCI_SETUNDOCOLLECTION, 0);
    return pane;
}

template <typename Lexer> void BM_LoadAndStyleFirstScreen(benchmark::State &state)
{
    auto pane = MakePane<Lexer>();
    const QString &text = ScriptText(100000);
    for (auto _ : state) {
        pane->setText(text);
        StyleTo(*pane, LineEnd(*pane, ScreenLines - 1));
        benchmark::DoNotOptimize(Send(*pane, Sc::SCI_GETENDSTYLED));
    }
}

template <typename Lexer> void BM_StyleFirstScreen(benchmark::State &state)
{
    auto pane = MakePane<Lexer>();
    pane->setText(ScriptText(100000));
    const long end = LineEnd(*pane, ScreenLines - 1);
    for (auto _ : state) {
        Send(*pane, Sc::SCI_COLOURISE, 0UL, end);
        benchmark::DoNotOptimize(Send(*pane, Sc::SCI_GETENDSTYLED));
    }
}

struct TTypingSetup
{
    std::unique_ptr<TEditorPane> Pane;
    int ScreenEnd = 0;
    long At = 0; // where the character is typed
};

template <typename Lexer> TTypingSetup SetUpTyping(int lines, bool notifications)
{
    TTypingSetup t{MakePane<Lexer>()};
    if (!notifications)
        Send(*t.Pane, Sc::SCI_SETMODEVENTMASK, 0);
    t.Pane->setText(ScriptText(lines));
    const int line = lines == 100000 ? 50000 : lines / 2;
    t.ScreenEnd = line + ScreenLines / 2;
    StyleTo(*t.Pane, LineEnd(*t.Pane, t.ScreenEnd)); // everything above the screen is styled already
    t.At = Send(*t.Pane, Sc::SCI_POSITIONFROMLINE, (unsigned long)line) + 10;
    return t;
}

template <typename Lexer> void BM_TypeOneChar(benchmark::State &state)
{
    TTypingSetup t = SetUpTyping<Lexer>(int(state.range(0)), state.range(1) == 0);
    QsciScintilla *pane = t.Pane.get();
    const int screenEnd = t.ScreenEnd;
    const long at = t.At;
    for (auto _ : state) {
        Send(*pane, Sc::SCI_INSERTTEXT, (unsigned long)at, reinterpret_cast<long>("x"));
        StyleTo(*pane, LineEnd(*pane, screenEnd));
        Send(*pane, Sc::SCI_DELETERANGE, (unsigned long)at, 1L);
        StyleTo(*pane, LineEnd(*pane, screenEnd));
    }
    state.counters["key"] = benchmark::Counter(double(state.iterations()) * 2,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_LoadAndStyleFirstScreen<TInnoScriptLexer>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAndStyleFirstScreen<bench::TOneStyleLexer>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StyleFirstScreen<TInnoScriptLexer>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StyleFirstScreen<bench::TOneStyleLexer>)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneChar<TInnoScriptLexer>)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeOneChar<bench::TOneStyleLexer>)
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMicrosecond);
