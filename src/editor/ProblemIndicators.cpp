/*
 * Keeps the pane's error and warning squiggles in step with a problem list while redrawing as few
 * lines as it can. The constructor defines the two indicators and listens for the pane's
 * before-insert and before-delete notices, through which PaneChanging records the first edited
 * line and how many trailing lines the edits left alone. SetProblems turns the problems into
 * per-line marks with MarksOf, clears the edited lines, shifts the old marks to where the edits
 * moved them, and walks old and new marks line by line: a line whose squiggles match keeps them
 * and their values, and any other line is cleared and laid again by FillLine. Each laid mark gets
 * its own indicator value, which is how ProblemTextAtPosition finds the mark under a place and
 * returns its texts.
 */
#include "editor/ProblemIndicators.h"

#include "editor/PaneText.h"
#include "editor/ProblemModel.h"

#include <algorithm>
#include <climits>
#include <numeric>

namespace varnook {

namespace {

const char *const kObjectName = "problemIndicators";

using Sci = QsciScintillaBase;

long Send(const QsciScintilla *APane, unsigned int AMessage, unsigned long AW = 0, long AL = 0)
{
    return APane->SendScintilla(AMessage, AW, AL);
}

// The bytes of AText in the pane's encoding, counted without converting it.
long ByteLength(const QsciScintilla *APane, QStringView AText)
{
    // A pane not set to UTF-8 holds Latin-1, one byte for each UTF-16 unit.
    if (!APane->isUtf8())
        return long(AText.size());
    // For example "é" counts 2, "€" counts 3 and an emoji's surrogate pair counts 2 + 2 = 4.
    long bytes = 0;
    for (const QChar c : AText) {
        const char16_t u = c.unicode();
        // A surrogate is half of a character of four bytes.
        bytes += u < 0x80 ? 1 : u < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    }
    return bytes;
}

// Any severity other than Error is drawn as a warning.
int IndicatorOf(TProblemSeverity ASeverity)
{
    return ASeverity == TProblemSeverity::Error ? TProblemIndicators::ErrorIndicator
                                                : TProblemIndicators::WarningIndicator;
}

} // namespace

TProblemIndicators::TProblemIndicators(QsciScintilla *APane) : QObject(APane), m_pane(APane)
{
    setObjectName(QString::fromLatin1(kObjectName));
    // Both indicators are squiggles; only their colours tell them apart.
    m_pane->indicatorDefine(QsciScintilla::SquiggleIndicator, ErrorIndicator);
    m_pane->setIndicatorForegroundColor(QColor(0xe0, 0x1b, 0x24), ErrorIndicator);
    m_pane->indicatorDefine(QsciScintilla::SquiggleIndicator, WarningIndicator);
    m_pane->setIndicatorForegroundColor(QColor(0xd0, 0x8a, 0x00), WarningIndicator);
    // Where the text changes is heard before it happens, as the script pane's copy into the
    // document hears it; the pane may listen to nothing else.
    const long mask = Send(m_pane, Sci::SCI_GETMODEVENTMASK);
    // OR-ing into the current mask keeps whatever notices the pane already asked for, where a
    // plain set would drop them.
    Send(m_pane, Sci::SCI_SETMODEVENTMASK,
         static_cast<unsigned long>(mask | Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE));
    // Only the position, type and length of each notice are passed on; the other arguments are
    // dropped.
    connect(m_pane, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int, int) {
                PaneChanging(position, type, length);
            });
    // The baseline line count: SetProblems compares against it to notice a change that was never
    // heard.
    m_laidLineCount = m_pane->lines();
}

TProblemIndicators *TProblemIndicators::Of(const QsciScintilla *APane)
{
    // Looked up by object name among direct children only, so a null pane or a pane without
    // squiggles gives null.
    return APane ? APane->findChild<TProblemIndicators *>(QString::fromLatin1(kObjectName),
                                                          Qt::FindDirectChildrenOnly)
                 : nullptr;
}

TProblemIndicators *TProblemIndicators::Ensure(QsciScintilla *APane)
{
    TProblemIndicators *indicators = Of(APane);
    // An existing child is reused, so going through Ensure gives at most one per pane.
    return indicators ? indicators : new TProblemIndicators(APane);
}

