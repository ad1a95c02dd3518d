/*
 * Builds a unified diff of two line lists. UnifiedLineDiff turns the common first and last lines
 * into Same steps and lets MyersSteps append the edit for the hashed middle to one TStep list, or
 * lists the whole middle as removed then added when MyersSteps gives up; the list names every line
 * of both inputs in order. It is then cut into hunks with context, each headed through Range.
 * DiffLines splits a text into the lines these take.
 */
#include "recovery/LineDiff.h"

#include <QHash>

#include <vector>

namespace varnook {

namespace {

// Past this many differences in the middle part, the rest is one changed run.
constexpr int kMaxDifferences = 1000;

enum class TOp : unsigned char
{
    Same,
    Removed,
    Added
};

// For Added, Old is the old index the line goes in before; for Removed, New is the matching new
// index. A hunk's header takes both from its first step, whatever its kind.
struct TStep
{
    TOp Op;
    int Old; // index in the old lines (Same, Removed)
    int New; // index in the new lines (Same, Added)
};

// The shortest edit of a[0..n) into b[0..m) (hashes compared first), or false past the bound.
bool MyersSteps(const std::vector<size_t> &a, const std::vector<size_t> &b, const QStringList &oldLines,
                const QStringList &newLines, int aStart, int bStart, std::vector<TStep> &steps)
{
    const int n = int(a.size());
    const int m = int(b.size());
    auto equal = [&](int x, int y) { return a[x] == b[y] && oldLines[aStart + x] == newLines[bStart + y]; };
    // No edit needs more than n + m steps, so the search never runs past the smaller of that and
    // the bound.
    const int limit = std::min(n + m, kMaxDifferences);
    // v[k + offset] is the furthest x on diagonal k; trace keeps v before each round, over
    // [-d-1, d+1] only, so memory grows with the differences, not with the lines.
    const int offset = limit + 1;
    std::vector<int> v(size_t(2 * limit + 3), 0);
    std::vector<std::vector<int>> trace;
    int found = -1;
    for (int d = 0; d <= limit && found < 0; ++d) {
        trace.emplace_back(v.begin() + (offset - d - 1), v.begin() + (offset + d + 2));
        for (int k = -d; k <= d; k += 2) {
            // Diagonal k is reached by a step down from k + 1 (a line added, x unchanged) or right
            // from k - 1 (a line removed, x + 1); the edge diagonals have one neighbour only,
            // otherwise the one that got further wins.
            int x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                        ? v[size_t(offset + k + 1)]
                        : v[size_t(offset + k - 1)] + 1;
            int y = x - k;
            while (x < n && y < m && equal(x, y)) {
                ++x;
                ++y;
            }
            v[size_t(offset + k)] = x;
            // Reaching the corner ends the search with d additions and removals; for old A, B and
            // new A, C it ends at d 2 with A kept, B removed and C added.
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    // Nothing has been appended to steps on failure, so the caller can append its own steps after
    // the ones it already has.
    if (found < 0)
        return false;
    std::vector<TStep> reversed;
    int x = n;
    int y = m;
    // Walks back from the end: trace[d] holds the furthest points before round d, so the same
    // choice as the search names the diagonal each round came from.
    for (int d = found; d >= 0; --d) {
        const std::vector<int> &round = trace[size_t(d)];
        auto at = [&round, d](int k) { return round[size_t(k + d + 1)]; };
        const int k = x - y;
        const int prevK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
        const int prevX = d == 0 ? 0 : at(prevK);
        const int prevY = d == 0 ? 0 : prevX - prevK;
        while (x > prevX && y > prevY) {
            --x;
            --y;
            reversed.push_back({TOp::Same, aStart + x, bStart + y});
        }
        // Round 0 is only a diagonal run; later rounds add one move, down (x unchanged) for an
        // added line or right for a removed one.
        if (d > 0) {
            if (x == prevX)
                reversed.push_back({TOp::Added, aStart + x, bStart + prevY});
            else
                reversed.push_back({TOp::Removed, aStart + prevX, bStart + y});
        }
        x = prevX;
        y = prevY;
    }
    steps.insert(steps.end(), reversed.rbegin(), reversed.rend());
    return true;
}

QString Range(int AStart, int ACount)
{
    // Unified diffs number lines from 1; an empty range names the line before it.
    const int first = ACount == 0 ? AStart : AStart + 1;
    // For start 4: count 3 gives "5,3", count 1 gives "5", count 0 gives "4,0".
    return ACount == 1 ? QString::number(first) : QString::number(first) + u',' + QString::number(ACount);
}

} // namespace

QStringList DiffLines(const QString &AText)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype size = AText.size();
    // CR LF counts as one break and a lone CR or LF as one each, so two LFs in a row keep an empty
    // line between them.
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = AText[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(AText.mid(start, i - start));
        if (c == u'\r' && i + 1 < size && AText[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(AText.mid(start));
    return lines;
}

QString UnifiedLineDiff(const QStringList &AOld, const QStringList &ANew, const QString &AOldName,
                        const QString &ANewName, int AContext)
{
    const int oldCount = int(AOld.size());
    const int newCount = int(ANew.size());
    int prefix = 0;
    while (prefix < oldCount && prefix < newCount && AOld[prefix] == ANew[prefix])
        ++prefix;
    int suffix = 0;
    // The suffix stops at what the prefix left, so old A, A against new A counts one prefix line
    // and no suffix line rather than the same line twice.
    while (suffix < oldCount - prefix && suffix < newCount - prefix &&
           AOld[oldCount - 1 - suffix] == ANew[newCount - 1 - suffix])
        ++suffix;
    if (prefix == oldCount && prefix == newCount)
        return {};

    std::vector<TStep> steps;
    steps.reserve(size_t(oldCount + newCount));
    for (int i = 0; i < prefix; ++i)
        steps.push_back({TOp::Same, i, i});
    const int oldMid = oldCount - prefix - suffix;
    const int newMid = newCount - prefix - suffix;
    std::vector<size_t> a(static_cast<size_t>(oldMid));
    std::vector<size_t> b(static_cast<size_t>(newMid));
    for (int i = 0; i < oldMid; ++i)
        a[size_t(i)] = qHash(AOld[prefix + i]);
    for (int i = 0; i < newMid; ++i)
        b[size_t(i)] = qHash(ANew[prefix + i]);
    // Past the bound the whole middle is shown as removed and then added, still one step per line.
    if (!MyersSteps(a, b, AOld, ANew, prefix, prefix, steps)) {
        for (int i = 0; i < oldMid; ++i)
            steps.push_back({TOp::Removed, prefix + i, prefix});
        for (int i = 0; i < newMid; ++i)
            steps.push_back({TOp::Added, prefix + oldMid, prefix + i});
    }
    for (int i = 0; i < suffix; ++i)
        steps.push_back({TOp::Same, oldCount - suffix + i, newCount - suffix + i});

    QString out = QStringLiteral("--- ") + AOldName + QStringLiteral("\n+++ ") + ANewName + u'\n';
    const int total = int(steps.size());
    int i = 0;
    while (i < total) {
        // A hunk starts AContext lines before a change and runs until more than twice that many
        // unchanged lines follow its last change.
        int change = i;
        while (change < total && steps[size_t(change)].Op == TOp::Same)
            ++change;
        if (change == total)
            break;
        const int begin = std::max(i, change - AContext);
        int end = change;
        int lastChange = change;
        // A run of more than 2 * AContext unchanged steps ends the hunk; a shorter one is joined,
        // as both sides' context would touch or overlap.
        while (end < total) {
            if (steps[size_t(end)].Op != TOp::Same)
                lastChange = end;
            else if (end - lastChange > 2 * AContext)
                break;
            ++end;
        }
        // With AContext 3 and changes at steps 10 and 15, the hunk spans steps 7 to 18.
        end = std::min(total, lastChange + 1 + AContext);
        int oldLines = 0;
        int newLines = 0;
        QString body;
        for (int s = begin; s < end; ++s) {
            const TStep &step = steps[size_t(s)];
            switch (step.Op) {
            case TOp::Same:
                body += u' ' + AOld[step.Old] + u'\n';
                ++oldLines;
                ++newLines;
                break;
            case TOp::Removed:
                body += u'-' + AOld[step.Old] + u'\n';
                ++oldLines;
                break;
            case TOp::Added:
                body += u'+' + ANew[step.New] + u'\n';
                ++newLines;
                break;
            }
        }
        const TStep &first = steps[size_t(begin)];
        out += QStringLiteral("@@ -") + Range(first.Old, oldLines) + QStringLiteral(" +") +
               Range(first.New, newLines) + QStringLiteral(" @@\n") + body;
        i = end;
    }
    return out;
}

} // namespace varnook
