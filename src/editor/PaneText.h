#pragma once
// Reading a pane's lines without copying its whole text into a QString first: the navigators
// look at a few lines of a long script, picked by their first non-blank character.

#include "editor/Qsci.h"
#include "script/TextHelpers.h"

#include <QStringList>

#include <functional>

namespace varnook {

// Calls AVisit(text, one-based line) for every line of the pane whose first character above the
// space is one of AFirstChars (ASCII); other lines are skipped without being decoded.
void VisitPaneLines(QsciScintilla *APane, const char *AFirstChars,
                    const std::function<void(QStringView, int)> &AVisit);

// The section headers of the pane, as BuildSectionList gives them.
void PaneSections(QsciScintilla *APane, TNumberedLines &AList);
// The routine heads of the pane, as BuildFunctionList gives them.
void PaneFunctions(QsciScintilla *APane, TNumberedLines &AList, bool AFunctions, bool AProcedures);

// The text of one line of the pane without its line break.
QString PaneLineText(const QsciScintilla *APane, int ALine);

// AText as the pane stores it: UTF-8, or Latin-1 in a pane that is not set to UTF-8.
QByteArray PaneBytes(const QsciScintilla *APane, QStringView AText);
// How many bytes of the pane's text AText takes: a UTF-16 column of a line becomes the byte index
// QScintilla counts in.
long PaneByteLength(const QsciScintilla *APane, QStringView AText);

// Three ways of counting a place in a line meet here: Scintilla's byte positions, QScintilla's
// line and index (code points: "😀" is one) and the UTF-16 columns of the line's QString that
// every text reader works in. Convert between the first and the last only through these.
struct TPaneColumn
{
    int Line = 0;
    int Column = 0; // UTF-16 index into PaneLineText(Line)
};
// The line and column of a byte position of the pane.
TPaneColumn PaneColumnOfPosition(const QsciScintilla *APane, long APosition);
// The line and column of the caret.
TPaneColumn PaneCaretColumn(const QsciScintilla *APane);
// The byte position of a column of a line, kept within the line.
long PanePositionOfColumn(const QsciScintilla *APane, int ALine, int AColumn);

// Every line of the pane without its line break.
QStringList PaneLineList(QsciScintilla *APane);

} // namespace varnook
