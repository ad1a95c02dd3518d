#pragma once
// Comparing the vocabulary's ASCII words with script text, ignoring ASCII case as the compiler
// does, without building a string per comparison.

#include <QStringView>

#include <cstring>

namespace varnook::vocabulary {

inline bool SameWord(const char *AWord, QStringView AText)
{
    const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
    const std::size_t n = std::strlen(AWord);
    if (std::size_t(AText.size()) != n)
        return false;
    for (std::size_t i = 0; i < n; ++i)
        if (lower(char16_t(static_cast<unsigned char>(AWord[i]))) != lower(AText[qsizetype(i)].unicode()))
            return false;
    return true;
}

} // namespace varnook::vocabulary
