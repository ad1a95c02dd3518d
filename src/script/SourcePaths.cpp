/*
 * Converts source paths between the script's written form and host paths. On hosts without drives,
 * backslashes become slashes, and drive or UNC paths go through the Wine drive table. Results are
 * written back with backslashes, or in drive form for absolute paths. ExpandFileSource and
 * SourceFolder prepare a [Files] Source for ResolveScriptPath, and FileSourceHostPath chains the
 * three.
 */
#include "script/SourcePaths.h"

#include "script/InnoScript.h"
#include "script/ScriptPaths.h"

#include <QDir>
#include <QFileInfo>

namespace varnook {

// Only non-Windows hosts need slashes; on Windows the backslashes stay as written.
static QString ToHost(QString path)
{
#ifndef Q_OS_WIN
    path.replace(u'\\', u'/');
#endif
    return path;
}

bool IsForeignAbsolutePath(const QString &path)
{
#ifdef Q_OS_WIN
    Q_UNUSED(path);
    return false;
#else
    const bool drive = path.size() >= 2 && path[1] == u':' && path[0].isLetter();
    return drive || path.startsWith(QLatin1String("\\\\"));
#endif
}

QString ScriptPathToRelative(const QString &path, const QString &scriptDir, const TWineDrives &drives)
{
    if (path.isEmpty())
        return path;
    QString host;
    if (IsForeignAbsolutePath(path)) {
        // A drive Wine maps back onto this host is a host path like any other.
        host = drives.ToHost(path);
        if (host.isEmpty())
            return path;
    } else {
        host = ToHost(path);
    }
    // A path that is still relative after conversion has nothing to shorten, so it is returned as
    // written.
    if (QDir::isRelativePath(host))
        return path;
    const QString cleanDir = QDir::cleanPath(scriptDir);
    // Example: host "/home/u/proj/src/a.txt" against "/home/u/proj" gives "src/a.txt", which is
    // written as "src\a.txt".
    QString relative = QDir(cleanDir).relativeFilePath(QDir::cleanPath(host));
#ifdef Q_OS_WIN
    if (QDir::isAbsolutePath(relative)) // another drive
        return path;
#endif
    relative.replace(u'/', u'\\');
    return relative;
}

QString ScriptPathToAbsolute(const QString &path, const QString &scriptDir, const TWineDrives &drives)
{
    if (path.isEmpty() || IsForeignAbsolutePath(path))
        return path;
    const QString host = ToHost(path);
    const QString full = QDir::isRelativePath(host) ? QDir::cleanPath(QDir(scriptDir).absoluteFilePath(host))
                                                    : QDir::cleanPath(host);
    // When the drive table cannot express full, the caller's original text is returned.
    const QString written = drives.ToScript(full);
    return written.isEmpty() ? path : written;
}

QString SourceFolder(const TInnoScript &ADoc)
{
    return ADoc.Filename().isEmpty() ? QDir::currentPath() : QFileInfo(ADoc.Filename()).absolutePath();
}

QString ExpandFileSource(QString ASource, const TNameValueList &ADefines)
{
    if (ASource.contains(QLatin1String("{#")))
        for (const TNameValue &define : ADefines)
            ASource.replace(QStringLiteral("{#") + define.Name + u'}', define.Value);
    // Quotes are removed after the replacements, so quotes inside define values disappear too.
    ASource.remove(u'"');
    return ASource;
}

QString FileSourceHostPath(TInnoScript &ADoc, const QString &ASource)
{
    return ResolveScriptPath(ExpandFileSource(ASource, ADoc.ISPP_Defines()), SourceFolder(ADoc));
}

} // namespace varnook
