#pragma once
// The new and edit commands every entry page shares: open the page's dialog, append what it
// made or let it rewrite the entries it edited, then rebuild the page.

#include "dialogs/BaseEdit.h"

#include "pages/SectionPage.h"
#include "script/InnoScript.h"

namespace varnook {

template <class T>
bool NewPageEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return false;
    std::unique_ptr<TInnoSectionListItem> entry;
    if (ShowEntryDialog<T>({}, AServices, ARun, &entry) != QDialog::Accepted || !entry)
        return false;
    doc->AddItem(entry.get());
    APage.RefreshPage();
    return true;
}

template <class T>
bool EditPageEntries(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (entries.isEmpty())
        return NewPageEntry<T>(APage, AServices, ARun);
    TInnoScript *doc = APage.Document();
    const quint64 before = doc ? doc->Script().Generation() : 0;
    if (ShowEntryDialog<T>(entries, AServices, ARun) != QDialog::Accepted)
        return false;
    APage.RefreshPage();
    return doc && doc->Script().Generation() != before;
}

} // namespace varnook
