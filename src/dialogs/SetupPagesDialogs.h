#pragma once
// The commands of the Types, Components, Tasks, Languages, Messages and Custom Messages pages
// that open their dialogs: new, and edit (also a double click on a row). Each returns true when
// the document changed and then has rebuilt the page.

#include "dialogs/BaseEdit.h"

#include <QDialog>

#include <functional>

namespace varnook {

class TSectionPage;

// Shows a message dialog (exec() when empty) and returns its result.
using TMessageDialogRunner = std::function<int(QDialog &ADialog)>;

// New: the dialog on a new entry, appended on OK. Edit: the selected entries in the dialog;
// with nothing selected, the new command.
bool NewType(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
bool EditTypes(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
bool NewComponent(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
bool EditComponents(TSectionPage &APage, const TEntryDialogServices &AServices,
                    const TDialogRunner &ARun = {});
bool NewTask(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
bool EditTasks(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
bool NewLanguage(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
bool EditLanguages(TSectionPage &APage, const TEntryDialogServices &AServices,
                   const TDialogRunner &ARun = {});

// The messages file the standard-message dialog reads: "Default.isl" in ACompilerDir; when that is
// empty, in the preferences' compiler folder, else in the document's Inno Setup folder.
QString MessagesFileFor(const TEntryDialogServices &AServices, const QString &ACompilerDir);

// "New Message": the message dialog on a new [Messages] entry, appended on OK.
bool NewMessage(TSectionPage &APage, const TEntryDialogServices &AServices, const QString &ACompilerDir,
                const TMessageDialogRunner &ARun = {});
// "Edit Message" and a double click: the first selected message; with none, a new one.
bool EditMessage(TSectionPage &APage, const TEntryDialogServices &AServices, const QString &ACompilerDir,
                 const TMessageDialogRunner &ARun = {});
// "New Custom Message".
bool NewCustomMessage(TSectionPage &APage, const TEntryDialogServices &AServices,
                      const TMessageDialogRunner &ARun = {});
// "Edit Custom Message": the focused row; nothing without one.
bool EditCustomMessageAtFocus(TSectionPage &APage, const TEntryDialogServices &AServices,
                              const TMessageDialogRunner &ARun = {});
// A double click: the first selected custom message; with none, a new one.
bool EditCustomMessageSelected(TSectionPage &APage, const TEntryDialogServices &AServices,
                               const TMessageDialogRunner &ARun = {});

} // namespace varnook
