/*
 * Builds and searches the keyword tables. Each word is split from its list, lower-cased and
 * appended to one character buffer, and its entry keeps the offset, length, bucket and value.
 * After every Add the entries are re-sorted and the bucket start indices recomputed, so Find scans
 * one bucket's slice only.
 */
#include "script/KeywordTable.h"

#include <QString>

#include <algorithm>

namespace varnook {

namespace {

inline unsigned CharHashValue(char16_t c)
{
    // Digits and other characters add 0, so "a1" hashes as 2 * 7 + 0 = 14 while "a" hashes as 2.
    if (c == u'_')
        return 1;
    if (c >= u'a' && c <= u'z')
        return 2 + (c - u'a');
    if (c >= u'A' && c <= u'Z')
        return 2 + (c - u'A');
    return 0;
}

inline char16_t LowerAscii(char16_t c)
{
    return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
}

} // namespace

std::vector<std::string_view> SplitWordList(const char *words)
{
    std::vector<std::string_view> out;
    const std::string_view all(words ? words : "");
    std::size_t start = 0;
    // The <= keeps the item after the last comma; start passes the size only after that final
    // item.
    while (start <= all.size()) {
        std::size_t end = all.find(',', start);
        if (end == std::string_view::npos)
            end = all.size();
        std::string_view w = all.substr(start, end - start);
        while (!w.empty() && (w.front() == ' ' || w.front() == '\t' || w.front() == '\n'))
            w.remove_prefix(1);
        while (!w.empty() && (w.back() == ' ' || w.back() == '\t' || w.back() == '\n'))
            w.remove_suffix(1);
        if (!w.empty())
            out.push_back(w);
        start = end + 1;
    }
    return out;
}

TKeywordTable::TKeywordTable(std::initializer_list<List> lists)
{
    for (const List &l : lists)
        AddList(l.Words, l.Value);
}

unsigned TKeywordTable::Hash(QStringView word)
{
    unsigned h = 0;
    for (QChar c : word)
        h = h * 7 + CharHashValue(c.unicode());
    // Example: "as" gives 2, then 2 * 7 + 20 = 34, so bucket 34; the mask keeps the low 9 bits
    // because kBuckets is 512.
    return h & (kBuckets - 1);
}

unsigned TKeywordTable::Hash(std::string_view word)
{
    unsigned h = 0;
    for (char c : word)
        h = h * 7 + CharHashValue(char16_t(static_cast<unsigned char>(c)));
    return h & (kBuckets - 1);
}

void TKeywordTable::AddList(const char *words, int value)
{
    for (std::string_view w : SplitWordList(words))
        Add(w, value);
}

void TKeywordTable::Add(std::string_view word, int value)
{
    // The length must fit the 16-bit Length field, and negative values are refused because Find
    // returns -1 for absent words.
    if (word.empty() || word.size() > 0xFFFF || value < 0)
        return;
    std::string lower(word);
    for (char &c : lower)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    // The duplicate check goes through Find, so a word already added in another case keeps its
    // first value.
    if (Find(QString::fromLatin1(lower.data(), qsizetype(lower.size()))) >= 0)
        return;
    Entry e{std::uint32_t(m_chars.size()), std::uint16_t(lower.size()), std::uint16_t(Hash(lower)), value};
    m_chars += lower;
    m_entries.push_back(e);
    m_maxLength = std::max(m_maxLength, e.Length);
    Rebuild();
}

void TKeywordTable::Rebuild()
{
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
        return a.Bucket != b.Bucket ? a.Bucket < b.Bucket : a.Length < b.Length;
    });
    std::size_t i = 0;
    // Runs to kBuckets inclusive so m_first[512] holds the entry count and bucket 511 has an end
    // index.
    for (unsigned b = 0; b <= kBuckets; ++b) {
        while (i < m_entries.size() && m_entries[i].Bucket < b)
            ++i;
        m_first[b] = std::uint32_t(i);
    }
}

int TKeywordTable::Find(QStringView word) const
{
    const qsizetype len = word.size();
    // Empty words, and words longer than any stored one, miss without hashing.
    if (len == 0 || len > m_maxLength)
        return -1;
    const unsigned b = Hash(word);
    const char16_t *w = word.utf16();
    for (std::uint32_t i = m_first[b], end = m_first[b + 1]; i < end; ++i) {
        const Entry &e = m_entries[i];
        if (e.Length < len)
            continue;
        if (e.Length > len)
            break;
        const char *k = m_chars.data() + e.Offset;
        qsizetype j = 0;
        // Stored characters are already lower case, so only the looked-up word is folded.
        while (j < len && LowerAscii(w[j]) == char16_t(static_cast<unsigned char>(k[j])))
            ++j;
        if (j == len)
            return e.Value;
    }
    return -1;
}

} // namespace varnook
