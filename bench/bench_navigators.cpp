// The navigators, Replace and include tabs over the benchmark script: one rebuild of the section
// list and of the routine list, a keystroke with the navigator timer running, replacing a word
// that occurs 60,000 times (and its undo), and opening a 50,000-line include in a tab against
// opening it as the script.

#include "BenchScript.h"
#include "BenchMainWindow.h"
#include "BenchWidgets.h"

#include "app/FileDialogs.h"
#include "app/MainWindow.h"
#include "app/MessageService.h"
#include "editor/IncludeTabs.h"
#include "editor/Navigators.h"
#include "editor/TextSearch.h"
#include "editor/TextSearchDialog.h"
#include "platform/FileKeySecretStore.h"
#include "script/InnoScript.h"
#include "script/TextCodec.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <benchmark/benchmark.h>

using namespace varnook;

namespace {

using bench::TBenchWindow;

// A bare 100,000-line pane wired into TNavigators without the main window. The host holds pointers
// to this object's members, so they must live as long as Navigators.
struct TPaneNavigators
{
    TPaneNavigators()
    {
        Pane.setUtf8(true);
        // Generated lines are joined with CRLF, as in a saved script.
        Pane.setText(bench::GenerateBenchScriptLines(100000).join(QStringLiteral("\r\n")));
        TNavigatorHost host;
        host.ActivePane = [this] { return &Pane; };
        host.PascalPane = &Pascal;
        host.RebuildSections = &Sections;
        host.RebuildFunctions = &Functions;
        Navigators = std::make_unique<TNavigators>(host);
        // With the timer stopped, rebuilds happen only when a benchmark calls them.
        Navigators->Timer()->stop();
        Pane.setCursorPosition(50000, 0);
    }
    // Members are initialised in declaration order, so this comma expression runs
    // EnsureApplication and yields true before either QsciScintilla widget is built.
    bool Application = (bench::EnsureApplication(), true); // before the panes
    QsciScintilla Pane;
    QsciScintilla Pascal;
    bool Sections = true;
    bool Functions = true;
    std::unique_ptr<TNavigators> Navigators;
};

void BM_RebuildSectionList(benchmark::State &state)
{
    TPaneNavigators n;
    for (auto _ : state) {
        // The flag is set before every call, so each iteration starts with a section rebuild
        // requested, whatever the previous call left in it.
        n.Sections = true;
        n.Navigators->RebuildSectionList();
    }
    state.counters["sections"] = double(n.Navigators->Sections()->model()->rowCount());
}
BENCHMARK(BM_RebuildSectionList)->Unit(benchmark::kMillisecond);

void BM_RebuildFunctionList(benchmark::State &state)
{
    TPaneNavigators n;
    // Rebuilds the routine list from the pane into the CodeFunctions list that the counter then
    // reads.
    for (auto _ : state)
        n.Navigators->RebuildFunctionList(&n.Pane, n.Navigators->CodeFunctions());
    state.counters["routines"] = double(n.Navigators->CodeFunctions()->model()->rowCount());
}
BENCHMARK(BM_RebuildFunctionList)->Unit(benchmark::kMillisecond);

// A keystroke in the middle of the script with the navigators' timer running: what the user
// waits for is the keystroke; the timer rebuilds at most once a second.
void BM_TypeOneCharacterWithNavigatorTimer(benchmark::State &state)
{
    const int lines = int(state.range(0));
    const QString path = bench::WriteBenchScript(lines);
    TBenchWindow w;
    w.Window->OpenScript(path);
    // One tick is run by hand before timing starts, so its rebuild is not counted in the
    // keystrokes.
    w.Window->Navigators()->Timer1Timer();
    const int line = lines / 2;
    for (auto _ : state) {
        w.Pane->insertAt(QStringLiteral("x"), line, 0);
        QCoreApplication::processEvents();
    }
    // Reports whether typing left the navigators' timer running at the end.
    state.counters["timer_active"] = w.Window->Navigators()->Timer()->isActive() ? 1 : 0;
}
BENCHMARK(BM_TypeOneCharacterWithNavigatorTimer)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The navigators' timer tick after that keystroke: both lists rebuilt over the long script.
void BM_NavigatorTickAfterTyping(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    TBenchWindow w;
    w.Window->OpenScript(path);
    for (auto _ : state) {
        w.Pane->insertAt(QStringLiteral("x"), 50000, 0);
        QCoreApplication::processEvents();
        // Calling the tick directly runs the rebuild at once, rather than waiting up to a second
        // for the timer.
        w.Window->Navigators()->Timer1Timer();
    }
}
BENCHMARK(BM_NavigatorTickAfterTyping)->Unit(benchmark::kMillisecond);

void BM_ReplaceAllInScriptPane(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    TBenchWindow w;
    w.Window->OpenScript(path);
    const QString before = w.Pane->text();
    TTextSearch *search = w.Window->TextSearch();
    // The beep is replaced with a no-op so no sound is made during the run.
    search->SetBeep([] {});
    search->State().SearchText = QStringLiteral("Source");
    search->State().ReplaceText = QStringLiteral("Origin");
    search->State().CaseSensitive = true;
    search->State().WholeWords = true;
    int replaced = 0;
    // The count is the first space-separated word of the status text. For example, "60000 …" gives
    // 60000, and toInt gives 0 if that word is not a number.
    QObject::connect(search, &TTextSearch::StatusMessage,
                     [&replaced](const QString &text) { replaced = text.section(u' ', 0, 0).toInt(); });
    bool restored = true;
    for (auto _ : state) {
        search->DoSearchReplace(w.Pane, true, false);
        state.PauseTiming();
        w.Pane->undo();
        QCoreApplication::processEvents();
        // restored stays true only while every undo gives back both the pane text and the script
        // text exactly as before.
        restored = restored && w.Pane->text() == before && w.Window->Script()->Script().Text() == before;
        state.ResumeTiming();
    }
    state.counters["replaced"] = replaced;
    state.counters["undo_restores_exactly"] = restored ? 1 : 0;
}
BENCHMARK(BM_ReplaceAllInScriptPane)->Unit(benchmark::kMillisecond)->Iterations(3);

QString WriteLargeInclude(const QTemporaryDir &home)
{
    const QString path = home.filePath(QStringLiteral("Large.iss"));
    QFile file(path);
    // Writes 50,000 lines with a trailing CRLF, encoded as UTF-8 with a byte order mark, into the
    // window's home directory.
    file.open(QIODevice::WriteOnly);
    file.write(EncodeText(bench::GenerateBenchScriptLines(50000).join(QStringLiteral("\r\n")) +
                              QStringLiteral("\r\n"),
                          TextEncoding::Utf8Bom));
    return path;
}

void BM_OpenIncludeInTab(benchmark::State &state)
{
    TBenchWindow w;
    const QString include = WriteLargeInclude(w.Home);
    const QString script = w.Home.filePath(QStringLiteral("Main.iss"));
    QFile file(script);
    file.open(QIODevice::WriteOnly);
    // Main.iss includes Large.iss by a bare name, so it resolves within the same home directory.
    file.write("[Setup]\r\n#include \"Large.iss\"\r\n");
    file.close();
    w.Window->OpenScript(script);
    for (auto _ : state) {
        // The name is passed with its quotes, as it appears in the #include line.
        w.Window->IncludeTabs()->OpenIncludeFile(QStringLiteral("\"Large.iss\""));
        state.PauseTiming();
        // Clearing the tabs untimed makes every iteration open the include afresh.
        w.Window->IncludeTabs()->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenIncludeInTab)->Unit(benchmark::kMillisecond);

void BM_OpenSameFileAsScript(benchmark::State &state)
{
    TBenchWindow w;
    const QString include = WriteLargeInclude(w.Home);
    for (auto _ : state) {
        // The same 50,000-line file is opened as the main script, as the comparison for the
        // include tab.
        w.Window->OpenScript(include);
        state.PauseTiming();
        w.Window->ResetScript(true);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenSameFileAsScript)->Unit(benchmark::kMillisecond);

} // namespace
