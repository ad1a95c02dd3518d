#pragma once
// What the tokenizer fuzz targets share: turning the input into text and walking one line with
// every check of the token rule.

#include "script/Highlighter.h"

#include <QString>

#include <cstdint>
#include <cstring>
#include <vector>

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            __builtin_trap();                                                                                \
        }                                                                                                    \
    } while (0)

namespace varnook::fuzz {

// UTF-8, or raw UTF-16 code units so that lone surrogates and NUL characters occur.
inline QString DecodeInput(const uint8_t *data, size_t size, bool utf16)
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

// Tokenizes a line from range and checks: tokens non-empty, in order, covering the line exactly,
// each of a kind kindOk accepts and with an attribute; the end of the line is no token; ranges
// stay valid; the loop is bounded. Then tokenizes the line again from rerunRange and checks that
// the tokens and the range after it are the same. Returns the range after the line.
template <class KindOk>
int CheckLine(TSynCustomHighlighter &hl, QStringView line, int range, int rerunRange, KindOk kindOk,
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
        FUZZ_CHECK(kindOk(kind));
        FUZZ_CHECK(hl.GetTokenAttribute() != nullptr);
        FUZZ_CHECK(hl.IsValidRange(hl.GetRange()));
        tokens.push_back({pos, int(tok.size()), kind});
        pos += int(tok.size());
    }
    FUZZ_CHECK(pos == line.size());
    FUZZ_CHECK(hl.GetTokenAttribute() == nullptr);
    const int after = hl.GetRange();
    FUZZ_CHECK(hl.IsValidRange(after));
    // Next at the end of the line stays there.
    hl.Next();
    FUZZ_CHECK(hl.GetEol() && hl.GetRange() == after);

    hl.SetLine(line, rerunRange);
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

} // namespace varnook::fuzz
