#pragma once
// The "#include" directives of a script and the files they name.

#include "script/IncludeContext.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace varnook {

struct TIncludeLine
{
    QString Path; // the resolved path, or the argument as written when it cannot be resolved
    int Line = 0; // zero-based index of the directive's line
};

// The path for one include argument: the argument itself when it names an existing file
// (relative to the context's current folder), else its evaluation as an expression, else the
// argument as written.
QString ResolveIncludePath(const QString &APath, const IIncludeContext &context);

// Replaces AIncludes by one entry per "#include" line of the script, in script order.
void GetIncludes(const QStringList &scriptLines, const IIncludeContext &context,
                 QList<TIncludeLine> &AIncludes);

// The resolved path of the include directive on the one-based line ALine; empty when that line
// holds none.
QString IncludesFileFromLine(const QStringList &scriptLines, const IIncludeContext &context, int ALine);

} // namespace varnook
