#include "editor/EditingCommands.h"

#include "editor/BulkPaneEdit.h"
#include "editor/PaneText.h"

#include <QByteArrayView>
#include <QList>
#include <QUuid>

#include <algorithm>

namespace varnook {

namespace {

using Sci = QsciScintillaBase;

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

// QByteArrayView::mid arrives with Qt 6.5.
QByteArrayView Mid(QByteArrayView text, qsizetype from, qsizetype length = -1)
{
    from = qBound<qsizetype>(0, from, text.size());
    const qsizetype rest = text.size() - from;
    return text.sliced(from, length < 0 ? rest : qMin(length, rest));
}

bool IsBlankByte(char c)
{
    return static_cast<unsigned char>(c) <= ' ';
}

bool IsBlank(QByteArrayView line)
{
    return std::all_of(line.begin(), line.end(), IsBlankByte);
}

QByteArrayView TrimLeft(QByteArrayView line)
{
    qsizetype at = 0;
    while (at < line.size() && IsBlankByte(line[at]))
        ++at;
    return Mid(line, at);
}

// Section headers as the document finds them: any line beginning with "[" after its blanks ends
// a section, and one beginning with "[code]" in any case starts a [Code] section.
bool IsHeader(QByteArrayView line)
{
    return TrimLeft(line).startsWith('[');
}

bool IsCodeHeader(QByteArrayView line)
{
    const QByteArrayView trimmed = TrimLeft(line);
    return trimmed.size() >= 6 &&
           QByteArrayView("[code]").compare(trimmed.first(6), Qt::CaseInsensitive) == 0;
}

// The lines of a block of the pane, each with the line break it ends with.
struct TBlockText
{
    long From = 0; // byte position of the block in the pane
    long To = 0;
    QByteArray Bytes;
    QList<QByteArrayView> Lines; // without their breaks
    QList<QByteArrayView> Breaks;

    TBlockText(QsciScintilla *pane, int firstLine, int lastLine)
    {
        From = pane->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(firstLine));
        To = pane->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(lastLine));
        const auto *text = reinterpret_cast<const char *>(
            pane->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(From), To - From));
        if (text && To > From)
            Bytes = QByteArray(text, To - From);
        const QByteArrayView all(Bytes);
        qsizetype at = 0;
        while (true) {
            qsizetype end = at;
            while (end < all.size() && all[end] != '\n' && all[end] != '\r')
                ++end;
            Lines.append(Mid(all, at, end - at));
            if (end == all.size()) {
                Breaks.append(QByteArrayView());
                break;
            }
            const qsizetype breakLength =
                all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1;
            Breaks.append(Mid(all, end, breakLength));
            at = end + breakLength;
        }
    }

    // Puts the changed lines in the pane as one replacement, one undo step, when any changed.
    void Write(QsciScintilla *pane, const QList<QByteArray> &changed) const
    {
        QByteArray text;
        text.reserve(Bytes.size() + changed.size() * 2);
        for (qsizetype i = 0; i < changed.size(); ++i)
            text.append(changed[i]).append(Breaks[i]);
        if (text == Bytes)
            return;
        // One change for the whole block: a change per line would cost a selection-change signal
        // per line, and every listener to it (the window's command states among them) with it.
        const TBulkPaneEdit step(pane);
        pane->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(From), To);
        pane->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()),
                            text.constData());
    }
};

// The section the lines from ALine on start in: whether the nearest header above is [Code].
bool CodeAbove(QsciScintilla *pane, int ALine)
{
    // Only a line whose first character is "[" is read: a long section costs a byte a line.
    for (int line = ALine - 1; line >= 0; --line) {
        const long indent =
            pane->SendScintilla(Sci::SCI_GETLINEINDENTPOSITION, static_cast<unsigned long>(line));
        if (pane->SendScintilla(Sci::SCI_GETCHARAT, static_cast<unsigned long>(indent)) != '[')
            continue;
        const QString text = PaneLineText(pane, line);
        const QByteArray bytes = text.toUtf8();
        return IsCodeHeader(bytes);
    }
    return false;
}

