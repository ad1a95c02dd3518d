/*
 * Turns an INI file into [Ini] entries and appends them to the document, reporting through the
 * optional message service when the file can't be read or holds no keys.
 */
#include "dialogs/IniImport.h"

#include "controls/MainWindowServices.h"
#include "script/InnoScript.h"

#include <QDir>

namespace varnook {

// AMessages may be null, and then both failures return false without a message.
bool ImportIniFile(TInnoScript &ADoc, const QString &AHostPath, IMessageService *AMessages)
{
    std::vector<TItemPtr> entries;
    QString error;
    if (!TInnoScriptIniEntries::Import(AHostPath, entries, &error)) {
        if (AMessages)
            AMessages->Show(TMsgIcon::Error,
                            QStringLiteral("The file \"%1\" cannot be imported:\r\n\r\n%2")
                                .arg(QDir::toNativeSeparators(AHostPath), error),
                            QMessageBox::Ok);
        return false;
    }
    // A readable file with no keys changes nothing, so false tells the caller not to rebuild.
    if (entries.empty()) {
        if (AMessages)
            AMessages->Show(TMsgIcon::Information,
                            QStringLiteral("The file \"%1\" holds no keys to import.")
                                .arg(QDir::toNativeSeparators(AHostPath)),
                            QMessageBox::Ok);
        return false;
    }
    // The whole vector goes in through a single AddItems call.
    ADoc.AddItems(entries);
    return true;
}

} // namespace varnook
