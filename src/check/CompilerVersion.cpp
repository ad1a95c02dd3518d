#include "check/CompilerVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstring>

namespace varnook {

namespace {

// A compiler file is a few megabytes; anything far larger is not one.
constexpr qint64 MaxCompilerFileBytes = qint64(64) * 1024 * 1024;

quint32 ReadLe32(const QByteArray &ABytes, qsizetype AAt)
{
    const auto *p = reinterpret_cast<const unsigned char *>(ABytes.constData() + AAt);
    return quint32(p[0]) | (quint32(p[1]) << 8) | (quint32(p[2]) << 16) | (quint32(p[3]) << 24);
}

qint64 Pack(quint32 AMajor, quint32 AMinor, quint32 ARevision, quint32 ABuild)
{
    if (AMajor == 0 || AMajor > 255 || AMinor > 255 || ARevision > 255 || ABuild > 255)
        return 0;
    return (qint64(AMajor) << 24) | (qint64(AMinor) << 16) | (qint64(ARevision) << 8) | qint64(ABuild);
}

// The fixed part of the version resource: its signature follows the key "VS_VERSION_INFO".
qint64 FromVersionResource(const QByteArray &ABytes)
{
    static const QByteArray key = [] {
        QByteArray utf16;
        for (const char c : std::string_view("VS_VERSION_INFO")) {
            utf16.append(c);
            utf16.append('\0');
        }
        return utf16;
    }();
    static const QByteArray signature("\xBD\x04\xEF\xFE", 4);
    for (qsizetype at = ABytes.indexOf(key); at >= 0; at = ABytes.indexOf(key, at + 1)) {
        // The key, its terminator and padding to 32 bits come before the fixed part.
        const qsizetype fixed = ABytes.indexOf(signature, at + key.size());
        if (fixed < 0 || fixed > at + key.size() + 8 || fixed + 16 > ABytes.size())
            continue;
        const quint32 high = ReadLe32(ABytes, fixed + 8), low = ReadLe32(ABytes, fixed + 12);
        if (const qint64 version = Pack(high >> 16, high & 0xFFFF, low >> 16, low & 0xFFFF))
            return version;
    }
    return 0;
}

// The compiler library keeps its title and version as two texts, one after the other:
// "Inno Setup", NULs, "6.4.1".
qint64 FromTitle(const QByteArray &ABytes)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\x00+(\\d{1,3})\\.(\\d{1,3})\\.(\\d{1,3})(?:\\.(\\d{1,3}))?\\x00"));
    static const QByteArray title("Inno Setup\0", 11);
    for (qsizetype at = ABytes.indexOf(title); at >= 0; at = ABytes.indexOf(title, at + 1)) {
        const QString after = QString::fromLatin1(ABytes.mid(at + title.size() - 1, 24));
        const QRegularExpressionMatch match = pattern.match(after);
        if (match.hasMatch())
            if (const qint64 version = Pack(match.captured(1).toUInt(), match.captured(2).toUInt(),
                                            match.captured(3).toUInt(), match.captured(4).toUInt()))
                return version;
    }
    return 0;
}

} // namespace

qint64 CompilerVersionFromBytes(const QByteArray &ABytes)
{
    if (const qint64 version = FromVersionResource(ABytes))
        return version;
    return FromTitle(ABytes);
}

qint64 ReadCompilerVersion(const QString &ADir)
{
    if (ADir.isEmpty())
        return 0;
    const QDir dir(ADir);
    for (const char *name : {"ISCmplr.dll", "ISCC.exe"}) {
        const QFileInfo info(dir.filePath(QString::fromLatin1(name)));
        // Regular files only: a FIFO or device named so would block or never end.
        if (!info.isFile() || info.size() > MaxCompilerFileBytes)
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (const qint64 version = CompilerVersionFromBytes(file.read(MaxCompilerFileBytes)))
            return version;
    }
    return 0;
}

} // namespace varnook
