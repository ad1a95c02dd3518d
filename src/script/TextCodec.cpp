/*
 * Detects and converts the text encodings the editor reads and writes: UTF-8 or UTF-16 with a
 * byte-order mark, unmarked UTF-8, and Windows-1252 as the fallback that accepts any bytes.
 * DecodeText picks the encoding from the mark or from a strict UTF-8 attempt. For marked files it
 * records in BadByte the first byte the encoding rejects, and UndecodableReason turns that offset
 * into a message. EncodeText writes back in the detected encoding and re-adds the mark. CanEncode
 * tells in advance whether Windows-1252 would need '?' replacements.
 */
#include "script/TextCodec.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

#include <array>

namespace varnook {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned ones map to the C1 controls of the same
// value, as Windows does, so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int Cp1252Byte(char16_t c)
{
    // ASCII and 0xA0 to 0xFF are returned as the same byte. Any other code point maps only when
    // the table holds it, giving 0x80 plus its position; otherwise the result is -1.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c)
            return int(0x80 + i);
    return -1;
}

QString DecodeCp1252(QByteArrayView bytes)
{
    // The output has one character per byte, so the string is sized once and filled in place.
    QString s(bytes.size(), Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return s;
}

// A second mark after the first is text and is kept as such.
constexpr auto kDecodeFlags = QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom;

QString Decode(QByteArrayView bytes, QStringConverter::Encoding encoding, bool *ok = nullptr)
{
    QStringDecoder decoder(encoding, kDecodeFlags);
    QString text = decoder.decode(bytes);
    if (ok)
        *ok = !decoder.hasError();
    return text;
}

QByteArray Encode(QStringView text, QStringConverter::Encoding encoding)
{
    QStringEncoder enc(encoding,
                       QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return enc.encode(text);
}

// Offset of the first byte that does not start a well-formed UTF-8 sequence, -1 when none.
qsizetype FirstBadUtf8(QByteArrayView bytes)
{
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // Lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF, and continuation bytes in first position, give
        // length 0 and are reported as bad at once.
        const int len = c >= 0xC2 && c <= 0xDF   ? 2
                        : c >= 0xE0 && c <= 0xEF ? 3
                        : c >= 0xF0 && c <= 0xF4 ? 4
                                                 : 0;
        if (len == 0 || i + len > n)
            return i;
        // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three and 0x07
        // for four.
        char32_t cp = c & (0xFF >> (len + 1));
        for (int k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(bytes[i + k]);
            if ((t & 0xC0) != 0x80)
                return i;
            cp = (cp << 6) | (t & 0x3F);
        }
        const char32_t least = len == 2 ? 0x80 : len == 3 ? 0x800 : 0x10000;
        // Overlong forms, values above 0x10FFFF and surrogates are rejected. For example, E0 80 80
        // builds the value 0, which is below 0x800, so it is bad at its first byte.
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return i;
        i += len;
    }
    return -1;
}

// Decodes the bytes after a mark and notes where they stop being what the mark says.
DecodedText DecodeMarked(QByteArrayView bytes, qsizetype markSize, QStringConverter::Encoding encoding,
                         TextEncoding kind)
{
    const QByteArrayView body = bytes.sliced(markSize);
    bool ok = false;
    DecodedText decoded{Decode(body, encoding, &ok), kind};
    // The decoder takes a final odd byte for a replacement character without calling it an error.
    if (ok && (encoding == QStringConverter::Utf8 || body.size() % 2 == 0))
        return decoded;
    qsizetype bad = -1;
    if (encoding == QStringConverter::Utf8) {
        bad = FirstBadUtf8(body);
    } else if (body.size() % 2 != 0) {
        bad = body.size() - 1;
    } else {
        // A replacement character never encodes to the code unit it replaced.
        const QByteArray again = Encode(decoded.Text, encoding);
        qsizetype i = 0;
        while (i < body.size() && i < again.size() && body[i] == again[i])
            ++i;
        // The first differing byte is rounded down to the start of its two-byte unit: a mismatch
        // at body byte 5 reports byte 4.
        bad = i - i % 2;
    }
    // BadByte counts from the start of the file, mark included, and is clamped to lie within the
    // body.
    decoded.BadByte = markSize + qBound(qsizetype(0), bad, body.size() - 1);
    return decoded;
}

} // namespace

QString DecodeWindows1252(QByteArrayView bytes)
{
    return DecodeCp1252(bytes);
}

DecodedText DecodeText(const QByteArray &bytes)
{
    const QByteArrayView v(bytes);
    // Marks are checked before any guessing, so a marked file never falls back to Windows-1252,
    // even when its body is invalid.
    if (v.startsWith("\xEF\xBB\xBF"))
        return DecodeMarked(v, 3, QStringConverter::Utf8, TextEncoding::Utf8Bom);
    if (v.startsWith("\xFF\xFE"))
        return DecodeMarked(v, 2, QStringConverter::Utf16LE, TextEncoding::Utf16LE);
    if (v.startsWith("\xFE\xFF"))
        return DecodeMarked(v, 2, QStringConverter::Utf16BE, TextEncoding::Utf16BE);
    // Without a mark, a single invalid UTF-8 byte sends the whole file to Windows-1252, which
    // cannot fail. Pure ASCII counts as UTF-8.
    bool ok = false;
    QString utf8 = Decode(v, QStringConverter::Utf8, &ok);
    if (ok)
        return {std::move(utf8), TextEncoding::Utf8};
    return {DecodeCp1252(v), TextEncoding::Windows1252};
}

QByteArray EncodeText(QStringView text, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Utf8:
        return text.toUtf8();
    case TextEncoding::Utf8Bom:
        return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    case TextEncoding::Utf16LE:
        return QByteArray("\xFF\xFE") + Encode(text, QStringConverter::Utf16LE);
    case TextEncoding::Utf16BE:
        return QByteArray("\xFE\xFF") + Encode(text, QStringConverter::Utf16BE);
    case TextEncoding::Windows1252:
        break;
    }
    // Each UTF-16 unit gives one byte. A unit that Windows-1252 cannot hold becomes '?', which
    // callers can detect first with CanEncode.
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = Cp1252Byte(text[i].unicode());
        out[i] = char(b < 0 ? '?' : b);
    }
    return out;
}

