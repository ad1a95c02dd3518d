/*
 * Finds Inno Setup's default messages file, reads it into a TIniFile and converts message text
 * between the script's "%n" form and memo lines. LoadMessagesFile uses DecodeText when the bytes
 * start with a byte-order mark and the local Windows-1252 table otherwise. TDefaultMessages opens
 * the file again on each call, so it keeps nothing but the file name.
 */
#include "dialogs/DefaultMessages.h"

#include "script/IniFile.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace varnook {

namespace {

const QString kMessagesSection = QStringLiteral("Messages");

// Windows-1252 bytes 0x80 to 0x9F; the rest of the code page is Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Each byte becomes exactly one UTF-16 unit, so the string is sized to the byte count up front and
// the loop writes every index.
QString DecodeAnsi(const QByteArray &ABytes)
{
    QString text(ABytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(ABytes[i]);
        // Bytes below 0x80 and from 0xA0 up keep their own value; only the 32 bytes in between go
        // through the table, indexed by b - 0x80.
        text[i] = (b >= 0x80 && b < 0xA0) ? QChar(kCp1252High[b - 0x80]) : QChar(char16_t(b));
    }
    return text;
}

bool HasByteOrderMark(const QByteArray &ABytes)
{
    return ABytes.startsWith("\xEF\xBB\xBF") || ABytes.startsWith("\xFF\xFE") ||
           ABytes.startsWith("\xFE\xFF");
}

} // namespace

QString DefaultMessagesFile(const QString &ACompilerDir)
{
    if (ACompilerDir.isEmpty())
        return {};
    const QString name = QStringLiteral("Default.isl");
    const QDir dir(ACompilerDir);
    QString exact = dir.filePath(name);
    if (QFileInfo::exists(exact))
        return exact;
    // Name filters match ignoring case unless told otherwise.
    const QStringList found = dir.entryList({name}, QDir::Files | QDir::Readable);
    // With no match the exact path is still returned, so the caller gets a name that
    // LoadMessagesFile then fails to open rather than an empty one.
    return found.isEmpty() ? exact : dir.filePath(found.first());
}

bool LoadMessagesFile(const QString &AFileName, TIniFile &AIni)
{
    // Cleared first so every failing return below leaves AIni empty.
    AIni.LoadFromLines({});
    if (AFileName.isEmpty())
        return false;
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    const QString text = HasByteOrderMark(bytes) ? DecodeText(bytes).Text : DecodeAnsi(bytes);
    AIni.LoadFromLines(SplitLines(text));
    return true;
}

QString MessageToLines(const QString &AText)
{
    return QString(AText).replace(QStringLiteral("%n"), QStringLiteral("\n"));
}

QString LinesToMessage(const QString &ALines)
{
    QString text = ALines;
    // CR LF is replaced before a lone CR or LF, so one Windows break gives one "%n": "a\r\nb"
    // becomes "a%nb", not "a%n%nb".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("%n"));
    text.replace(u'\r', QStringLiteral("%n"));
    text.replace(u'\n', QStringLiteral("%n"));
    return text;
}

QStringList TDefaultMessages::MessageIDs() const
{
    TIniFile ini;
    if (!LoadMessagesFile(FFileName, ini))
        return {};
    QStringList ids = ini.ReadSection(kMessagesSection);
    std::sort(ids.begin(), ids.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // std::unique only drops neighbours, which is why the case-insensitive sort comes first: "Foo"
    // and "foo" end up side by side and only the first is kept.
    ids.erase(std::unique(ids.begin(), ids.end(),
                          [](const QString &a, const QString &b) { return SameText(a, b); }),
              ids.end());
    return ids;
}

QString TDefaultMessages::DefaultText(const QString &AID) const
{
    if (AID.isEmpty())
        return {};
    TIniFile ini;
    if (!LoadMessagesFile(FFileName, ini))
        return {};
    return MessageToLines(ini.ReadString(kMessagesSection, AID));
}

} // namespace varnook
