#pragma once
// One way, in every kind of pane, to run an edit that changes many places at once: comment
// toggle, block indent, Replace All, and undo or redo of such a step.
//
// QScintilla's handling of a text change counts the characters in front of it, so a step of many
// changes would cost their number times the text in front of them. The scope keeps those
// notifications back while it lasts and reports the whole step once at its end with the pane's
// own textChanged (for the panes that listen to it). Notifications that come before a change
// stay on: the script pane's document follows the step through them.

#include "editor/Qsci.h"

#include <QMetaObject>

namespace varnook {

class TBulkPaneEdit
{
public:
    // AOneUndoStep: the changes made in the scope undo as one step.
    explicit TBulkPaneEdit(QsciScintilla *APane, bool AOneUndoStep = true);
    ~TBulkPaneEdit();
    TBulkPaneEdit(const TBulkPaneEdit &) = delete;
    TBulkPaneEdit &operator=(const TBulkPaneEdit &) = delete;

private:
    QsciScintilla *FPane;
    long FEventMask = 0;
    int FLinesBefore = 0;
    int FChanges = 0;
    bool FOneUndoStep;
    QMetaObject::Connection FCounter;
};

// Undo and redo of one step of the pane, in the scope above.
void UndoPaneStep(QsciScintilla *APane);
void RedoPaneStep(QsciScintilla *APane);

} // namespace varnook
