/*
 * Turns the text of a registry export into [Registry] entries. ReadRegFile loads the bytes and
 * refuses files over the size limit, ParseRegData picks a decoding by the byte-order mark, and
 * ParseRegText splits the text into lines, joins backslash-continued ones and feeds each to a
 * TRegParser. The parser first waits for the header line, which also decides whether hex string
 * data is read as UTF-16 LE or Windows-1252, then tracks the current key and adds entries for
 * values, deleted keys, deleted values and keys left without values. A bad or missing header
 * discards everything with an error, while malformed lines are only counted in SkippedLines.
 */
#include "script/RegFile.h"

#include "script/Entries.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace varnook {

namespace {

// ReadRegFile checks this before reading: 512 MiB, which its message divides by 1024 * 1024 to
// print as 512.
constexpr qint64 MaxRegFileSize = qint64(512) * 1024 * 1024;

const QString NotRegFile = QStringLiteral("This is not a registry export file: its first line is neither "
                                          "\"Windows Registry Editor Version 5.00\" nor \"REGEDIT4\".");
const QString BinaryText = QStringLiteral("This is not a registry export file: it holds binary data.");

struct TRoot
{
    const char *Long;
    const char *Short;
};
// Only the long names are matched, so a key line written as "[HKCU\Software]" gets an empty root
// and is skipped.
constexpr TRoot kRoots[] = {
    {"HKEY_CLASSES_ROOT", "HKCR"}, {"HKEY_CURRENT_USER", "HKCU"},   {"HKEY_LOCAL_MACHINE", "HKLM"},
    {"HKEY_USERS", "HKU"},         {"HKEY_CURRENT_CONFIG", "HKCC"},
};

// Case-insensitive; the empty result for an unknown root makes Key count the line as skipped.
QString ShortRoot(QStringView ALong)
{
    for (const TRoot &r : kRoots)
        if (ALong.compare(QLatin1String(r.Long), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(r.Short);
    return {};
}

// Inno Setup expands constants in key names, value names and data; "{{" stands for a plain "{".
QString EscapeBraces(QString AText)
{
    // Only the opening brace is doubled: "{app}" becomes "{{app}".
    return AText.replace(u'{', QLatin1String("{{"));
}

int HexDigit(QChar AChar)
{
    const char16_t c = AChar.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Also true for empty text; callers check the length themselves.
bool AllHex(QStringView AText)
{
    for (QChar c : AText)
        if (HexDigit(c) < 0)
            return false;
    return true;
}

// Comma-separated bytes of one or two hex digits each ("hex:" data); nullopt when malformed.
std::optional<QByteArray> HexBytes(QStringView AText)
{
    QByteArray bytes;
    const QStringView text = TrimView(AText);
    if (text.isEmpty())
        return bytes;
    // A byte takes about three characters ("0a,"), so "0a,ff" (5 characters) reserves 2.
    bytes.reserve(text.size() / 3 + 1);
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && text[i].isSpace())
            ++i;
        int value = 0;
        int digits = 0;
        // Up to three digits are read so that a group such as "100" is seen and rejected instead
        // of being split into "10" and "0".
        while (i < n && digits < 3 && HexDigit(text[i]) >= 0) {
            value = value * 16 + HexDigit(text[i]);
            ++digits;
            ++i;
        }
        // A group with no digits is also how a trailing comma fails: "0a," restarts the loop after
        // the comma and finds none.
        if (digits == 0 || digits > 2)
            return std::nullopt;
        bytes.append(char(value));
        while (i < n && text[i].isSpace())
            ++i;
        // Example: "0a, ff" yields the bytes 0x0a and 0xff; spaces around the digits and commas
        // are allowed.
        if (i == n)
            return bytes;
        if (text[i] != u',')
            return std::nullopt;
        ++i;
    }
}

// Example: the bytes 0x0a and 0xff become "0a ff".
QString SpacedHex(const QByteArray &ABytes)
{
    static const char digits[] = "0123456789abcdef";
    QString out;
    out.reserve(ABytes.size() * 3);
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        if (i > 0)
            out += u' ';
        const auto b = quint8(ABytes[i]);
        out += QLatin1Char(digits[b >> 4]);
        out += QLatin1Char(digits[b & 15]);
    }
    return out;
}

// A quoted .reg string from AFrom (at its opening quote): \\ and \" undone. AEnd receives the
// position after the closing quote; nullopt when it does not close.
std::optional<QString> QuotedString(QStringView AText, qsizetype AFrom, qsizetype &AEnd)
{
    QString out;
    const qsizetype n = AText.size();
    for (qsizetype i = AFrom + 1; i < n; ++i) {
        const QChar c = AText[i];
        if (c == u'\\' && i + 1 < n && (AText[i + 1] == u'\\' || AText[i + 1] == u'"')) {
            out += AText[++i];
        } else if (c == u'"') {
            AEnd = i + 1;
            return out;
        } else {
            out += c;
        }
    }
    return std::nullopt;
}

// Type, Data and Flags become the entry's value type, value data and flags in Add.
struct TValue
{
    QString Type;
    QString Data;
    QString Flags;
};

// Line is called once per logical line, Finish once at the end to close the last key. The state of
// the current key decides whether value lines are kept.
class TRegParser
{
public:
    explicit TRegParser(TRegFileImport &AResult) : m_result(AResult) {}

