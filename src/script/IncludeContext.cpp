/*
 * Supplies the folders that include paths resolve against: by default the process's current
 * folder, or a file context's own or untitled folder, plus the script and compiler folders.
 */
#include "script/IncludeContext.h"

#include "script/ScriptPaths.h"

#include <QDir>
#include <QFileInfo>

namespace varnook {

QString IIncludeContext::CurrentDir() const
{
    return QDir::currentPath();
}

QString TFileIncludeContext::CurrentDir() const
{
    return m_file.isEmpty() ? m_untitledDir : QFileInfo(m_file).absolutePath();
}

QString ScriptFolder(const IIncludeContext &context)
{
    const QString fileName = context.ScriptFileName();
    // A relative file name is taken against CurrentDir before its folder is taken.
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
