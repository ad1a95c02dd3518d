#pragma once
// The scheme switch of the script editor's multi-highlighter: the [code] tokenizer
// colours the lines from a "[code]" header up to the next line that is another section header;
// the Inno tokenizer colours all other lines. The two headers are those of the scheme's regular
// expressions, matched here without a regular expression engine:
//   start "^[\t ]*\[[Cc][Oo][Dd][Ee]\]"
//   end   "^[\t ]*\[(|[^Cc].*|[Cc](|[^Oo].*|[Oo](|[^dD].*|[Dd](|[^eE].*|[Ee][^\]].*))))\]"
// So a "[code]" header is "[code]" in any letter case after blanks and tabs (anything may
// follow), and another section header is a line whose first character after blanks and tabs is
// "[", that has a "]" after it and that does not begin with a "[code]" header.

#include <QStringView>

namespace varnook {

enum class TSectionHeaderKind
{
    None,
    Code,
    Other
};

struct TSectionHeaderMatch
{
    TSectionHeaderKind Kind = TSectionHeaderKind::None;
    // The text the scheme's expression matches (the scheme's marker): from the start of the line
    // up to and including the "]"; 0 for None.
    int Length = 0;
};

TSectionHeaderMatch MatchSectionHeader(QStringView line);
inline TSectionHeaderKind ClassifySectionHeader(QStringView line)
{
    return MatchSectionHeader(line).Kind;
}
inline bool IsCodeSectionHeader(QStringView line)
{
    return ClassifySectionHeader(line) == TSectionHeaderKind::Code;
}
inline bool IsOtherSectionHeader(QStringView line)
{
    return ClassifySectionHeader(line) == TSectionHeaderKind::Other;
}

// Whether the line after this one belongs to the [code] scheme, given whether this line starts
// inside it: outside, a "[code]" header switches to the scheme; inside, another section header
// leaves it (a "[code]" header changes nothing there).
inline bool InCodeSchemeAfterLine(bool inCodeBefore, QStringView line)
{
    const TSectionHeaderKind kind = ClassifySectionHeader(line);
    return inCodeBefore ? kind != TSectionHeaderKind::Other : kind == TSectionHeaderKind::Code;
}

} // namespace varnook
