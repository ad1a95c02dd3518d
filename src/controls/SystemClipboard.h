#pragma once
// The system clipboard as the program uses it: a document's clipboard paste, and whether there is
// text to paste.

namespace varnook {

class TInnoScript;

// From now on the document's PasteFromClipboard reads the system clipboard's text; without a
// running GUI application it reads nothing.
void UseSystemClipboard(TInnoScript &AScript);

// Whether the clipboard offers text, from the formats it offers: its data is never fetched, since
// another program may hold megabytes there and make every caller wait for them. What enables
// Paste, asked at every selection change; only a paste reads the text itself.
bool ClipboardHasText();

} // namespace varnook
