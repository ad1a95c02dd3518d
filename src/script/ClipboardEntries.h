#pragma once
// Entries from clipboard text: entry lines as they stand in a script, one per line. The page key
// ("[files]", "[installactions]" ...) chooses which lines are taken and as what.

#include "script/SectionList.h"

namespace varnook {

// Appends an entry for every line of AText that a test of the page key accepts; an unknown key
// takes nothing. Keys are matched ignoring case.
void EntriesFromText(QStringView APageKey, const QString &AText, std::vector<TItemPtr> &AList);

} // namespace varnook
