/*
 * Mirrors the script pane into TScriptLines. The constructor asks Scintilla only for before-insert
 * and before-delete notices. Modified widens one pending run of touched lines for each notice.
 * Flush runs from a zero-delay timer or is called directly; it rewrites just that run in the
 * document, or copies the whole pane when the counts disagree, then emits DocumentChanged.
 * m_copying is true while the document is being written.
 */
#include "app/PaneSync.h"

#include "script/ScriptLines.h"

#include <QScopedValueRollback>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

namespace varnook {

TPaneSync::TPaneSync(QsciScintilla *APane, TScriptLines *ALines, QObject *parent)
    : QObject(parent), m_pane(APane), m_lines(ALines)
{
    // With the mask set to these two flags alone, SCN_MODIFIED arrives only before a change, which
    // is all Modified handles.
    m_pane->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK,
                          QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
    connect(m_pane, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modificationType, const char *, int length, int, int, int, int, int,
                   int) { Modified(position, modificationType, length); });
}

void TPaneSync::SetEnabled(bool enabled)
{
    if (!enabled)
        Flush(); // what the user typed before belongs to the document
    m_enabled = enabled;
}

QString TPaneSync::PaneLine(int line) const
{
    QString text = m_pane->text(line);
    // text(line) includes the line's break, so a "\r\n" ending needs two chops.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

int TPaneSync::EffectiveLineCount() const
{
    const int count = m_pane->lines();
    // A text ending in a line break has an empty last pane line. For example, "a\nb\n" gives 3
    // pane lines but 2 document lines.
    return (count > 0 && m_pane->lineLength(count - 1) <= 0) ? count - 1 : count;
}

QStringList TPaneSync::PaneLines() const
{
    QStringList lines;
    const int count = EffectiveLineCount();
    lines.reserve(count);
    for (int i = 0; i < count; ++i)
        lines.append(PaneLine(i));
    return lines;
}

void TPaneSync::CopyAll()
{
    m_pending = {};
    // The rollback resets m_copying when Assign returns.
    const QScopedValueRollback copying(m_copying, true);
    m_lines->Assign(PaneLines());
}

void TPaneSync::Modified(int position, int modificationType, int length)
{
    const bool before =
        modificationType & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
    if (!before)
        return;
    // Nothing becomes pending here, so a later Flush has nothing to write; Missed tells the caller
    // to copy the whole pane instead.
    if (!m_enabled) {
        m_missed = true;
        return;
    }
    const auto lineOf = [this](long pos) {
        return int(m_pane->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos));
    };
    const int lines = m_pane->lines();
    const int first = lineOf(position);
    // For a deletion, the last touched line is the one holding the end of the removed text.
    const int last =
        (modificationType & QsciScintillaBase::SC_MOD_BEFOREDELETE) ? lineOf(long(position) + length) : first;
    // The lines after the change keep their text; counted from the end, they stay the same lines
    // whatever the changes before them insert or remove.
    if (m_pending.First < 0) {
        m_pending = {first, lines - 1 - last, lines};
    } else {
        m_pending.First = qMin(m_pending.First, first);
        m_pending.Tail = qMin(m_pending.Tail, lines - 1 - last);
    }
    // One timer serves each batch; further changes before it fires only widen m_pending.
    if (!m_flushQueued) {
        m_flushQueued = true;
        QTimer::singleShot(0, this, [this] {
            m_flushQueued = false;
            Flush();
        });
    }
}

void TPaneSync::Flush()
{
    if (m_pending.First < 0)
        return;
    const TPending change = m_pending;
    m_pending = {};
    const int oldCount = change.LinesBefore - change.Tail - change.First;
    const int newCount = m_pane->lines() - change.Tail - change.First;
    const int effective = EffectiveLineCount();
    const int docCount = m_lines->Count();
    // Near the end of the text the pane's final empty line may come or go; then, and whenever
    // the counts do not add up, the whole text is copied instead.
    m_copying = true;
    const bool fits = newCount >= 0 && change.First + oldCount <= docCount &&
                      change.First + newCount <= effective && docCount - oldCount + newCount == effective;
    if (!fits) {
        m_lines->Assign(PaneLines());
    } else {
        QStringList lines;
        lines.reserve(newCount);
        for (int i = 0; i < newCount; ++i)
            lines.append(PaneLine(change.First + i));
        m_lines->ReplaceLines(change.First, oldCount, lines);
    }
    m_copying = false;
    Q_EMIT DocumentChanged();
}

} // namespace varnook
