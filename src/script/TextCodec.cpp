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
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == c)
            return int(0x80 + i);
    return -1;
}

QString DecodeCp1252(QByteArrayView bytes)
{
    QString s(bytes.size(), Qt::Uninitialized);
    QChar *out = s.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return s;
}

QString Decode(QByteArrayView bytes, QStringConverter::Encoding encoding, bool *ok = nullptr)
{
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (ok)
        *ok = !decoder.hasError();
    return text;
}

} // namespace

DecodedText DecodeText(const QByteArray &bytes)
{
    const QByteArrayView v(bytes);
    if (v.startsWith("\xEF\xBB\xBF"))
        return {Decode(v.sliced(3), QStringConverter::Utf8), TextEncoding::Utf8Bom};
    if (v.startsWith("\xFF\xFE"))
        return {Decode(v.sliced(2), QStringConverter::Utf16LE), TextEncoding::Utf16LE};
    if (v.startsWith("\xFE\xFF"))
        return {Decode(v.sliced(2), QStringConverter::Utf16BE), TextEncoding::Utf16BE};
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
    case TextEncoding::Utf16LE: {
        QStringEncoder enc(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        return QByteArray("\xFF\xFE") + QByteArray(enc.encode(text));
    }
    case TextEncoding::Utf16BE: {
        QStringEncoder enc(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
        return QByteArray("\xFE\xFF") + QByteArray(enc.encode(text));
    }
    case TextEncoding::Windows1252:
        break;
    }
    QByteArray out(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int b = Cp1252Byte(text[i].unicode());
        out[i] = char(b < 0 ? '?' : b);
    }
    return out;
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
    QByteArray head = file.read(64 * 1024);
    // A cut through a UTF-16 code unit would look like a stray byte, not like a NUL.
    if (head.size() % 2 != 0)
        head.chop(1);
    return LooksBinary(DecodeText(head).Text);
}

} // namespace varnook
