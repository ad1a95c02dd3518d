#pragma once
// "Did you mean" for a misspelt word: the closest of a few candidates, when it is close enough
// to be the word meant.

#include <QString>
#include <QStringView>

#include <functional>

namespace varnook {

// Calls AEach with a visitor; the visitor is handed every candidate word.
using TCandidates = std::function<void(const std::function<void(QStringView)> &)>;

// The candidate nearest to AWord (ASCII case ignored) within a small edit distance; empty when
// none is that near.
QString NearestWord(QStringView AWord, const TCandidates &AEach);
// "; did you mean "X"?" for the nearest candidate, or nothing.
QString DidYouMean(QStringView AWord, const TCandidates &AEach);
// The same for a fixed set of candidates named AFixedSet ("constants", "Files:Flags"): the answer
// for a word is kept, since a mistyped section header can make thousands of lines ask the same.
QString DidYouMean(QStringView AWord, QStringView AFixedSet, const TCandidates &AEach);

} // namespace varnook