// The marker a line takes in the script style, and the section below it.
struct TScriptMarkers
{
    bool Code;
    QByteArrayView MarkerFor(QByteArrayView line)
    {
        if (IsHeader(line)) {
            Code = IsCodeHeader(line);
            return ";";
        }
        return Code ? QByteArrayView("//") : QByteArrayView(";");
    }
    // The marker a commented line carries, read as the line it was before: empty when the line
    // does not start with the marker it would take.
    QByteArrayView CommentedMarker(QByteArrayView line)
    {
        if (line.startsWith(';') && IsHeader(Mid(line, 1))) {
            Code = IsCodeHeader(Mid(line, 1));
            return ";";
        }
        const QByteArrayView marker = Code ? QByteArrayView("//") : QByteArrayView(";");
        return line.startsWith(marker) && !IsHeader(Mid(line, marker.size())) ? marker : QByteArrayView();
    }
};

} // namespace

void ToggleComment(QsciScintilla *APane, TCommentStyle AStyle)
{
    if (!APane)
        return;
    const TBlock block(APane);
    int last = block.ToLine;
    if (!block.Empty && block.ToIndex == 0 && last > block.FromLine)
        --last;
    const TBlockText lines(APane, block.FromLine, last);
    const bool script = AStyle == TCommentStyle::Script;
    const bool codeAbove = script && CodeAbove(APane, block.FromLine);

    // The marker each commented line carries; all of them when the block counts as commented.
    QList<qsizetype> carried;
    carried.reserve(lines.Lines.size());
    TScriptMarkers reading{codeAbove};
    for (const QByteArrayView line : lines.Lines) {
        if (IsBlank(line)) {
            carried.append(0);
            continue;
        }
        const QByteArrayView marker = script
                                          ? reading.CommentedMarker(line)
                                          : (line.startsWith("//") ? QByteArrayView("//") : QByteArrayView());
        if (marker.isEmpty())
            break;
        carried.append(marker.size());
    }
    const bool commented = carried.size() == lines.Lines.size();

    QList<QByteArray> changed;
    changed.reserve(lines.Lines.size());
    TScriptMarkers writing{codeAbove};
    for (qsizetype i = 0; i < lines.Lines.size(); ++i) {
        const QByteArrayView line = lines.Lines[i];
        if (commented) {
            changed.append(Mid(line, carried[i]).toByteArray());
        } else if (IsBlank(line)) {
            changed.append(line.toByteArray());
        } else {
            const QByteArrayView marker = script ? writing.MarkerFor(line) : QByteArrayView("//");
            changed.append(marker.toByteArray() + line.toByteArray());
        }
    }
    lines.Write(APane, changed);
    block.Restore(APane);
    if (block.Empty && block.CaretLine + 1 < APane->lines())
        APane->setCursorPosition(block.CaretLine + 1, block.CaretIndex);
}

void BlockIndent(QsciScintilla *APane, int ATabWidth)
{
    if (!APane)
        return;
    const TBlock block(APane);
    const TBlockText lines(APane, block.FromLine, block.ToLine);
    const QByteArray indent(qMax(0, ATabWidth), ' ');
    QList<QByteArray> changed;
    changed.reserve(lines.Lines.size());
    for (const QByteArrayView line : lines.Lines)
        changed.append(indent + line.toByteArray());
    lines.Write(APane, changed);
    block.Restore(APane);
}

namespace {

// How many bytes of white space a line starts with; white space outside ASCII ("\u3000") counts.
qsizetype LeadingSpaceBytes(QByteArrayView line, bool utf8)
{
    qsizetype at = 0;
    while (at < line.size()) {
        const auto c = static_cast<unsigned char>(line[at]);
        if (c < 0x80 || !utf8) {
            if (!QChar(c).isSpace())
                break;
            ++at;
            continue;
        }
        qsizetype length = 1;
        while (at + length < line.size() && (static_cast<unsigned char>(line[at + length]) & 0xC0) == 0x80)
            ++length;
        const QString decoded = QString::fromUtf8(Mid(line, at, length));
        if (decoded.size() != 1 || !decoded[0].isSpace())
            break;
        at += length;
    }
    return at;
}

} // namespace

void BlockUnindent(QsciScintilla *APane, int ATabWidth)
{
    if (!APane)
        return;
    const TBlock block(APane);
    const TBlockText lines(APane, block.FromLine, block.ToLine);
    const QByteArray indent(qMax(0, ATabWidth), ' ');
    QList<QByteArray> changed;
    changed.reserve(lines.Lines.size());
    for (const QByteArrayView line : lines.Lines) {
        const qsizetype remove = !indent.isEmpty() && line.startsWith(indent)
                                     ? indent.size()
                                     : LeadingSpaceBytes(line, APane->isUtf8());
        changed.append(Mid(line, remove).toByteArray());
    }
    lines.Write(APane, changed);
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
