// The probes of conformance/probes, each compiled by `make conformance` with the real compiler,
// with the compiler's verdict written in the probe ("; Compiler: compiled" or
// "; Compiler: line N: MESSAGE", "; Compiler: file: MESSAGE" for an error of the whole script, or
// "not compiled yet" until a run settles it): the checker finds no
// Error where the compiler compiled, and its first Error on the line where the compiler stopped.

#include "CheckerTestSupport.h"

#include "script/TextFile.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <iostream>

namespace varnook::test {
namespace {

TEST(Probes, TheCheckerAgreesWithTheCompilersVerdict)
{
    const QDir dir(QStringLiteral(VARNOOK_TEST_DATA "/../../conformance/probes"));
    const QStringList names = dir.entryList({QStringLiteral("*.iss")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 20);
    int settled = 0, unsettled = 0;
    static const QRegularExpression lineVerdict(QStringLiteral("^; Compiler: line (\\d+): "));
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        TTextFileContent content;
        ASSERT_TRUE(ReadTextFile(path, content)) << name.toStdString();
        const QStringList lines = SplitLines(content.Decoded.Text);
        QString verdict;
        for (const QString &line : lines)
            if (line.startsWith(u"; Compiler: "))
                verdict = line;
        ASSERT_FALSE(verdict.isEmpty()) << name.toStdString() << ": no verdict written";
        // A probe the compiler has not settled yet says nothing about the checker.
        if (verdict == u"; Compiler: not compiled yet") {
            ++unsettled;
            continue;
        }
        ++settled;
        TProjectChecker checker;
        checker.SetMainFile(path);
        checker.UpdateMain(lines);
        int firstError = 0;
        QString message;
        for (const TProblem &p : checker.Problems())
            if (p.Severity == TProblemSeverity::Error && p.File == QFileInfo(path).absoluteFilePath()) {
                firstError = p.Line + 1;
                message = p.Message;
                break;
            }
        const QRegularExpressionMatch match = lineVerdict.match(verdict);
        if (verdict.startsWith(u"; Compiler: file: ")) {
            // An error of the whole script, without a line: the checker has one too.
            EXPECT_GT(firstError, 0) << name.toStdString() << ": " << verdict.toStdString();
        } else if (verdict == u"; Compiler: compiled") {
            EXPECT_EQ(firstError, 0) << name.toStdString() << ": " << message.toStdString();
        } else {
            ASSERT_TRUE(match.hasMatch()) << name.toStdString() << ": " << verdict.toStdString();
            EXPECT_EQ(firstError, match.captured(1).toInt())
                << name.toStdString() << ": " << verdict.toStdString()
                << "\n  checker: " << message.toStdString();
        }
    }
    std::cout << settled << " probes settled by the compiler, " << unsettled << " not compiled yet" << std::endl;
}

} // namespace
} // namespace varnook::test
