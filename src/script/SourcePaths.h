#pragma once
// Converting the source paths of file entries between absolute and relative to the script's
// folder. Script text keeps Inno Setup's own syntax: relative paths are written with backslashes,
// absolute ones in the drive form the compiler sees under Wine ("Z:\home\...").

#include "script/TextHelpers.h"
#include "script/WineDrivePaths.h"

#include <QString>

namespace varnook {

class TInnoScript;

// A drive-letter path ("C:\...") or a UNC path in script syntax, which no host folder contains
// on a system without drives.
bool IsForeignAbsolutePath(const QString &path);
// The path relative to scriptDir, with backslashes; unchanged when it is relative already or
// stands on a drive or share that holds no part of the script's folder.
QString ScriptPathToRelative(const QString &path, const QString &scriptDir,
                             const TWineDrives &drives = TWineDrives::ForUser());
// The path expanded against scriptDir, in drive form; a drive-form or UNC path stays as it is.
QString ScriptPathToAbsolute(const QString &path, const QString &scriptDir,
                             const TWineDrives &drives = TWineDrives::ForUser());

// The folder a script's relative sources are taken against: the saved script's, else the current
// one (loading a script makes its folder the current one).
QString SourceFolder(const TInnoScript &ADoc);
// A [Files] Source as the compiler reads it: each "{#Name}" of ADefines replaced, quotes removed.
QString ExpandFileSource(QString ASource, const TNameValueList &ADefines);
// The host path of the existing file or folder that a [Files] Source of ADoc names, its defines
// expanded; empty when none exists.
QString FileSourceHostPath(TInnoScript &ADoc, const QString &ASource);

} // namespace varnook
