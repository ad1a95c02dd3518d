#pragma once
// The new and edit commands every entry page shares: open the page's dialog, append what it
// made or let it rewrite the entries it edited, then rebuild the page.

#include "dialogs/BaseEdit.h"

#include "pages/SectionPage.h"
#include "script/InnoScript.h"

#include <functional>
#include <typeinfo>

namespace varnook {

// Adds a new entry a dialog made to the document; pages that need more than AddItem pass one.
using TAppendNewEntry = std::function<void(TInnoScript &ADoc, TInnoSectionListItem &AEntry)>;

template <class T>
bool NewPageEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun,
                  const TAppendNewEntry &AAppend = {})
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return false;
    std::unique_ptr<TInnoSectionListItem> entry;
    if (ShowEntryDialog<T>({}, AServices, ARun, &entry) != QDialog::Accepted || !entry)
        return false;
    if (AAppend)
        AAppend(*doc, *entry);
    else
        doc->AddItem(entry.get());
    APage.RefreshPage();
    return true;
}

// AEntries in dialog T; on OK the page is rebuilt. True when the script text changed.
template <class T>
bool EditGivenEntries(TSectionPage &APage, const QList<TInnoSectionListItem *> &AEntries,
                      const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    TInnoScript *doc = APage.Document();
    const quint64 before = doc ? doc->Script().Generation() : 0;
    if (ShowEntryDialog<T>(AEntries, AServices, ARun) != QDialog::Accepted)
        return false;
    APage.RefreshPage();
    return doc && doc->Script().Generation() != before;
}

template <class T>
bool EditPageEntries(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (entries.isEmpty())
        return NewPageEntry<T>(APage, AServices, ARun);
    return EditGivenEntries<T>(APage, entries, AServices, ARun);
}

// The class the entries share, or null when they mix classes (or there are none): one dialog
// edits only entries of one kind.
inline const std::type_info *CommonEntryKind(const QList<TInnoSectionListItem *> &AEntries)
{
    if (AEntries.isEmpty())
        return nullptr;
    const std::type_info &kind = typeid(*AEntries.first());
    for (const TInnoSectionListItem *entry : AEntries)
        if (typeid(*entry) != kind)
            return nullptr;
    return &kind;
}

} // namespace varnook
