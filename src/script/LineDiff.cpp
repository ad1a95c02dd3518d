/*
 * Pairs equal lines of two texts into one output vector, ascending on both sides. Match trims the
 * common head and tail and tries the shortest edit search on the middle. When that search exceeds
 * its edit or comparison budget, Landmarks anchors on lines unique to both sides and calls Match
 * again on each gap. Every step appends its pairs in text order, so the vector is never sorted.
 */
#include "script/LineDiff.h"

#include <QHash>
#include <QStringView>

#include <algorithm>

namespace varnook {

namespace {

// Edits beyond this count, or this much comparing, leave the shortest edit search for landmarks.
constexpr int MaxShortestEdits = 1000;
// The comparison budget is at least this, or 8 per line when the range is larger: 200000 lines
// give 1600000.
constexpr qint64 MinCompareBudget = 1000000;

struct TRange
{
    // Half-open bounds: [OldLo, OldHi) of the older text and [NewLo, NewHi) of the newer one.
    int OldLo, OldHi, NewLo, NewHi;
};

class TLineMatcher
{
public:
    TLineMatcher(const QStringList &AOld, const QStringList &ANew, std::vector<TLineMatch> &AOut)
        : FOld(AOld), FNew(ANew), FOut(AOut)
    {
    }

    void Match(TRange r)
    {
        while (r.OldLo < r.OldHi && r.NewLo < r.NewHi && FOld[r.OldLo] == FNew[r.NewLo])
            FOut.push_back({r.OldLo++, r.NewLo++});
        // The tail is matched now but pushed last, after the middle, to keep the output ascending.
        int tail = 0;
        while (r.OldHi > r.OldLo && r.NewHi > r.NewLo && FOld[r.OldHi - 1] == FNew[r.NewHi - 1]) {
            --r.OldHi;
            --r.NewHi;
            ++tail;
        }
        // When one side is empty only removals or insertions remain, so nothing is searched.
        if (r.OldLo < r.OldHi && r.NewLo < r.NewHi && !ShortestEdits(r))
            Landmarks(r);
        for (int i = 0; i < tail; ++i)
            FOut.push_back({r.OldHi + i, r.NewHi + i});
    }

private:
    // The shortest edit script (Myers), when it is short; false when it would take too long.
    bool ShortestEdits(const TRange &r)
    {
        const int n = r.OldHi - r.OldLo;
        const int m = r.NewHi - r.NewLo;
        // No script needs more than n + m edits, so a small range never hits the limit.
        const int limit = std::min(MaxShortestEdits, n + m);
        qint64 budget = std::max<qint64>(MinCompareBudget, 8 * qint64(n + m));
        const int offset = limit + 1;
        // v keeps the furthest x of diagonal k at offset + k; 2 * limit + 3 slots cover k from
        // -limit - 1 to limit + 1.
        std::vector<int> v(size_t(2 * limit + 3), 0);
        std::vector<std::vector<int>> trace; // trace[d][k + d]: the furthest x on diagonal k
        for (int d = 0; d <= limit; ++d) {
            for (int k = -d; k <= d; k += 2) {
                // Step down from diagonal k + 1 (a line typed, x unchanged) or right from k - 1 (a
                // line removed, x + 1), whichever reached further.
                int x = (k == -d || (k != d && v[size_t(offset + k - 1)] < v[size_t(offset + k + 1)]))
                            ? v[size_t(offset + k + 1)]
                            : v[size_t(offset + k - 1)] + 1;
                int y = x - k;
                const int start = x;
                while (x < n && y < m && FOld[r.OldLo + x] == FNew[r.NewLo + y]) {
                    ++x;
                    ++y;
                }
                // Each diagonal costs 1 plus the equal lines followed; the budget is checked only
                // after a whole round.
                budget -= 1 + x - start;
                v[size_t(offset + k)] = x;
                if (x >= n && y >= m) {
                    trace.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
                    TraceBack(r, trace);
                    return true;
                }
            }
            if (budget < 0)
                return false;
            trace.emplace_back(v.begin() + offset - d, v.begin() + offset + d + 1);
        }
        return false;
    }

