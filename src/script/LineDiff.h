#pragma once
// Which lines of an older text come back unchanged, in the same order, in a newer one. Views
// that show part of the script use it to write back only what the user changed, so every line
// left alone keeps its place.

#include <QStringList>

#include <vector>

namespace varnook {

// Line AOld of the older text is line ANew of the newer one.
struct TLineMatch
{
    int Old = 0;
    int New = 0;

    friend bool operator==(const TLineMatch &, const TLineMatch &) = default;
};

// The matched lines, ascending on both sides. Lines in neither list were removed (older text) or
// typed (newer text). A few scattered edits give the smallest set of such lines; many edits at
// once fall back to lines that occur once on each side as landmarks, so the work stays near
// linear in the number of lines whatever was done.
std::vector<TLineMatch> MatchLines(const QStringList &AOld, const QStringList &ANew);

} // namespace varnook
