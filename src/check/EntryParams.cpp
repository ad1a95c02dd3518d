/*
 * Splits an entry line into parameters in one pass from left to right. Each piece up to ';' gives
 * a name and, if a colon follows, a value that is either quoted or runs to the next ';'. Columns
 * are offsets into ALine taken from view pointers, so each name and value can be underlined where
 * it is written.
 */
#include "check/EntryParams.h"

#include "script/TextUtils.h"

namespace varnook {

namespace {

bool IsBlank(QChar c)
{
    // Every character at or below space counts as blank, including tabs and control characters.
    return c <= u' ';
}

} // namespace

QList<TEntryParam> SplitEntryParams(QStringView ALine)
{
    QList<TEntryParam> params;
    params.reserve(8);
    const qsizetype n = ALine.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && IsBlank(ALine[i]))
            ++i;
        if (i >= n)
            break;
        if (ALine[i] == u';') {
            ++i;
            continue;
        }
        TEntryParam param;
        const qsizetype nameStart = i;
        while (i < n && ALine[i] != u':' && ALine[i] != u';')
            ++i;
        const QStringView name = TrimView(ALine.sliced(nameStart, i - nameStart));
        param.Name = name;
        // The trimmed name is a view into ALine, so the pointer difference is its column after any
        // leading blanks.
        param.NameStart = int(name.data() - ALine.data());
        param.NameEnd = param.NameStart + int(name.size());
        // A piece without a colon is still kept, with an empty value placed at the end of its
        // name, so the checker can report it.
        if (i >= n || ALine[i] == u';') {
            param.HasColon = false;
            param.ValueStart = param.ValueEnd = param.NameEnd;
            params.append(param);
            continue;
        }
        ++i; // the colon
        while (i < n && IsBlank(ALine[i]))
            ++i;
        param.ValueStart = int(i);
        if (i < n && ALine[i] == u'"') {
            // A quoted value runs to the next lone quote; "" inside stands for one quote.
            ++i;
            const qsizetype textStart = i;
            // doubled records whether any "" was seen, so the copy with replacement is made only
            // when one was.
            bool closed = false, doubled = false;
            while (i < n) {
                if (ALine[i] == u'"') {
                    if (i + 1 < n && ALine[i + 1] == u'"') {
                        doubled = true;
                        i += 2;
                        continue;
                    }
                    closed = true;
                    break;
                }
                ++i;
            }
            const QStringView text = ALine.sliced(textStart, i - textStart);
            param.Value = doubled ? text.toString().replace(QLatin1String("\"\""), QLatin1String("\""))
                                  : text.toString();
            if (closed)
                ++i;
            param.ValueEnd = int(i);
            while (i < n && IsBlank(ALine[i]))
                ++i;
            // No closing quote, or text after it, marks the value bad and stretches ValueEnd to
            // the next ';' so the whole faulty value is underlined: for Source: "a"b; the end
            // moves from just after the quote to the ';'.
            if (!closed || (i < n && ALine[i] != u';')) {
                param.BadQuotes = true;
                while (i < n && ALine[i] != u';')
                    ++i;
                param.ValueEnd = int(i);
            }
        } else {
            const qsizetype valueStart = i;
            while (i < n && ALine[i] != u';')
                ++i;
            // The unquoted value is trimmed, so ValueEnd stops at its last non-blank character and
            // not at the ';'.
            const QStringView value = TrimView(ALine.sliced(valueStart, i - valueStart));
            param.Value = value.toString();
            // A quote inside an unquoted value is refused as misplaced.
            param.BadQuotes = value.contains(u'"');
            param.ValueEnd = param.ValueStart + int(value.size());
        }
        params.append(param);
    }
    return params;
}

} // namespace varnook