    void TraceBack(const TRange &r, const std::vector<std::vector<int>> &trace)
    {
        std::vector<TLineMatch> found;
        int x = r.OldHi - r.OldLo;
        int y = r.NewHi - r.NewLo;
        // Walks back from the end point: row d - 1 tells which neighbour diagonal round d came
        // from, by the forward search's own choice, and the diagonal steps after that point are
        // matched lines.
        for (int d = int(trace.size()) - 1; d > 0; --d) {
            const std::vector<int> &before = trace[size_t(d - 1)];
            const auto at = [&](int k) { return before[size_t(k + d - 1)]; };
            const int k = x - y;
            const int previousK = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
            const int previousX = at(previousK);
            const int previousY = previousX - previousK;
            while (x > previousX && y > previousY)
                found.push_back({r.OldLo + --x, r.NewLo + --y});
            x = previousX;
            y = previousY;
        }
        while (x > 0 && y > 0)
            found.push_back({r.OldLo + --x, r.NewLo + --y});
        // Pairs were gathered from the end backwards, so they are appended reversed.
        FOut.insert(FOut.end(), found.rbegin(), found.rend());
    }

    // Lines that occur once in each text, in the longest order both agree on, split the range
    // into smaller ones, each matched on its own.
    void Landmarks(const TRange &r)
    {
        struct TCount
        {
            // OldAt is the last old index of the line, used only when the line occurs once there.
            int Old = 0, New = 0, OldAt = -1;
        };
        QHash<QStringView, TCount> counts;
        counts.reserve(r.OldHi - r.OldLo);
        for (int i = r.OldLo; i < r.OldHi; ++i) {
            TCount &c = counts[QStringView(FOld[i])];
            ++c.Old;
            c.OldAt = i;
        }
        std::vector<TLineMatch> unique;
        for (int j = r.NewLo; j < r.NewHi; ++j) {
            // Only lines already counted on the old side are counted; find adds no new keys.
            const auto it = counts.find(QStringView(FNew[j]));
            if (it != counts.end())
                ++it->New;
        }
        for (int j = r.NewLo; j < r.NewHi; ++j) {
            const auto it = counts.constFind(QStringView(FNew[j]));
            if (it != counts.constEnd() && it->Old == 1 && it->New == 1)
                unique.push_back({it->OldAt, j});
        }
        std::sort(unique.begin(), unique.end(),
                  [](const TLineMatch &a, const TLineMatch &b) { return a.Old < b.Old; });
        const std::vector<TLineMatch> anchors = LongestRisingRun(unique);
        if (anchors.empty())
            return; // nothing in common: the whole range was replaced
        TRange rest = r;
        for (const TLineMatch &anchor : anchors) {
            // Lines before each anchor form their own range; the anchor is pushed after them to
            // keep the order.
            Match({rest.OldLo, anchor.Old, rest.NewLo, anchor.New});
            FOut.push_back(anchor);
            rest.OldLo = anchor.Old + 1;
            rest.NewLo = anchor.New + 1;
        }
        Match(rest);
    }

    // The longest subsequence (by old line, already ascending) whose new lines ascend too.
    static std::vector<TLineMatch> LongestRisingRun(const std::vector<TLineMatch> &pairs)
    {
        std::vector<int> tails; // index into pairs of the smallest tail of each run length
        std::vector<int> previous(pairs.size(), -1);
        for (size_t i = 0; i < pairs.size(); ++i) {
            const auto pos = std::lower_bound(tails.begin(), tails.end(), pairs[i].New,
                                              [&](int t, int value) { return pairs[size_t(t)].New < value; });
            if (pos != tails.begin())
                previous[i] = *(pos - 1);
            if (pos == tails.end())
                tails.push_back(int(i));
            else
                *pos = int(i);
        }
        std::vector<TLineMatch> run;
        for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
            run.push_back(pairs[size_t(i)]);
        std::reverse(run.begin(), run.end());
        return run;
    }

    const QStringList &FOld;
    const QStringList &FNew;
    std::vector<TLineMatch> &FOut;
};

} // namespace

std::vector<TLineMatch> MatchLines(const QStringList &AOld, const QStringList &ANew)
{
    std::vector<TLineMatch> matches;
    TLineMatcher(AOld, ANew, matches).Match({0, int(AOld.size()), 0, int(ANew.size())});
    return matches;
}

} // namespace varnook
