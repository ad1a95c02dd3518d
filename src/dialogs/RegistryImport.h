#pragma once
// Registry export files dropped on the Registry page or the script pane become [Registry] entries.

#include <QStringList>

namespace varnook {

class IMessageService;
class TInnoScript;

// Whether the path names a registry export file, by its extension as Windows does.
bool IsRegistryExportFile(const QString &AHostPath);

// Imports every path whose extension is ".reg" (others are passed over), each file's entries in
// one addition. A file that cannot be read or is not a registry export adds nothing; such files
// and skipped lines are reported together in one warning at the end. True when the document
// changed; the caller rebuilds the page.
bool ImportRegFiles(TInnoScript &ADoc, const QStringList &AHostPaths, IMessageService *AMessages);

} // namespace varnook
