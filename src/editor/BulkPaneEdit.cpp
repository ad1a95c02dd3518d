/*
 * The scope's constructor saves the pane's modification-event mask and line count. It then narrows
 * the mask to before-change events, counts them through a temporary SCN_MODIFIED connection, and
 * opens an undo action if asked. The destructor restores each of these and then emits textChanged,
 * plus linesChanged when the line count moved. Undo and redo run inside such a scope without their
 * own undo action, after first telling a TEditorPane that a change is coming.
 */
#include "editor/BulkPaneEdit.h"

#include "editor/EditorPane.h"

namespace varnook {

namespace {

using Sci = QsciScintillaBase;

// These bits are removed from the mask for the scope's lifetime. BeforeChange is added, so the
// counter still sees every change.
constexpr long AfterChange = Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT;
constexpr long BeforeChange = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
// Scintilla lets a notification through when any of its bits is in the mask, and every change
// carries one of these besides its kind.
constexpr long HowChanged = Sci::SC_PERFORMED_USER | Sci::SC_PERFORMED_UNDO | Sci::SC_PERFORMED_REDO |
                            Sci::SC_MULTISTEPUNDOREDO | Sci::SC_LASTSTEPINUNDOREDO |
                            Sci::SC_MULTILINEUNDOREDO | Sci::SC_STARTACTION;

} // namespace

TBulkPaneEdit::TBulkPaneEdit(QsciScintilla *APane, bool AOneUndoStep)
    : FPane(APane), FOneUndoStep(AOneUndoStep)
{
    // A null pane saves nothing and connects nothing; the destructor checks for the same case.
    if (!FPane)
        return;
    FEventMask = FPane->SendScintilla(Sci::SCI_GETMODEVENTMASK);
    FLinesBefore = FPane->lines();
    FCounter = QObject::connect(FPane, &QsciScintillaBase::SCN_MODIFIED,
                                [this](int, int type, const char *, int, int, int, int, int, int, int) {
                                    // Only a count is kept. It matters only as zero or non-zero,
                                    // deciding whether the destructor reports the step.
                                    if (type & BeforeChange)
                                        ++FChanges;
                                });
    FPane->SendScintilla(
        Sci::SCI_SETMODEVENTMASK,
        static_cast<unsigned long>((FEventMask & ~(AfterChange | HowChanged)) | BeforeChange));
    if (FOneUndoStep)
        FPane->beginUndoAction();
}

TBulkPaneEdit::~TBulkPaneEdit()
{
    if (!FPane)
        return;
    if (FOneUndoStep)
        FPane->endUndoAction();
    FPane->SendScintilla(Sci::SCI_SETMODEVENTMASK, static_cast<unsigned long>(FEventMask));
    // The counter is disconnected before the emits, so the signals sent on the pane's behalf are
    // not counted.
    QObject::disconnect(FCounter);
    // Only a pane that listens to changes after they happen hears of the step.
    if (FChanges > 0 && (FEventMask & AfterChange)) {
        Q_EMIT FPane->textChanged();
        // For example, commenting twenty lines leaves the line count unchanged, so only
        // textChanged is sent.
        if (FPane->lines() != FLinesBefore)
            Q_EMIT FPane->linesChanged();
    }
}

void UndoPaneStep(QsciScintilla *APane)
{
    if (!APane)
        return;
    // ChangeComing is called only when there is a step to undo, so an empty history announces
    // nothing.
    if (auto *pane = qobject_cast<TEditorPane *>(APane); pane && APane->isUndoAvailable())
        pane->ChangeComing();
    // The scope is built before undo() and ends with the function, so the step's notifications are
    // held back for the whole undo.
    const TBulkPaneEdit step(APane, false);
    APane->undo();
}

void RedoPaneStep(QsciScintilla *APane)
{
    if (!APane)
        return;
    // ChangeComing is called only when there is a step to redo, mirroring undo.
    if (auto *pane = qobject_cast<TEditorPane *>(APane); pane && APane->isRedoAvailable())
        pane->ChangeComing();
    const TBulkPaneEdit step(APane, false);
    APane->redo();
}

} // namespace varnook
