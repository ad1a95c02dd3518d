#pragma once
// Reading and writing a whole text file the way scripts are read and written: the encoding is
// detected on reading and kept for writing, the text keeps its own line ends and final line break,
// and writing goes through WriteWholeFile so a failed save never leaves a half file unannounced.

#include "script/TextCodec.h"

#include <QDateTime>
#include <QString>

namespace varnook {

struct TTextFileContent
{
    DecodedText Decoded;
    QDateTime Modified; // the file's last-write time after reading
};

// False with the reason when the file cannot be read or holds binary data.
bool ReadTextFile(const QString &AFileName, TTextFileContent &AContent, QString *AError = nullptr);

// A file's last-write time and size: what tells that someone else has written it.
struct TFileStamp
{
    QDateTime Modified;
    qint64 Size = -1;
    // The file's stamp now; an empty one when it is not there.
    static TFileStamp Of(const QString &AFileName);
    bool operator==(const TFileStamp &) const = default;
};

// Writes the text in the encoding, or in UTF-8 with a byte-order mark when the encoding cannot
// hold every character (AEncoding then tells the one used). ASaved gets the new last-write time.
bool WriteTextFile(const QString &AFileName, QStringView AText, TextEncoding &AEncoding,
                   QDateTime *ASaved = nullptr, QString *AError = nullptr);

// Whether the two paths name one file: through symbolic or hard links, "..", "." or another
// spelling of the same path. False when either is empty.
bool SameFile(const QString &A, const QString &B);

} // namespace varnook
