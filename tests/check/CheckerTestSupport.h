#pragma once
// Running the checker over a script given as text, and printing what it found when a test fails.

#include "check/ProjectChecker.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

namespace varnook {

inline void PrintTo(const TProblem &AProblem, std::ostream *AOut)
{
    *AOut << (AProblem.Severity == TProblemSeverity::Error ? "error" : "warning") << " "
          << AProblem.File.toStdString() << ":" << AProblem.Line << ":" << AProblem.StartColumn << "-"
          << AProblem.EndColumn << " " << AProblem.Message.toStdString();
}

namespace test {

inline QStringList ScriptLines(const char *AText)
{
    return QString::fromUtf8(AText).split(u'\n');
}

// The problems of an untitled script (no file-system questions) that reaches no includes.
inline TProblemList CheckText(const char *AText)
{
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(ScriptLines(AText));
    return checker.Problems();
}

inline QString Describe(const TProblemList &AProblems)
{
    QString text;
    for (const TProblem &p : AProblems)
        text += QStringLiteral("%1 %2:%3-%4 %5\n")
                    .arg(p.Severity == TProblemSeverity::Error ? u"error" : u"warning")
                    .arg(p.Line)
                    .arg(p.StartColumn)
                    .arg(p.EndColumn)
                    .arg(p.Message);
    return text;
}

inline int ErrorCount(const TProblemList &AProblems)
{
    int n = 0;
    for (const TProblem &p : AProblems)
        n += p.Severity == TProblemSeverity::Error;
    return n;
}

} // namespace test
} // namespace varnook
