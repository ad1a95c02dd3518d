#pragma once
// The [Code] body as the Pascal pane shows it, and merging the pane back into the document.

#include "script/TextHelpers.h"

#include <QString>

namespace varnook {

class TInnoScript;

// The lines the Pascal pane shows, each with its one-based line in the document: the body lines
// of every [Code] section in text order, leading blank lines removed.
TNumberedLines PascalPaneSource(const TInnoScript &AScript);
// Those lines as the pane's text.
QString PascalPaneText(const TInnoScript &AScript);
// Whether the pane text needs replacing: the texts differ once outer white space is ignored.
bool PascalTextDiffers(const QString &APaneText, const QString &ACodeText);
// Writes the pane text into the [Code] sections without changing the document's modified flag:
// lines the pane kept stay on the document lines they came from, and only the runs the user
// changed are written.
void MergePascalText(TInnoScript &AScript, const QString &APaneText);

} // namespace varnook
