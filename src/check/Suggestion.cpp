#include "check/Suggestion.h"

#include "script/TextUtils.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>

namespace varnook {

namespace {

// Optimal string alignment distance: a swapped pair of letters counts as one edit, the most
// common slip when typing a flag.
int Distance(QStringView a, QStringView b)
{
    const qsizetype n = a.size(), m = b.size();
    QVarLengthArray<int, 64> prev2(m + 1), prev(m + 1), cur(m + 1);
    for (qsizetype j = 0; j <= m; ++j)
        prev[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        cur[0] = int(i);
        for (qsizetype j = 1; j <= m; ++j) {
            const bool same = AsciiLower(a[i - 1]) == AsciiLower(b[j - 1]);
            cur[j] = std::min({prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (same ? 0 : 1)});
            if (i > 1 && j > 1 && AsciiLower(a[i - 1]) == AsciiLower(b[j - 2]) &&
                AsciiLower(a[i - 2]) == AsciiLower(b[j - 1]))
                cur[j] = std::min(cur[j], prev2[j - 2] + 1);
        }
        std::swap(prev2, prev);
        std::swap(prev, cur);
    }
    return prev[m];
}

} // namespace

QString NearestWord(QStringView AWord, const TCandidates &AEach)
{
    if (AWord.isEmpty() || AWord.size() > 64)
        return {};
    // Short words get one edit, longer ones two: "typ" is not a slip of "tmp".
    const int limit = AWord.size() <= 4 ? 1 : 2;
    int best = limit + 1;
    QString nearest;
    AEach([&](QStringView candidate) {
        if (std::abs(candidate.size() - AWord.size()) > limit)
            return;
        const int d = Distance(AWord, candidate);
        if (d < best) {
            best = d;
            nearest = candidate.toString();
        }
    });
    return nearest;
}

QString DidYouMean(QStringView AWord, const TCandidates &AEach)
{
    const QString nearest = NearestWord(AWord, AEach);
    return nearest.isEmpty() ? QString() : QStringLiteral("; did you mean \"%1\"?").arg(nearest);
}

QString DidYouMean(QStringView AWord, QStringView AFixedSet, const TCandidates &AEach)
{
    static thread_local QHash<QString, QString> answers;
    const QString key = AFixedSet.toString() + u'\n' + AsciiLowerCase(AWord);
    const auto known = answers.constFind(key);
    if (known != answers.cend())
        return *known;
    if (answers.size() > 4096) // words typed over a long session: keep the memory bounded
        answers.clear();
    return *answers.insert(key, DidYouMean(AWord, AEach));
}

} // namespace varnook
