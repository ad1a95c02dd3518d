// Inno Setup's own example scripts and the program's example compile with 6.4: the checker finds
// no error in any of them.

#include "CheckerTestSupport.h"

#include "script/TextFile.h"
#include "script/TextUtils.h"

#include <QDir>

namespace varnook::test {
namespace {

// A failed read is recorded as a test failure, but the split lines of whatever was decoded are
// still returned.
QStringList ReadScript(const QString &APath)
{
    TTextFileContent content;
    EXPECT_TRUE(ReadTextFile(APath, content)) << APath.toStdString();
    return SplitLines(content.Decoded.Text);
}

// Returns every .iss file in the examples folder, in name order, followed by the program's own
// example.
QStringList RealScripts()
{
    QStringList paths;
    const QDir examples(QStringLiteral(VARNOOK_TEST_DATA "/settings/inno-examples"));
    for (const QString &name : examples.entryList({QStringLiteral("*.iss")}, QDir::Files, QDir::Name))
        paths << examples.filePath(name);
    paths << QStringLiteral(VARNOOK_TEST_DATA "/../../examples/MyApp.iss");
    return paths;
}

TEST(RealScripts, NoErrorInScriptsThatCompile)
{
    const QStringList paths = RealScripts();
    // Requiring at least 20 scripts keeps a wrong data path from yielding an empty list that
    // passes.
    ASSERT_GE(paths.size(), 20);
    for (const QString &path : paths) {
        // There is no main file, so [Files] sources are not looked up on disk.
        TProjectChecker checker;
        checker.UpdateMain(ReadScript(path));
        const TProblemList problems = checker.Problems();
        EXPECT_EQ(ErrorCount(problems), 0) << path.toStdString() << "\n" << Describe(problems).toStdString();
    }
}

} // namespace
} // namespace varnook::test
