#pragma once
// The keyword table of the tokenizers: 512 buckets; the
// hash of a word is h := h * 7 + c over its characters, with c = 1 for "_", 2 to 27 for the
// letters a to z in either case and 0 otherwise, reduced to its low 9 bits. Each bucket keeps
// its words ordered by length, so a look-up stops at the first longer word, and candidates are
// compared letter by letter ignoring ASCII case. Look-ups allocate nothing.

#include <QStringView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace varnook {

class TKeywordTable
{
public:
    struct List
    {
        const char *Words; // comma-separated, ASCII; blanks around the words are ignored
        int Value;
    };

    TKeywordTable() = default;
    explicit TKeywordTable(std::initializer_list<List> lists);

    // Adds every word of a comma-separated list with the given value (>= 0). A word that is
    // already in the table keeps its first value.
    void AddList(const char *words, int value);
    void Add(std::string_view word, int value);

    // The value of the word, ignoring ASCII case, or -1 when it is not in the table.
    int Find(QStringView word) const;
    bool Contains(QStringView word) const { return Find(word) >= 0; }
    int Count() const { return int(m_entries.size()); }

    static unsigned Hash(QStringView word);
    static unsigned Hash(std::string_view word);

private:
    static constexpr unsigned kBuckets = 512;
    struct Entry
    {
        std::uint32_t Offset; // into m_chars, lower case
        std::uint16_t Length;
        std::uint16_t Bucket;
        int Value;
    };
    void Rebuild();

    std::string m_chars;
    std::vector<Entry> m_entries;                      // ordered by bucket, then length, then insertion
    std::array<std::uint32_t, kBuckets + 1> m_first{}; // entries of bucket b: [m_first[b], m_first[b+1])
    std::uint16_t m_maxLength = 0;
};

// Splits a comma-separated list of words (blanks around the words ignored, empty items dropped).
std::vector<std::string_view> SplitWordList(const char *words);

} // namespace varnook
