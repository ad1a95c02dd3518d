#pragma once
// "Import from *.ini file": every key of an INI file becomes an [Ini] entry that writes it back.

#include <QString>

namespace varnook {

class IMessageService;
class TInnoScript;

// Appends one [Ini] entry per key line of the file, in file order, in one addition. A file that
// cannot be read adds nothing and is reported in an error message. True when the document
// changed; the caller rebuilds the page.
bool ImportIniFile(TInnoScript &ADoc, const QString &AHostPath, IMessageService *AMessages);

} // namespace varnook
