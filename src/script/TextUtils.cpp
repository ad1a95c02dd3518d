/*
 * Implements the string primitives declared beside them. Case folding changes only the letters A
 * to Z and a to z, so comparisons do not depend on the locale or on Unicode case rules. SameText,
 * StartsText and IndexOfText all build on AsciiLower, and ReplaceText on IndexOfText. SplitLines
 * both cuts text into lines and records in TLineEnds how they break, so the text can be written
 * back the same way.
 */
#include "script/TextUtils.h"

namespace varnook {

QString Trim(QStringView s)
{
    return TrimView(s).toString();
}

QChar AsciiLower(QChar c)
{
    const char16_t u = c.unicode();
    // 32 is the distance between the two ASCII cases: 'A' (65) becomes 'a' (97).
    return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + 32)) : c;
}

static QChar AsciiUpper(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - 32)) : c;
}

QString AsciiLowerCase(QStringView s)
{
    // Each character maps to exactly one, and the loop writes every position, so the buffer can
    // start uninitialized.
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = AsciiLower(s[i]);
    return r;
}

QString AsciiUpperCase(QStringView s)
{
    QString r(s.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        r[i] = AsciiUpper(s[i]);
    return r;
}

bool SameText(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

bool StartsText(QStringView prefix, QStringView s)
{
    return s.size() >= prefix.size() && SameText(prefix, s.left(prefix.size()));
}

qsizetype IndexOfText(QStringView needle, QStringView haystack, qsizetype from)
{
    if (needle.isEmpty())
        return from <= haystack.size() ? from : -1;
    const QChar first = AsciiLower(needle[0]);
    // Matching the first character before calling SameText skips most positions cheaply; the bound
    // stops once fewer characters remain than the needle has.
    for (qsizetype i = from; i + needle.size() <= haystack.size(); ++i) {
        if (AsciiLower(haystack[i]) == first && SameText(needle, haystack.mid(i, needle.size())))
            return i;
    }
    return -1;
}

QString ReplaceText(const QString &s, QStringView what, QStringView with, bool caseSensitive)
{
    if (what.isEmpty())
        return s;
    QString out;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype hit = caseSensitive ? QStringView(s).indexOf(what, pos) : IndexOfText(what, s, pos);
        if (hit < 0)
            break;
        out += QStringView(s).mid(pos, hit - pos);
        out += with;
        // The search resumes after the replaced text, so what is inserted is never searched again:
        // replacing "a" by "aa" in "aa" gives "aaaa".
        pos = hit + what.size();
    }
    // A hit always moves pos past zero, since what is not empty, so pos 0 means there was none and
    // s comes back unchanged.
    if (pos == 0)
        return s;
    out += QStringView(s).mid(pos);
    return out;
}

QStringList SplitLines(QStringView text)
{
    TLineEnds ends;
    return SplitLines(text, ends);
}

QStringList SplitLines(QStringView text, TLineEnds &ends)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype crlf = 0;
    qsizetype other = 0;
    qsizetype lf = 0;
    const qsizetype n = text.size();
    const QChar *data = text.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        lines.append(QString(data + start, i - start));
        // CR followed by LF counts as one break; a CR on its own is counted as other.
        if (c == u'\r' && i + 1 < n && data[i + 1] == u'\n') {
            ++crlf;
            ++i;
        } else if (c == u'\n') {
            ++lf;
        } else {
            ++other;
        }
        start = i + 1;
    }
    if (start < n)
        lines.append(QString(data + start, n - start));
    // "a\r\nb\n" mixes kinds of break and gives CrLf true, "a\nb" gives false, and "" gives true;
    // FinalBreak is true for "a\n" (start 2 of 2) and false for "a" (start 0 of 1).
    ends.CrLf = lf == 0 || crlf > 0 || other > 0;
    ends.FinalBreak = start == n;
    return lines;
}

} // namespace varnook
