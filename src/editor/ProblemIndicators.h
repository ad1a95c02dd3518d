#pragma once
// The squiggles of one editor pane: red under errors, amber under warnings, and the message of
// the problem at a place, which the pane's hover tip shows above its help. The problems' lines
// and columns are the pane's own; the owner maps them (a [Code] line of the script becomes a
// line of the Pascal pane).

#include "check/Problem.h"
#include "editor/Qsci.h"

#include <QObject>

namespace varnook {

class TProblemIndicators : public QObject
{
    Q_OBJECT
public:
    // Indicator numbers in the container range, apart from those QScintilla hands out itself.
    static constexpr int ErrorIndicator = 20;
    static constexpr int WarningIndicator = 21;

    // A child of the pane: it lives and dies with it.
    explicit TProblemIndicators(QsciScintilla *APane);
    // The squiggles of a pane, or null when it has none yet.
    static TProblemIndicators *Of(const QsciScintilla *APane);
    // The squiggles of a pane, made on first use.
    static TProblemIndicators *Ensure(QsciScintilla *APane);

    // Replaces every squiggle of the pane. Never touches the text or its modified state.
    void SetProblems(const TProblemList &AProblems);
    void Clear() { SetProblems({}); }
    const TProblemList &Problems() const { return m_problems; }

    // The message(s) of the problems under a place of the pane (QScintilla's line and index),
    // errors first; empty where there is none. Hover help shows this above its own text.
    QString ProblemTextAt(int ALine, int AIndex) const;
    QString ProblemTextAtPosition(long APosition) const;

private:
    void Fill(const TProblem &AProblem, int AValue);

    QsciScintilla *m_pane;
    TProblemList m_problems;
};

// The text of the problems under a place of a pane that shows squiggles; empty otherwise.
QString ProblemTextAt(const QsciScintilla *APane, int ALine, int AIndex);

// The pane's byte position of a 0-based line and UTF-16 column, the column kept within the line.
long PanePosition(const QsciScintilla *APane, int ALine, int AColumn);

} // namespace varnook
