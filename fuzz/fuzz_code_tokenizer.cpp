// libFuzzer target for the [code] tokenizer and the Pascal tokenizer under it.
//
// Input: the first byte chooses how the rest becomes text (bit 0: UTF-8 or raw UTF-16 code
// units) and the range the first line starts with (bits 1 to 7, any value, valid or not). The
// text is cut into lines at "\n" and tokenized line after line, each line with the range the
// previous one left, by the [code] tokenizer and by the plain Pascal tokenizer.
// Checked for every line and both tokenizers: the tokens are non-empty, in order and cover the
// line exactly; the end of the line is no token; every kind is valid and has an attribute; the
// range after the line is valid; tokenizing the line again with the same range gives the same
// tokens and range (so restyling a line needs only the line and its carried range). The loop
// is bounded, so an endless loop shows as a failed check.

#include "TokenizerFuzzSupport.h"

#include "script/CodeTokenizer.h"

using namespace varnook;
using namespace varnook::fuzz;

namespace {

// Tokenizes a line and again with the same range; returns the range after it.
int CheckLine(TSynCustomHighlighter &hl, int kindCount, int nullKind, QStringView line, int range,
              std::vector<Token> &tokens)
{
    return fuzz::CheckLine(
        hl, line, range, range, [&](int kind) { return kind >= 0 && kind < kindCount && kind != nullKind; },
        tokens);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    static TSynInnoCodeSyn code;
    static TSynPasSyn pas;
    static std::vector<Token> tokens;
    const uint8_t mode = data[0];
    const QString text = DecodeInput(data + 1, size - 1, mode & 1);
    // Any start range, valid or not: an invalid one counts as 0.
    int codeRange = int(mode >> 1) - 8;
    int pasRange = codeRange;
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        const QStringView line = QStringView(text).sliced(start, end - start);
        codeRange =
            CheckLine(code, TSynInnoCodeSyn::TokenKindCount,
                      TSynPasSyn::tkNull + TSynInnoCodeSyn::PascalKindOffset, line, codeRange, tokens);
        pasRange = CheckLine(pas, TSynPasSyn::TokenKindCount, TSynPasSyn::tkNull, line, pasRange, tokens);
        start = end + 1;
    }
    return 0;
}
