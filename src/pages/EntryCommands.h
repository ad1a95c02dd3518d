#pragma once
// The commands on the entries of a list page. Each collects the entries it needs right before it
// acts and rebuilds the page afterwards, since a rebuild replaces every entry.

#include <QList>
#include <QString>

namespace varnook {

class TInnoSectionListItem;
class TSectionPage;

// The question Delete asks before it deletes.
inline constexpr char16_t kDeleteConfirmation[] = u"Delete the selected list items...\r\rAre you sure?";

// The entries' lines as in the script, each ended by CR LF.
QString SelectedEntriesText(const QList<TInnoSectionListItem *> &AEntries);

// Deletes the script lines of the selected entries in one pass, then rebuilds the page.
void DeleteSelectedEntries(TSectionPage &APage);
// The text of the selected entries, for the clipboard.
QString CopySelectedEntries(const TSectionPage &APage);
// Copy, then delete without asking; returns the copied text.
QString CutSelectedEntries(TSectionPage &APage);
// Appends the entry lines of AText that belong on the page, then rebuilds the page.
void PasteEntries(TSectionPage &APage, const QString &AText);
void SelectAllEntries(TSectionPage &APage);
// Moves every selected block one row up (down) within its section; rows stay selected. A block
// at the edge of its section, or next to the other section of a combined page, stays.
void MoveSelectionUp(TSectionPage &APage);
void MoveSelectionDown(TSectionPage &APage);

// Which entry commands a list page allows.
struct TEntryCommandStates
{
    bool Delete = false;
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool MoveUp = false;
    bool MoveDown = false;
    bool FindInScript = false;
    bool SelectAll = false;
};
TEntryCommandStates EntryCommandStates(const TSectionPage &APage, bool AClipboardHasText);

} // namespace varnook
