/*
 * Reads a pane's text through Scintilla's buffer pointer and converts between byte positions and
 * character columns. VisitPaneLines walks the raw bytes line by line and decodes only lines whose
 * first non-blank byte is in a given set. PaneSections and PaneFunctions use it to collect section
 * headers and routine heads with one-based lines. The column helpers decode UTF-8 one line prefix
 * at a time, and count a non-UTF-8 pane as one byte per character.
 */
#include "editor/PaneText.h"

#include "script/CodeFunctions.h"

#include <QRegularExpression>

#include <cstring>

namespace varnook {

void VisitPaneLines(QsciScintilla *APane, const char *AFirstChars,
                    const std::function<void(QStringView, int)> &AVisit)
{
    const long length = APane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto *text =
        reinterpret_cast<const char *>(APane->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    // An empty pane calls AVisit not at all.
    if (!text || length <= 0)
        return;
    const char *const end = text + length;
    const char *p = text;
    int line = 1;
    QString decoded;
    while (p < end) {
        const char *lineStart = p;
        const char *lineEnd = p;
        while (lineEnd < end && *lineEnd != '\n' && *lineEnd != '\r')
            ++lineEnd;
        const char *first = lineStart;
        // Every byte up to space, tabs and control bytes included, counts as blank.
        while (first < lineEnd && static_cast<unsigned char>(*first) <= ' ')
            ++first;
        // *first is above space here, so strchr can never match the set's terminating NUL.
        if (first < lineEnd && std::strchr(AFirstChars, *first)) {
            // The buffer is reused, so the view handed to AVisit is valid only during that call.
            decoded = QString::fromUtf8(lineStart, lineEnd - lineStart);
            AVisit(decoded, line);
        }
        p = lineEnd;
        // CR LF, a lone CR and a lone LF each end one line; line counts up once per line.
        if (p < end && *p == '\r')
            ++p;
        if (p < end && *p == '\n' && (p == lineEnd || p[-1] == '\r'))
            ++p;
        ++line;
    }
}

void PaneSections(QsciScintilla *APane, TNumberedLines &AList)
{
    AList.clear();
    QString caption;
    VisitPaneLines(APane, "[", [&](QStringView text, int line) {
        if (SectionHeaderCaption(text, caption))
            AList.append({caption, line});
    });
}

void PaneFunctions(QsciScintilla *APane, TNumberedLines &AList, bool AFunctions, bool AProcedures)
{
    TRoutineCollector collector(AFunctions, AProcedures);
    VisitPaneLines(APane, "fFpP", [&](QStringView text, int line) { collector.Add(text, line); });
    collector.Finish(AList);
}

QString PaneLineText(const QsciScintilla *APane, int ALine)
{
    QString text = APane->text(ALine);
    // text(line) includes the line's break, which is stripped here.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

QByteArray PaneBytes(const QsciScintilla *APane, QStringView AText)
{
    // A pane that is not UTF-8 gets Latin-1 bytes.
    return APane->isUtf8() ? AText.toUtf8() : AText.toLatin1();
}

long PaneByteLength(const QsciScintilla *APane, QStringView AText)
{
    return APane->isUtf8() ? long(AText.toUtf8().size()) : long(AText.size());
}

TPaneColumn PaneColumnOfPosition(const QsciScintilla *APane, long APosition)
{
    using Sci = QsciScintillaBase;
    const long length = APane->SendScintilla(Sci::SCI_GETLENGTH);
    // Positions outside the text are clamped to its ends first.
    const long position = qBound(0L, APosition, length);
    TPaneColumn at;
    at.Line = int(APane->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(position)));
    const long start = APane->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(at.Line));
    const long bytes = position - start;
    if (bytes <= 0)
        return at;
    if (!APane->isUtf8()) {
        at.Column = int(bytes);
        return at;
    }
    const auto *text = reinterpret_cast<const char *>(
        APane->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), bytes));
    // The column counts UTF-16 units of the decoded prefix: "é" is two bytes but one column.
    at.Column = text ? int(QString::fromUtf8(text, bytes).size()) : 0;
    return at;
}

TPaneColumn PaneCaretColumn(const QsciScintilla *APane)
{
    return PaneColumnOfPosition(APane, APane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

long PanePositionOfColumn(const QsciScintilla *APane, int ALine, int AColumn)
{
    // Line and column are clamped to the text; the position is the line start plus the byte length
    // of the first column characters.
    const int line = qBound(0, ALine, qMax(0, APane->lines() - 1));
    const QString text = PaneLineText(APane, line);
    const int column = qBound(0, AColumn, int(text.size()));
    return APane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) +
           PaneByteLength(APane, QStringView(text).left(column));
}

QStringList PaneLineList(QsciScintilla *APane)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    // Any break splits, so a text ending in a break yields a last empty string.
    return APane->text().split(lineEnd);
}

} // namespace varnook
