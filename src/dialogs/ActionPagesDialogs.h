#pragma once
// The commands of the Install Actions, Uninstall Actions, Pre Compile and Post Compile pages that
// open the run, delete and compile action dialogs. Each returns true when the document changed
// and then has rebuilt the page.

#include "dialogs/BaseEdit.h"

namespace varnook {

class TSectionPage;

inline constexpr char16_t kRunDeleteMixture[] =
    u"You can only edit one or more delete actions, or one or more run actions, but not a mixture of run "
    u"and delete actions.";

// New [Run] / [InstallDelete] entries from their dialogs, appended on OK.
bool NewInstallRunAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun = {});
bool NewInstallDeleteAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                            const TDialogRunner &ARun = {});
// The selected run or delete actions in their dialog; with nothing selected, a new run action;
// a mixture is refused with an information message.
bool EditInstallActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                        const TDialogRunner &ARun = {});

bool NewUninstallRunAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                           const TDialogRunner &ARun = {});
bool NewUninstallDeleteAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                              const TDialogRunner &ARun = {});
// As EditInstallActions; the mixture is refused with a warning.
bool EditUninstallActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                          const TDialogRunner &ARun = {});

bool NewPreCompileAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun = {});
// The selected pre-compile actions in their dialog; with nothing selected, a new one.
bool EditPreCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                           const TDialogRunner &ARun = {});
bool NewPostCompileAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                          const TDialogRunner &ARun = {});
bool EditPostCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                            const TDialogRunner &ARun = {});

} // namespace varnook
