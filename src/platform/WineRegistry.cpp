/*
 * Streams a Wine registry file in fixed-size blocks through ScanLines, which hands each complete
 * line to a callback that can stop the scan early. ReadKeys and KeyExists drive that scan.
 * Bracketed header lines are decoded by ParseHeader and compared after NormalKey folds them. Value
 * lines under a wanted header are decoded by ParseValue into a name, a type and text or a number.
 * Header paths and quoted text share ParseEscaped, which turns Wine's backslash escapes into
 * characters. Each call opens and reads the file anew, holding only the unfinished block tail and
 * the keys asked for.
 */
#include "platform/WineRegistry.h"

#include "platform/RegistryStore.h"
#include "script/TextUtils.h"

#include <QFile>
#include <QFileInfo>

#include <functional>

namespace varnook::wine {

namespace {

// Requested paths and header paths both pass through here, so they compare in one form: the
// segments from RegistryKeySegments, joined with backslashes and lower-cased in ASCII.
QString NormalKey(QStringView path)
{
    return AsciiLowerCase(RegistryKeySegments(path).join(u'\\'));
}

int DigitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    // 99 marks a non-digit. It is never below any base used here, so it ends as -1. A digit can
    // fail too: '9' in base 8 gives 9, which is not below 8.
    int v = 99;
    if (u >= u'0' && u <= u'9')
        v = u - u'0';
    else if (u >= u'a' && u <= u'f')
        v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F')
        v = u - u'A' + 10;
    return v < base ? v : -1;
}

// Reads up to maxDigits digits of base at s[pos]; pos moves past them.
char16_t ReadNumber(QStringView s, qsizetype &pos, int base, int maxDigits)
{
    // The value is summed as unsigned and cut to 16 bits on return. \x12345 reads only four digits
    // (0x1234) and leaves '5' as text, and octal \777 gives 511.
    unsigned value = 0;
    for (int n = 0; n < maxDigits && pos < s.size() && DigitValue(s[pos], base) >= 0; ++n, ++pos)
        value = value * unsigned(base) + unsigned(DigitValue(s[pos], base));
    return char16_t(value);
}

char16_t NamedEscape(char16_t c)
{
    // Unknown letters stand for themselves. That is how \\, \" and \] each decode to one
    // backslash, quote or bracket.
    switch (c) {
    case u'a':
        return 7;
    case u'b':
        return 8;
    case u'e':
        return 27;
    case u'f':
        return 12;
    case u'n':
        return 10;
    case u'r':
        return 13;
    case u't':
        return 9;
    case u'v':
        return 11;
    default:
        return c;
    }
}

// Decodes escapes from s[pos] up to the unescaped delimiter; false when there is none.
bool ParseEscaped(QStringView s, qsizetype &pos, QChar delimiter, QString &out)
{
    out.clear();
    while (pos < s.size()) {
        const QChar c = s[pos++];
        // The delimiter is checked only on unescaped characters. An escaped delimiter reaches the
        // escape branch instead and never ends the text.
        if (c == delimiter)
            return true;
        // A backslash that ends the input is kept as a literal backslash.
        if (c != u'\\' || pos >= s.size()) {
            out += c;
            continue;
        }
        const char16_t e = s[pos].unicode();
        // \x needs at least one hex digit after it. Without one, the x goes to NamedEscape and
        // stands for itself.
        if (e == u'x' && pos + 1 < s.size() && DigitValue(s[pos + 1], 16) >= 0) {
            ++pos;
            out += QChar(ReadNumber(s, pos, 16, 4));
        } else if (e >= u'0' && e <= u'7') {
            // Octal reads up to three digits starting at the escaped digit itself, which is why
            // pos is not advanced first.
            out += QChar(ReadNumber(s, pos, 8, 3));
        } else {
            out += QChar(NamedEscape(e));
            ++pos;
        }
    }
    return false;
}

bool ParseValue(QStringView line, TWineValue &value)
{
    qsizetype pos = 0;
    // "@" names the default value, which is stored with an empty name.
    if (line.startsWith(u'@')) {
        pos = 1;
        value.Name.clear();
    } else if (!ParseQuoted(line, pos, value.Name)) {
        return false;
    }
    if (pos >= line.size() || line[pos] != u'=')
        return false;
    const QStringView data = line.mid(pos + 1);
    qsizetype at = 0;
    if (data.startsWith(u'"')) {
        value.Type = TWineValueType::String;
        // Anything after the closing quote is ignored, because the position ParseQuoted leaves is
        // not checked against the end.
        return ParseQuoted(data, at, value.Text);
    }
    if (data.startsWith(u"str(2):")) {
        // "str(2):" is seven characters long, so the quote that ParseQuoted expects sits at index
        // 7.
        at = 7;
        value.Type = TWineValueType::ExpandString;
        return ParseQuoted(data, at, value.Text);
    }
    if (data.startsWith(u"dword:")) {
        bool ok = false;
        // toUInt fails on an empty tail, a non-hex tail or one too large for 32 bits, and the
        // caller then drops the line. dword:0000000a gives 10.
        value.Number = data.mid(6).toUInt(&ok, 16);
        value.Type = TWineValueType::Dword;
        return ok;
    }
    // Any other data form is kept by name with type Other and no content, so ValueNames still
    // lists it.
    value.Type = TWineValueType::Other;
    return true;
}

// Calls onLine for every complete line of the file (without its line end) until it returns false.
void ScanLines(const QString &fileName, const std::function<bool(QStringView)> &onLine)
{
    const QFileInfo info(fileName);
    QFile file(fileName);
    // A missing file, a directory or an unopenable file gives no lines at all, so callers see no
    // keys.
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return;
    // Read in blocks and split here: readLine with a bound reserves the whole bound for every
    // line, which a registry of 100,000 lines pays for dearly.
    constexpr qint64 kBlockBytes = 1 << 16;
    qint64 scanned = 0;
    QByteArray pending;
    bool skipping = false; // inside a line that is too long
    // Returns true to go on. An over-long line is dropped without stopping the scan; only a false
    // from onLine stops it. TrimRightView is what takes the '\n' off each slice.
    const auto emitLine = [&](QByteArrayView bytes) {
        const bool tooLong = skipping || bytes.size() > kMaxLineBytes;
        skipping = false;
        return tooLong || onLine(TrimRightView(QString::fromUtf8(bytes)));
    };
    while (scanned < kMaxScanBytes) {
        // At most kMaxScanBytes are read in total, because the last block is shortened to end
        // exactly at the cap.
        const QByteArray block = file.read(qMin(kBlockBytes, kMaxScanBytes - scanned));
        if (block.isEmpty())
            break;
        scanned += block.size();
        pending += block;
        qsizetype start = 0;
        // Each slice runs from start through its '\n'. A false from emitLine ends the whole scan
        // at once.
        for (qsizetype end; (end = pending.indexOf('\n', start)) >= 0; start = end + 1)
            if (!emitLine(QByteArrayView(pending).sliced(start, end + 1 - start)))
                return;
        // Only the unfinished tail is kept. If it outgrows kMaxLineBytes it is dropped, and
        // skipping makes the next '\n' discard the rest of that line as too long.
        pending.remove(0, start);
        if (pending.size() > kMaxLineBytes) {
            pending.clear();
            skipping = true;
        }
    }
    // The last line counts without its line end only when the whole file was read.
    if (!pending.isEmpty() && file.atEnd() && !skipping)
        emitLine(pending);
}

// The key path in a "[path] stamp" header line, or nothing for other lines.
bool ParseHeader(QStringView line, QString &path)
{
    // Text after the closing ']', such as the stamp, is ignored. A line with an unclosed bracket
    // is not a header.
    if (!line.startsWith(u'['))
        return false;
    qsizetype pos = 1;
    return ParseEscaped(line, pos, u']', path);
}

} // namespace

