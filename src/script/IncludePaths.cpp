#include "script/IncludePaths.h"

#include "script/IncludeEvaluator.h"
#include "script/ScriptPaths.h"
#include "script/TextUtils.h"

namespace varnook {

namespace {

// The argument of the include directive on the line; false when the line holds none.
bool IncludeArgument(QStringView line, QString &argument)
{
    const QStringView trimmed = TrimView(line);
    if (!StartsText(u"#include ", trimmed))
        return false;
    argument = Trim(trimmed.mid(trimmed.indexOf(u' ') + 1));
    return true;
}

QString ResolveIncludeArgument(QString argument, const IIncludeContext &context)
{
    argument.replace(u'<', u'"');
    argument.replace(u'>', u'"');
    if (argument.startsWith(u'"')) {
        QString path = argument.mid(1);
        if (path.endsWith(u'"'))
            path.chop(1);
        // A folder reference must be put in before the path is made full, or the current folder
        // would end up in front of the script's folder.
        path = ExpandScriptPath(ReplaceFolderReferences(path, context), context.CurrentDir());
        // The quoted path is read as a literal next; an apostrophe in a folder name would end it.
        path.replace(u'\'', QStringLiteral("''"));
        argument = u'"' + path + u'"';
    }
    return ResolveIncludePath(argument, context);
}

} // namespace

QString ResolveIncludePath(const QString &APath, const IIncludeContext &context)
{
    if (ScriptFileExists(APath, context.CurrentDir()))
        return APath;
    const QString result = EvaluateIncludesPath(APath, context);
    return result.isEmpty() ? APath : result;
}

void GetIncludes(const QStringList &scriptLines, const IIncludeContext &context,
                 QList<TIncludeLine> &AIncludes)
{
    AIncludes.clear();
    for (qsizetype i = 0; i < scriptLines.size(); ++i) {
        QString argument;
        if (IncludeArgument(scriptLines[i], argument))
            AIncludes.append({ResolveIncludeArgument(argument, context), int(i)});
    }
}

QString IncludesFileFromLine(const QStringList &scriptLines, const IIncludeContext &context, int ALine)
{
    if (ALine < 1 || ALine > scriptLines.size())
        return {};
    QString argument;
    return IncludeArgument(scriptLines[ALine - 1], argument) ? ResolveIncludeArgument(argument, context)
                                                             : QString();
}

} // namespace varnook
