#pragma once
// The commands of the Ini Files and Registry pages that open their entry dialogs. Each ends by
// rebuilding the page when the dialog ended with OK and returns true when the document changed.

#include "dialogs/BaseEdit.h"

namespace varnook {

class TSectionPage;

// "New Ini Entry": the INI dialog on a new entry, appended on OK.
bool NewIniEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
// The selected [Ini] entries in the INI dialog; with nothing selected, a new entry.
bool EditIniEntries(TSectionPage &APage, const TEntryDialogServices &AServices,
                    const TDialogRunner &ARun = {});
// "New Registry Entry": the registry dialog on a new entry, appended on OK.
bool NewRegistryEntry(TSectionPage &APage, const TEntryDialogServices &AServices,
                      const TDialogRunner &ARun = {});
// The selected [Registry] entries in the registry dialog; with nothing selected, a new entry.
bool EditRegistryEntries(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun = {});

} // namespace varnook
