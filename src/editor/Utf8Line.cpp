#include "editor/Utf8Line.h"

namespace varnook {

namespace {

bool IsContinuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

// Length of the well-formed sequence at s (1 to 4) and its code point; 0 when malformed.
int DecodeSequence(const unsigned char *s, int avail, char32_t &cp)
{
    const unsigned char c = s[0];
    int len = 0;
    unsigned char lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
        if (c == 0xE0)
            lo = 0xA0;
        else if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F;
    } else {
        return 0;
    }
    if (avail < len || s[1] < lo || s[1] > hi)
        return 0;
    for (int i = 1; i < len; ++i) {
        if (!IsContinuation(s[i]))
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    return len;
}

} // namespace

void TUtf8Line::Assign(const char *bytes, int length, bool utf8)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes);
    m_byteLength = length;
    bool ascii = true;
    for (int i = 0; i < length && ascii; ++i)
        ascii = s[i] < 0x80;
    if (ascii || !utf8) {
        // One byte, one character: the common case costs no offset table.
        m_identity = true;
        m_text.resize(length);
        char16_t *out = reinterpret_cast<char16_t *>(m_text.data());
        for (int i = 0; i < length; ++i)
            out[i] = s[i];
        return;
    }
    m_identity = false;
    m_text.resize(length); // UTF-16 never needs more units than UTF-8 has bytes
    m_offsets.resize(std::size_t(length) + 1);
    char16_t *out = reinterpret_cast<char16_t *>(m_text.data());
    int n = 0;
    for (int i = 0; i < length;) {
        char32_t cp = s[i];
        int len = 1;
        if (cp >= 0x80) {
            len = DecodeSequence(s + i, length - i, cp);
            if (len == 0) {
                len = 1;
                cp = 0xFFFD;
            }
        }
        if (cp >= 0x10000) {
            out[n] = char16_t(0xD800 + ((cp - 0x10000) >> 10));
            m_offsets[std::size_t(n++)] = i;
            out[n] = char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF));
            m_offsets[std::size_t(n++)] = i; // a token never splits a pair; keep it on the start
        } else {
            out[n] = char16_t(cp);
            m_offsets[std::size_t(n++)] = i;
        }
        i += len;
    }
    m_offsets[std::size_t(n)] = length;
    m_text.resize(n);
}

} // namespace varnook
