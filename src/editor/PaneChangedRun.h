#pragma once
// Brings a pane to a new text by replacing only the run of lines from the first to the last line
// that differ, as one edit: the lines around it, a caret on them, the view and the undo history
// before it stay. Refilling the whole pane would empty its history and move the caret to the
// start, and reading or writing the whole text costs as much as it holds; finding the run reads
// the two texts once from each end.

#include "editor/Qsci.h"

#include <QByteArrayView>
#include <QString>

namespace varnook {

// Byte offsets of the changed run in the old and in the new text, at line starts (or text ends).
struct TChangedRun
{
    qsizetype OldStart = 0;
    qsizetype OldEnd = 0;
    qsizetype NewStart = 0;
    qsizetype NewEnd = 0;

    bool Empty() const { return OldStart == OldEnd && NewStart == NewEnd; }
};

// The smallest run of whole lines whose replacement makes AOld into ANew. A line break is a line
// break whatever its kind (CR LF, LF, CR): texts that differ only there have no changed run.
TChangedRun FindChangedRun(QByteArrayView AOld, QByteArrayView ANew);

enum class TRunUndo
{
    // The replacement is one step the user can undo; the history before it stays.
    OneStep,
    // Not a step of the user's: the history, which no longer fits the text, is emptied.
    NotAStep,
};

// Replaces the changed run of APane's text by that of AText; false when there was none.
bool ReplaceChangedRun(QsciScintilla *APane, const QString &AText, TRunUndo AUndo);

} // namespace varnook
