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
        while (first < lineEnd && static_cast<unsigned char>(*first) <= ' ')
            ++first;
        if (first < lineEnd && std::strchr(AFirstChars, *first)) {
            decoded = QString::fromUtf8(lineStart, lineEnd - lineStart);
            AVisit(decoded, line);
        }
        p = lineEnd;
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
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

long PaneByteLength(const QsciScintilla *APane, QStringView AText)
{
    return APane->isUtf8() ? long(AText.toUtf8().size()) : long(AText.size());
}

QStringList PaneLineList(QsciScintilla *APane)
{
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    return APane->text().split(lineEnd);
}

} // namespace varnook
