// The script as the preprocessor hands it to the compiler: "//" comment lines and the arms of
// #if blocks it drops are not judged; arms it may drop are judged mildly; "{#Name}" of a known
// #define is judged with its value, other "{#...}" parts are left out and the rest judged.

#include "CheckerTestSupport.h"

#include "check/Preprocessor.h"

namespace varnook::test {
namespace {

constexpr const char *Head = "[Setup]\nAppName=My\nAppVersion=1\nDefaultDirName={autopf}\\My\n";
constexpr int HeadLines = 4;

// Prepends Head so every body already has the [Setup] directives the checker requires. A body can
// then be judged alone, and its first line lands at script index 4.
TProblemList CheckBody(const char *ABody)
{
    const QString text = QString::fromLatin1(Head) + QString::fromUtf8(ABody);
    return CheckText(text.toUtf8().constData());
}

struct TConditionCase
{
    const char *Condition;
    // A negative value means the evaluator must refuse to decide. It then gives no value or a
    // non-integer one, and the check accepts either.
    int Expected; // 1 true, 0 false, -1 unknown
};

TEST(PpExpressions, ConditionsEvaluateWhereTheyCan)
{
    TPpState state;
    ApplyPpLine(u"#define Name \"MyApp\"", state);
    ApplyPpLine(u"#define Count 3", state);
    ApplyPpLine(u"#define Flag", state);
    // Computed's value comes from a function call the checker does not run, so it is unknown. "0
    // && Computed" and "1 || Computed" are still decided, because the known side settles them.
    ApplyPpLine(u"#define Computed GetFileVersion(\"x.exe\")", state);
    // The scope word "public" before the name is skipped, so "Scoped == 1" evaluates to true.
    ApplyPpLine(u"#define public Scoped 1", state);
    const TConditionCase cases[] = {
        {"VER >= EncodeVer(6,4,0)", 1},
        {"VER < EncodeVer(6, 6, 0)", 1},
        {"Ver >= 0x05050300", 1},
        {"VER >= EncodeVer(6,5,0,0)", 0},
        {"defined(Name) && !defined(Other)", 1},
        {"defined Flag", 1},
        {"Defined UNICODE", 1},
        {"Name == \"MyApp\"", 1},
        {"Name != \"MyApp\"", 0},
        {"Name == \"myapp\"", -1}, // whether the case of texts matters is not guessed
        {"Count > 2 && Count <= 3", 1},
        {"Count * 2 + 1 == 7", 1},
        {"(Count - 3) || 0", 0},
        {"Scoped == 1", 1},
        {"Computed == \"1.0\"", -1},
        {"0 && Computed", 0},
        {"1 || Computed", 1},
        {"FileExists(\"x\")", -1},
        {"Count == 3 ? 1 : 0", 1},
        {"1 +", -1},
        {"\"a\\b\" == \"a\\b\"", -1}, // a backslash may start an escape
    };
    for (const TConditionCase &c : cases) {
        const std::optional<TPpValue> value = EvaluatePp(QString::fromUtf8(c.Condition), state);
        if (c.Expected < 0) {
            // For undecided cases the result may be absent or hold a non-integer alternative, such
            // as a text. Both mean the checker leaves the condition open.
            EXPECT_TRUE(!value || !std::holds_alternative<qint64>(*value)) << c.Condition;
        } else {
            ASSERT_TRUE(value && std::holds_alternative<qint64>(*value)) << c.Condition;
            // For decided cases any nonzero integer is true. For example, "(Count - 3) || 0" gives
            // 0 || 0, which is false.
            EXPECT_EQ(std::get<qint64>(*value) != 0, c.Expected == 1) << c.Condition;
        }
    }
}

TEST(PpExpressions, ManyDefinesStayQuickToLookUpAndLaterOnesWin)
{
    TPpState state;
    // This defines N0 to N999, each with its own index as its value. Lookups among a thousand
    // names must still resolve correctly.
    for (int i = 0; i < 1000; ++i)
        ApplyPpLine(QStringLiteral("#define N%1 %1").arg(i), state);
    // Redefining N5 replaces the earlier value, so N5 reads as 500 rather than 5.
    ApplyPpLine(u"#define N5 500", state);
    // After #undef, "defined(N7)" is decided as 0 rather than left unknown.
    ApplyPpLine(u"#undef N7", state);
    const auto value = [&](const char *AName) { return EvaluatePp(QString::fromLatin1(AName), state); };
    EXPECT_EQ(std::get<qint64>(*value("N999")), 999);
    EXPECT_EQ(std::get<qint64>(*value("n3")), 3); // names ignore case
    EXPECT_EQ(std::get<qint64>(*value("N5")), 500);
    EXPECT_EQ(std::get<qint64>(*value("defined(N7)")), 0);
    // After an include the checker cannot read, any name may have changed.
    ForgetPpDefines(state);
    // After ForgetPpDefines, an unknown name gives no value at all, and even "defined(Other)" is
    // undecided. Names defined after the forget, such as M39, are known again.
    for (int i = 0; i < 40; ++i)
        ApplyPpLine(QStringLiteral("#define M%1 %1").arg(i), state);
    EXPECT_FALSE(value("N999"));
    EXPECT_FALSE(value("defined(Other)"));
    EXPECT_EQ(std::get<qint64>(*value("M39")), 39);
}

struct TScriptCase
{
    const char *Name;
    const char *Body;
    int Errors;         // how many Errors
    int Warnings;       // how many Warnings
    // The default of -1 skips the line check. Otherwise the value is the 0-based body line of the
    // first Error.
    int ErrorLine = -1; // the body line of the first Error, when there is one
};

class PpScripts : public ::testing::TestWithParam<TScriptCase>
{
};

TEST_P(PpScripts, JudgesWhatThePreprocessorKeeps)
{
    const TScriptCase &c = GetParam();
    const TProblemList problems = CheckBody(c.Body);
    int errors = 0, warnings = 0;
    for (const TProblem &p : problems)
        (p.Severity == TProblemSeverity::Error ? errors : warnings)++;
    EXPECT_EQ(errors, c.Errors) << Describe(problems).toStdString();
    EXPECT_EQ(warnings, c.Warnings) << Describe(problems).toStdString();
    if (c.ErrorLine >= 0)
        for (const TProblem &p : problems)
            if (p.Severity == TProblemSeverity::Error) {
                EXPECT_EQ(p.Line - HeadLines, c.ErrorLine) << Describe(problems).toStdString();
                break;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Checker, PpScripts,
    ::testing::Values(
        TScriptCase{"CommentLines",
                    "// a comment\n[Files]\n// Source: nothing; Bogus: 1\n  // Flags: what\n[Run]\n// x", 0,
                    0},
        TScriptCase{"DroppedArmOfALaterVersion",
                    "#if VER >= EncodeVer(6,6,0)\nWizardStyle=modern dynamic\nBogus=1\n#endif", 0, 0},
        TScriptCase{"KeptArmIsJudged", "#if VER < EncodeVer(6,6,0)\nBogus=1\n#endif", 1, 0, 1},
        TScriptCase{"ElifAndElse",
                    "#define Feature\n#ifndef Feature\nBogus1=1\n#elif VER < EncodeVer(6,0,0)\nBogus2=1\n"
                    "#else\nBogus3=1\n#endif",
                    1, 0, 6},
        TScriptCase{"NestedInADroppedArm", "#if 0\n#if 1\nBogus=1\n#else\nBogus=2\n#endif\n#endif", 0, 0},
        TScriptCase{"DroppedSectionHeader", "#if 0\n[Code]\n#endif\nBogus=1", 1, 0, 3},
        TScriptCase{"UnknownConditionWarnsOnly",
                    "#if FileExists(\"x\")\nBogus=1\n#else\nAppName=Again\n#endif", 0, 1},
        TScriptCase{"UndefinedNameDropsIfdef", "#ifdef NotDefinedAnywhere\nBogus=1\n#endif", 0, 0},
        TScriptCase{"KnownDefineJudgedWithItsValue", "#define Style \"bogus\"\nWizardStyle={#Style}", 1, 0,
                    1},
        TScriptCase{"KnownDefineFine", "#define Style \"modern\"\nWizardStyle={#Style}", 0, 0},
        TScriptCase{"ConstantBesideAnExpression",
                    "#define MyAppExeName \"x.exe\"\n[Icons]\nName: \"{group}\\My\"; Filename: "
                    "\"{appp}\\{#MyAppExeName}\"",
                    1, 0, 2},
        TScriptCase{"ConstantBesideAnUnknownExpression",
                    "[Icons]\nName: \"{group}\\My\"; Filename: \"{appp}\\{#GetExe()}\"", 1, 0, 1},
        TScriptCase{
            "QuotesInsideAnExpression",
            "#define Name \"MyApp\"\n[Registry]\nRoot: HKCU; Subkey: {#\"Software\\Classes\\\" + Name}; "
            "ValueType: string; ValueName: \"\"; ValueData: \"x\"; Flags: uninsdeletekey",
            0, 0},
        TScriptCase{
            "InlineIfBlock",
            "[INI]\nFilename: {app}\\a.ini; Section: S; Key: K; String: x;{#if 1} Check: IsAdmin;{#endif}", 0,
            0},
        TScriptCase{"ExpressionWritesAFlag",
                    "[Files]\nSource: \"{#Src}\"; DestDir: \"{app}\"; Flags: {#F} bogus", 1, 0, 1}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

TEST(PpScripts, AnErrorInsideAKnownValuePointsAtTheExpression)
{
    // The #define's value "{appp}" holds the bad constant. The error is reported where "{#Where}"
    // stands in the [Dirs] line.
    const TProblemList problems = CheckBody("#define Where \"{appp}\"\n[Dirs]\nName: \"{#Where}\\data\"");
    ASSERT_EQ(ErrorCount(problems), 1) << Describe(problems).toStdString();
    const TProblem &p = problems.first();
    // "Name: \"" is 7 characters; "{#Where}" is 8.
    EXPECT_EQ(p.StartColumn, 7);
    // The column range covers "{#Where}" exactly: it starts at 7 and ends at 7 + 8 = 15.
    EXPECT_EQ(p.EndColumn, 15);
}

// A changed #define or #if line reaches every line it decides; editing back leaves nothing.
TEST(PpScripts, ChangedDefinesAndConditionsRecheckWhatTheyDecide)
{
    // Index 4 holds "#define Style" and index 5 holds "#define On". The #if arm with Bogus=1 and
    // the WizardStyle line depend on them.
    QStringList lines = ScriptLines(
        "[Setup]\nAppName=My\nAppVersion=1\nDefaultDirName={autopf}\\My\n#define Style \"modern\"\n"
        "#define On 0\n#if On\nBogus=1\n#endif\nWizardStyle={#Style}");
    // This reader returns nothing for any path, so no include can be read.
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(lines);
    ASSERT_TRUE(checker.Problems().isEmpty()) << Describe(checker.Problems()).toStdString();
    lines[4] = QStringLiteral("#define Style \"modrn\"");
    // Only the #define line changed, yet WizardStyle={#Style} on a later, unchanged line must now
    // be judged with "modrn".
    checker.UpdateMain(lines);
    EXPECT_EQ(ErrorCount(checker.Problems()), 1) << Describe(checker.Problems()).toStdString();
    lines[5] = QStringLiteral("#define On 1");
    // With On set to 1 the #if arm is kept, and Bogus=1 adds a second error.
    checker.UpdateMain(lines);
    EXPECT_EQ(ErrorCount(checker.Problems()), 2) << Describe(checker.Problems()).toStdString();
    lines[4] = QStringLiteral("#define Style \"modern\"");
    lines[5] = QStringLiteral("#define On 0");
    checker.UpdateMain(lines);
    // Restoring both defines must clear every problem from the earlier updates.
    EXPECT_TRUE(checker.Problems().isEmpty()) << Describe(checker.Problems()).toStdString();
}

} // namespace
} // namespace varnook::test
