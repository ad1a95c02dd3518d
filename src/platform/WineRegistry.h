#pragma once
// Read-only look-ups in a Wine prefix's registry files ("system.reg" for HKEY_LOCAL_MACHINE,
// "user.reg" for HKEY_CURRENT_USER). The files are streamed line by line and never held whole:
// they can be large, and a broken line is skipped rather than trusted.

#include <QList>
#include <QString>
#include <QStringList>

namespace varnook {

enum class TWineValueType
{
    String,
    ExpandString,
    Dword,
    Other
};

struct TWineValue
{
    QString Name; // empty for the default value "@"
    TWineValueType Type = TWineValueType::Other;
    QString Text;       // for String and ExpandString
    quint32 Number = 0; // for Dword
};

struct TWineKey
{
    QString Path; // as requested
    QList<TWineValue> Values;
};

namespace wine {

// Files beyond this are read only this far; lines beyond kMaxLineBytes are skipped.
inline constexpr qint64 kMaxScanBytes = qint64(512) * 1024 * 1024;
inline constexpr qint64 kMaxLineBytes = qint64(1024) * 1024;

// The keys of paths (backslash paths, ASCII case ignored) found in fileName, read in one pass.
QList<TWineKey> ReadKeys(const QString &fileName, const QStringList &paths);
// Whether the key or any subkey of it is in the file.
bool KeyExists(const QString &fileName, QStringView path);

// Decodes a quoted text at s[pos] == '"' with Wine's escapes; pos ends after the closing quote.
// False when the quote is not closed.
bool ParseQuoted(QStringView s, qsizetype &pos, QString &out);

} // namespace wine
} // namespace varnook
