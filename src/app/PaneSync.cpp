#include "app/PaneSync.h"

#include "script/ScriptLines.h"

#include <QTimer>

#include <Qsci/qsciscintilla.h>

namespace varnook {

TPaneSync::TPaneSync(QsciScintilla *APane, TScriptLines *ALines, QObject *parent)
    : QObject(parent), m_pane(APane), m_lines(ALines)
{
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
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

int TPaneSync::EffectiveLineCount() const
{
    const int count = m_pane->lines();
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
    m_lines->Assign(PaneLines());
}

void TPaneSync::Modified(int position, int modificationType, int length)
{
    const bool before =
        modificationType & (QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE);
    if (!before)
        return;
    if (!m_enabled) {
        m_missed = true;
        return;
    }
    Flush(); // the change before this one is complete now
    const auto lineOf = [this](long pos) {
        return int(m_pane->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, pos));
    };
    m_pending.First = lineOf(position);
    m_pending.OldCount = 1;
    if (modificationType & QsciScintillaBase::SC_MOD_BEFOREDELETE)
        m_pending.OldCount = lineOf(long(position) + length) - m_pending.First + 1;
    m_pending.LinesBefore = m_pane->lines();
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
    const int newCount = change.OldCount + (m_pane->lines() - change.LinesBefore);
    const int effective = EffectiveLineCount();
    const int docCount = m_lines->Count();
    // Near the end of the text the pane's final empty line may come or go; then, and whenever
    // the counts do not add up, the whole text is copied instead.
    const bool fits = newCount >= 0 && change.First + change.OldCount <= docCount &&
                      change.First + newCount <= effective &&
                      docCount - change.OldCount + newCount == effective;
    if (!fits) {
        m_lines->Assign(PaneLines());
    } else {
        QStringList lines;
        lines.reserve(newCount);
        for (int i = 0; i < newCount; ++i)
            lines.append(PaneLine(change.First + i));
        m_lines->ReplaceLines(change.First, change.OldCount, lines);
    }
    Q_EMIT DocumentChanged();
}

} // namespace varnook
