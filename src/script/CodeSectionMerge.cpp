#include "script/CodeSectionMerge.h"

#include "script/InnoScript.h"
#include "script/LineDiff.h"
#include "script/TextUtils.h"

#include <algorithm>
#include <vector>

namespace varnook {

namespace {

bool IsBlank(QStringView line)
{
    return TrimView(line).isEmpty();
}

// What the edit made of one line shown from the document, and what was typed next to it.
struct TLineFate
{
    bool Deleted = false;
    bool Replaced = false;
    QString Text; // the replacing line
    QStringList Before;
    QStringList After;
};

// Typed where the document has no [Code] body: under the first [Code] header, or a new one at
// the end, with one empty line after the text so the next section stands apart.
bool InsertIntoEmptyCode(TInnoScript &AScript, const QStringList &AEdited)
{
    if (AEdited.isEmpty())
        return false;
    TNumberedLines body;
    int header = AScript.SectionStrings(u"[code]", body);
    TScriptLines &lines = AScript.Script();
    lines.BeginUpdate();
    if (header < 0) {
        const QStringList &all = lines.Lines();
        if (std::any_of(all.begin(), all.end(), [](const QString &l) { return !IsBlank(l); }))
            lines.Append(QString());
        lines.Append(QStringLiteral("[code]"));
        header = lines.Count() - 1;
    }
    QStringList inserted = AEdited;
    const int at = header + 1;
    if (at >= lines.Count() || !IsBlank(lines[at]))
        inserted.append(QString());
    lines.InsertLines(at, inserted);
    lines.EndUpdate();
    return true;
}

// The document's lines as the pane shows them: it drops the trailing blanks of the last one.
QStringList AsShown(QStringList lines)
{
    if (!lines.isEmpty())
        lines.last() = TrimRightView(lines.last()).toString();
    return lines;
}

} // namespace

TNumberedLines CodeSectionLines(const TInnoScript &AScript)
{
    TNumberedLines lines;
    AScript.SectionStrings(u"[code]", lines);
    qsizetype blank = 0;
    while (blank < lines.size() && IsBlank(lines[blank].Text))
        ++blank;
    lines.remove(0, blank);
    return lines;
}

bool MergeCodeSections(TInnoScript &AScript, const QStringList &AEdited)
{
    TNumberedLines source = CodeSectionLines(AScript);
    while (!source.isEmpty() && IsBlank(source.last().Text))
        source.removeLast();
    qsizetype first = 0;
    qsizetype last = AEdited.size();
    while (first < last && IsBlank(AEdited[first]))
        ++first;
    while (last > first && IsBlank(AEdited[last - 1]))
        --last;
    const QStringList edited = AEdited.mid(first, last - first);
    if (source.isEmpty())
        return InsertIntoEmptyCode(AScript, edited);

    QStringList shown;
    shown.reserve(source.size());
    for (const TNumberedLine &line : source)
        shown.append(line.Text);
    const QStringList before = AsShown(shown);
    if (before == edited)
        return false;

    // Between two lines found on both sides, removed lines give their places to typed ones in
    // order; typed lines left over follow the last of those places, or the line found before.
    const int n = int(source.size());
    const int m = int(edited.size());
    std::vector<TLineFate> fate(size_t(n), TLineFate{});
    int previousOld = -1;
    int previousNew = -1;
    const auto gap = [&](int nextOld, int nextNew) {
        const int removed = nextOld - previousOld - 1;
        const int typed = nextNew - previousNew - 1;
        const int paired = std::min(removed, typed);
        for (int t = 0; t < paired; ++t) {
            TLineFate &f = fate[size_t(previousOld + 1 + t)];
            f.Replaced = true;
            f.Text = edited[previousNew + 1 + t];
        }
        for (int t = paired; t < removed; ++t)
            fate[size_t(previousOld + 1 + t)].Deleted = true;
        if (typed > paired) {
            const QStringList extra = edited.mid(previousNew + 1 + paired, typed - paired);
            if (paired > 0)
                fate[size_t(previousOld + paired)].After += extra;
            else if (previousOld >= 0)
                fate[size_t(previousOld)].After += extra;
            else
                fate[size_t(nextOld)].Before += extra; // the start: before the first line kept
        }
    };
    for (const TLineMatch &match : MatchLines(before, edited)) {
        gap(match.Old, match.New);
        previousOld = match.Old;
        previousNew = match.New;
    }
    gap(n, m);

    // Each [Code] body is a run of consecutive document lines; the runs are rewritten from the
    // last, so the line numbers of those before stay right, and only their changed middle is.
    TScriptLines &lines = AScript.Script();
    bool changed = false;
    lines.BeginUpdate();
    for (int end = n; end > 0;) {
        int begin = end - 1;
        while (begin > 0 && source[begin - 1].Line == source[begin].Line - 1)
            --begin;
        QStringList body;
        for (int i = begin; i < end; ++i) {
            const TLineFate &f = fate[size_t(i)];
            body += f.Before;
            if (f.Replaced)
                body.append(f.Text);
            else if (!f.Deleted)
                body.append(source[i].Text);
            body += f.After;
        }
        const int docFirst = source[begin].Line - 1;
        const int count = end - begin;
        const int size = int(body.size());
        int same = 0;
        while (same < count && same < size && body[same] == source[begin + same].Text)
            ++same;
        int sameEnd = 0;
        while (sameEnd < count - same && sameEnd < size - same &&
               body[size - 1 - sameEnd] == source[end - 1 - sameEnd].Text)
            ++sameEnd;
        if (same < count || same < size) {
            lines.ReplaceLines(docFirst + same, count - same - sameEnd,
                               body.mid(same, size - same - sameEnd));
            changed = true;
        }
        end = begin;
    }
    lines.EndUpdate();
    return changed;
}

} // namespace varnook
