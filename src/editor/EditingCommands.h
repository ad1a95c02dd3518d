#pragma once
// Text commands on an editor pane: comment toggling, block indenting, jumping to a line and
// inserting a GUID. Each change is one undo step of the pane.

#include "editor/Qsci.h"

#include <QString>

#include <functional>

namespace varnook {

// The comment marker of a zero-based pane line.
using TCommentMarker = std::function<QString(int ALine)>;

// "//" for every line: include panes and the Pascal pane.
QString PascalCommentMarker(int ALine);

// Comments the selected lines (the caret line without a selection) or, when every non-blank one
// already starts with its marker at column 1, uncomments them. A selection ending in column 1
// leaves its last line alone. The selection is restored by its former line and column; without
// one the caret moves a line down.
void ToggleComment(QsciScintilla *APane, const TCommentMarker &AMarker);

// Puts ATabWidth spaces in front of every line the selection touches.
void BlockIndent(QsciScintilla *APane, int ATabWidth);
// Takes ATabWidth leading spaces from every line the selection touches; a line that does not
// start with them loses all its leading white space.
void BlockUnindent(QsciScintilla *APane, int ATabWidth);

// Moves the caret to the start of the one-based line the answer names, kept within the text.
// False, with nothing moved, when the answer is no whole number.
bool GotoLine(QsciScintilla *APane, const QString &AAnswer);

// A new GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString NewGuidText();
// Replaces the selection (inserts at the caret without one) by a new GUID.
void InsertGuid(QsciScintilla *APane);

} // namespace varnook
