#pragma once
// One pre- or post-compile action, read from the document before the job uses it.

#include <QString>
#include <QStringList>

namespace varnook {

class TInnoScriptBaseCompileAction;
class TInnoScript;

struct TCompileAction
{
    QString Name;      // the plain Name value, as the post-compile report shows it
    QString Program;   // Name with preprocessor defines expanded
    QString Arguments; // Parameters as written, expanded and unquoted (ActionArguments)
    QString Flags;
};

TCompileAction ReadCompileAction(TInnoScript &AScript, const TInnoScriptBaseCompileAction &AAction);

// The quoting rules of Parameters: a doubled double quote becomes one double quote, a single
// one is dropped, and an apostrophe becomes a double quote.
QString ActionArguments(const QString &AParameters);

// True when the space-separated AFlags hold AToken, ignoring case.
bool HasActionFlag(const QString &AFlags, QStringView AToken);

// The arguments as the program receives them, split the way a command line is split; no shell
// is involved, so nothing in them is expanded or run.
QStringList SplitActionArguments(const QString &AArguments);

} // namespace varnook
