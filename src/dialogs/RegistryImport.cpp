/*
 * Turns dropped registry export files into document entries: each path with the ".reg" extension
 * is read by ReadRegFile and its entries added to the document. A read error, an empty file or
 * skipped lines each add a line to one list, shown as one warning after all files are done.
 */
#include "dialogs/RegistryImport.h"

#include "controls/MainWindowServices.h"
#include "script/InnoScript.h"
#include "script/RegFile.h"

#include <QDir>
#include <QFileInfo>

namespace varnook {

bool IsRegistryExportFile(const QString &AHostPath)
{
    // The suffix is the text after the last dot, compared ignoring case, so "Keys.REG" counts and
    // "keys.reg.txt" does not.
    return QFileInfo(AHostPath).suffix().compare(QLatin1String("reg"), Qt::CaseInsensitive) == 0;
}

bool ImportRegFiles(TInnoScript &ADoc, const QStringList &AHostPaths, IMessageService *AMessages)
{
    bool changed = false;
    QStringList problems;
    for (const QString &path : AHostPaths) {
        if (!IsRegistryExportFile(path))
            continue;
        const QString shown = QDir::toNativeSeparators(path);
        const TRegFileImport imported = ReadRegFile(path);
        if (!imported.Error.isEmpty()) {
            problems.append(QStringLiteral("%1: not imported. %2").arg(shown, imported.Error));
            continue;
        }
        ADoc.AddItems(imported.Entries);
        // Only a file that yields entries marks the document changed; one whose lines were all
        // skipped adds nothing.
        changed = changed || !imported.Entries.empty();
        // A file with three entries and two unreadable lines reports "2 lines ... were skipped";
        // one with no entries and no skipped lines is reported as holding no keys.
        if (imported.Entries.empty() && imported.SkippedLines == 0)
            problems.append(QStringLiteral("%1: holds no registry keys or values.").arg(shown));
        else if (imported.SkippedLines == 1)
            problems.append(QStringLiteral("%1: 1 line could not be read as a registry key or value and was "
                                           "skipped.")
                                .arg(shown));
        else if (imported.SkippedLines > 1)
            problems.append(
                QStringLiteral("%1: %2 lines could not be read as registry keys or values and were "
                               "skipped.")
                    .arg(shown)
                    .arg(imported.SkippedLines));
    }
    // With no message service the problems are collected but not shown.
    if (!problems.isEmpty() && AMessages)
        AMessages->Show(TMsgIcon::Warning,
                        QStringLiteral("Not everything could be imported from the registry files:\r\n\r\n") +
                            problems.join(QLatin1String("\r\n\r\n")),
                        QMessageBox::Ok);
    return changed;
}

} // namespace varnook
