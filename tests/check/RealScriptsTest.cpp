// Agreement with Inno Setup 6.4 over real scripts: its own examples and the program's example.
// Where 6.4 compiles a script, the checker finds no error in it; where 6.4 stops on a feature of
// a later version, the checker's first error is on the line the compiler named; and each copy
// with one typing mistake put in gets its first error on the changed line.

#include "CheckerTestSupport.h"

#include "check/ScriptMutator.h"
#include "script/TextFile.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QFileInfo>

namespace varnook::test {
namespace {

QStringList ReadScript(const QString &APath)
{
    TTextFileContent content;
    EXPECT_TRUE(ReadTextFile(APath, content)) << APath.toStdString();
    return WithSixFourForms(SplitLines(content.Decoded.Text));
}

QStringList RealScripts()
{
    QStringList paths;
    const QDir examples(QStringLiteral(VARNOOK_TEST_DATA "/settings/inno-examples"));
    for (const QString &name : examples.entryList({QStringLiteral("*.iss")}, QDir::Files, QDir::Name))
        paths << examples.filePath(name);
    paths << QStringLiteral(VARNOOK_TEST_DATA "/../../examples/MyApp.iss");
    return paths;
}

// The first line (1-based) the 6.4.1 compiler refused in the example scripts that use words of
// later versions, as it reported them for these very files.
int CompilerFirstErrorLine(const QString &APath)
{
    const QString name = QFileInfo(APath).fileName();
    if (name == u"CodeClasses.iss")
        return 18; // WizardBackColor
    if (name == u"CodeDll.iss")
        return 20; // SetupArchitecture
    if (name == u"CodeDownloadFiles.iss")
        return 16; // ArchiveExtraction
    if (name == u"DownloadFiles.iss")
        return 24; // ArchiveExtraction
    // [Run] OnLog came later: 6.4 refuses it (its preprocessor also stops earlier, on line 17,
    // on a macro it cannot expand, which is no matter for the checker).
    if (name == u"PowerShell.iss")
        return 51;
    return 0;
}

std::optional<TProblem> FirstError(const QStringList &ALines)
{
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(ALines);
    for (const TProblem &p : checker.Problems())
        if (p.Severity == TProblemSeverity::Error)
            return p;
    return std::nullopt;
}

TEST(RealScripts, FirstErrorWhereTheCompilerStops)
{
    const QStringList paths = RealScripts();
    ASSERT_GE(paths.size(), 20);
    for (const QString &path : paths) {
        const std::optional<TProblem> first = FirstError(ReadScript(path));
        const int expected = CompilerFirstErrorLine(path);
        if (expected == 0) {
            EXPECT_FALSE(first) << path.toStdString() << ": " << first->Message.toStdString() << " on line "
                                << first->Line + 1;
        } else {
            ASSERT_TRUE(first) << path.toStdString();
            EXPECT_EQ(first->Line + 1, expected)
                << path.toStdString() << ": " << first->Message.toStdString();
        }
    }
}

TEST(RealScripts, MutatedCopiesFailOnTheChangedLine)
{
    int copies = 0;
    QList<int> kindsSeen(MutationKindCount, 0);
    for (const QString &path : RealScripts()) {
        if (CompilerFirstErrorLine(path) != 0)
            continue;
        const QStringList lines = ReadScript(path);
        for (const TMutation &mutation : AllMutations(lines)) {
            ++copies;
            ++kindsSeen[int(mutation.Kind)];
            const std::optional<TProblem> first = FirstError(mutation.Lines);
            const std::string where = QFileInfo(path).fileName().toStdString() + " (" +
                                      mutation.Description.toStdString() + ", line " +
                                      std::to_string(mutation.Line + 1) +
                                      "): " + mutation.Lines[mutation.Line].toStdString();
            ASSERT_TRUE(first) << where;
            EXPECT_EQ(first->Line, mutation.Line) << where << "\n  " << first->Message.toStdString();
        }
    }
    EXPECT_GE(copies, 60);
    for (int kind = 0; kind < MutationKindCount; ++kind)
        EXPECT_GT(kindsSeen[kind], 0) << MutationKindName(TMutationKind(kind)).toStdString();
}

} // namespace
} // namespace varnook::test
