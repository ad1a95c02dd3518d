#include "editor/EditingCommands.h"

#include "editor/BulkPaneEdit.h"
#include "editor/PaneText.h"

#include <QUuid>

namespace varnook {

namespace {

using Sci = QsciScintillaBase;

long LineStart(QsciScintilla *pane, int line)
{
    return pane->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

void InsertAt(QsciScintilla *pane, long position, const QString &text)
{
    pane->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(position), text.toUtf8().constData());
}

void DeleteAt(QsciScintilla *pane, long position, long length)
{
    pane->SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(position), length);
}

bool IsBlank(QStringView text)
{
    for (const QChar c : text) {
        if (c > u' ')
            return false;
    }
    return true;
}

// The selection as line and column positions, and the lines a command works on.
struct TBlock
{
    int FromLine = 0;
    int FromIndex = 0;
    int ToLine = 0;
    int ToIndex = 0;
    bool Empty = true;
    int CaretLine = 0;
    int CaretIndex = 0;

    explicit TBlock(QsciScintilla *pane)
    {
        pane->getCursorPosition(&CaretLine, &CaretIndex);
        Empty = !pane->hasSelectedText();
        if (Empty) {
            FromLine = ToLine = CaretLine;
            FromIndex = ToIndex = CaretIndex;
        } else {
            pane->getSelection(&FromLine, &FromIndex, &ToLine, &ToIndex);
        }
    }

    void Restore(QsciScintilla *pane) const
    {
        if (Empty)
            pane->setCursorPosition(CaretLine, CaretIndex);
        else
            pane->setSelection(FromLine, FromIndex, ToLine, ToIndex);
    }
};

// Runs the edit as one undo step, reported once.
template <typename Edit> void OneStep(QsciScintilla *pane, Edit edit)
{
    const TBulkPaneEdit step(pane);
    edit();
}

} // namespace

QString PascalCommentMarker(int)
{
    return QStringLiteral("//");
}

void ToggleComment(QsciScintilla *APane, const TCommentMarker &AMarker)
{
    if (!APane)
        return;
    const TBlock block(APane);
    int last = block.ToLine;
    if (!block.Empty && block.ToIndex == 0 && last > block.FromLine)
        --last;

    bool commented = true;
    for (int line = block.FromLine; line <= last && commented; ++line) {
        const QString text = PaneLineText(APane, line);
        if (!IsBlank(text) && !text.startsWith(AMarker(line)))
            commented = false;
    }
    OneStep(APane, [&] {
        for (int line = block.FromLine; line <= last; ++line) {
            const QString text = PaneLineText(APane, line);
            const QString marker = AMarker(line);
            if (commented) {
                const qsizetype at = text.indexOf(marker);
                if (at >= 0)
                    DeleteAt(APane,
                             LineStart(APane, line) + PaneByteLength(APane, QStringView(text).first(at)),
                             long(marker.toUtf8().size()));
            } else if (!IsBlank(text)) {
                InsertAt(APane, LineStart(APane, line), marker);
            }
        }
    });
    block.Restore(APane);
    if (block.Empty && block.CaretLine + 1 < APane->lines())
        APane->setCursorPosition(block.CaretLine + 1, block.CaretIndex);
}

void BlockIndent(QsciScintilla *APane, int ATabWidth)
{
    if (!APane)
        return;
    const TBlock block(APane);
    const QString indent(qMax(0, ATabWidth), u' ');
    OneStep(APane, [&] {
        for (int line = block.FromLine; line <= block.ToLine; ++line)
            InsertAt(APane, LineStart(APane, line), indent);
    });
    block.Restore(APane);
}

void BlockUnindent(QsciScintilla *APane, int ATabWidth)
{
    if (!APane)
        return;
    const TBlock block(APane);
    const QString indent(qMax(0, ATabWidth), u' ');
    OneStep(APane, [&] {
        for (int line = block.FromLine; line <= block.ToLine; ++line) {
            const QString text = PaneLineText(APane, line);
            qsizetype remove = 0;
            if (!indent.isEmpty() && text.startsWith(indent)) {
                remove = indent.size();
            } else {
                while (remove < text.size() && text[remove].isSpace())
                    ++remove;
            }
            if (remove > 0)
                DeleteAt(APane, LineStart(APane, line),
                         PaneByteLength(APane, QStringView(text).first(remove)));
        }
    });
    block.Restore(APane);
}

bool GotoLine(QsciScintilla *APane, const QString &AAnswer)
{
    bool ok = false;
    const qlonglong number = AAnswer.trimmed().toLongLong(&ok);
    if (!APane || !ok)
        return false;
    const int line = int(qBound<qlonglong>(1, number, qlonglong(qMax(1, APane->lines()))) - 1);
    APane->setCursorPosition(line, 0);
    APane->ensureLineVisible(line);
    return true;
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
}

void InsertGuid(QsciScintilla *APane)
{
    if (APane)
        APane->replaceSelectedText(NewGuidText());
}

} // namespace varnook
