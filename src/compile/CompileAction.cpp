/*
 * Turns a pre- or post-compile entry of the document into a TCompileAction, and holds the text
 * helpers the job needs to run it: unquoting Parameters, looking up flags and splitting a command
 * line.
 */
#include "compile/CompileAction.h"

#include "script/Entries.h"
#include "script/InnoScript.h"

#include <QProcess>

namespace varnook {

TCompileAction ReadCompileAction(TInnoScript &AScript, const TInnoScriptBaseCompileAction &AAction)
{
    TCompileAction action;
    action.Name = AAction.Name();
    action.Program = AScript.ParseStrConstants(action.Name);
    action.Arguments = ActionArguments(AScript.ParseStrConstants(AAction.ParamText(u"Parameters")));
    action.Flags = AAction.Flags();
    return action;
}

QString ActionArguments(const QString &AParameters)
{
    QString s = AParameters;
    // Doubled quotes pass through an apostrophe so that the removal below spares them: a ""b"" 'c'
    // becomes a 'b' 'c' and then a "b" "c".
    s.replace(QStringLiteral("\"\""), QStringLiteral("'"));
    s.remove(u'"');
    s.replace(u'\'', u'"');
    return s;
}

bool HasActionFlag(const QString &AFlags, QStringView AToken)
{
    const QStringList tokens = AFlags.split(u' ', Qt::SkipEmptyParts);
    for (const QString &token : tokens)
        if (token.compare(AToken, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList SplitActionArguments(const QString &AArguments)
{
    return QProcess::splitCommand(AArguments);
}

} // namespace varnook
