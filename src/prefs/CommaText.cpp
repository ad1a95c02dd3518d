/*
 * Converts between a string list and one comma-separated line. ToCommaText quotes only the entries
 * that need it. FromCommaText walks the text once by index, reading quoted or bare items and the
 * separators between them.
 */
#include "prefs/CommaText.h"

namespace varnook {

namespace {

bool IsBlank(QChar c)
{
    // Every code unit up to the space, control characters included, counts as blank.
    return c.unicode() <= u' ';
}

bool NeedsQuotes(QStringView s)
{
    for (QChar c : s)
        if (IsBlank(c) || c == u',' || c == u'"')
            return true;
    return false;
}

} // namespace

QString ToCommaText(const QStringList &list)
{
    QString out;
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += u',';
        const QString &s = list[i];
        // Empty entries are written bare. A list holding only one empty entry therefore becomes
        // empty text, which reads back as no entries.
        if (NeedsQuotes(s))
            out += u'"' + QString(s).replace(u'"', QStringLiteral("\"\"")) + u'"';
        else
            out += s;
    }
    return out;
}

QStringList FromCommaText(QStringView text)
{
    QStringList out;
    qsizetype p = 0;
    const qsizetype n = text.size();
    auto skipBlanks = [&] {
        while (p < n && IsBlank(text[p]))
            ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (text[p] == u'"') {
            // Up to the closing quote, doubled quotes standing for one; an unclosed quote runs
            // to the end of the text.
            ++p;
            while (p < n) {
                if (text[p] == u'"') {
                    if (p + 1 < n && text[p + 1] == u'"') {
                        item += u'"';
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const qsizetype start = p;
            // Bare items stop at a blank as well as a comma, so "a b" reads as two entries.
            while (p < n && !IsBlank(text[p]) && text[p] != u',')
                ++p;
            item = text.mid(start, p - start).toString();
        }
        out.append(item);
        skipBlanks();
        if (p < n && text[p] == u',') {
            // A comma that ends the text adds one empty entry, so "a," reads as "a" followed by an
            // empty item.
            if (p + 1 == n)
                out.append(QString());
            ++p;
            skipBlanks();
        }
    }
    return out;
}

} // namespace varnook
