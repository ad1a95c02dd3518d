#pragma once
// Paths written in a script keep Inno Setup's syntax ("\" separators, any letter case). These
// functions map them onto the host file system; on Linux they see the files the way Inno Setup
// running under Wine would: "\" is a separator and a name that does not match exactly matches
// one that differs only in ASCII case.

#include "script/WineDrivePaths.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace varnook {

// The script path with host separators: "\" becomes "/" on Linux; unchanged on Windows.
QString ScriptPathToHost(const QString &path);

// The folder without one trailing "\" or "/" (a lone separator stays as it is).
QString WithoutTrailingSeparator(QString folder);

// True for a path that names its own root in script syntax: a host-absolute path, a drive-letter
// path ("C:\...", "C:") or a UNC path ("\\server\share").
bool IsScriptPathAbsolute(const QString &path);

// The full path of a script path, without touching the file system: a relative path is joined to
// baseDir (the current folder when baseDir is empty) and "." and ".." are folded. On Linux a
// drive-letter or UNC path is returned unchanged, as it names no host folder; every other path
// gets host separators. Empty for an empty path.
QString ExpandScriptPath(const QString &path, const QString &baseDir);

// The host path of the existing file or folder that a script path names, empty when none exists.
// A relative path is taken against baseDir (the current folder when baseDir is empty). The exact
// path is tried first; on Linux, when it does not exist, each component is matched ignoring ASCII
// case, the exact-case name winning where several differ only in case. On Linux a drive-letter
// path names the host folder its Wine drive stands for (Z: the root); a UNC path resolves only
// when it exists exactly as written.
QString ResolveScriptPath(const QString &path, const QString &baseDir);

// True when the script path resolves to an existing file (not a folder).
bool ScriptFileExists(const QString &path, const QString &baseDir);

// The same resolution for many paths in a row, as when checking every source file of a script:
// a folder listed for a case-insensitive match is listed once and remembered, so keep an instance
// only while the files do not change.
class TScriptPathResolver
{
public:
    QString Resolve(const QString &path, const QString &baseDir);
    bool FileExists(const QString &path, const QString &baseDir);

private:
    struct TListedEntry
    {
        QString Name;
        bool IsFolder = false;
    };
    // folder -> lower-cased name -> the entries of that name
    QHash<QString, QHash<QString, QList<TListedEntry>>> FListings;
    std::optional<TWineDrives> FDrives;

    QString FindListed(const QString &dir, const QString &name, bool foldersOnly);
};

} // namespace varnook
