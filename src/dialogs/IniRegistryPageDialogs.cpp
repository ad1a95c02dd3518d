/*
 * Thin wrappers that instantiate the generic new-entry and edit-entries page commands with the INI
 * or the registry dialog class, so the pages can bind plain functions without naming the templates
 * or their dialog types.
 */
#include "dialogs/IniRegistryPageDialogs.h"

#include "dialogs/IniEdit.h"
#include "dialogs/PageDialogCommands.h"
#include "dialogs/RegistryEdit.h"

namespace varnook {

bool NewIniEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmIniEdit>(APage, AServices, ARun);
}

bool EditIniEntries(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return EditPageEntries<TfrmIniEdit>(APage, AServices, ARun);
}

bool NewRegistryEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmRegistryEdit>(APage, AServices, ARun);
}

bool EditRegistryEntries(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun)
{
    return EditPageEntries<TfrmRegistryEdit>(APage, AServices, ARun);
}

} // namespace varnook