QString UndecodableReason(const DecodedText &decoded, const QByteArray &bytes)
{
    if (decoded.BadByte < 0)
        return {};
    // BadByte is set only by DecodeMarked, so any encoding other than Utf8Bom here means a UTF-16
    // mark.
    const bool utf8 = decoded.Encoding == TextEncoding::Utf8Bom;
    const QString name = utf8 ? QStringLiteral("UTF-8") : QStringLiteral("UTF-16");
    QString what;
    // Mark plus body has an odd size only when the body does: a 2-byte mark plus a 5-byte body is
    // 7 bytes, with BadByte 6.
    if (!utf8 && decoded.BadByte == bytes.size() - 1 && (bytes.size() % 2) != 0)
        what = QStringLiteral("it ends in an odd byte, half a UTF-16 character");
    else
        what = QStringLiteral("the byte at offset %1 (0x%2) is not valid %3")
                   .arg(decoded.BadByte)
                   .arg(uint(static_cast<unsigned char>(bytes.at(decoded.BadByte))), 2, 16, QChar(u'0'))
                   .arg(name);
    return QStringLiteral("The file starts with a %1 byte-order mark, but %2. It was not opened, so that "
                          "saving cannot change bytes the editor cannot show.")
        .arg(name, what);
}

bool CanEncode(QStringView text, TextEncoding encoding)
{
    if (encoding != TextEncoding::Windows1252)
        return true;
    for (QChar c : text)
        if (Cp1252Byte(c.unicode()) < 0)
            return false;
    return true;
}

bool LooksBinary(QStringView text)
{
    return text.contains(QChar(u'\0'));
}

bool FileLooksBinary(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Only the first 64 KiB is read, and a file that cannot be opened does not count as binary.
    QByteArray head = file.read(64 * 1024);
    // A cut through a UTF-16 code unit would look like a stray byte, not like a NUL.
    if (head.size() % 2 != 0)
        head.chop(1);
    // An unmarked UTF-16 file of ASCII text passes the UTF-8 check, so its zero bytes decode to
    // NULs and it counts as binary.
    return LooksBinary(DecodeText(head).Text);
}

} // namespace varnook
