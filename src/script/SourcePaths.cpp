#include "script/SourcePaths.h"

#include <QDir>

namespace varnook {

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

QString ScriptPathToRelative(const QString &path, const QString &scriptDir)
{
    if (path.isEmpty() || IsForeignAbsolutePath(path))
        return path;
    const QString host = ToHost(path);
    if (QDir::isRelativePath(host))
        return path;
    QString relative = QDir(scriptDir).relativeFilePath(QDir::cleanPath(host));
    relative.replace(u'/', u'\\');
    return relative;
}

QString ScriptPathToAbsolute(const QString &path, const QString &scriptDir)
{
    if (path.isEmpty() || IsForeignAbsolutePath(path))
        return path;
    const QString host = ToHost(path);
    if (!QDir::isRelativePath(host))
        return path;
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(scriptDir).absoluteFilePath(host)));
}

} // namespace varnook
