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

// How many bytes of the pane's text AText takes: a UTF-16 column of a line becomes the byte index
// QScintilla counts in.
long PaneByteLength(const QsciScintilla *APane, QStringView AText);

// Every line of the pane without its line break.
QStringList PaneLineList(QsciScintilla *APane);

} // namespace varnook
