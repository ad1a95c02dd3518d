#pragma once
// The Files page's commands that open the file and directory dialogs: new file, new folder, and
// edit (also a double click or Enter on a row). Each ends by rebuilding the page when the
// dialog ended with OK.

#include "dialogs/BaseEdit.h"

namespace varnook {

class TSectionPage;

inline constexpr char16_t kFilesDirsMixture[] =
    u"You can only edit one or more files, or one or more directories, but not a mixture of files and "
    u"directories.";

// "Add File(s)": the file dialog on a new entry; on OK its Source is converted against the saved
// script's folder and the entry appended. True when the document changed.
bool AddFileEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
// "Create Directory": the directory dialog on a new entry, appended on OK.
bool AddDirectoryEntry(TSectionPage &APage, const TEntryDialogServices &AServices,
                       const TDialogRunner &ARun = {});
// "Edit File(s)": the selected files or folders in their dialog; with nothing selected, a new
// file; a mixture is refused with a message.
bool EditFileEntries(TSectionPage &APage, const TEntryDialogServices &AServices,
                     const TDialogRunner &ARun = {});

} // namespace varnook
