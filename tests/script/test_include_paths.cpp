/*
 * Tests the include-path helpers: EvaluateIncludesPath, which computes a #include argument written
 * as one expression from string literals, '+', parentheses, AddBackslash, SourcePath,
 * CompilerPath, SetupSetting and {#...} folder references; ResolveIncludePath; and
 * GetIncludes/IncludesFileFromLine, which list or look up the directives in script lines.
 * TTestContext supplies the script file, compiler folder and current folder these need. The
 * IncludeScript fixture builds a real folder tree so that quoted paths can be checked against
 * existing files. All of these tests are compiled only when Q_OS_WIN is not defined.
 */
#include "script/IncludeEvaluator.h"
#include "script/IncludePaths.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace varnook;

namespace {

// Each override returns its field unchanged; an empty FileName stands for an unsaved script.
class TTestContext : public IIncludeContext
{
public:
    QString FileName;
    QString Compiler;
    QString Current;

    QString ScriptFileName() const override { return FileName; }
    QString CompilerDir() const override { return Compiler; }
    QString CurrentDir() const override { return Current; }
};

#ifndef Q_OS_WIN

// A Windows-style folder with a trailing backslash, used as plain text on a non-Windows host.
constexpr const char *kCompilerDir = "C:\\Program Files\\Inno Setup 6\\";

TEST(EvaluateIncludesPath, ComputesStringExpressions)
{
    TTestContext context;
    context.FileName = QStringLiteral("/work/scripts/Main.iss");
    context.Compiler = QString::fromUtf8(kCompilerDir);
    context.Current = QStringLiteral("/elsewhere");

    struct Case
    {
        const char *expression, *expected;
    };
    // Either quote kind delimits a literal, and a doubled single quote is one quote; AddBackslash
    // adds "\" unless the text already ends in "\" or "/", so "" gives "\"; SourcePath is the
    // script's folder with a trailing "/"; function names ignore case, and the empty parentheses
    // are optional.
    const Case cases[] = {
        {"'abc'", "abc"},
        {"\"abc\"", "abc"},
        {"'it''s' + ''''", "it's'"},
        {"  'a'+ 'b' +\t'c'  ", "abc"},
        {"('a' + ('b'))", "ab"},
        {"AddBackslash('x')", "x\\"},
        {"addbackslash('x\\')", "x\\"},
        {"AddBackslash('x/')", "x/"},
        {"AddBackslash('')", "\\"},
        {"SetupSetting(\"OutputDir\")", "OutputDir\\"},
        {"SourcePath + \"Inc\\Common.iss\"", "/work/scripts/Inc\\Common.iss"},
        {"SOURCEPATH() + 'x.iss'", "/work/scripts/x.iss"},
        {"AddBackslash(SourcePath)", "/work/scripts/"},
        {"CompilerPath + 'ISPP.dll'", "C:\\Program Files\\Inno Setup 6\\ISPP.dll"},
        {"compilerpath()", "C:\\Program Files\\Inno Setup 6\\"},
        // folder references are textual, ignore case and drop the trailing separator
        {"\"{#SourcePath}\\x.iss\"", "/work/scripts\\x.iss"},
        {"'{#SOURCEPATH}' + '{#compilerPath}'", "/work/scriptsC:\\Program Files\\Inno Setup 6"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(EvaluateIncludesPath(QString::fromUtf8(c.expression), context),
                  QString::fromUtf8(c.expected))
            << c.expression;
}

TEST(EvaluateIncludesPath, UnsavedScriptUsesCurrentFolder)
{
    TTestContext context;
    context.Current = QStringLiteral("/home/user/work");
    // With no FileName, SourcePath falls back to the current folder, e.g. "/home/user/work" plus
    // "/".
    EXPECT_EQ(EvaluateIncludesPath(QStringLiteral("SourcePath + \"x.iss\""), context),
              QStringLiteral("/home/user/work/x.iss"));
    EXPECT_EQ(EvaluateIncludesPath(QStringLiteral("\"{#SourcePath}\\x.iss\""), context),
              QStringLiteral("/home/user/work\\x.iss"));
}

TEST(EvaluateIncludesPath, AnythingButOneExpressionIsEmpty)
{
    TTestContext context;
    context.FileName = QStringLiteral("/work/scripts/Main.iss");
    context.Compiler = QString::fromUtf8(kCompilerDir);

    // Each entry is rejected with an empty result: unterminated or misused literals, bare words,
    // missing or foreign operators, numbers, character codes, unbalanced parentheses, comments, a
    // line break inside a literal, unknown functions and wrong argument counts.
    const char *invalid[] = {
        "",
        "   ",
        "'abc",
        "abc.iss",
        "Inc\\Common.iss",
        "'a' 'b'",
        "'a' - 'b'",
        "'a' +",
        "+ 'a'",
        "1",
        "'a' + 1",
        "'a'#13",
        "('a'",
        "'a')",
        "'a' { comment }",
        "'a' // comment",
        "'line\nbreak'",
        "SourcePath SourcePath",
        "AddBackslash",
        "AddBackslash()",
        "AddBackslash('a', 'b')",
        "SourcePath('x')",
        "EvaluateIncludes('x')",
        "ParamStr(0)",
        "Add_Backslash('x')",
        // closing the call early to add statements or declarations
        "'a'); EvaluateIncludes('b'",
        "'a'); DeleteFile('c:\\x'",
        "'a'); end. begin ('b'",
        "'a'); end.",
        "'a') + ('b'",
        "'a'; var x: string; begin x := 'b'",
    };
    for (const char *expression : invalid)
        EXPECT_TRUE(EvaluateIncludesPath(QString::fromUtf8(expression), context).isEmpty()) << expression;
}

TEST(EvaluateIncludesPath, DeepOrLongInputIsEmptyNotACrash)
{
    TTestContext context;
    const QString shallow =
        QStringLiteral("AddBackslash(").repeated(10) + QStringLiteral("'x'") + QString(10, u')');
    // Ten nested calls are within the limit; 100000 nesting levels, 100000 open parentheses or a
    // 100000-character literal give an empty result rather than a deep recursion or a huge string.
    EXPECT_EQ(EvaluateIncludesPath(shallow, context), QStringLiteral("x\\"));

    const QString deep =
        QStringLiteral("AddBackslash(").repeated(100000) + QStringLiteral("'x'") + QString(100000, u')');
    EXPECT_TRUE(EvaluateIncludesPath(deep, context).isEmpty());
    EXPECT_TRUE(EvaluateIncludesPath(QString(100000, u'('), context).isEmpty());
    EXPECT_TRUE(EvaluateIncludesPath(u'\'' + QString(100000, u'a') + u'\'', context).isEmpty());

    // A short text must not expand past the same bound through folder references.
    context.FileName = u'/' + QString(1000, u'd') + QStringLiteral("/Main.iss");
    EXPECT_TRUE(EvaluateIncludesPath(QStringLiteral("'{#sourcepath}'").repeated(100), context).isEmpty());
    EXPECT_TRUE(
        EvaluateIncludesPath(QStringLiteral("SourcePath+").repeated(100) + QStringLiteral("''"), context)
            .isEmpty());
}

// A script folder with Main.iss, other.iss and Inc/Common.iss, and a second, unrelated folder.
class IncludeScript : public ::testing::Test
{
protected:
    QTemporaryDir FDir;
    QString FScripts;
    QString FElsewhere;
    TTestContext FContext;

    // The ASSERTs stop a test when the tree cannot be built; the three script files are created
    // empty, and the current folder starts as the scripts folder.
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        FScripts = FDir.path() + QStringLiteral("/scripts");
        FElsewhere = FDir.path() + QStringLiteral("/elsewhere");
        ASSERT_TRUE(QDir().mkpath(FScripts + QStringLiteral("/Inc")));
        ASSERT_TRUE(QDir().mkpath(FElsewhere));
        for (const char *file : {"Main.iss", "other.iss", "Inc/Common.iss"}) {
            QFile f(FScripts + u'/' + QString::fromUtf8(file));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
        FContext.FileName = FScripts + QStringLiteral("/Main.iss");
        FContext.Compiler = QString::fromUtf8(kCompilerDir);
        FContext.Current = FScripts;
    }
};

TEST_F(IncludeScript, ResolveKeepsExistingFilesAndFallsBackToTheArgument)
{
    // An argument that is not a valid expression comes back exactly as written, whether or not a
    // file by that name exists; only a valid expression is replaced by its evaluated path.
    EXPECT_EQ(ResolveIncludePath(QStringLiteral("other.iss"), FContext), QStringLiteral("other.iss"));
    EXPECT_EQ(ResolveIncludePath(QStringLiteral("INC\\common.ISS"), FContext),
              QStringLiteral("INC\\common.ISS"));
    EXPECT_EQ(ResolveIncludePath(QStringLiteral("missing.iss"), FContext), QStringLiteral("missing.iss"));
    EXPECT_EQ(ResolveIncludePath(QStringLiteral("SourcePath + 'x.iss'"), FContext),
              FScripts + QStringLiteral("/x.iss"));
    EXPECT_EQ(ResolveIncludePath(QStringLiteral("'a'); DeleteFile('x'"), FContext),
              QStringLiteral("'a'); DeleteFile('x'"));
}

TEST_F(IncludeScript, ListsDirectivesWithResolvedPaths)
{
    const QStringList script = {
        QStringLiteral("[Setup]"),
        QStringLiteral("#include \"Inc\\Common.iss\""),
        QStringLiteral("  #INCLUDE <other.iss>  "),
        QStringLiteral("#include SourcePath + \"Inc\\Common.iss\""),
        QStringLiteral("#include \"{#SourcePath}\\other.iss\""),
        QStringLiteral("#include SetupSetting(\"OutputDir\")"),
        QStringLiteral("#include 'x.iss'); DeleteFile('y'"),
        QStringLiteral("#include bogus +"),
        QStringLiteral(";#include \"other.iss\""),
        QStringLiteral("#includex \"other.iss\""),
        QStringLiteral("#include\t\"other.iss\""),
        QStringLiteral("#include \"missing.iss\""),
    };
    // The stale entry shows that GetIncludes clears the list before filling it.
    QList<TIncludeLine> includes = {{QStringLiteral("stale"), 99}};
    GetIncludes(script, FContext, includes);

    // Line holds the zero-based index; quoted and angle-bracket paths are made absolute with "/"
    // separators, evaluated expressions keep their backslashes, invalid expressions are kept as
    // text, and a missing file is still listed; the comment, "#includex" and the tab-separated
    // directive are left out.
    const QList<TIncludeLine> expected = {
        {FScripts + QStringLiteral("/Inc/Common.iss"), 1},
        {FScripts + QStringLiteral("/other.iss"), 2},
        {FScripts + QStringLiteral("/Inc\\Common.iss"), 3},
        {FScripts + QStringLiteral("/other.iss"), 4},
        {QStringLiteral("OutputDir\\"), 5},
        {QStringLiteral("'x.iss'); DeleteFile('y'"), 6},
        {QStringLiteral("bogus +"), 7},
        {FScripts + QStringLiteral("/missing.iss"), 11},
    };
    ASSERT_EQ(includes.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(includes[i].Path, expected[i].Path) << i;
        EXPECT_EQ(includes[i].Line, expected[i].Line) << i;
    }

    // The directive on a one-based line is the listed one; every other line has none.
    for (int line = -1; line <= int(script.size()) + 1; ++line) {
        QString listed;
        for (const TIncludeLine &include : includes)
            if (include.Line + 1 == line)
                listed = include.Path;
        EXPECT_EQ(IncludesFileFromLine(script, FContext, line), listed) << line;
    }
}

TEST_F(IncludeScript, QuotedPathsAreTakenAgainstTheCurrentFolder)
{
    // Relative paths follow the current folder; folder references still name the script's folder.
    FContext.Current = FElsewhere;
    const QStringList script = {
        QStringLiteral("#include \"other.iss\""),
        QStringLiteral("#include \"{#SourcePath}\\other.iss\""),
        QStringLiteral("#include SourcePath + \"other.iss\""),
    };
    EXPECT_EQ(IncludesFileFromLine(script, FContext, 1), FElsewhere + QStringLiteral("/other.iss"));
    EXPECT_EQ(IncludesFileFromLine(script, FContext, 2), FScripts + QStringLiteral("/other.iss"));
    EXPECT_EQ(IncludesFileFromLine(script, FContext, 3), FScripts + QStringLiteral("/other.iss"));

    // An apostrophe in a folder name does not end the quoted path early.
    const QString bobs = FDir.path() + QStringLiteral("/Bob's files");
    ASSERT_TRUE(QDir().mkpath(bobs));
    FContext.Current = bobs;
    // The path is built from the folder, not parsed as a literal, so the apostrophe in the folder
    // name does not end it.
    EXPECT_EQ(IncludesFileFromLine(script, FContext, 1), bobs + QStringLiteral("/other.iss"));
    FContext.Current = FElsewhere;

    // An unsaved script has the current folder as its folder.
    FContext.FileName.clear();
    EXPECT_EQ(IncludesFileFromLine(script, FContext, 3), FElsewhere + QStringLiteral("/other.iss"));
}

TEST_F(IncludeScript, DefaultCurrentFolderIsTheProcessOne)
{
    // Only the two required methods are overridden, so CurrentDir uses the base default, which the
    // test expects to be the process's current folder.
    class TDefaultContext : public IIncludeContext
    {
    public:
        QString ScriptFileName() const override { return {}; }
        QString CompilerDir() const override { return {}; }
    } context;

    // The process folder is restored before any expectation runs, so a failed check cannot leave
    // it changed for later tests.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(FScripts));
    const QString viaQuotes =
        IncludesFileFromLine({QStringLiteral("#include <inc\\common.iss>")}, context, 1);
    const QString viaSourcePath =
        IncludesFileFromLine({QStringLiteral("#include SourcePath+'x'")}, context, 1);
    QDir::setCurrent(saved);
    // The quoted path keeps its letter case as written ("inc"), even though the folder on disk is
    // "Inc".
    EXPECT_EQ(viaQuotes, FScripts + QStringLiteral("/inc/common.iss"));
    EXPECT_EQ(viaSourcePath, FScripts + QStringLiteral("/x"));
}

#endif

} // namespace
