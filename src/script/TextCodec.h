#pragma once
// Script files keep the encoding they were read in: UTF-8, UTF-16 LE or BE by their byte-order
// mark; without a mark, valid UTF-8 is UTF-8 and anything else Windows-1252.

#include <QByteArray>
#include <QString>

namespace varnook {

enum class TextEncoding
{
    Utf8,
    Utf8Bom,
    Utf16LE,
    Utf16BE,
    Windows1252
};

struct DecodedText
{
    QString Text;
    TextEncoding Encoding = TextEncoding::Utf8;
    // Offset of the first byte that the encoding its mark names cannot decode, -1 when every
    // byte decodes. Text then holds a replacement character there, so it must not be saved back.
    qsizetype BadByte = -1;
};

DecodedText DecodeText(const QByteArray &bytes);
// Why decoded cannot stand for the file it came from, for a message; empty when it can.
QString UndecodableReason(const DecodedText &decoded, const QByteArray &bytes);
QByteArray EncodeText(QStringView text, TextEncoding encoding);
// Bytes read as Windows-1252 whatever they hold, for files that have no other encoding.
QString DecodeWindows1252(QByteArrayView bytes);
// Whether every character of text survives EncodeText with this encoding.
bool CanEncode(QStringView text, TextEncoding encoding);
// A file whose text holds NUL characters is taken for binary.
bool LooksBinary(QStringView text);
// The same test on the start of a file (its first 64 KiB), without reading all of it.
bool FileLooksBinary(const QString &fileName);

} // namespace varnook
