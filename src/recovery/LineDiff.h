#pragma once
// A unified diff of two texts' lines, for a look at what a recovered text changes in its file.
// The common start and end are set aside first, so one edit in a long script costs a pass over
// it; the rest is compared with Myers' algorithm up to a bound of differences, past which the
// remaining run is shown as removed and added whole rather than searched at length.

#include <QString>
#include <QStringList>

namespace varnook {

// "--- AOldName", "+++ ANewName", then hunks "@@ -a,b +c,d @@" of " ", "-" and "+" lines with
// AContext lines of context. Empty when the lines are equal.
QString UnifiedLineDiff(const QStringList &AOld, const QStringList &ANew, const QString &AOldName,
                        const QString &ANewName, int AContext = 3);

// The lines of a text without their breaks (CR LF, LF or CR); no last empty line after a final break.
QStringList DiffLines(const QString &AText);

} // namespace varnook
