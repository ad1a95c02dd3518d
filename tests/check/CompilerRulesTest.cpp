// Rules the compiler applies across lines and to forms the help does not list: the [Code]
// routines entries name, the [Setup] directives it requires, a line without a directive name,
// words of later versions, and the old or loose forms it still takes.

#include "CheckerTestSupport.h"

#include "check/CompilerVersion.h"

#include "../TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace varnook::test {
namespace {

// The smallest [Setup] header that carries the three directives RequiredDirectivesOnTheSetupHeader
// shows to be required, so a case body gets only the problems its own lines cause. The header ends
// in a newline, so a body's first line stands on a line of its own.
constexpr const char *Head = "[Setup]\nAppName=My\nAppVersion=1\nDefaultDirName={autopf}\\My\n";

// Joins Head and the body, then hands the text on as UTF-8 because CheckText takes a char pointer.
TProblemList CheckBody(const char *ABody)
{
    const QString text = QString::fromLatin1(Head) + QString::fromUtf8(ABody);
    // The byte array from toUtf8() lives until the end of this full expression, so the pointer
    // stays valid for as long as CheckText runs.
    return CheckText(text.toUtf8().constData());
}

// Keeps the messages of one severity in the order the checker listed them. It returns an empty
// list when none match, and the test below relies on that to mean "none of this kind".
QStringList Messages(const TProblemList &AProblems, TProblemSeverity ASeverity)
{
    QStringList messages;
    for (const TProblem &p : AProblems)
        if (p.Severity == ASeverity)
            messages.append(p.Message);
    return messages;
}

// One row of the parameterised table. Name becomes the test's name suffix through the lambda at
// the end of INSTANTIATE_TEST_SUITE_P, so each Name must be unique and use only letters, digits or
// underscores. Body is appended after Head.
struct TRuleCase
{
    const char *Name;
    const char *Body;
    const char *Error;   // a part of the one Error expected; empty: none
    const char *Warning; // a part of the one Warning expected; empty: none
};

class CompilerRules : public ::testing::TestWithParam<TRuleCase>
{
};

// Errors and warnings are judged apart. For either severity, an empty expected part demands none
// of that severity, and a non-empty one demands exactly one, whose message contains that part. For
// example, ArchitectureAliases needs no error and one warning containing "x64" (now "x64os").
TEST_P(CompilerRules, ErrorsWhereTheCompilerRefusesOnly)
{
    const TRuleCase &c = GetParam();
    const TProblemList problems = CheckBody(c.Body);
    const QStringList errors = Messages(problems, TProblemSeverity::Error);
    const QStringList warnings = Messages(problems, TProblemSeverity::Warning);
    // Only the first character is read, so "" counts as "none expected"; the table never holds a
    // null pointer here.
    if (*c.Error) {
        // An ASSERT, not an EXPECT, so errors.first() on the next line is never reached unless the
        // list has exactly one entry.
        ASSERT_EQ(errors.size(), 1) << Describe(problems).toStdString();
        EXPECT_TRUE(errors.first().contains(QString::fromUtf8(c.Error))) << errors.first().toStdString();
    } else {
        EXPECT_TRUE(errors.isEmpty()) << Describe(problems).toStdString();
    }
    if (*c.Warning) {
        ASSERT_EQ(warnings.size(), 1) << Describe(problems).toStdString();
        EXPECT_TRUE(warnings.first().contains(QString::fromUtf8(c.Warning)))
            << warnings.first().toStdString();
    } else {
        EXPECT_TRUE(warnings.isEmpty()) << Describe(problems).toStdString();
    }
}

// A routine that an entry's Check, AfterInstall, BeforeInstall or {code:...} getter names, or that
// a [Setup] expression names, must be declared in [Code]; IsAdmin passes without a declaration.
// full, compact and custom are known types only while the script declares no [Types] of its own.
// The last three rows use words that the default compiler version does not accept.
INSTANTIATE_TEST_SUITE_P(
    Checker, CompilerRules,
    ::testing::Values(
        // [Code] routines.
        TRuleCase{"DeclaredCheck",
                  "[Files]\nSource: a; DestDir: \"{app}\"; Check: not IsMine and IsWin64; "
                  "AfterInstall: After('x')\n[Icons]\nName: \"{group}\\A\"; Filename: \"{code:GetDir|x}\"\n"
                  "[Code]\nfunction IsMine: Boolean; begin end;\nprocedure After(S: String); begin end;\n"
                  "function GetDir(P: String): String; begin end;",
                  "", ""},
        TRuleCase{"UndeclaredCheck",
                  "[Files]\nSource: a; DestDir: \"{app}\"; Check: IsMne\n[Code]\n"
                  "function IsMine: Boolean; begin end;",
                  "Required function or procedure \"IsMne\" not found", ""},
        TRuleCase{"UndeclaredGetter", "[Icons]\nName: \"{group}\\A\"; Filename: \"{code:NoSuch|x}\"",
                  "\"NoSuch\" not found", ""},
        TRuleCase{"UndeclaredBeforeInstall", "[Run]\nFilename: \"{app}\\a.exe\"; BeforeInstall: Prepare('a')",
                  "\"Prepare\" not found", ""},
        TRuleCase{"UndeclaredSetupExpression", "ChangesAssociations=NeedsAssoc", "\"NeedsAssoc\" not found",
                  ""},
        TRuleCase{"SetupExpressionWord",
                  "ChangesAssociations=yes\nUninstallable=not IsMine\n[Code]\nfunction IsMine: Boolean; begin end;", "",
                  ""},
        TRuleCase{"SupportFunctionsNeedNoDeclaration",
                  "[Files]\nSource: a; DestDir: \"{app}\"; Check: IsAdmin", "", ""},
        // [Setup] lines and required directives.
        TRuleCase{"MissingDirectiveName", "=oops", "Missing directive name", ""},
        TRuleCase{"AppVerNameStandsForAppVersion", "AppVerName=My 1", "", ""},
        // The compiler's own loose or old forms.
        TRuleCase{
            "BooleanWords",
            "DisableDirPage=true\nDisableProgramGroupPage=false\nCloseApplications=True\nDirExistsWarning=1\n"
            "ShowLanguageDialog=0\nWizardResizable=no\nUsePreviousAppDir=False",
            "", ""},
        TRuleCase{"ArchitectureAliases", "ArchitecturesInstallIn64BitMode=x64", "", "\"x64\" (now \"x64os\")"},
        TRuleCase{"ArchitectureTypo", "ArchitecturesAllowed=x64compatble", "Unknown architecture identifier",
                  ""},
        TRuleCase{"OldPrivileges", "PrivilegesRequired=poweruser", "", "old value of PrivilegesRequired"},
        TRuleCase{"DefaultTypes", "[Components]\nName: main; Description: Main; Types: full compact custom",
                  "", ""},
        TRuleCase{"DefaultTypesNotWithOwnTypes",
                  "[Types]\nName: mine; Description: Mine\n[Components]\nName: main; Description: Main; "
                  "Types: full",
                  "Unknown type \"full\"", ""},
        TRuleCase{"UninstallRunStatusMsg",
                  "[UninstallRun]\nFilename: \"{app}\\x.exe\"; StatusMsg: \"Removing\"; "
                  "RunOnceId: \"x\"",
                  "", ""},
        // Words of later versions, under 6.4.
        TRuleCase{"LaterWizardStyle", "WizardStyle=modern dynamic", "needs Inno Setup 6.5", ""},
        TRuleCase{"LaterSection", "[ISSigKeys]\nName: k", "needs Inno Setup 6.5", ""},
        TRuleCase{"LaterFlag", "[Files]\nSource: a; DestDir: \"{app}\"; Flags: issigverify",
                  "needs Inno Setup 6.5", ""}),
    [](const auto &AInfo) { return std::string(AInfo.param.Name); });

// Unlike the single-alias row above, two aliases on one line still give a single problem in all,
// and it is a warning that names x64os.
TEST(CompilerRules, ArchitectureAliasesWarnAsDeprecated)
{
    const TProblemList problems = CheckBody("ArchitecturesAllowed=x86 x64");
    ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
    EXPECT_EQ(problems.first().Severity, TProblemSeverity::Warning);
    EXPECT_TRUE(problems.first().Message.contains(u"x64os")) << problems.first().Message.toStdString();
}

struct TRequiredCase
{
    const char *Script;
    const char *Missing; // the directive named, empty: none
};

TEST(CompilerRules, RequiredDirectivesOnTheSetupHeader)
{
    const TRequiredCase cases[] = {
        {"[Setup]\nAppVersion=1\nDefaultDirName=x", "AppName"},
        {"[Setup]\nAppName=A\nDefaultDirName=x", "AppVersion"},
        {"[Setup]\nAppName=A\nAppVersion=1", "DefaultDirName"},
        {"[Setup]\nAppName=A\nAppVersion=1\nCreateAppDir=no", ""},
        // What the preprocessor may set, or sets by a name it computes, is not known missing.
        {"[Setup]\n#define X\n#ifdef X\nAppName=A\n#endif\nAppVersion=1\nDefaultDirName=x", ""},
        {"[Setup]\n#ifdef X\nAppName=A\n#endif\nAppVersion=1\nDefaultDirName=x", "AppName"},
        {"[Setup]\n#if FileExists(\"a\")\nAppName=A\n#endif\nAppVersion=1\nDefaultDirName=x", ""},
        {"[Setup]\n{#Which}=A\nAppVersion=1\nDefaultDirName=x", ""},
        {"[Setup]\n#define N \"A\"\nAppName={#N}\nAppVersion=1\nDefaultDirName=x", ""},
    };
    for (const TRequiredCase &c : cases) {
        const TProblemList problems = CheckText(c.Script);
        // An empty Missing asks only that there be no Error; warnings are allowed.
        if (!*c.Missing) {
            EXPECT_EQ(ErrorCount(problems), 0) << c.Script << "\n" << Describe(problems).toStdString();
            continue;
        }
        ASSERT_EQ(ErrorCount(problems), 1) << c.Script << "\n" << Describe(problems).toStdString();
        EXPECT_EQ(problems.first().Line, 0);
        // The expected text is built as, for example, "AppName" not specified, with the directive
        // name in quotes.
        EXPECT_TRUE(problems.first().Message.contains(QStringLiteral("\"%1\" not specified").arg(c.Missing)))
            << problems.first().Message.toStdString();
    }
}

// The same checker is updated three times: with the AppName line commented out, and then with it
// restored. The error must appear and then vanish, so whether a directive is present is worked out
// again from the current lines, not left over from an earlier update.
TEST(CompilerRules, AChangedLineBringsARequiredDirectiveBackAndTakesItAway)
{
    QStringList lines = ScriptLines("[Setup]\nAppName=A\nAppVersion=1\nDefaultDirName=x");
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(lines);
    EXPECT_EQ(ErrorCount(checker.Problems()), 0);
    lines[1] = QStringLiteral("; AppName=A");
    checker.UpdateMain(lines);
    EXPECT_EQ(ErrorCount(checker.Problems()), 1) << Describe(checker.Problems()).toStdString();
    lines[1] = QStringLiteral("AppName=A");
    checker.UpdateMain(lines);
    EXPECT_EQ(ErrorCount(checker.Problems()), 0) << Describe(checker.Problems()).toStdString();
}

TEST(CompilerVersion, ReadFromTheCompilerFiles)
{
    // The compiler library carries its title and version as two texts; the version resource may
    // be empty (0.0.0.0), as in the package the program installs.
    QByteArray library(1000, '\x90');
    // The length 21 is given because the literal holds embedded NULs, which a plain char-pointer
    // constructor would stop at. "\0006" is the escape \000 followed by the digit 6, since an
    // octal escape takes at most three digits. The expected value packs one byte for each part:
    // 6.5.2 gives 0x06050200.
    library.append(QByteArray("Inno Setup\0\0\0006.5.2\0\0", 21));
    EXPECT_EQ(CompilerVersionFromBytes(library), 0x06050200);
    // Bytes without the title text give 0.
    EXPECT_EQ(CompilerVersionFromBytes(QByteArray(5000, 'x')), 0);
    QByteArray resource;
    // Writes the marker as UTF-16LE: each character is followed by a zero byte. The string_view of
    // a literal leaves out the terminating NUL.
    for (const char c : std::string_view("VS_VERSION_INFO"))
        resource.append(c).append('\0');
    resource.append(QByteArray("\0\0\0\0\xBD\x04\xEF\xFE\0\0\1\0\x07\0\x06\0\0\0\x01\0", 20));
    EXPECT_EQ(CompilerVersionFromBytes(resource), 0x06070100);
}

TEST(CompilerVersion, ALaterCompilerTakesItsWords)
{
    // QTemporaryDir deletes its folder when it is destroyed, at the end of the test.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script =
        QString::fromLatin1(Head) + QStringLiteral("WizardStyle=modern dynamic\n[ISSigKeys]\n"
                                                   "Name: k\n[Files]\nSource: a; DestDir: \"{app}\"; "
                                                   "Flags: issigverify");
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(script.split(u'\n'));
    // With no compiler folder set, the checker assumes AssumedCompilerVersion, and each of the
    // three later-version words is refused with that version named.
    EXPECT_EQ(checker.CompilerVersion(), AssumedCompilerVersion);
    EXPECT_EQ(ErrorCount(checker.Problems()), 3) << Describe(checker.Problems()).toStdString();
    for (const TProblem &p : checker.Problems())
        EXPECT_TRUE(p.Message.contains(u"the compiler is 6.4.1")) << p.Message.toStdString();
    WriteTestFile(dir.filePath(QStringLiteral("ISCmplr.dll")), QByteArray("MZ Inno Setup\0\0006.5.0\0", 21));
    // Setting the folder alone, with no further UpdateMain, must re-check the text against the
    // version read from ISCmplr.dll, which is 0x06050000 here.
    checker.SetCompilerDir(dir.path());
    EXPECT_EQ(checker.CompilerVersion(), 0x06050000);
    EXPECT_TRUE(checker.Problems().isEmpty()) << Describe(checker.Problems()).toStdString();
    // And what the preprocessor's VER says follows the folder too.
    checker.UpdateMain(
        (QString::fromLatin1(Head) + QStringLiteral("#if VER < EncodeVer(6,5,0)\nBogus=1\n#endif"))
            .split(u'\n'));
    EXPECT_TRUE(checker.Problems().isEmpty()) << Describe(checker.Problems()).toStdString();
}

} // namespace
} // namespace varnook::test
