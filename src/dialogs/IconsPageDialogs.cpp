/*
 * Runs the icon dialog for new or selected entries and builds two ready-made sets of entries: the
 * uninstaller's shortcut and an internet shortcut. ConstantArgument escapes the application name
 * before it goes inside a {cm:...} constant.
 */
#include "dialogs/IconsPageDialogs.h"

#include "dialogs/DialogMessages.h"
#include "dialogs/IconDetails.h"
#include "dialogs/InternetShortcut.h"
#include "dialogs/PageDialogCommands.h"

#include "controls/MainWindowServices.h"
#include "script/Entries.h"

namespace varnook {

QString ConstantArgument(const QString &AText)
{
    QString result;
    result.reserve(AText.size());
    int depth = 0; // inside a constant of the text itself ("{#MyAppName}"), nothing is escaped
    for (const QChar c : AText) {
        if (c == u'{')
            ++depth;
        else if (c == u'}' && depth > 0) {
            --depth;
            result += c;
            continue;
        }
        // Example: A, B {#X}% becomes A%2c B {#X}%25. The comma and the percent sign are encoded,
        // and the constant inside the braces is copied as it is.
        if (depth == 0 && c == u'%')
            result += QStringLiteral("%25");
        else if (depth == 0 && c == u',')
            result += QStringLiteral("%2c");
        else if (depth == 0 && c == u'|')
            result += QStringLiteral("%7c");
        else if (c == u'}')
            result += QStringLiteral("%7d");
        else
            result += c;
    }
    return result;
}

bool NewIconEntry(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return NewPageEntry<TfrmIconDetails>(APage, AServices, ARun);
}

bool EditIconEntries(TSectionPage &APage, const TEntryDialogServices &AServices, const TDialogRunner &ARun)
{
    return EditPageEntries<TfrmIconDetails>(APage, AServices, ARun);
}

bool CreateUninstallIcon(TInnoScript &ADoc, IMessageService *AMessages)
{
    const QString appName = ADoc.GetScriptValue(u"AppName");
    if (appName.isEmpty()) {
        ShowOkMessage(AMessages, TMsgIcon::Warning, QString::fromUtf16(kNoAppNameForUninstallIcon));
        return false;
    }
    TInnoScriptIcon icon;
    // Example: an AppName of My App, Pro gives {group}\{cm:UninstallProgram,My App%2c Pro}.
    icon.SetName(QStringLiteral("{group}\\{cm:UninstallProgram,") + ConstantArgument(appName) + u'}');
    icon.SetFilename(QStringLiteral("{uninstallexe}"));
    ADoc.AddItem(&icon);
    ShowOkMessage(AMessages, TMsgIcon::Information, QString::fromUtf16(kUninstallIconCreated));
    return true;
}

bool CreateInternetShortcut(TInnoScript &ADoc, const std::function<int(QDialog &)> &ARun)
{
    TfrmInternetShortcut dialog;
    // Only OK goes on; any other result adds nothing.
    if ((ARun ? ARun(dialog) : dialog.exec()) != QDialog::Accepted)
        return false;
    TInnoScriptIniEntry ini;
    ini.SetFilename(dialog.ShortcutFilename());
    ini.SetSection(QStringLiteral("InternetShortcut"));
    ini.SetKey(QStringLiteral("URL"));
    ini.SetStringValue(dialog.Url());
    TInnoScriptUninstallDeleteAction removal;
    removal.SetDeleteType(QStringLiteral("files"));
    removal.SetName(dialog.ShortcutFilename());
    // The [Ini] entry writes the URL key under [InternetShortcut] in the chosen file, and the
    // [UninstallDelete] files entry with the same name removes that file at uninstall.
    ADoc.AddItems({&ini, &removal});
    return true;
}

} // namespace varnook
