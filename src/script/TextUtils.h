#pragma once
// String primitives with the script language's own rules: trimming removes blanks and control
// characters, and case-insensitive means ASCII-insensitive.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace varnook {

inline QStringView TrimLeftView(QStringView s)
{
    qsizetype b = 0;
    while (b < s.size() && s[b].unicode() <= u' ')
        ++b;
    return s.sliced(b);
}

inline QStringView TrimRightView(QStringView s)
{
    qsizetype e = s.size();
    while (e > 0 && s[e - 1].unicode() <= u' ')
        --e;
    return s.first(e);
}

inline QStringView TrimView(QStringView s)
{
    return TrimRightView(TrimLeftView(s));
}

QString Trim(QStringView s);

QChar AsciiLower(QChar c);
QString AsciiLowerCase(QStringView s);
QString AsciiUpperCase(QStringView s);
bool SameText(QStringView a, QStringView b);
bool StartsText(QStringView prefix, QStringView s);
// Index of the first occurrence of needle in haystack ignoring ASCII case, or -1.
qsizetype IndexOfText(QStringView needle, QStringView haystack, qsizetype from = 0);
// Replaces every occurrence of what (ignoring ASCII case when caseSensitive is false) by with.
QString ReplaceText(const QString &s, QStringView what, QStringView with, bool caseSensitive);

// Splits at CR LF, CR or LF; an empty piece after the last break is not a line.
QStringList SplitLines(QStringView text);

// How a text breaks its lines, so that it can be written back as it was read.
struct TLineEnds
{
    // LF alone when false; a text that mixes kinds of break, or uses CR alone, counts as CR LF.
    bool CrLf = true;
    // Whether the last line ends with a break (an empty text counts as ending with one).
    bool FinalBreak = true;

    friend bool operator==(const TLineEnds &, const TLineEnds &) = default;
};

// SplitLines that also tells how the text breaks its lines.
QStringList SplitLines(QStringView text, TLineEnds &ends);

} // namespace varnook
