#pragma once
// The paths a script installs its files to, offered by the Filename drop-downs of the run and
// delete action dialogs.

#include <QStringList>

namespace varnook {

class TInnoScript;
class TLookupCombo;

// For every [Files] entry in order: DestDir, a backslash, and DestName or else the source's file
// name. Read from a copy of the section: the document's entries, their line links and its
// modified flag stay as they are.
QStringList InstalledFilePaths(const TInnoScript *AScript);

// At most this many are offered in the drop-down, the first ones in script order.
inline constexpr int kMaxOfferedFiles = 200;

// Makes them the lookup's items and offers the first kMaxOfferedFiles.
void OfferInstalledFiles(TLookupCombo *ALookup, const TInnoScript *AScript);

} // namespace varnook
