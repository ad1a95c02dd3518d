// The main window over the benchmark script: opening it until the script pane holds the text and
// has styled the first screen, against QScintilla alone with a trivial lexer doing the same; and
// the work of one keystroke in the middle of a short and a long script.

#include "BenchScript.h"
#include "BenchMainWindow.h"
#include "BenchWidgets.h"

#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/MessageService.h"
#include "platform/FileKeySecretStore.h"
#include "script/InnoScript.h"
#include "script/TextCodec.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <Qsci/qscilexercustom.h>
#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

constexpr int kFirstScreenLines = 60;

using bench::TBenchWindow;

void StyleLines(QsciScintilla *pane, int first, int count)
{
    const long start = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, first);
    const long end = pane->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, first + count - 1);
    pane->SendScintilla(QsciScintillaBase::SCI_COLOURISE, start, end);
}

void BM_OpenScriptInMainWindow(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    TBenchWindow w;
    for (auto _ : state) {
        w.Window->OpenScript(path);
        StyleLines(w.Pane, 0, kFirstScreenLines);
        state.PauseTiming();
        w.Window->ResetScript(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenScriptInMainWindow)->Unit(benchmark::kMillisecond);

void BM_QScintillaAloneWithTrivialLexer(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    bench::EnsureApplication();
    QsciScintilla pane;
    pane.setUtf8(true);
    pane.setLexer(new bench::TOneStyleLexer(&pane));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        pane.setText(DecodeText(file.readAll()).Text);
        StyleLines(&pane, 0, kFirstScreenLines);
        state.PauseTiming();
        pane.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QScintillaAloneWithTrivialLexer)->Unit(benchmark::kMillisecond);

// One character typed into the middle line (line 50,000 of the long script), with the document
// update, the restyle of that line and the command states that follow it.
void BM_TypeOneCharacter(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString path = bench::WriteBenchScript(lines);
    TBenchWindow w;
    w.Window->OpenScript(path);
    const int line = lines / 2;
    StyleLines(w.Pane, 0, lines > 100 ? 100 : lines);
    for (auto _ : state) {
        w.Pane->insertAt(QStringLiteral("x"), line, 0);
        StyleLines(w.Pane, line, 1);
        QCoreApplication::processEvents();
    }
    state.counters["document_lines"] = w.Window->Script()->Script().Count();
}
BENCHMARK(BM_TypeOneCharacter)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// The same keystroke in a bare QScintilla with the trivial lexer and its default change
// notifications, for comparison: QScintilla's own handling of them grows with the caret's
// distance from the start of the text.
void BM_TypeOneCharacterQScintillaAlone(benchmark::State &state)
{
    const int lines = int(state.range(0));
    bench::EnsureApplication();
    QsciScintilla pane;
    pane.setUtf8(true);
    pane.setLexer(new bench::TOneStyleLexer(&pane));
    pane.setText(bench::GenerateBenchScriptLines(lines).join(QStringLiteral("\r\n")));
    const int line = lines / 2;
    for (auto _ : state) {
        pane.insertAt(QStringLiteral("x"), line, 0);
        StyleLines(&pane, line, 1);
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_TypeOneCharacterQScintillaAlone)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
