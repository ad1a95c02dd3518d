#include "editor/PaneChangedRun.h"

namespace varnook {

namespace {

// The length of a line break starting at i, 0 when there is none.
int BreakAt(QByteArrayView s, qsizetype i)
{
    if (i >= s.size())
        return 0;
    if (s[i] == '\n')
        return 1;
    if (s[i] == '\r')
        return (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
    return 0;
}

// The length of a line break ending just before i, 0 when there is none.
int BreakBefore(QByteArrayView s, qsizetype i)
{
    if (i <= 0)
        return 0;
    if (s[i - 1] == '\n')
        return (i >= 2 && s[i - 2] == '\r') ? 2 : 1;
    return s[i - 1] == '\r' ? 1 : 0;
}

} // namespace

TChangedRun FindChangedRun(QByteArrayView AOld, QByteArrayView ANew)
{
    // From the start: the lines both texts begin with.
    qsizetype i = 0;
    qsizetype j = 0;
    qsizetype oldLine = 0;
    qsizetype newLine = 0;
    for (;;) {
        const int oldBreak = BreakAt(AOld, i);
        const int newBreak = BreakAt(ANew, j);
        if (oldBreak && newBreak) {
            i += oldBreak;
            j += newBreak;
            oldLine = i;
            newLine = j;
            continue;
        }
        if (oldBreak || newBreak || i >= AOld.size() || j >= ANew.size() || AOld[i] != ANew[j])
            break;
        ++i;
        ++j;
    }
    if (i >= AOld.size() && j >= ANew.size())
        return {}; // the same text

    // From the end: the lines both end with, not reaching back into those both begin with.
    // Everything after (x, y) is the same in both; where both are at a line start, the run may
    // end there.
    TChangedRun run{oldLine, AOld.size(), newLine, ANew.size()};
    qsizetype x = AOld.size();
    qsizetype y = ANew.size();
    for (;;) {
        const int oldBreak = BreakBefore(AOld, x);
        const int newBreak = BreakBefore(ANew, y);
        if ((x == 0 || oldBreak) && (y == 0 || newBreak)) {
            run.OldEnd = x;
            run.NewEnd = y;
        }
        if (x <= oldLine || y <= newLine)
            break;
        if (oldBreak && newBreak) {
            x -= oldBreak;
            y -= newBreak;
            continue;
        }
        if (oldBreak || newBreak || AOld[x - 1] != ANew[y - 1])
            break;
        --x;
        --y;
    }
    return run;
}

bool ReplaceChangedRun(QsciScintilla *APane, const QString &AText, TRunUndo AUndo)
{
    using Sci = QsciScintillaBase;
    const QByteArray text = AText.toUtf8();
    const auto *current = reinterpret_cast<const char *>(APane->SendScintilla(Sci::SCI_GETCHARACTERPOINTER));
    const QByteArrayView old(current, qsizetype(APane->SendScintilla(Sci::SCI_GETLENGTH)));
    const TChangedRun run = FindChangedRun(old, text);
    if (run.Empty())
        return false;

    const qsizetype grown = (run.NewEnd - run.NewStart) - (run.OldEnd - run.OldStart);
    const auto lineOf = [APane](qsizetype pos) {
        return long(APane->SendScintilla(Sci::SCI_LINEFROMPOSITION, static_cast<unsigned long>(pos)));
    };
    // The caret and the anchor stay on their text: after the run they move with it (lines put in
    // at the caret's line start go above it), inside it they go to its start.
    const auto follow = [&](qsizetype pos) {
        return pos >= run.OldEnd ? pos + grown : qMin(pos, run.OldStart);
    };
    const qsizetype caret = follow(qsizetype(APane->SendScintilla(Sci::SCI_GETCURRENTPOS)));
    const qsizetype anchor = follow(qsizetype(APane->SendScintilla(Sci::SCI_GETANCHOR)));
    const long top = long(APane->SendScintilla(Sci::SCI_GETFIRSTVISIBLELINE));
    const long oldEndLine = lineOf(run.OldEnd);

    if (AUndo == TRunUndo::OneStep)
        APane->beginUndoAction();
    else
        APane->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    APane->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(run.OldStart), long(run.OldEnd));
    APane->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(run.NewEnd - run.NewStart),
                         text.constData() + run.NewStart);
    if (AUndo == TRunUndo::OneStep) {
        APane->endUndoAction();
    } else {
        APane->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
        APane->SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    }

    // Neither call scrolls; the view keeps its text when lines came or went above it.
    APane->SendScintilla(Sci::SCI_SETANCHOR, static_cast<unsigned long>(anchor));
    APane->SendScintilla(Sci::SCI_SETCURRENTPOS, static_cast<unsigned long>(caret));
    if (oldEndLine <= top) {
        const long moved = lineOf(run.OldStart + (run.NewEnd - run.NewStart)) - oldEndLine;
        APane->SendScintilla(Sci::SCI_SETFIRSTVISIBLELINE, static_cast<unsigned long>(qMax(0L, top + moved)));
    }
    return true;
}

} // namespace varnook
