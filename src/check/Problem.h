#pragma once
// One thing wrong with a script, found by the live checker or reported by the compiler, at the
// place it concerns.

#include <QList>
#include <QString>

namespace varnook {

enum class TProblemSeverity
{
    Error,   // the compiler refuses the script
    Warning, // the compiler accepts it, but it is likely a mistake
};

enum class TProblemOrigin
{
    Checker,  // found while typing
    Compiler, // reported by the last compile
};

// What a problem is about, so that the Problems list can set apart the rows a checkout that was
// not built always has (its build outputs are missing) from the mistakes in the text.
enum class TProblemKind
{
    Text,        // the script's text is wrong
    MissingFile, // a file the script names is not on the disk (yet)
};

struct TProblem
{
    TProblemSeverity Severity = TProblemSeverity::Error;
    QString Message;
    // The file the problem is in: the absolute path of the script or of an include file; empty
    // for a script that has not been saved yet.
    QString File;
    // 0-based line of that file; columns are 0-based UTF-16 offsets into the line, EndColumn
    // exclusive. EndColumn == StartColumn marks the whole line.
    int Line = 0;
    int StartColumn = 0;
    int EndColumn = 0;
    TProblemOrigin Origin = TProblemOrigin::Checker;
    TProblemKind Kind = TProblemKind::Text;

    friend bool operator==(const TProblem &, const TProblem &) = default;
};

using TProblemList = QList<TProblem>;

// Adds a problem of the line being checked; the caller's line and file are filled in later.
inline void AddLineProblem(TProblemList &AProblems, TProblemSeverity ASeverity, const QString &AMessage,
                           int AStartColumn, int AEndColumn)
{
    TProblem problem;
    problem.Severity = ASeverity;
    problem.Message = AMessage;
    problem.StartColumn = AStartColumn;
    problem.EndColumn = AEndColumn;
    AProblems.append(problem);
}

} // namespace varnook
