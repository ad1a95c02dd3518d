// The comment toggle and the block indent after Select All over 100,000 lines, in the main window,
// with another program holding the clipboard: its data is counted at every read ("clipboard
// reads", per command), and the time is the command's own, with all the window does around it.
//
// ToggleCommentAfterSelectAll: the script pane of the 100,000-line benchmark script; each
// iteration comments or uncomments every line. BlockIndentAfterSelectAll: the Pascal pane holding
// 100,000 lines of code; each iteration indents or un-indents every line. The argument is the size
// in bytes of the data the clipboard's owner hands out.

#include "BenchMainWindow.h"
#include "BenchScript.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>

using namespace varnook;

namespace {

class TClipboardOwner final : public QMimeData
{
public:
    explicit TClipboardOwner(qsizetype ASize) : m_data(ASize, u'x') {}
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString &AFormat) const override { return AFormat == u"text/plain"; }
    mutable long Reads = 0;

protected:
    QVariant retrieveData(const QString &, QMetaType) const override
    {
        ++Reads;
        return m_data;
    }

private:
    QString m_data;
};

QAction *Act(TfrmMain &w, const char *name)
{
    return w.findChild<QAction *>(QString::fromLatin1(name));
}

void RunCommands(benchmark::State &state, bench::TBenchWindow &w, const char *first, const char *second)
{
    auto *owner = new TClipboardOwner(state.range(0));
    QApplication::clipboard()->setMimeData(owner);
    QCoreApplication::processEvents();
    owner->Reads = 0;
    long commands = 0;
    for (auto _ : state) {
        Act(*w.Window, "actSelectAll")->trigger();
        Act(*w.Window, commands % 2 == 0 ? first : second)->trigger();
        ++commands;
    }
    state.counters["clipboard reads"] = double(owner->Reads) / double(std::max(1L, commands));
    QApplication::clipboard()->clear();
}

void BM_ToggleCommentAfterSelectAll(benchmark::State &state)
{
    const QString path = bench::WriteBenchScript(100000);
    bench::TBenchWindow w;
    w.Window->OpenScript(path);
    w.Pane->setFocus();
    RunCommands(state, w, "actCommentUnComment", "actCommentUnComment");
}
BENCHMARK(BM_ToggleCommentAfterSelectAll)
    ->Arg(16)
    ->Arg(5 << 20)
    ->Iterations(4)
    ->Unit(benchmark::kMillisecond);

void BM_BlockIndentAfterSelectAll(benchmark::State &state)
{
    bench::TBenchWindow w;
    w.Window->ShowPage(TPage::Code);
    auto *pascal = w.Window->findChild<QsciScintilla *>(QStringLiteral("SynEditPascal"));
    QString code;
    for (int i = 0; i < 100000 / 4; ++i)
        code += QStringLiteral("procedure P%1;\r\nbegin\r\n  Log('%1');\r\nend;\r\n").arg(i);
    pascal->setText(code);
    pascal->setFocus();
    RunCommands(state, w, "actBlockIndent", "actBlockUnindent");
}
BENCHMARK(BM_BlockIndentAfterSelectAll)->Arg(16)->Arg(5 << 20)->Iterations(4)->Unit(benchmark::kMillisecond);

} // namespace