    // False once the header showed that this is no registry export.
    bool Line(QStringView ALine)
    {
        // Blank lines before the header are allowed; the first non-blank line must be one of the
        // two headers, or Line returns false.
        const QStringView t = TrimView(ALine);
        if (!m_headerSeen) {
            if (t.isEmpty())
                return true;
            if (t == QLatin1String("Windows Registry Editor Version 5.00"))
                m_unicode = true;
            else if (t != QLatin1String("REGEDIT4"))
                return false;
            m_headerSeen = true;
            return true;
        }
        // After the header, blank lines and ";" comment lines are passed over without being
        // counted as skipped.
        if (t.isEmpty() || t.startsWith(u';'))
            return true;
        if (t.startsWith(u'['))
            Key(t);
        else
            Value(t);
        return true;
    }

    bool HeaderSeen() const { return m_headerSeen; }

    void Finish() { FinishKey(); }

private:
    // Values are accepted only under Good, so value lines under a deleted or malformed key, or
    // before any key, count as skipped.
    enum class TKeyState
    {
        None,
        Bad,
        Deleted,
        Good
    };

    // A key without values of its own is still created, as regedit would.
    void FinishKey()
    {
        // A Deleted key already got its deletekey entry, so it gets nothing more here.
        if (m_state == TKeyState::Good && !m_keyHasValues)
            Add({QStringLiteral("none"), {}, {}}, nullptr);
        m_state = TKeyState::None;
    }

    void Key(QStringView ALine)
    {
        FinishKey();
        // Set to Bad before any check, so that every early return below leaves the following value
        // lines skipped.
        m_state = TKeyState::Bad;
        if (!ALine.endsWith(u']')) {
            ++m_result.SkippedLines;
            return;
        }
        // Example: "[-HKEY_CURRENT_USER\Software\X]" gives deleted true, root "HKCU" and subkey
        // "Software\X". A key at the root itself, without a backslash, has an empty subkey and is
        // skipped.
        QStringView path = ALine.mid(1, ALine.size() - 2);
        const bool deleted = path.startsWith(u'-');
        if (deleted)
            path = path.mid(1);
        const qsizetype slash = path.indexOf(u'\\');
        m_root = ShortRoot(slash < 0 ? path : path.left(slash));
        m_subKey = slash < 0 ? QString() : path.mid(slash + 1).toString();
        if (m_root.isEmpty() || m_subKey.isEmpty()) {
            ++m_result.SkippedLines;
            return;
        }
        m_keyHasValues = false;
        if (deleted) {
            m_state = TKeyState::Deleted;
            Add({QStringLiteral("none"), {}, QStringLiteral("deletekey")}, nullptr);
        } else {
            m_state = TKeyState::Good;
        }
    }

    void Value(QStringView ALine)
    {
        if (m_state != TKeyState::Good) {
            ++m_result.SkippedLines;
            return;
        }
        // Set before the value is parsed, so a key whose only value lines are malformed also gets
        // no "none" entry from FinishKey.
        m_keyHasValues = true;
        std::optional<QString> name;
        qsizetype i = 0;
        // "@" is the default value; name stays empty so Add sets no value name.
        if (ALine.startsWith(u'@')) {
            i = 1;
        } else if (ALine.startsWith(u'"')) {
            name = QuotedString(ALine, 0, i);
            if (!name) {
                ++m_result.SkippedLines;
                return;
            }
        } else {
            ++m_result.SkippedLines;
            return;
        }
        const QStringView rest = TrimView(ALine.mid(i));
        // A line without "=" after the name, or with data that Data rejects, counts as skipped.
        const std::optional<TValue> value =
            rest.startsWith(u'=') ? Data(TrimView(rest.mid(1))) : std::nullopt;
        if (!value) {
            ++m_result.SkippedLines;
            return;
        }
        Add(*value, name ? &*name : nullptr);
    }

