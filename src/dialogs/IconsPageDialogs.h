#pragma once
// The Icons page's commands that open the icon dialog, and the two Project-menu commands that
// add ready-made entries: the uninstaller's shortcut and an internet shortcut.

#include "dialogs/BaseEdit.h"

#include <functional>

class QDialog;

namespace varnook {

class IMessageService;
class TSectionPage;

inline constexpr char16_t kNoAppNameForUninstallIcon[] =
    u"Unable to create uninstallation icon...\r\n\r\nPlease specify an \"AppName\" value in the \"Setup\" "
    u"script section.";
inline constexpr char16_t kUninstallIconCreated[] = u"Uninstallation icon created successfully.";

// "New Icon": the icon dialog on a new entry, appended on OK. True when the document changed.
bool NewIconEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun = {});
// The selected icons in the icon dialog; with nothing selected, a new icon.
bool EditIconEntries(TSectionPage &APage, const TEntryDialogServices &AServices,
                     const TDialogRunner &ARun = {});

// AText as one argument of a constant such as {cm:...}: a comma, bar, closing brace or percent
// sign of its own is %-encoded, constants inside it ("{#MyAppName}") stay as they are.
QString ConstantArgument(const QString &AText);

// "Create Uninstall Icon": a shortcut to the uninstaller in the program group, named after the
// script's AppName; without one a warning and nothing else. The caller refreshes its page.
bool CreateUninstallIcon(TInnoScript &ADoc, IMessageService *AMessages);
// "Create Internet Shortcut": asks for a file name and an address, then adds the [Ini] entry that
// writes the shortcut and the [UninstallDelete] entry that removes it. ARun shows the dialog
// (exec() when empty). The caller refreshes its page.
bool CreateInternetShortcut(TInnoScript &ADoc, const std::function<int(QDialog &)> &ARun = {});

} // namespace varnook
