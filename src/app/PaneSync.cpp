#include "app/PaneSync.h"

#include "script/ScriptLines.h"

#include <Qsci/qsciscintilla.h>

namespace varnook {

TPaneSync::TPaneSync(QsciScintilla *APane, TScriptLines *ALines, QObject *parent)
    : QObject(parent), m_pane(APane), m_lines(ALines)
{
    connect(m_pane, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int modificationType, const char *, int, int linesAdded, int, int, int, int,
                   int) { Modified(position, modificationType, linesAdded); });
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
    m_lines->Assign(PaneLines());
}

void TPaneSync::Modified(int position, int modificationType, int linesAdded)
{
    if (!m_enabled ||
        !(modificationType & (QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT)))
        return;
    const int first = int(m_pane->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, position));
    const int oldCount = linesAdded >= 0 ? 1 : 1 - linesAdded;
    const int newCount = linesAdded >= 0 ? 1 + linesAdded : 1;
    const int effective = EffectiveLineCount();
    const int docCount = m_lines->Count();
    // Near the end of the text the pane's final empty line may come or go; then, and whenever
    // the counts do not add up, the whole text is copied instead.
    const bool fits = first + oldCount <= docCount && first + newCount <= effective &&
                      docCount - oldCount + newCount == effective;
    if (!fits) {
        CopyAll();
    } else {
        QStringList lines;
        lines.reserve(newCount);
        for (int i = 0; i < newCount; ++i)
            lines.append(PaneLine(first + i));
        m_lines->ReplaceLines(first, oldCount, lines);
    }
    Q_EMIT DocumentChanged();
}

} // namespace varnook
