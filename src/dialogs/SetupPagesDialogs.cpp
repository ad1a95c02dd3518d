/*
 * Connects the Types, Components, Tasks, Languages, Messages and Custom Messages commands to their
 * dialogs. The first four hand their dialog class to NewPageEntry or EditPageEntries. The two
 * message kinds go through the local helpers instead: AddMessage builds a fresh message, runs its
 * dialog, and on OK appends it to the page's document and rebuilds the page. EditOneMessage runs
 * the dialog on an existing message and updates the document only when its text changed. A
 * TMessageDialogRunner, when set, takes the place of exec() for every message dialog.
 */
#include "dialogs/SetupPagesDialogs.h"

#include "dialogs/ComponentDetails.h"
#include "dialogs/CustomMessageDetails.h"
#include "dialogs/DefaultMessages.h"
#include "dialogs/LanguageEdit.h"
#include "dialogs/MessageDetails.h"
#include "dialogs/PageDialogCommands.h"
#include "dialogs/TaskDetails.h"
#include "dialogs/TypeDetails.h"

#include "controls/MainWindowServices.h"
#include "pages/SectionPage.h"
#include "prefs/Preferences.h"
#include "script/Entries.h"
#include "script/InnoScript.h"

namespace varnook {

namespace {

// The result is compared with QDialog::Accepted by both helpers, so a runner must return the
// dialog's accept or reject code, not a bool.
int RunMessageDialog(QDialog &ADialog, const TMessageDialogRunner &ARun)
{
    return ARun ? ARun(ADialog) : ADialog.exec();
}

// Any extra arguments follow the message and the services into the dialog's constructor, as the
// messages file does for the standard-message dialog. It returns false with no document or on
// cancel, and true only after the item is added and the page rebuilt.
template <class TMessage, class TDialog, class... TArgs>
bool AddMessage(TSectionPage &APage, const TEntryDialogServices &AServices, const TMessageDialogRunner &ARun,
                const TArgs &...AArgs)
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return false;
    TMessage message;
    message.SetLine(-1);
    TDialog dialog(&message, AServices, AArgs...);
    if (RunMessageDialog(dialog, ARun) != QDialog::Accepted)
        return false;
    doc->AddItem(&message);
    APage.RefreshPage();
    return true;
}

template <class TDialog, class... TArgs>
bool EditOneMessage(TSectionPage &APage, TInnoSectionListItem *AEntry, const TEntryDialogServices &AServices,
                    const TMessageDialogRunner &ARun, const TArgs &...AArgs)
{
    // An entry that is null or not a message makes the command return false without opening any
    // dialog, even though something was selected.
    auto *message = dynamic_cast<TInnoScriptMessage *>(AEntry);
    TInnoScript *doc = APage.Document();
    if (!message || !doc)
        return false;
    // The text kept from before the dialog lets an OK that changed nothing skip UpdateItem and
    // RefreshPage, and the command then reports false.
    const QString before = message->AsText();
    TDialog dialog(message, AServices, AArgs...);
    if (RunMessageDialog(dialog, ARun) != QDialog::Accepted)
        return false;
    // Message fields do not write their line; an unchanged message leaves it alone.
    if (message->AsText() == before)
        return false;
    doc->UpdateItem(message);
    APage.RefreshPage();
    return true;
}

// Only the first selected entry is edited. With an empty selection this gives nullptr, which the
// edit commands treat as a request for the new command.
TInnoSectionListItem *FirstSelected(const TSectionPage &APage)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    return entries.isEmpty() ? nullptr : entries.first();
}

} // namespace

// Types, Components, Tasks and Languages all share the generic new and edit path and differ only
// in the dialog class; ARun is passed through unchanged.
bool NewType(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmTypeDetails>(APage, AServices, ARun);
}

bool EditTypes(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return EditPageEntries<TfrmTypeDetails>(APage, AServices, ARun);
}

bool NewComponent(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmComponentDetails>(APage, AServices, ARun);
}

bool EditComponents(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return EditPageEntries<TfrmComponentDetails>(APage, AServices, ARun);
}

bool NewTask(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmTaskDetails>(APage, AServices, ARun);
}

bool EditTasks(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return EditPageEntries<TfrmTaskDetails>(APage, AServices, ARun);
}

bool NewLanguage(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmLanguageEdit>(APage, AServices, ARun);
}

bool EditLanguages(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return EditPageEntries<TfrmLanguageEdit>(APage, AServices, ARun);
}

// Each fallback is tried only while dir is still empty, so a non-empty ACompilerDir wins over
// both. For example, with ACompilerDir empty and a preferences compiler folder set, that folder is
// used and the script is never asked. When neither the services nor FindMainWindow() give a
// window, both fallbacks are skipped.
QString MessagesFileFor(const TEntryDialogServices &AServices, const QString &ACompilerDir)
{
    QString dir = ACompilerDir;
    IMainWindow *main = AServices.Main ? AServices.Main : FindMainWindow();
    if (dir.isEmpty() && main && main->Preferences())
        dir = main->Preferences()->CompilerDir();
    if (dir.isEmpty() && main && main->Script())
        dir = main->Script()->InnoSetupDir();
    return DefaultMessagesFile(dir);
}

// The messages file is resolved again on every call, before the dialog is built, so a changed
// compiler folder takes effect at the next command.
bool NewMessage(TSectionPage &APage, const TEntryDialogServices &AServices, const QString &ACompilerDir,
                const TMessageDialogRunner &ARun)
{
    return AddMessage<TInnoScriptStandardMessage, TfrmMessageDetails>(
        APage, AServices, ARun, MessagesFileFor(AServices, ACompilerDir));
}

// The cast to a message happens inside EditOneMessage. A selected row that is not a message
// therefore returns false rather than falling back to a new message.
bool EditMessage(TSectionPage &APage, const TEntryDialogServices &AServices, const QString &ACompilerDir,
                 const TMessageDialogRunner &ARun)
{
    TInnoSectionListItem *entry = FirstSelected(APage);
    if (!entry)
        return NewMessage(APage, AServices, ACompilerDir, ARun);
    return EditOneMessage<TfrmMessageDetails>(APage, entry, AServices, ARun,
                                              MessagesFileFor(AServices, ACompilerDir));
}

// Custom messages take no extra dialog arguments, unlike standard ones, which need the messages
// file.
bool NewCustomMessage(TSectionPage &APage, const TEntryDialogServices &AServices,
                      const TMessageDialogRunner &ARun)
{
    return AddMessage<TInnoScriptCustomMessage, TfrmCustomMessageDetails>(APage, AServices, ARun);
}

bool EditCustomMessageAtFocus(TSectionPage &APage, const TEntryDialogServices &AServices,
                              const TMessageDialogRunner &ARun)
{
    // Unlike the selected variant, a missing focused row ends here with false and never falls back
    // to a new entry.
    TInnoSectionListItem *entry = APage.FocusedEntry();
    return entry && EditOneMessage<TfrmCustomMessageDetails>(APage, entry, AServices, ARun);
}

bool EditCustomMessageSelected(TSectionPage &APage, const TEntryDialogServices &AServices,
                               const TMessageDialogRunner &ARun)
{
    TInnoSectionListItem *entry = FirstSelected(APage);
    if (!entry)
        return NewCustomMessage(APage, AServices, ARun);
    return EditOneMessage<TfrmCustomMessageDetails>(APage, entry, AServices, ARun);
}

} // namespace varnook
