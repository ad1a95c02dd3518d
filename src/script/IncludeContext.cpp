#include "script/IncludeContext.h"

#include <QDir>
#include <QFileInfo>

namespace varnook {

QString IIncludeContext::CurrentDir() const
{
    return QDir::currentPath();
}

QString ScriptFolder(const IIncludeContext &context)
{
    const QString fileName = context.ScriptFileName();
    const QString folder =
        fileName.isEmpty() ? QDir::cleanPath(context.CurrentDir())
                           : QFileInfo(QDir(context.CurrentDir()).absoluteFilePath(fileName)).absolutePath();
    return QDir::toNativeSeparators(folder);
}

QString CompilerFolder(const IIncludeContext &context)
{
    QString dir = context.CompilerDir();
    if (dir.size() > 1 && (dir.endsWith(u'\\') || dir.endsWith(u'/')))
        dir.chop(1);
    return dir;
}

} // namespace varnook