void TProblemIndicators::PaneChanging(int APosition, int AType, int ALength)
{
    // After-change and other notices the pane may already get are ignored.
    if (!(AType & (Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE)))
        return;
    const auto lineOf = [this](long APos) { return int(Send(m_pane, Sci::SCI_LINEFROMPOSITION, APos)); };
    const int first = lineOf(APosition);
    // A deletion reaches the line where the removed range ends; an insertion only touches the line
    // of its insertion point.
    const int last = (AType & Sci::SC_MOD_BEFOREDELETE) ? lineOf(long(APosition) + ALength) : first;
    // Counted from the end, the lines after the change stay the same lines whatever the change
    // inserts or removes.
    const int tail = qMax(0, m_pane->lines() - 1 - last);
    // Several edits between two rounds add up: the earliest first line and the smallest tail
    // together cover all of them.
    if (m_changedFirst < 0) {
        m_changedFirst = first;
        m_changedTail = tail;
    } else {
        m_changedFirst = qMin(m_changedFirst, first);
        m_changedTail = qMin(m_changedTail, tail);
    }
}

std::vector<TProblemIndicators::TMark> TProblemIndicators::MarksOf(const TProblemList &AProblems,
                                                                   int ALineCount) const
{
    // Indices are sorted rather than the problems themselves; the stable sort keeps each line's
    // problems in list order.
    std::vector<qsizetype> order(std::size_t(AProblems.size()));
    std::iota(order.begin(), order.end(), 0);
    const auto byLine = [&AProblems](qsizetype a, qsizetype b) {
        return AProblems[a].Line < AProblems[b].Line;
    };
    // The checker lists by line already; only the compile's rows in front break the order.
    if (!std::is_sorted(order.begin(), order.end(), byLine))
        std::stable_sort(order.begin(), order.end(), byLine);
    std::vector<TMark> marks;
    marks.reserve(order.size());
    std::size_t lineStart = 0;
    for (const qsizetype i : order) {
        const TProblem &p = AProblems[i];
        // A problem on a line the pane does not have gets no mark.
        if (p.Line < 0 || p.Line >= ALineCount)
            continue;
        // lineStart is the index of the current line's first mark, so duplicates are looked for
        // only on that line; the order by line makes this enough.
        if (marks.empty() || marks.back().Line != p.Line)
            lineStart = marks.size();
        // An empty or reversed span means the whole line, stored as 0 to 0 so that such marks
        // compare equal.
        const bool whole = p.EndColumn <= p.StartColumn;
        const int start = whole ? 0 : p.StartColumn;
        const int end = whole ? 0 : p.EndColumn;
        const QString text = ProblemDisplayText(p);
        const auto same =
            std::find_if(marks.begin() + qsizetype(lineStart), marks.end(), [&](const TMark &m) {
                return m.Start == start && m.End == end && m.Severity == p.Severity;
            });
        if (same != marks.end()) {
            // The same message twice over the same text is kept once.
            if (!same->Texts.contains(text))
                same->Texts << text;
            continue;
        }
        // Value stays 0 until FillLine assigns one or SetProblems reuses an old one.
        marks.push_back({p.Line, start, end, p.Severity, {text}, 0});
    }
    return marks;
}

void TProblemIndicators::ClearLines(int AFirst, int AEnd)
{
    // AEnd is excluded; an AEnd at or past the last line clears up to the end of the text.
    if (AEnd <= AFirst)
        return;
    const long from = Send(m_pane, Sci::SCI_POSITIONFROMLINE, (unsigned long)AFirst);
    const long to = AEnd >= m_pane->lines() ? Send(m_pane, Sci::SCI_GETLENGTH)
                                            : Send(m_pane, Sci::SCI_POSITIONFROMLINE, (unsigned long)AEnd);
    // Both indicators are cleared, since a line may carry either.
    for (int indicator : {ErrorIndicator, WarningIndicator}) {
        Send(m_pane, Sci::SCI_SETINDICATORCURRENT, (unsigned long)indicator);
        Send(m_pane, Sci::SCI_INDICATORCLEARRANGE, (unsigned long)from, to - from);
    }
    // Counted for RedrawnLines, including lines that held no squiggle.
    m_redrawnLines += AEnd - AFirst;
}

