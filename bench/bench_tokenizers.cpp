// Speed of the syntax tokenizers over the 100,000-line benchmark script.
// Bytes processed = characters of the script's lines (the script is ASCII, so one byte per
// character in its UTF-8 file, line ends not counted). The target is at least 50 MB/s for the
// Inno tokenizer and for the [code] tokenizer run over all lines; BM_PlainPass, which only
// reads every character of the same lines, is the yardstick for the ratio.

#include "BenchScript.h"

#include "script/CodeTokenizer.h"
#include "script/InnoTokenizer.h"
#include "script/SectionScheme.h"

#include <benchmark/benchmark.h>

#include <QStringList>

using namespace varnook;

namespace {

const QStringList &Lines()
{
    static const QStringList lines = bench::GenerateBenchScriptLines(100000);
    return lines;
}

qint64 ScriptChars()
{
    static const qint64 chars = [] {
        qint64 n = 0;
        for (const QString &l : Lines())
            n += l.size();
        return n;
    }();
    return chars;
}

// Reads every token the way the editor adapter will: position, length, kind and attribute.
template <typename Tokenizer> inline unsigned TokenizeLine(Tokenizer &t, QStringView line, int &range)
{
    unsigned sum = 0;
    t.SetLine(line, range);
    for (; !t.GetEol(); t.Next()) {
        sum += unsigned(t.GetTokenPos()) + unsigned(t.GetToken().size()) + unsigned(t.GetTokenKind());
        benchmark::DoNotOptimize(t.GetTokenAttribute());
    }
    range = t.GetRange();
    return sum;
}

void BM_PlainPass(benchmark::State &state)
{
    const QStringList &lines = Lines();
    for (auto _ : state) {
        unsigned sum = 0;
        for (const QString &l : lines) {
            const char16_t *s = QStringView(l).utf16();
            for (qsizetype i = 0, n = l.size(); i < n; ++i)
                sum += s[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * ScriptChars());
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

// One tokenizer over every line, each line with the range the previous one left.
template <class Tokenizer> void TokenizeAllLines(benchmark::State &state)
{
    const QStringList &lines = Lines();
    Tokenizer syn;
    for (auto _ : state) {
        unsigned sum = 0;
        int range = 0;
        for (const QString &l : lines)
            sum += TokenizeLine(syn, l, range);
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * ScriptChars());
}

void BM_InnoTokenizer(benchmark::State &state)
{
    TokenizeAllLines<TSynInnoSyn>(state);
}
BENCHMARK(BM_InnoTokenizer)->Unit(benchmark::kMillisecond);

void BM_CodeTokenizer(benchmark::State &state)
{
    TokenizeAllLines<TSynInnoCodeSyn>(state);
}
BENCHMARK(BM_CodeTokenizer)->Unit(benchmark::kMillisecond);

// What the script editor does: the Inno tokenizer outside [code], the [code] tokenizer inside,
// switched by the section headers, through the common (virtual) interface.
void BM_ScriptEditorScheme(benchmark::State &state)
{
    const QStringList &lines = Lines();
    TSynInnoSyn inno;
    TSynInnoCodeSyn code;
    for (auto _ : state) {
        unsigned sum = 0;
        int range = 0;
        bool inCode = false;
        for (const QString &l : lines) {
            TSynCustomHighlighter &hl = inCode ? static_cast<TSynCustomHighlighter &>(code) : inno;
            sum += TokenizeLine(hl, l, range);
            const bool next = InCodeSchemeAfterLine(inCode, l);
            if (next != inCode)
                range = 0;
            inCode = next;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * ScriptChars());
}
BENCHMARK(BM_ScriptEditorScheme)->Unit(benchmark::kMillisecond);

} // namespace
