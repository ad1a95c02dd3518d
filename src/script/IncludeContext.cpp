#include "script/IncludeContext.h"

#include "script/ScriptPaths.h"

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
    return WithoutTrailingSeparator(context.CompilerDir());
}

} // namespace varnook
