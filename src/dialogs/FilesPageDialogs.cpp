/*
 * Opens the file and directory dialogs for the Files page on new or selected entries, through the
 * NewPageEntry and EditGivenEntries templates with the dialog type as the template argument.
 */
#include "dialogs/FilesPageDialogs.h"

#include "dialogs/DialogMessages.h"
#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"
#include "dialogs/PageDialogCommands.h"

#include "controls/MainWindowServices.h"
#include "pages/FilesPageCommands.h"
#include "pages/SectionPage.h"
#include "script/InnoScript.h"

#include <QApplication>

#include <typeinfo>

namespace varnook {

namespace {

// A new file's Source is made relative to the saved script's folder before it is appended.
void AppendNewFile(TInnoScript &ADoc, TInnoSectionListItem &AEntry)
{
    // Only file entries get their Source converted; any other entry is appended as it is.
    if (auto *file = dynamic_cast<TInnoScriptFile *>(&AEntry))
        ConvertNewFileSource(*file, ADoc, TWineDrives::ForUser());
    ADoc.AddItem(&AEntry);
}

} // namespace

bool AddFileEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    // AppendNewFile is passed as the step that adds the confirmed entry; the directory version
    // uses the template's default.
    return NewPageEntry<TfrmFileEdit>(APage, AServices, ARun, &AppendNewFile);
}

bool AddDirectoryEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmDirectoryEdit>(APage, AServices, ARun);
}

bool EditFileEntries(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (entries.isEmpty())
        return AddFileEntry(APage, AServices, ARun);
    // CommonEntryKind gives null for a mixed selection, such as one file and one folder. That
    // selection is refused with a message and the function returns false.
    const std::type_info *kind = CommonEntryKind(entries);
    if (!kind) {
        ShowOkMessage(AServices.Messages, TMsgIcon::Information, QString::fromUtf16(kFilesDirsMixture),
                      QApplication::activeWindow());
        return false;
    }
    // A selection of folders opens the directory dialog; any other single kind opens the file
    // dialog.
    if (*kind == typeid(TInnoScriptDir))
        return EditGivenEntries<TfrmDirectoryEdit>(APage, entries, AServices, ARun);
    return EditGivenEntries<TfrmFileEdit>(APage, entries, AServices, ARun);
}

} // namespace varnook
