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

#include "script/CodeTokenizer.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

using namespace varnook;

namespace {

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            __builtin_trap();                                                                                \
        }                                                                                                    \
    } while (0)

QString DecodeInput(const uint8_t *data, size_t size, bool utf16)
{
    if (utf16) {
        QString s;
        s.resize(qsizetype(size / 2));
        std::memcpy(s.data(), data, (size / 2) * 2);
        return s;
    }
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

struct Token
{
    int Pos;
    int Len;
    int Kind;
};

// Tokenizes a line; returns the range after it.
int CheckLine(TSynCustomHighlighter &hl, int kindCount, int nullKind, QStringView line, int range,
              std::vector<Token> &tokens)
{
    tokens.clear();
    hl.SetLine(line, range);
    int pos = 0;
    for (; !hl.GetEol(); hl.Next()) {
        FUZZ_CHECK(tokens.size() <= size_t(line.size())); // bounded: no endless loop
        const QStringView tok = hl.GetToken();
        FUZZ_CHECK(hl.GetTokenPos() == pos);
        FUZZ_CHECK(!tok.isEmpty());
        FUZZ_CHECK(tok.data() == line.data() + pos);
        FUZZ_CHECK(pos + tok.size() <= line.size());
        const int kind = hl.GetTokenKind();
        FUZZ_CHECK(kind >= 0 && kind < kindCount && kind != nullKind);
        FUZZ_CHECK(hl.GetTokenAttribute() != nullptr);
        FUZZ_CHECK(hl.IsValidRange(hl.GetRange()));
        tokens.push_back({pos, int(tok.size()), kind});
        pos += int(tok.size());
    }
    FUZZ_CHECK(pos == line.size());
    FUZZ_CHECK(hl.GetTokenAttribute() == nullptr);
    const int after = hl.GetRange();
    FUZZ_CHECK(hl.IsValidRange(after));
    hl.Next();
    FUZZ_CHECK(hl.GetEol() && hl.GetRange() == after);

    // Restyling the line with the same carried range gives the same tokens and range.
    hl.SetLine(line, range);
    size_t i = 0;
    for (; !hl.GetEol(); hl.Next(), ++i) {
        FUZZ_CHECK(i < tokens.size());
        FUZZ_CHECK(hl.GetTokenPos() == tokens[i].Pos && hl.GetToken().size() == tokens[i].Len &&
                   hl.GetTokenKind() == tokens[i].Kind);
    }
    FUZZ_CHECK(i == tokens.size());
    FUZZ_CHECK(hl.GetRange() == after);
    return after;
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