void TProblemIndicators::FillLine(std::vector<TMark>::iterator AFirst, std::vector<TMark>::iterator AEnd)
{
    if (AFirst == AEnd)
        return;
    // Every mark in the range is on the same line.
    const int line = AFirst->Line;
    const long lineStart = Send(m_pane, Sci::SCI_POSITIONFROMLINE, (unsigned long)line);
    const long lineEnd = Send(m_pane, Sci::SCI_GETLINEENDPOSITION, (unsigned long)line);
    // Most lines are ASCII: their columns are byte offsets, and no text need be decoded (the
    // first check of a long script lays tens of thousands of squiggles).
    m_lineBytes.resize(lineEnd - lineStart + 1);
    m_pane->SendScintilla(Sci::SCI_GETTEXTRANGE, lineStart, lineEnd, m_lineBytes.data());
    const QByteArrayView bytes(m_lineBytes.constData(), lineEnd - lineStart);
    // Any byte at or above 0x80 means columns and bytes differ, so the line is decoded and columns
    // are converted through ByteLength.
    const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) < 0x80; });
    const QString text = ascii ? QString() : PaneLineText(m_pane, line);
    const int length = ascii ? int(bytes.size()) : int(text.size());
    const auto isSpace = [&](int i) { return ascii ? QChar::isSpace(uchar(bytes[i])) : text[i].isSpace(); };
    const auto byteOffset = [&](int column) {
        return ascii ? long(column) : ByteLength(m_pane, QStringView(text).left(column));
    };
    for (auto mark = AFirst; mark != AEnd; ++mark) {
        // Every mark gets a value, even one that draws nothing; values keep counting up from round
        // to round.
        mark->Value = m_nextValue++;
        // Clamped to the line: on a 10-character line a mark from 8 to 15 becomes 8 to 10.
        int start = qBound(0, mark->Start, length);
        int end = qBound(start, mark->End, length);
        if (mark->End <= mark->Start) {
            // The whole line: its text without the indentation.
            start = 0;
            // For "    begin" the squiggle runs from column 4 to 9; a line of only blanks gives an
            // empty range and is skipped below.
            while (start < length && isSpace(start))
                ++start;
            end = length;
        }
        if (end <= start)
            continue;
        // On the line "é := 1", column 2 becomes byte offset 3.
        const long from = byteOffset(start);
        Send(m_pane, Sci::SCI_SETINDICATORCURRENT, (unsigned long)IndicatorOf(mark->Severity));
        Send(m_pane, Sci::SCI_SETINDICATORVALUE, (unsigned long)mark->Value);
        Send(m_pane, Sci::SCI_INDICATORFILLRANGE, (unsigned long)(lineStart + from), byteOffset(end) - from);
    }
}

