// The probes of conformance/probes, each compiled by `make conformance` with the real compiler,
// with the compiler's verdict written in the probe ("; Compiler: compiled" or
// "; Compiler: line N: MESSAGE"): the checker finds no Error where the compiler compiled, and its
// first Error on the line where the compiler stopped.

#include "CheckerTestSupport.h"

#include "script/TextFile.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace varnook::test {
namespace {

TEST(Probes, TheCheckerAgreesWithTheCompilersVerdict)
{
    const QDir dir(QStringLiteral(VARNOOK_TEST_DATA "/../../conformance/probes"));
    const QStringList names = dir.entryList({QStringLiteral("*.iss")}, QDir::Files, QDir::Name);
    ASSERT_GE(names.size(), 20);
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
        if (verdict == u"; Compiler: compiled") {
            EXPECT_EQ(firstError, 0) << name.toStdString() << ": " << message.toStdString();
        } else {
            ASSERT_TRUE(match.hasMatch()) << name.toStdString() << ": " << verdict.toStdString();
            EXPECT_EQ(firstError, match.captured(1).toInt())
                << name.toStdString() << ": " << verdict.toStdString()
                << "\n  checker: " << message.toStdString();
        }
    }
}

} // namespace
} // namespace varnook::test
