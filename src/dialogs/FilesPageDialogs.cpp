#include "dialogs/FilesPageDialogs.h"

#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"

#include "controls/MainWindowServices.h"
#include "pages/FilesPageCommands.h"
#include "pages/SectionPage.h"
#include "script/InnoScript.h"

#include <typeinfo>

namespace varnook {

namespace {

template <class T>
bool AddNew(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun,
            bool AConvertSource)
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return false;
    std::unique_ptr<TInnoSectionListItem> entry;
    if (ShowEntryDialog<T>({}, AServices, ARun, &entry) != QDialog::Accepted || !entry)
        return false;
    if (AConvertSource)
        if (auto *file = dynamic_cast<TInnoScriptFile *>(entry.get()))
            ConvertNewFileSource(*file, *doc, TWineDrives::ForUser());
    doc->AddItem(entry.get());
    APage.RefreshPage();
    return true;
}

} // namespace

bool AddFileEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return AddNew<TfrmFileEdit>(APage, AServices, ARun, true);
}

bool AddDirectoryEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return AddNew<TfrmDirectoryEdit>(APage, AServices, ARun, false);
}

bool EditFileEntries(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (entries.isEmpty())
        return AddFileEntry(APage, AServices, ARun);
    const std::type_info &kind = typeid(*entries.first());
    for (const TInnoSectionListItem *entry : entries)
        if (typeid(*entry) != kind) {
            if (AServices.Messages)
                AServices.Messages->Show(TMsgIcon::Information, QString::fromUtf16(kFilesDirsMixture),
                                         QMessageBox::Ok);
            return false;
        }
    TInnoScript *doc = APage.Document();
    const quint64 before = doc ? doc->Script().Generation() : 0;
    const int result = kind == typeid(TInnoScriptDir)
                           ? ShowEntryDialog<TfrmDirectoryEdit>(entries, AServices, ARun)
                           : ShowEntryDialog<TfrmFileEdit>(entries, AServices, ARun);
    if (result != QDialog::Accepted)
        return false;
    APage.RefreshPage();
    return doc && doc->Script().Generation() != before;
}

} // namespace varnook
