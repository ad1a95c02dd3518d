#pragma once
// The "#include" directives of a script and the files they name.

#include "script/IncludeContext.h"

#include <QByteArray>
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

// An include file is read whole; nothing near this size is a script, and a larger one (or a
// device that never ends) would only eat memory.
inline constexpr qint64 MaxIncludeFileBytes = qint64(64) * 1024 * 1024;

// Reads the bytes of an include file: a regular file only (a FIFO would block, a device never
// end), at most MaxIncludeFileBytes. False with the reason in plain words; AMissing when there is
// no file of that name at all.
bool ReadIncludeFileBytes(const QString &APath, QByteArray &ABytes, QString &AError, bool &AMissing);

} // namespace varnook