void TProblemIndicators::SetProblems(const TProblemList &AProblems)
{
    // Kept only so that Problems() can return it.
    m_problems = AProblems;
    m_redrawnLines = 0;
    const int count = m_pane->lines();
    std::vector<TMark> fresh = MarksOf(AProblems, count);

    // The lines the user touched since the marks were laid are cleared whatever they hold; the
    // marks of the lines around them are looked for where the edit moved them.
    int dirtyFirst = count;
    int dirtyEnd = count;
    int oldTailStart = m_laidLineCount;
    if (m_changedFirst >= 0) {
        dirtyFirst = qMin(m_changedFirst, count);
        dirtyEnd = qMax(dirtyFirst, count - m_changedTail);
        oldTailStart = m_laidLineCount - m_changedTail;
    } else if (count != m_laidLineCount) {
        dirtyFirst = 0; // a change passed unheard: nothing on the pane can be trusted
    }
    // Values are never handed out twice while marks of an older round may still be on the pane.
    if (m_nextValue > INT_MAX - int(fresh.size()) - 1) {
        // Every line is cleared, and with dirtyFirst 0 and oldTailStart INT_MAX every old mark
        // maps to -1, so restarting at 1 cannot meet a value still on the pane.
        dirtyFirst = 0;
        dirtyEnd = count;
        oldTailStart = INT_MAX;
        m_nextValue = 1;
    }
    const int delta = count - m_laidLineCount;
    const auto moved = [&](int ALine) {
        if (ALine < dirtyFirst)
            return ALine;
        // Lines before the edit keep their number, untouched trailing lines shift by delta, and
        // lines inside the edit become -1.
        return ALine >= oldTailStart ? ALine + delta : -1;
    };
    ClearLines(dirtyFirst, dirtyEnd);

    // The mapping keeps the old marks sorted by line, which the merge below needs.
    std::vector<TMark> old = std::move(m_marks);
    for (TMark &mark : old)
        mark.Line = moved(mark.Line);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < fresh.size() || j < old.size()) {
        // Old marks of edited lines count for nothing: their squiggles were cleared above.
        if (j < old.size() && old[j].Line < 0) {
            ++j;
            continue;
        }
        // The smallest line still left in either list; either side may have no marks on it.
        const int line = j == old.size()     ? fresh[i].Line
                         : i == fresh.size() ? old[j].Line
                                             : qMin(fresh[i].Line, old[j].Line);
        std::size_t iEnd = i;
        while (iEnd < fresh.size() && fresh[iEnd].Line == line)
            ++iEnd;
        std::size_t jEnd = j;
        while (jEnd < old.size() && old[jEnd].Line == line)
            ++jEnd;
        // A dirty line was already cleared, so it is only filled.
        const bool dirty = line >= dirtyFirst && line < dirtyEnd;
        const bool same = !dirty && iEnd - i == jEnd - j &&
                          std::equal(fresh.begin() + qsizetype(i), fresh.begin() + qsizetype(iEnd),
                                     old.begin() + qsizetype(j),
                                     [](const TMark &a, const TMark &b) { return a.SameSquiggle(b); });
        // The squiggles already on the pane carry the old values, so the new marks take them over
        // and the hover lookup still finds them.
        if (same) {
            for (std::size_t k = i; k < iEnd; ++k)
                fresh[k].Value = old[j + (k - i)].Value;
        } else {
            // A line whose marks changed, or that lost all of them, is cleared first; FillLine
            // returns at once for an empty range.
            if (!dirty)
                ClearLines(line, line + 1);
            FillLine(fresh.begin() + qsizetype(i), fresh.begin() + qsizetype(iEnd));
        }
        i = iEnd;
        j = jEnd;
    }
    m_marks = std::move(fresh);
    // The marks just laid become the baseline for the next round.
    m_changedFirst = -1;
    m_changedTail = 0;
    m_laidLineCount = count;
}

QString TProblemIndicators::ProblemTextAtPosition(long APosition) const
{
    // The squiggle under the place carries its mark's value; problems over exactly the same
    // text share one squiggle and show together.
    QStringList texts;
    for (int indicator : {ErrorIndicator, WarningIndicator}) {
        // A value of 0 means no squiggle of this indicator at the place.
        const long value = Send(m_pane, Sci::SCI_INDICATORVALUEAT, (unsigned long)indicator, APosition);
        if (value <= 0)
            continue;
        // Each value belongs to one mark, so a linear search finds at most one.
        const auto found = std::find_if(m_marks.cbegin(), m_marks.cend(),
                                        [value](const TMark &m) { return m.Value == value; });
        if (found == m_marks.cend())
            continue;
        // Errors come first because the error indicator is read first; texts found under both are
        // listed once.
        for (const QString &text : found->Texts)
            if (!texts.contains(text))
                texts << text;
    }
    return texts.join(u'\n');
}

QString TProblemIndicators::ProblemTextAt(int ALine, int AIndex) const
{
    // A line outside the pane gives an empty text.
    if (ALine < 0 || ALine >= m_pane->lines())
        return {};
    return ProblemTextAtPosition(m_pane->positionFromLineIndex(ALine, AIndex));
}

QString ProblemTextAt(const QsciScintilla *APane, int ALine, int AIndex)
{
    const TProblemIndicators *indicators = TProblemIndicators::Of(APane);
    return indicators ? indicators->ProblemTextAt(ALine, AIndex) : QString();
}

long PanePosition(const QsciScintilla *APane, int ALine, int AColumn)
{
    // Both are clamped: a line past the end becomes the last line, and on the line "ab" column 5
    // becomes 2, byte position line start plus 2.
    const int line = qBound(0, ALine, qMax(0, APane->lines() - 1));
    const QString text = PaneLineText(APane, line);
    const int column = qBound(0, AColumn, int(text.size()));
    return Send(APane, Sci::SCI_POSITIONFROMLINE, (unsigned long)line) +
           PaneByteLength(APane, QStringView(text).left(column));
}

} // namespace varnook