    std::optional<TValue> Data(QStringView AData) const
    {
        // "\"Old\"=-" deletes the value Old.
        if (AData == u'-')
            return TValue{QStringLiteral("none"), {}, QStringLiteral("deletevalue")};
        if (AData.startsWith(u'"')) {
            qsizetype end = 0;
            const std::optional<QString> text = QuotedString(AData, 0, end);
            // Anything but blanks after the closing quote makes the line malformed.
            if (!text || !TrimView(AData.mid(end)).isEmpty())
                return std::nullopt;
            return TValue{QStringLiteral("string"), EscapeBraces(*text), {}};
        }
        const auto prefixed = [AData](const char *APrefix) {
            return AData.startsWith(QLatin1String(APrefix), Qt::CaseInsensitive);
        };
        // Both prefixes are six characters long, so mid(6) suits either. Example: "dword:0000001f"
        // gives type "dword" and data "$0000001f"; exactly 8 or 16 hex digits are required.
        if (prefixed("dword:") || prefixed("qword:")) {
            const QStringView digits = TrimView(AData.mid(6));
            const qsizetype wanted = prefixed("dword:") ? 8 : 16;
            if (digits.size() != wanted || !AllHex(digits))
                return std::nullopt;
            return TValue{AData.left(5).toString().toLower(), u'$' + digits.toString(), {}};
        }
        if (prefixed("hex:")) {
            const auto bytes = HexBytes(AData.mid(4));
            if (!bytes)
                return std::nullopt;
            return TValue{QStringLiteral("binary"), SpacedHex(*bytes), {}};
        }
        // Example: "hex(2):41,00" gives kind "2"; "hex(b):" gives 11. The kind may have up to
        // eight hex digits.
        if (prefixed("hex(")) {
            const qsizetype close = AData.indexOf(QLatin1String("):"));
            const QStringView kind = AData.mid(4, close - 4);
            if (close < 0 || kind.isEmpty() || kind.size() > 8 || !AllHex(kind))
                return std::nullopt;
            const auto bytes = HexBytes(AData.mid(close + 2));
            if (!bytes)
                return std::nullopt;
            return Typed(kind.toUInt(nullptr, 16), *bytes);
        }
        return std::nullopt;
    }

