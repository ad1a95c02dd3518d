/*
 * Implements the New and Edit commands of the action pages: install and uninstall run or delete
 * actions, and pre- and post-compile actions. Each New command opens the entry dialog through
 * NewPageEntry; the run and delete commands add the result to the document's own section list
 * through AppendToList. Each Edit command takes the page's selected entries. With none it falls
 * back to the matching New command; otherwise it opens the dialog of the one kind the entries
 * share through EditGivenEntries.
 */
#include "dialogs/ActionPagesDialogs.h"

#include "dialogs/CompileActionEdit.h"
#include "dialogs/DeleteActionEdit.h"
#include "dialogs/DialogMessages.h"
#include "dialogs/PageDialogCommands.h"
#include "dialogs/RunActionEdit.h"

#include "controls/MainWindowServices.h"
#include "pages/SectionPage.h"
#include "script/Entries.h"
#include "script/InnoScript.h"

#include <QApplication>

#include <typeinfo>

namespace varnook {

namespace {

using TNewCommand = bool (*)(TSectionPage &, const TEntryDialogServices &, const TDialogRunner &);

// The run and delete dialogs make entries of the plain classes; the section keeps its own, so
// the entry is appended as a fresh item of the section's list holding a copy of its line.
template <auto AList> void AppendToList(TInnoScript &ADoc, TInnoSectionListItem &AEntry)
{
    // AList is a member function of the document that returns the section list. The fresh item
    // comes from that list and takes the dialog entry's text, so it has the section's own item
    // class.
    const TItemPtr fresh = (ADoc.*AList)().NewItem();
    fresh->SetAsText(AEntry.AsText());
    ADoc.AddItem(fresh.get());
}

// The selected entries are all run actions or all delete actions of the page's two sections.
template <class TRunEntry, class TRunDialog, class TDeleteEntry, class TDeleteDialog>
bool EditActions(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun,
                 TMsgIcon AMixtureIcon, TNewCommand ANew)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    // With nothing selected, Edit acts as New, which for install and uninstall means a new run
    // action.
    if (entries.isEmpty())
        return ANew(APage, AServices, ARun);
    const std::type_info *kind = CommonEntryKind(entries);
    // A null kind means the selection mixes entry kinds; the message uses the icon the caller
    // chose, Information for install and Warning for uninstall.
    if (!kind) {
        ShowOkMessage(AServices.Messages, AMixtureIcon, QString::fromUtf16(kRunDeleteMixture),
                      QApplication::activeWindow());
        return false;
    }
    if (*kind == typeid(TRunEntry))
        return EditGivenEntries<TRunDialog>(APage, entries, AServices, ARun);
    if (*kind == typeid(TDeleteEntry))
        return EditGivenEntries<TDeleteDialog>(APage, entries, AServices, ARun);
    // A kind shared by all entries that is neither of the two returns false with no message.
    return false;
}

// Mixed selections or entries of another kind return false without a message, unlike EditActions.
template <class TEntry, class TDialog>
bool EditCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun,
                        TNewCommand ANew)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (entries.isEmpty())
        return ANew(APage, AServices, ARun);
    const std::type_info *kind = CommonEntryKind(entries);
    if (!kind || *kind != typeid(TEntry))
        return false;
    return EditGivenEntries<TDialog>(APage, entries, AServices, ARun);
}

} // namespace

bool NewInstallRunAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun)
{
    // The dialog builds a plain run entry, and AppendToList copies it into InstallRunActions.
    return NewPageEntry<TfrmInstallRunActionEdit>(APage, AServices, ARun,
                                                  &AppendToList<&TInnoScript::InstallRunActions>);
}

bool NewInstallDeleteAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                            const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmInstallDeleteActionEdit>(APage, AServices, ARun,
                                                     &AppendToList<&TInnoScript::InstallDeleteActions>);
}

bool EditInstallActions(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    // An empty selection on the install page opens a new run action, not a delete action.
    return EditActions<TInnoScriptInstallRunAction, TfrmInstallRunActionEdit, TInnoScriptInstallDeleteAction,
                       TfrmInstallDeleteActionEdit>(APage, AServices, ARun, TMsgIcon::Information,
                                                    &NewInstallRunAction);
}

bool NewUninstallRunAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                           const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmUninstallRunActionEdit>(APage, AServices, ARun,
                                                    &AppendToList<&TInnoScript::UninstallRunActions>);
}

bool NewUninstallDeleteAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                              const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmUninstallDeleteActionEdit>(APage, AServices, ARun,
                                                       &AppendToList<&TInnoScript::UninstallDeleteActions>);
}

bool EditUninstallActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                          const TDialogRunner &ARun)
{
    // Same as the install page, but a mixed selection is reported with a Warning icon.
    return EditActions<TInnoScriptUninstallRunAction, TfrmUninstallRunActionEdit,
                       TInnoScriptUninstallDeleteAction, TfrmUninstallDeleteActionEdit>(
        APage, AServices, ARun, TMsgIcon::Warning, &NewUninstallRunAction);
}

bool NewPreCompileAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun)
{
    // No append function is passed, unlike the run and delete commands above.
    return NewPageEntry<TfrmPreCompileAction>(APage, AServices, ARun);
}

bool EditPreCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                           const TDialogRunner &ARun)
{
    // Empty selections open NewPreCompileAction; anything but pre-compile entries returns false.
    return EditCompileActions<TInnoScriptPreCompileAction, TfrmPreCompileAction>(APage, AServices, ARun,
                                                                                 &NewPreCompileAction);
}

bool NewPostCompileAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                          const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmPostCompileAction>(APage, AServices, ARun);
}

bool EditPostCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                            const TDialogRunner &ARun)
{
    // Mirrors EditPreCompileActions for post-compile entries and their dialog.
    return EditCompileActions<TInnoScriptPostCompileAction, TfrmPostCompileAction>(APage, AServices, ARun,
                                                                                   &NewPostCompileAction);
}

} // namespace varnook
