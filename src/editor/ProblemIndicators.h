#pragma once
// The squiggles of one editor pane: red under errors, amber under warnings, and the message of
// the problem at a place, which the pane's hover tip shows above its help. The problems' lines
// and columns are the pane's own; the owner maps them (a [Code] line of the script becomes a
// line of the Pascal pane).
//
// A script with tens of thousands of problems gets new ones after every pause in typing, and
// nearly all of them are the ones it had: only the lines whose problems changed, and the lines
// the user edited since, are redrawn. Squiggles elsewhere have moved with the text already.

#include "check/Problem.h"
#include "editor/Qsci.h"

#include <QByteArray>
#include <QObject>
#include <QStringList>

#include <vector>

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

    // Shows these problems in place of the last ones. Never touches the text or its modified
    // state.
    void SetProblems(const TProblemList &AProblems);
    void Clear() { SetProblems({}); }
    const TProblemList &Problems() const { return m_problems; }
    // How many lines the last SetProblems cleared and laid again.
    int RedrawnLines() const { return m_redrawnLines; }

    // The message(s) of the problems under a place of the pane (QScintilla's line and index),
    // errors first; empty where there is none. Hover help shows this above its own text.
    QString ProblemTextAt(int ALine, int AIndex) const;
    QString ProblemTextAtPosition(long APosition) const;

private:
    // One squiggle: the problems over exactly the same text of a line share it.
    struct TMark
    {
        int Line = 0;
        int Start = 0; // Start == End: the whole line
        int End = 0;
        TProblemSeverity Severity = TProblemSeverity::Error;
        QStringList Texts;
        int Value = 0; // the indicator value that finds the mark again

        bool SameSquiggle(const TMark &AOther) const
        {
            return Start == AOther.Start && End == AOther.End && Severity == AOther.Severity &&
                   Texts == AOther.Texts;
        }
    };

    void PaneChanging(int APosition, int AType, int ALength);
    std::vector<TMark> MarksOf(const TProblemList &AProblems, int ALineCount) const;
    void ClearLines(int AFirst, int AEnd);
    void FillLine(std::vector<TMark>::iterator AFirst, std::vector<TMark>::iterator AEnd);

    QsciScintilla *m_pane;
    TProblemList m_problems;
    std::vector<TMark> m_marks; // by line, as the lines were when laid
    int m_nextValue = 1;
    int m_redrawnLines = 0;
    // What the user changed since the marks were laid: the lines before ChangedFirst and the last
    // ChangedTail lines were not touched. ChangedFirst < 0: nothing changed.
    int m_changedFirst = -1;
    int m_changedTail = 0;
    int m_laidLineCount = 0;
    QByteArray m_lineBytes; // a line's bytes while it is filled
};

// The text of the problems under a place of a pane that shows squiggles; empty otherwise.
QString ProblemTextAt(const QsciScintilla *APane, int ALine, int AIndex);

// The pane's byte position of a 0-based line and UTF-16 column, the column kept within the line.
long PanePosition(const QsciScintilla *APane, int ALine, int AColumn);

} // namespace varnook
