#include "editor/ProblemIndicators.h"

#include "editor/PaneText.h"
#include "editor/ProblemModel.h"

namespace varnook {

namespace {

const char *const kObjectName = "problemIndicators";

long Sci(const QsciScintilla *APane, unsigned int AMessage, unsigned long AW = 0, long AL = 0)
{
    return APane->SendScintilla(AMessage, AW, AL);
}

} // namespace

TProblemIndicators::TProblemIndicators(QsciScintilla *APane) : QObject(APane), m_pane(APane)
{
    setObjectName(QString::fromLatin1(kObjectName));
    m_pane->indicatorDefine(QsciScintilla::SquiggleIndicator, ErrorIndicator);
    m_pane->setIndicatorForegroundColor(QColor(0xe0, 0x1b, 0x24), ErrorIndicator);
    m_pane->indicatorDefine(QsciScintilla::SquiggleIndicator, WarningIndicator);
    m_pane->setIndicatorForegroundColor(QColor(0xd0, 0x8a, 0x00), WarningIndicator);
}

TProblemIndicators *TProblemIndicators::Of(const QsciScintilla *APane)
{
    return APane ? APane->findChild<TProblemIndicators *>(QString::fromLatin1(kObjectName),
                                                          Qt::FindDirectChildrenOnly)
                 : nullptr;
}

TProblemIndicators *TProblemIndicators::Ensure(QsciScintilla *APane)
{
    TProblemIndicators *indicators = Of(APane);
    return indicators ? indicators : new TProblemIndicators(APane);
}

void TProblemIndicators::SetProblems(const TProblemList &AProblems)
{
    const long length = Sci(m_pane, QsciScintillaBase::SCI_GETLENGTH);
    for (int indicator : {ErrorIndicator, WarningIndicator}) {
        Sci(m_pane, QsciScintillaBase::SCI_SETINDICATORCURRENT, (unsigned long)indicator);
        Sci(m_pane, QsciScintillaBase::SCI_INDICATORCLEARRANGE, 0, length);
    }
    m_problems = AProblems;
    // Warnings first, so that an error over the same text is the one a squiggle shows.
    for (bool errors : {false, true}) {
        for (int i = 0; i < m_problems.size(); ++i) {
            if ((m_problems[i].Severity == TProblemSeverity::Error) == errors)
                Fill(m_problems[i], i + 1);
        }
    }
}

void TProblemIndicators::Fill(const TProblem &AProblem, int AValue)
{
    if (AProblem.Line < 0 || AProblem.Line >= m_pane->lines())
        return;
    const QString text = PaneLineText(m_pane, AProblem.Line);
    int start = qBound(0, AProblem.StartColumn, int(text.size()));
    int end = qBound(start, AProblem.EndColumn, int(text.size()));
    if (AProblem.EndColumn <= AProblem.StartColumn) {
        // The whole line: its text without the indentation.
        start = 0;
        while (start < text.size() && text[start].isSpace())
            ++start;
        end = int(text.size());
    }
    if (end <= start)
        return;
    const long lineStart = Sci(m_pane, QsciScintillaBase::SCI_POSITIONFROMLINE, (unsigned long)AProblem.Line);
    const long from = lineStart + PaneByteLength(m_pane, QStringView(text).left(start));
    const long to = lineStart + PaneByteLength(m_pane, QStringView(text).left(end));
    const int indicator = AProblem.Severity == TProblemSeverity::Error ? ErrorIndicator : WarningIndicator;
    Sci(m_pane, QsciScintillaBase::SCI_SETINDICATORCURRENT, (unsigned long)indicator);
    Sci(m_pane, QsciScintillaBase::SCI_SETINDICATORVALUE, (unsigned long)AValue);
    Sci(m_pane, QsciScintillaBase::SCI_INDICATORFILLRANGE, (unsigned long)from, to - from);
}

QString TProblemIndicators::ProblemTextAtPosition(long APosition) const
{
    // The squiggle under the place carries its problem's number; problems over exactly the same
    // text share one squiggle and show together.
    QStringList texts;
    for (int indicator : {ErrorIndicator, WarningIndicator}) {
        const long value =
            Sci(m_pane, QsciScintillaBase::SCI_INDICATORVALUEAT, (unsigned long)indicator, APosition);
        if (value <= 0 || value > m_problems.size())
            continue;
        const TProblem &found = m_problems[value - 1];
        for (const TProblem &p : m_problems) {
            if (p.Severity == found.Severity && p.Line == found.Line && p.StartColumn == found.StartColumn &&
                p.EndColumn == found.EndColumn && !texts.contains(ProblemDisplayText(p)))
                texts << ProblemDisplayText(p);
        }
    }
    return texts.join(u'\n');
}

QString TProblemIndicators::ProblemTextAt(int ALine, int AIndex) const
{
    if (ALine < 0 || ALine >= m_pane->lines())
        return {};
    return ProblemTextAtPosition(m_pane->positionFromLineIndex(ALine, AIndex));
}

QString ProblemTextAt(const QsciScintilla *APane, int ALine, int AIndex)
{
    const TProblemIndicators *indicators = TProblemIndicators::Of(APane);
    return indicators ? indicators->ProblemTextAt(ALine, AIndex) : QString();
}

long PanePosition(const QsciScintilla *APane, int ALine, int AColumn)
{
    const int line = qBound(0, ALine, qMax(0, APane->lines() - 1));
    const QString text = PaneLineText(APane, line);
    const int column = qBound(0, AColumn, int(text.size()));
    return Sci(APane, QsciScintillaBase::SCI_POSITIONFROMLINE, (unsigned long)line) +
           PaneByteLength(APane, QStringView(text).left(column));
}

} // namespace varnook
