#pragma once
// Connects a document's clipboard paste to the system clipboard.

namespace varnook {

class TInnoScript;

// From now on the document's PasteFromClipboard reads the system clipboard's text; without a
// running GUI application it reads nothing.
void UseSystemClipboard(TInnoScript &AScript);

} // namespace varnook