bool ParseQuoted(QStringView s, qsizetype &pos, QString &out)
{
    if (pos >= s.size() || s[pos] != u'"')
        return false;
    ++pos;
    return ParseEscaped(s, pos, u'"', out);
}

QList<TWineKey> ReadKeys(const QString &fileName, const QStringList &paths)
{
    QList<TWineKey> found;
    QStringList wanted;
    for (const QString &p : paths)
        wanted.append(NormalKey(p));
    // Counts the wanted keys not yet finished. The scan stops at the header that follows the last
    // one, since each key is read from one section only.
    qsizetype left = wanted.size();
    TWineKey *current = nullptr;
    QString header;
    ScanLines(fileName, [&](QStringView line) {
        if (ParseHeader(line, header)) {
            if (current && --left == 0)
                return false;
            current = nullptr;
            const QString name = NormalKey(header);
            // An empty header name is never looked up, so a cleared wanted entry can never match
            // it.
            const qsizetype index = name.isEmpty() ? -1 : wanted.indexOf(name);
            if (index >= 0) {
                wanted[index].clear(); // a key written twice counts once
                // Path keeps the caller's spelling from paths. current is reset before this
                // append, so no pointer into found is kept across a reallocation.
                found.append(TWineKey{paths[index], {}});
                current = &found.last();
            }
            return true;
        }
        TWineValue value;
        // Lines before the first wanted header, non-value lines, and values that fail ParseValue
        // are all ignored.
        if (current && (line.startsWith(u'"') || line.startsWith(u'@')) && ParseValue(line, value))
            current->Values.append(std::move(value));
        return true;
    });
    return found;
}

bool KeyExists(const QString &fileName, QStringView path)
{
    const QString key = NormalKey(path);
    // The trailing backslash makes software\a match [Software\A\B] but not [Software\AB].
    const QString below = key + u'\\';
    bool exists = false;
    QString header;
    ScanLines(fileName, [&](QStringView line) {
        if (ParseHeader(line, header)) {
            const QString name = NormalKey(header);
            exists = name == key || name.startsWith(below);
        }
        // Stops at the first matching header; otherwise the scan runs to the end of the file or
        // the byte cap.
        return !exists;
    });
    return exists;
}

} // namespace varnook::wine
