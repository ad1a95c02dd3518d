#pragma once
// Text commands on an editor pane: comment toggling, block indenting, jumping to a line and
// inserting a GUID. Each change is one undo step of the pane.

#include "editor/Qsci.h"

#include <QString>

namespace varnook {

// Which comment marker the lines of a pane take.
enum class TCommentStyle
{
    Pascal, // "//" on every line: include panes and the Pascal pane
    Script  // the script pane: "//" on the lines of a [Code] section, ";" on every other line
};

// Comments the selected lines (the caret line without a selection) or, when every non-blank one
// already starts with its marker at column 1, uncomments them. A selection ending in column 1
// leaves its last line alone. The selection is restored by its former line and column; without
// one the caret moves a line down.
//
// In the script style a section header line takes ";" and decides the marker of the lines below
// it; a header commented out with ";" still does so when the lines are uncommented. So toggling
// twice gives back the lines as they were even when the block holds the [Code] header, whose
// comment turns the [Code] lines below it into lines of the section above.
void ToggleComment(QsciScintilla *APane, TCommentStyle AStyle);

// Puts ATabWidth spaces in front of every line the selection touches.
void BlockIndent(QsciScintilla *APane, int ATabWidth);
// Takes ATabWidth leading spaces from every line the selection touches; a line that does not
// start with them loses all its leading white space.
void BlockUnindent(QsciScintilla *APane, int ATabWidth);
// Each of the three changes the lines as one replacement of the block, one undo step; the
// clipboard is never read or written (nor is the selection copied on the way), however many
// lines there are.

// Moves the caret to the start of the one-based line the answer names, kept within the text.
// False, with nothing moved, when the answer is no whole number.
bool GotoLine(QsciScintilla *APane, const QString &AAnswer);

// A new GUID in registry form: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
QString NewGuidText();
// Replaces the selection (inserts at the caret without one) by a new GUID.
void InsertGuid(QsciScintilla *APane);

} // namespace varnook
