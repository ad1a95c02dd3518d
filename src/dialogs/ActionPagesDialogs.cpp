#include "dialogs/ActionPagesDialogs.h"

#include "dialogs/CompileActionEdit.h"
#include "dialogs/DeleteActionEdit.h"
#include "dialogs/RunActionEdit.h"

#include "controls/MainWindowServices.h"
#include "pages/SectionPage.h"
#include "script/Entries.h"
#include "script/InnoScript.h"

#include <QApplication>
#include <QMessageBox>

#include <type_traits>
#include <typeinfo>

namespace varnook {

namespace {

using TNewCommand = bool (*)(TSectionPage &, const TEntryDialogServices &, const TDialogRunner &);

void Append(TInnoScript &ADoc, const TInnoSectionListItem &AEntry)
{
    ADoc.AddItem(&AEntry);
}

// The dialog on a new entry; on OK the entry is appended, through a fresh entry of the section's
// own list class holding a copy of its line when AList is given.
template <class TDialog, auto AList = nullptr>
bool AddNew(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return false;
    std::unique_ptr<TInnoSectionListItem> entry;
    if (ShowEntryDialog<TDialog>({}, AServices, ARun, &entry) != QDialog::Accepted || !entry)
        return false;
    if constexpr (!std::is_null_pointer_v<decltype(AList)>) {
        const TItemPtr fresh = (doc->*AList)().NewItem();
        fresh->SetAsText(entry->AsText());
        Append(*doc, *fresh);
    } else {
        Append(*doc, *entry);
    }
    APage.RefreshPage();
    return true;
}

void ShowMixture(const TEntryDialogServices &AServices, TMsgIcon AIcon)
{
    const QString text = QString::fromUtf16(kRunDeleteMixture);
    if (AServices.Messages) {
        AServices.Messages->Show(AIcon, text, QMessageBox::Ok);
    } else if (AIcon == TMsgIcon::Warning) {
        QMessageBox::warning(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    } else {
        QMessageBox::information(QApplication::activeWindow(), QApplication::applicationDisplayName(), text);
    }
}

// Opens ADialog over the entries; on OK rebuilds the page. True when the text changed.
template <class TDialog>
bool EditEntries(TSectionPage &APage, const QList<TInnoSectionListItem *> &AEntries,
                 const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    TInnoScript *doc = APage.Document();
    const quint64 before = doc ? doc->Script().Generation() : 0;
    if (ShowEntryDialog<TDialog>(AEntries, AServices, ARun) != QDialog::Accepted)
        return false;
    APage.RefreshPage();
    return doc && doc->Script().Generation() != before;
}

// The selected entries are all run actions or all delete actions of the page's two sections.
template <class TRunEntry, class TRunDialog, class TDeleteEntry, class TDeleteDialog>
bool EditActions(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun,
                 TMsgIcon AMixtureIcon, TNewCommand ANew)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (entries.isEmpty())
        return ANew(APage, AServices, ARun);
    const TInnoSectionListItem *first = entries.first();
    const std::type_info &kind = typeid(*first);
    for (const TInnoSectionListItem *entry : entries)
        if (typeid(*entry) != kind) {
            ShowMixture(AServices, AMixtureIcon);
            return false;
        }
    if (kind == typeid(TRunEntry))
        return EditEntries<TRunDialog>(APage, entries, AServices, ARun);
    if (kind == typeid(TDeleteEntry))
        return EditEntries<TDeleteDialog>(APage, entries, AServices, ARun);
    return false;
}

template <class TEntry, class TDialog>
bool EditCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun,
                        TNewCommand ANew)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (entries.isEmpty())
        return ANew(APage, AServices, ARun);
    for (const TInnoSectionListItem *entry : entries)
        if (typeid(*entry) != typeid(TEntry))
            return false;
    return EditEntries<TDialog>(APage, entries, AServices, ARun);
}

} // namespace

bool NewInstallRunAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun)
{
    return AddNew<TfrmInstallRunActionEdit, &TInnoScript::InstallRunActions>(APage, AServices, ARun);
}

bool NewInstallDeleteAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                            const TDialogRunner &ARun)
{
    return AddNew<TfrmInstallDeleteActionEdit, &TInnoScript::InstallDeleteActions>(APage, AServices, ARun);
}

bool EditInstallActions(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return EditActions<TInnoScriptInstallRunAction, TfrmInstallRunActionEdit, TInnoScriptInstallDeleteAction,
                       TfrmInstallDeleteActionEdit>(APage, AServices, ARun, TMsgIcon::Information,
                                                    &NewInstallRunAction);
}

bool NewUninstallRunAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                           const TDialogRunner &ARun)
{
    return AddNew<TfrmUninstallRunActionEdit, &TInnoScript::UninstallRunActions>(APage, AServices, ARun);
}

bool NewUninstallDeleteAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                              const TDialogRunner &ARun)
{
    return AddNew<TfrmUninstallDeleteActionEdit, &TInnoScript::UninstallDeleteActions>(APage, AServices,
                                                                                       ARun);
}

bool EditUninstallActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                          const TDialogRunner &ARun)
{
    return EditActions<TInnoScriptUninstallRunAction, TfrmUninstallRunActionEdit,
                       TInnoScriptUninstallDeleteAction, TfrmUninstallDeleteActionEdit>(
        APage, AServices, ARun, TMsgIcon::Warning, &NewUninstallRunAction);
}

bool NewPreCompileAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                         const TDialogRunner &ARun)
{
    return AddNew<TfrmPreCompileAction>(APage, AServices, ARun);
}

bool EditPreCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                           const TDialogRunner &ARun)
{
    return EditCompileActions<TInnoScriptPreCompileAction, TfrmPreCompileAction>(APage, AServices, ARun,
                                                                                 &NewPreCompileAction);
}

bool NewPostCompileAction(TSectionPage &APage, const TEntryDialogServices &AServices,
                          const TDialogRunner &ARun)
{
    return AddNew<TfrmPostCompileAction>(APage, AServices, ARun);
}

bool EditPostCompileActions(TSectionPage &APage, const TEntryDialogServices &AServices,
                            const TDialogRunner &ARun)
{
    return EditCompileActions<TInnoScriptPostCompileAction, TfrmPostCompileAction>(APage, AServices, ARun,
                                                                                   &NewPostCompileAction);
}

} // namespace varnook