    // The text of string bytes: UTF-16 LE in a Unicode export, Windows-1252 in a REGEDIT4 one.
    std::optional<QString> BytesText(const QByteArray &ABytes) const
    {
        if (!m_unicode)
            return DecodeWindows1252(ABytes);
        if (ABytes.size() % 2 != 0)
            return std::nullopt;
        // Bytes pair up low byte first: 41 00 becomes "A". An odd byte count was rejected just
        // above.
        QString text(ABytes.size() / 2, Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QChar(char16_t(quint8(ABytes[2 * i]) | (quint8(ABytes[2 * i + 1]) << 8)));
        return text;
    }

    std::optional<TValue> Typed(uint AKind, const QByteArray &ABytes) const
    {
        // The bytes must number exactly ASize. Example for big-endian: 00 00 01 02 gives 0x0102,
        // printed zero-padded to eight digits as "$00000102".
        const auto number = [&ABytes](int ASize, bool ABigEndian) -> std::optional<TValue> {
            if (ABytes.size() != ASize)
                return std::nullopt;
            quint64 value = 0;
            for (int i = 0; i < ASize; ++i)
                value |= quint64(quint8(ABytes[ABigEndian ? ASize - 1 - i : i])) << (8 * i);
            const QString digits = QStringLiteral("%1").arg(value, 2 * ASize, 16, QLatin1Char('0'));
            return TValue{ASize == 4 ? QStringLiteral("dword") : QStringLiteral("qword"), u'$' + digits, {}};
        };
        // The registry type numbers map as follows: 0 none, 1 string, 2 expandsz, 3 binary, 4 and
        // 5 dword (little- and big-endian), 7 multisz, 0xb qword. Any other type rejects the line.
        switch (AKind) {
        case 0:
            return TValue{QStringLiteral("none"), {}, {}};
        case 1:
        case 2: {
            std::optional<QString> text = BytesText(ABytes);
            if (!text)
                return std::nullopt;
            // The text ends at the first NUL, so the terminating zero characters are dropped.
            const qsizetype end = text->indexOf(QChar(0));
            if (end >= 0)
                text->truncate(end);
            return TValue{
                AKind == 1 ? QStringLiteral("string") : QStringLiteral("expandsz"), EscapeBraces(*text), {}};
        }
        case 3:
            return TValue{QStringLiteral("binary"), SpacedHex(ABytes), {}};
        case 4:
            return number(4, false);
        case 5:
            return number(4, true);
        case 7: {
            const std::optional<QString> text = BytesText(ABytes);
            if (!text)
                return std::nullopt;
            // Example: "a\0b\0\0" splits into "a", "b", "", ""; the trailing empty parts go,
            // giving "a{break}b". Empty parts in the middle stay.
            QStringList parts = text->split(QChar(0));
            while (!parts.isEmpty() && parts.last().isEmpty())
                parts.removeLast();
            for (QString &part : parts)
                part = EscapeBraces(part);
            return TValue{QStringLiteral("multisz"), parts.join(QLatin1String("{break}")), {}};
        }
        case 0xb:
            return number(8, false);
        default:
            return std::nullopt;
        }
    }

    // Root and subkey come from the current key; the subkey and name are brace-escaped here, while
    // the data arrives already escaped where it is text.
    void Add(const TValue &AValue, const QString *AName)
    {
        auto entry = std::make_unique<TInnoScriptRegistryEntry>();
        entry->SetRoot(m_root);
        entry->SetSubKey(EscapeBraces(m_subKey));
        entry->SetValueType(AValue.Type);
        // The default value has no name.
        if (AName)
            entry->SetValueName(EscapeBraces(*AName));
        entry->SetValueData(AValue.Data);
        entry->SetFlags(AValue.Flags);
        m_result.Entries.push_back(std::move(entry));
    }

    TRegFileImport &m_result;
    bool m_headerSeen = false;
    bool m_unicode = false;
    TKeyState m_state = TKeyState::None;
    bool m_keyHasValues = false;
    QString m_root;
    QString m_subKey;
};

} // namespace

TRegFileImport ParseRegText(const QString &AText)
{
    TRegFileImport result;
    // Any NUL character rejects the text as binary before parsing starts.
    if (AText.contains(QChar(0))) {
        result.Error = BinaryText;
        return result;
    }
    TRegParser parser(result);
    QStringView text(AText);
    if (text.startsWith(QChar(0xfeff)))
        text = text.mid(1);
    // A line that ends with a backslash goes on in the next line, without that line's indent.
    QString joined;
    bool joining = false;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    bool sound = true;
    while (pos < n && sound) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        const QStringView line = text.mid(pos, end - pos);
        // CR LF counts as one break; a lone CR or LF counts as one break each.
        pos = end + (end + 1 < n && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
        // Continued lines lose their leading blanks: "\"B\"=hex:01,\" followed by "  02" joins to
        // "\"B\"=hex:01,02".
        const QStringView part = joining ? TrimLeftView(line) : line;
        const QStringView right = TrimRightView(part);
        if (right.endsWith(u'\\')) {
            joined += right.chopped(1);
            joining = true;
            continue;
        }
        if (joining) {
            joined += part;
            sound = parser.Line(joined);
            joined.clear();
            joining = false;
        } else {
            sound = parser.Line(part);
        }
    }
    // A last line ending in a backslash is still parsed.
    if (sound && joining)
        sound = parser.Line(joined);
    // An empty text, or one with only blank lines, also fails here, because no header was seen;
    // SkippedLines is reset so that only Error reports.
    if (!sound || !parser.HeaderSeen()) {
        result.Entries.clear();
        result.SkippedLines = 0;
        result.Error = NotRegFile;
        return result;
    }
    // Runs only on success, and adds the "none" entry for a last key without values.
    parser.Finish();
    return result;
}

TRegFileImport ParseRegData(const QByteArray &AData)
{
    TRegFileImport result;
    QString text;
    // FF FE selects UTF-16 LE and EF BB BF selects UTF-8; the mark is cut off before decoding. Any
    // invalid sequence is reported as binary.
    if (AData.startsWith("\xff\xfe")) {
        if (AData.size() % 2 != 0) {
            result.Error =
                QStringLiteral("This is not a registry export file: its UTF-16 text has an odd number "
                               "of bytes.");
            return result;
        }
        QStringDecoder decoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        text = decoder.decode(QByteArrayView(AData).sliced(2));
        if (decoder.hasError()) {
            result.Error = BinaryText;
            return result;
        }
    } else if (AData.startsWith("\xef\xbb\xbf")) {
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        text = decoder.decode(QByteArrayView(AData).sliced(3));
        if (decoder.hasError()) {
            result.Error = BinaryText;
            return result;
        }
    } else {
        text = DecodeWindows1252(AData);
    }
    return ParseRegText(text);
}

// Open failure, excess size and read errors each return an Error with no entries.
TRegFileImport ReadRegFile(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly)) {
        TRegFileImport result;
        result.Error = QStringLiteral("The file cannot be read: %1.").arg(file.errorString());
        return result;
    }
    if (file.size() > MaxRegFileSize) {
        TRegFileImport result;
        result.Error = QStringLiteral("The file is too large to import (more than %1 MB).")
                           .arg(MaxRegFileSize / (qint64(1024) * 1024));
        return result;
    }
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        TRegFileImport result;
        result.Error = QStringLiteral("The file cannot be read: %1.").arg(file.errorString());
        return result;
    }
    return ParseRegData(data);
}

} // namespace varnook
