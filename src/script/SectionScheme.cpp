#include "script/SectionScheme.h"

namespace varnook {

TSectionHeaderMatch MatchSectionHeader(QStringView line)
{
    const qsizetype n = line.size();
    qsizetype p = 0;
    while (p < n && (line[p] == u' ' || line[p] == u'\t'))
        ++p;
    if (p >= n || line[p] != u'[')
        return {};
    // The last "]" of the line: the greedy ".*" of the end expression runs up to it.
    const qsizetype lastClose = line.lastIndexOf(u']');
    static constexpr char16_t kCode[] = u"code";
    qsizetype q = p + 1;
    for (int level = 0; level <= 4; ++level, ++q) {
        if (q >= n)
            return {};
        const char16_t c = line[q].unicode();
        if (level == 4) {
            // "[code" matched: "]" makes it the start header; anything else is another header
            // when a "]" follows.
            if (c == u']')
                return {TSectionHeaderKind::Code, int(q + 1)};
            return lastClose > q ? TSectionHeaderMatch{TSectionHeaderKind::Other, int(lastClose + 1)}
                                 : TSectionHeaderMatch{};
        }
        if (c == u']')
            return {TSectionHeaderKind::Other, int(q + 1)}; // "[]", "[c]", "[co]", "[cod]"
        const char16_t lower = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
        if (lower != kCode[level])
            return lastClose > q ? TSectionHeaderMatch{TSectionHeaderKind::Other, int(lastClose + 1)}
                                 : TSectionHeaderMatch{};
    }
    return {};
}

} // namespace varnook
