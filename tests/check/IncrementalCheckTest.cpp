// Updating the checker line by line gives what a fresh check of the same text gives: a change
// reaches the lines that depend on it (a header, an #if, a declared name, a repeated directive,
// a line joined to the next) and nothing is left over from before.

#include "CheckerTestSupport.h"

#include <QRandomGenerator>

namespace varnook::test {
namespace {

TProblemList Fresh(const QStringList &ALines)
{
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(ALines);
    return checker.Problems();
}

const char *Base = "[Setup]\n"
                   "AppName=My\n"
                   "AppVersion=1\n"
                   "DefaultDirName={autopf}\\My\n"
                   "#if 1\n"
                   "AppPublisher=A\n"
                   "#else\n"
                   "AppPublisher=B\n"
                   "#endif\n"
                   "[Components]\n"
                   "Name: main; Description: Main\n"
                   "[Tasks]\n"
                   "Name: icon; Description: Icon\n"
                   "[Files]\n"
                   "Source: \"a.txt\"; DestDir: \"{app}\"; Components: main; \\\n"
                   "  Flags: ignoreversion\n"
                   "Source: \"b.txt\"; DestDir: \"{app}\"; Tasks: icon\n"
                   "[Code]\n"
                   "procedure X; begin end;\n";

struct TEdit
{
    const char *Name;
    int Line;         // replaced, or inserted before when Insert
    const char *Text; // nullptr: the line is removed
    bool Insert = false;
};

class Incremental : public ::testing::TestWithParam<TEdit>
{
};

TEST_P(Incremental, AgreesWithAFreshCheck)
{
    const TEdit &edit = GetParam();
    QStringList lines = ScriptLines(Base);
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(lines);
    ASSERT_EQ(ErrorCount(checker.Problems()), 0) << Describe(checker.Problems()).toStdString();
    if (edit.Insert)
        lines.insert(edit.Line, QString::fromUtf8(edit.Text));
    else if (edit.Text)
        lines[edit.Line] = QString::fromUtf8(edit.Text);
    else
        lines.removeAt(edit.Line);
    checker.UpdateMain(lines);
    const TProblemList fresh = Fresh(lines);
    EXPECT_EQ(Describe(checker.Problems()).toStdString(), Describe(fresh).toStdString());
    EXPECT_GT(fresh.size(), 0) << "the edit should matter";
    // And back: nothing stays behind.
    checker.UpdateMain(ScriptLines(Base));
    EXPECT_EQ(Describe(checker.Problems()).toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Checker, Incremental,
    ::testing::Values(
        TEdit{"HeaderRenamed", 13, "[Fils]"}, TEdit{"HeaderRemoved", 9, nullptr},
        TEdit{"IfRemoved", 4, nullptr}, // both AppPublisher lines now count
        TEdit{"DirectiveRepeated", 3, "AppName=Again", true},
        TEdit{"ComponentRenamed", 10, "Name: core; Description: Main"}, TEdit{"TaskRemoved", 12, nullptr},
        TEdit{"JoinedLineBroken", 14, "Source: \"a.txt\"; DestDir: \"{app}\"; Components: main;"},
        TEdit{"JoinedTailMisspelt", 15, "  Flags: ignoreversoin"}, TEdit{"CodeHeaderRemoved", 17, nullptr}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// Random edits of a script with every kind of dependency: after each one the incremental result
// equals a fresh check.
TEST(IncrementalRandom, ManyEditsAgreeWithFreshChecks)
{
    const QStringList pool =
        ScriptLines("[Setup]\nAppName=X\nAppNme=Y\n#if 0\n#else\n#endif\n[Files]\n"
                    "[Components]\nName: main; Description: M\nName: extra; Description: E\n"
                    "Source: \"a\"; DestDir: \"{app}\"; Components: main\n"
                    "Source: \"a\"; DestDir: \"{ap}\"; Flags: sign signonce \\\n"
                    "  Flags: x\n; comment\n\n[Code]\nvar x: Integer;\n[Tasks]\n"
                    "Name: t; Description: \"{app}\"\nSource: \"a\"; Tasks: t or nope\n");
    QRandomGenerator random(20261214);
    QStringList lines;
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    for (int step = 0; step < 400; ++step) {
        const int action = int(random.bounded(3));
        const int at = lines.isEmpty() ? 0 : int(random.bounded(lines.size() + (action == 0 ? 1 : 0)));
        const QString line = pool[int(random.bounded(pool.size()))];
        if (action == 0 || lines.isEmpty())
            lines.insert(at, line);
        else if (action == 1)
            lines[at] = line;
        else
            lines.removeAt(at);
        checker.UpdateMain(lines);
        ASSERT_EQ(Describe(checker.Problems()).toStdString(), Describe(Fresh(lines)).toStdString())
            << "after step " << step << ":\n"
            << lines.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace varnook::test
