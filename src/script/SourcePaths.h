#pragma once
// Converting the source paths of file entries between absolute and relative to the script's
// folder. Script text keeps Inno Setup's own syntax: relative paths are written with backslashes.

#include <QString>

namespace varnook {

// A drive-letter path ("C:\...") or a UNC path in script syntax, which no host folder contains
// on a system without drives.
bool IsForeignAbsolutePath(const QString &path);
// The path relative to scriptDir, with backslashes; unchanged when it is relative already or
// stands on another drive.
QString ScriptPathToRelative(const QString &path, const QString &scriptDir);
// The path expanded against scriptDir; unchanged when it is absolute already.
QString ScriptPathToAbsolute(const QString &path, const QString &scriptDir);

} // namespace varnook
