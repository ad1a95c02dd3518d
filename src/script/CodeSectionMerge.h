#pragma once
// The [Code] text shown as one piece, and writing an edited copy of that piece back into the
// sections it came from.

#include "script/TextHelpers.h"

#include <QStringList>

namespace varnook {

class TInnoScript;

// The body lines of every [Code] section in text order, each with its one-based line in the
// document, leading blank lines removed.
TNumberedLines CodeSectionLines(const TInnoScript &AScript);

// Writes an edited copy of those lines back. A line that is still there stays on the document
// line it came from, so a script with several [Code] sections, or with #if and #endif lines
// around one of them, keeps its shape; each run of new or changed lines goes where the lines
// around it are. Blank lines at either end of the copy are not text of the [Code] body, and
// its last line may lack the trailing blanks of the body's last line (the pane drops them when
// it shows the text); the document keeps those blanks. Lines typed where
// the document has no [Code] body go under the first [Code] header, made at the end when there
// is none. Returns whether the document changed.
bool MergeCodeSections(TInnoScript &AScript, const QStringList &AEdited);

} // namespace varnook
