#pragma once
// The [Code] body as the Pascal pane shows it, and merging the pane back into the document.

#include <QString>

namespace varnook {

class TInnoScript;

// The body lines of every [Code] section in text order, leading blank lines removed.
QString PascalPaneText(const TInnoScript &AScript);
// Whether the pane text needs replacing: the texts differ once outer white space is ignored.
bool PascalTextDiffers(const QString &APaneText, const QString &ACodeText);
// Writes the pane text into the [Code] section without changing the document's modified flag.
void MergePascalText(TInnoScript &AScript, const QString &APaneText);

} // namespace varnook
