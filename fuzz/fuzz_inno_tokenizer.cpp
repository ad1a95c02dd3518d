// libFuzzer target for the Inno script tokenizer and the scheme switch.
//
// Input: the first byte chooses how the rest becomes text (even: UTF-8, odd: raw UTF-16 code
// units, so lone surrogates and NUL characters occur). The text is cut into lines at "\n"
// (and, for every fourth choice, tokenized whole, so CR and LF occur inside a line).
// Checked for every line: the tokens are non-empty, in order and cover the line exactly; the end
// of the line is no token; every token has a valid kind (never tkNull or tkKeyOrParameter) and
// an attribute; tokenizing is deterministic; the range stays 0. The loop is bounded, so an
// endless loop shows as a failed check.

#include "script/InnoTokenizer.h"
#include "script/SectionScheme.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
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

QString DecodeInput(const uint8_t *data, size_t size, uint8_t mode)
{
    if (mode & 1) {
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

void CheckLine(TSynInnoSyn &syn, QStringView line, std::vector<Token> &tokens)
{
    tokens.clear();
    syn.SetLine(line, 0);
    int pos = 0;
    for (; !syn.GetEol(); syn.Next()) {
        FUZZ_CHECK(tokens.size() <= size_t(line.size())); // bounded: no endless loop
        const QStringView tok = syn.GetToken();
        FUZZ_CHECK(syn.GetTokenPos() == pos);
        FUZZ_CHECK(!tok.isEmpty());
        FUZZ_CHECK(tok.data() == line.data() + pos);
        FUZZ_CHECK(pos + tok.size() <= line.size());
        const int kind = syn.GetTokenKind();
        FUZZ_CHECK(kind >= 0 && kind < TSynInnoSyn::TokenKindCount);
        FUZZ_CHECK(kind != TSynInnoSyn::tkNull && kind != TSynInnoSyn::tkKeyOrParameter);
        FUZZ_CHECK(syn.GetTokenAttribute() != nullptr);
        tokens.push_back({pos, int(tok.size()), kind});
        pos += int(tok.size());
    }
    FUZZ_CHECK(pos == line.size());
    FUZZ_CHECK(syn.GetRange() == 0);
    FUZZ_CHECK(syn.GetTokenAttribute() == nullptr);
    // Next at the end of the line stays there.
    syn.Next();
    FUZZ_CHECK(syn.GetEol());

    // The same line again, with any carried range, gives the same tokens.
    syn.SetLine(line, int(line.size()) * 7 - 3);
    size_t i = 0;
    for (; !syn.GetEol(); syn.Next(), ++i) {
        FUZZ_CHECK(i < tokens.size());
        FUZZ_CHECK(syn.GetTokenPos() == tokens[i].Pos && syn.GetToken().size() == tokens[i].Len &&
                   syn.GetTokenKind() == tokens[i].Kind);
    }
    FUZZ_CHECK(i == tokens.size());

    // The scheme switch: a match is a prefix of the line and ends with "]".
    const TSectionHeaderMatch m = MatchSectionHeader(line);
    if (m.Kind == TSectionHeaderKind::None) {
        FUZZ_CHECK(m.Length == 0);
    } else {
        FUZZ_CHECK(m.Length > 0 && m.Length <= line.size() && line[m.Length - 1] == u']');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size > 1 << 16)
        return 0;
    static TSynInnoSyn syn;
    static std::vector<Token> tokens;
    const uint8_t mode = data[0];
    const QString text = DecodeInput(data + 1, size - 1, mode);
    if ((mode & 6) == 6) {
        CheckLine(syn, text, tokens);
        return 0;
    }
    qsizetype start = 0;
    while (start <= text.size()) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        CheckLine(syn, QStringView(text).sliced(start, end - start), tokens);
        start = end + 1;
    }
    return 0;
}
