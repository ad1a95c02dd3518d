// libFuzzer target for the Inno script tokenizer and the scheme switch.
//
// Input: the first byte chooses how the rest becomes text (even: UTF-8, odd: raw UTF-16 code
// units, so lone surrogates and NUL characters occur). The text is cut into lines at "\n"
// (and, for every fourth choice, tokenized whole, so CR and LF occur inside a line).
// Checked for every line: the tokens are non-empty, in order and cover the line exactly; the end
// of the line is no token; every token has a valid kind (never tkNull or tkKeyOrParameter) and
// an attribute; tokenizing is deterministic; the range stays 0. The loop is bounded, so an
// endless loop shows as a failed check.

#include "TokenizerFuzzSupport.h"

#include "script/InnoTokenizer.h"
#include "script/SectionScheme.h"

using namespace varnook;
using namespace varnook::fuzz;

namespace {

void CheckLine(TSynInnoSyn &syn, QStringView line, std::vector<Token> &tokens)
{
    // No state spans lines: any carried range gives the same tokens and leaves 0.
    const int after = fuzz::CheckLine(
        syn, line, 0, int(line.size()) * 7 - 3,
        [](int kind) {
            return kind >= 0 && kind < TSynInnoSyn::TokenKindCount && kind != TSynInnoSyn::tkNull &&
                   kind != TSynInnoSyn::tkKeyOrParameter;
        },
        tokens);
    FUZZ_CHECK(after == 0);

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
    const QString text = DecodeInput(data + 1, size - 1, (mode & 1) != 0);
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
