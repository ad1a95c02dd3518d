#pragma once
// A line of the editor's UTF-8 text as the tokenizers want it (UTF-16), with the byte offset of
// every UTF-16 position so token positions map back onto the editor's bytes.

#include <QString>

#include <vector>

namespace varnook {

class TUtf8Line
{
public:
    // Decodes bytes[0, length). Malformed sequences become one U+FFFD per byte, so every byte
    // still belongs to exactly one character. With utf8 false the bytes are Latin-1.
    void Assign(const char *bytes, int length, bool utf8);

    const QString &Text() const { return m_text; }
    // Byte offset of UTF-16 position pos (0 .. Text().size(); the end gives the byte length).
    int ByteOffset(int pos) const { return m_identity ? pos : m_offsets[std::size_t(pos)]; }
    int ByteLength() const { return m_byteLength; }

private:
    QString m_text;
    std::vector<int> m_offsets; // unused while m_identity
    bool m_identity = true;
    int m_byteLength = 0;
};

} // namespace varnook
