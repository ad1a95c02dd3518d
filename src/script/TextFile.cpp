/*
 * Reads a script file whole, decodes it, and refuses bytes that would not survive a round trip or
 * that look binary; it hands back the text with its detected encoding and last-write time. Writing
 * takes that encoding back, switches to UTF-8 with a mark when the text no longer fits it, and
 * goes through WriteWholeFile. File stamps pair the last-write time with the size, and SameFile
 * decides whether two paths reach one file.
 */
#include "script/TextFile.h"

#include "script/WholeFileWrite.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace varnook {

bool ReadTextFile(const QString &AFileName, TTextFileContent &AContent, QString *AError)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        if (AError)
            *AError = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    // readAll itself reports no failure, so the device's error is checked after it; otherwise a
    // read that stopped part way would pass for the whole file.
    if (file.error() != QFileDevice::NoError) {
        if (AError)
            *AError = file.errorString();
        return false;
    }
    DecodedText decoded = DecodeText(bytes);
    // Text with a replacement character in place of bytes would save as other bytes.
    if (decoded.BadByte >= 0) {
        if (AError)
            *AError = UndecodableReason(decoded, bytes);
        return false;
    }
    if (LooksBinary(decoded.Text)) {
        if (AError)
            *AError = QStringLiteral("The file holds binary data; it is not a script.");
        return false;
    }
    AContent.Decoded = std::move(decoded);
    AContent.Modified = QFileInfo(file).lastModified();
    return true;
}

bool WriteTextFile(const QString &AFileName, QStringView AText, TextEncoding &AEncoding, QDateTime *ASaved,
                   QString *AError)
{
    // A text read as Windows-1252 that now holds a character outside it is written as UTF-8 with a
    // mark; AEncoding changes only after the write succeeds, so a failed save leaves the caller's
    // encoding as it was.
    const TextEncoding encoding = CanEncode(AText, AEncoding) ? AEncoding : TextEncoding::Utf8Bom;
    const QByteArray bytes = EncodeText(AText, encoding);
    if (!WriteWholeFile(AFileName, bytes, AError))
        return false;
    AEncoding = encoding;
    if (ASaved)
        *ASaved = QFileInfo(AFileName).lastModified();
    return true;
}

TFileStamp TFileStamp::Of(const QString &AFileName)
{
    const QFileInfo info(AFileName);
    // A folder or a missing path gives the default stamp, size -1, which never equals the stamp of
    // an existing file.
    if (!info.isFile())
        return {};
    return {info.lastModified(), info.size()};
}

bool SameFile(const QString &A, const QString &B)
{
    if (A.isEmpty() || B.isEmpty())
        return false;
    const QFileInfo a(A);
    const QFileInfo b(B);
    // Equal absolute paths need no file-system lookup and also match a file that does not exist
    // yet.
    if (a.absoluteFilePath() == b.absoluteFilePath())
        return true;
    const QString canonicalA = a.canonicalFilePath();
    const QString canonicalB = b.canonicalFilePath();
    if (canonicalA.isEmpty() || canonicalB.isEmpty())
        return false; // a file that does not exist is the same only under the same path
    if (canonicalA == canonicalB)
        return true;
#ifdef Q_OS_UNIX
    // Hard links share the file without sharing a path.
    struct stat statA = {};
    struct stat statB = {};
    // Two names of one hard-linked file have different canonical paths but the same device and
    // inode numbers; a failing stat on either side counts as different files.
    return ::stat(QFile::encodeName(canonicalA).constData(), &statA) == 0 &&
           ::stat(QFile::encodeName(canonicalB).constData(), &statB) == 0 && statA.st_dev == statB.st_dev &&
           statA.st_ino == statB.st_ino;
#else
    return false;
#endif
}

} // namespace varnook
