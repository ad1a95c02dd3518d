/*
 * Wires the Files page's commands to the main window's actions and keeps those actions enabled to
 * match the page and the document. Each command hands the real work to the page command functions
 * or the dialog helpers, then ends in Finish. Finish signals a modified document only when
 * something changed, and refreshes the action states every time. A change is known either from the
 * helper's result or by comparing the script's generation counter before and after.
 */
#include "dialogs/FilesPageActions.h"

#include "dialogs/AddDirectory.h"
#include "dialogs/FilesPageDialogs.h"

#include "controls/MainWindowServices.h"
#include "pages/FilesPageCommands.h"
#include "pages/SectionPage.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QFileInfo>
#include <QTableView>

namespace varnook {

TFilesPageActions::TFilesPageActions(TSectionPage *APage, const ActionLookup &AActions,
                                     const TEntryDialogServices &AServices, ChooseFiles AChooseFiles,
                                     QObject *AParent)
    : QObject(AParent), FPage(APage), FActions(AActions), FServices(AServices),
      FChooseFiles(std::move(AChooseFiles))
{
    // Names the lookup does not return are skipped rather than connected.
    const auto on = [this](const char *AName, auto ASlot) {
        if (QAction *action = FActions(AName))
            connect(action, &QAction::triggered, this, ASlot);
    };
    on("actEditFiles", [this] { EditFiles(); });
    on("actAddFiles", [this] { AddFiles(); });
    on("actCreateDirectory", [this] { CreateDirectory(); });
    on("actAddMultipleFiles", [this] { InsertFiles(); });
    on("actConvertToRelative", [this] { ConvertPaths(false); });
    on("actConvertToAbsolute", [this] { ConvertPaths(true); });
    on("actVerifyFiles", [this] { VerifyFiles(); });
    // Connected apart from the rest because its slot takes the checked state of the toggle.
    if (QAction *relative = FActions("actUseRelativePaths"))
        connect(relative, &QAction::triggered, this,
                [this](bool AChecked) { SetUseRelativePaths(AChecked); });
    connect(FPage, &TSectionPage::EditRequested, this, &TFilesPageActions::EditFiles);
    // The event object is given the page's list. Enter on a row edits like a double click, and
    // dropped host paths go to DropPaths.
    auto *events = new TFileListEvents(FPage->List());
    connect(events, &TFileListEvents::EnterPressed, this, &TFilesPageActions::EditFiles);
    connect(events, &TFileListEvents::PathsDropped, this, &TFilesPageActions::DropPaths);
    connect(FPage, &TSectionPage::ActionStatesChanged, this, &TFilesPageActions::RefreshStates);
    RefreshStates();
}

void TFilesPageActions::RefreshStates()
{
    const auto enable = [this](const char *AName, bool AEnabled) {
        if (QAction *action = FActions(AName))
            action->setEnabled(AEnabled);
    };
    TInnoScript *doc = FPage->Document();
    for (const char *name : {"actAddFiles", "actCreateDirectory", "actAddMultipleFiles",
                             "actConvertToRelative", "actConvertToAbsolute", "actVerifyFiles"})
        enable(name, doc != nullptr);
    enable("actEditFiles", FPage->HasFocusedRow());
    // Relative paths need a base folder, so the setting is offered only once the document has a
    // file name that exists on disk.
    const bool saved = doc && !doc->Filename().isEmpty() && QFileInfo::exists(doc->Filename());
    enable("actUseRelativePaths", saved);
    // The check mark is reset from the document's setting on every refresh, not only when it is
    // clicked.
    if (QAction *relative = FActions("actUseRelativePaths"))
        relative->setChecked(doc && UseRelativePaths(*doc));
}

void TFilesPageActions::Finish(bool AChanged)
{
    if (AChanged)
        emit DocumentModified();
    RefreshStates();
}

void TFilesPageActions::EditFiles()
{
    Finish(EditFileEntries(*FPage, FServices));
}

void TFilesPageActions::AddFiles()
{
    Finish(AddFileEntry(*FPage, FServices));
}

void TFilesPageActions::CreateDirectory()
{
    Finish(AddDirectoryEntry(*FPage, FServices));
}

void TFilesPageActions::InsertFiles()
{
    TInnoScript *doc = FPage->Document();
    // Without a chooser the list is empty and nothing happens, just as when the user cancels.
    const QStringList files = FChooseFiles ? FChooseFiles() : QStringList();
    if (!doc || files.isEmpty())
        return;
    varnook::InsertFiles(*doc, files, TWineDrives::ForUser());
    FPage->RefreshPage();
    // Inserting a non-empty list is taken as a change, without comparing generations.
    Finish(true);
}

void TFilesPageActions::DropPaths(const QStringList &AHostPaths)
{
    TInnoScript *doc = FPage->Document();
    if (!doc || AHostPaths.isEmpty())
        return;
    // The generation counter tells whether the drop changed the script. For example, if it reads 7
    // before and still 7 after, Finish gets false and DocumentModified is not sent.
    const quint64 before = doc->Script().Generation();
    varnook::DropPaths(
        *doc, AHostPaths, [this] { return TfrmAddDirectory::Ask(FPage->window()); }, TWineDrives::ForUser());
    FPage->RefreshPage();
    Finish(doc->Script().Generation() != before);
}

void TFilesPageActions::ConvertPaths(bool AAbsolute)
{
    // Without a selection, or without a message service to confirm with, nothing is converted.
    if (FPage->SelectedRows().isEmpty() || !FServices.Messages)
        return;
    const QString question =
        QString::fromUtf16(AAbsolute ? kConvertToAbsoluteQuestion : kConvertToRelativeQuestion);
    if (FServices.Messages->Show(TMsgIcon::Confirmation, question, QMessageBox::Yes | QMessageBox::No) !=
        QMessageBox::Yes)
        return;
    TInnoScript *doc = FPage->Document();
    // With no document the comparison is skipped and Finish gets false.
    const quint64 before = doc ? doc->Script().Generation() : 0;
    ConvertSelectedFilePaths(*FPage, AAbsolute, TWineDrives::ForUser());
    Finish(doc && doc->Script().Generation() != before);
}

void TFilesPageActions::SetUseRelativePaths(bool AValue)
{
    TInnoScript *doc = FPage->Document();
    if (!doc)
        return;
    varnook::SetUseRelativePaths(*doc, AValue);
    // ScriptTextChanged comes before Finish, so the script pane reloads the settings text that no
    // page shows.
    emit ScriptTextChanged();
    Finish(true);
}

void TFilesPageActions::VerifyFiles()
{
    TInnoScript *doc = FPage->Document();
    if (!doc || !FServices.Messages)
        return;
    const QStringList missing = varnook::VerifyFiles(*doc);
    // Shows a warning when any source is missing and information otherwise, with the message built
    // from the same list. There is no Finish call, since the check changes nothing.
    FServices.Messages->Show(missing.isEmpty() ? TMsgIcon::Information : TMsgIcon::Warning,
                             VerifyFilesMessage(missing), QMessageBox::Ok);
}

} // namespace varnook
