// One mistake per script: the checker reports it on the right line, at the right place, with the
// right severity, and says nothing about the lines around it.

#include "CheckerTestSupport.h"

namespace varnook::test {
namespace {

constexpr const char *Head = "[Setup]\nAppName=My\nAppVersion=1\nDefaultDirName={autopf}\\My\n";

// One row: a body holding one mistake, and where, of what severity and with what words it must be
// reported.
struct TCase
{
    const char *Body; // appended after Head; its first line is line 4
    int Line;         // the line the problem is on
    TProblemSeverity Severity;
    const char *Marked;    // the text the columns mark; "" for the whole line
    const char *InMessage; // a part of the message
};

class LineChecks : public ::testing::TestWithParam<TCase>
{
};

// Each row must give exactly one problem: on the expected line, with the expected severity, and
// with its column span and message as the row says.
TEST_P(LineChecks, ReportsTheOneMistake)
{
    const TCase &c = GetParam();
    const QString text = QString::fromLatin1(Head) + QString::fromUtf8(c.Body);
    // The same split list is given to the checker and used for the span check, so p.Line indexes
    // the lines the checker saw.
    const QStringList lines = text.split(u'\n');
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.UpdateMain(lines);
    const TProblemList problems = checker.Problems();
    ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
    const TProblem &p = problems.first();
    EXPECT_EQ(p.Line, c.Line);
    EXPECT_EQ(p.Severity, c.Severity);
    // The marked text is lines[Line].mid(StartColumn, EndColumn - StartColumn). For
    // "Compression=zip/10" the span must cover "zip/10", that is columns 12 to 18.
    EXPECT_EQ(lines[p.Line].mid(p.StartColumn, p.EndColumn - p.StartColumn), QString::fromUtf8(c.Marked))
        << p.Message.toStdString();
    EXPECT_TRUE(p.Message.contains(QString::fromUtf8(c.InMessage))) << p.Message.toStdString();
    // Problems in the main script carry an empty File; only problems in other files name one.
    EXPECT_TRUE(p.File.isEmpty());
}

using S = TProblemSeverity;

INSTANTIATE_TEST_SUITE_P(
    Checker, LineChecks,
    ::testing::Values(
        // [Setup]
        TCase{"AppPublsher=Me", 4, S::Error, "AppPublsher", "did you mean \"AppPublisher\"?"},
        TCase{"AppName=Again", 4, S::Error, "AppName", "already set"},
        TCase{"BackSolid=yes", 4, S::Warning, "BackSolid", "obsolete"},
        TCase{"SolidCompression=maybe", 4, S::Error, "maybe", "yes or no"},
        TCase{"Compression=lzma2/extreme", 4, S::Error, "lzma2/extreme", "compression level"},
        TCase{"Compression=zip/10", 4, S::Error, "zip/10", "from 1 to 9"},
        TCase{"MinVersion=6.x", 4, S::Error, "6.x", "Windows version"},
        TCase{"MinVersion=4.1,6.1", 4, S::Error, "4.1,6.1", "must be 0; write \"6.1\""},
        TCase{"ArchitecturesAllowed=x64compatible or arm65", 4, S::Error, "x64compatible or arm65", "arm65"},
        TCase{"WizardStyle=fancy", 4, S::Error, "fancy", "\"classic\" or \"modern\""},
        TCase{"PrivilegesRequiredOverridesAllowed=dialog cmdline", 4, S::Error, "dialog cmdline", "cmdline"},
        TCase{"SlicesPerDisk=27", 4, S::Error, "27", "from 1 to 26"},
        TCase{"AppPublisher={foo}", 4, S::Error, "{foo}", "Unknown constant"},
        // sections
        TCase{"[Fles]\nSource: x", 4, S::Warning, "[Fles]", "did you mean \"Files\"?"},
        // entries
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; Flags: ignoreversoin", 5, S::Error,
              "ignoreversoin", "Unknown flag \"ignoreversoin\" in [Files]; did you mean \"ignoreversion\"?"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; DestDir: \"{tmp}\"", 5, S::Error, "DestDir",
              "given twice"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDri: \"{app}\"", 5, S::Error, "DestDri",
              "did you mean \"DestDir\"?"},
        TCase{"[Files]\nSource: \"a.txt\"", 5, S::Error, "", "\"DestDir\" is missing"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; Flags: sign signonce", 5, S::Error, "",
              "cannot be used together"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; Flags: createallsubdirs", 5, S::Error, "",
              "needs the flag \"recursesubdirs\""},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; ExternalSize: 12", 5, S::Error, "",
              "needs the flag \"external\""},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; MinVersion: 6.x", 5, S::Error, "6.x",
              "Windows version"},
        TCase{"[Files]\nSource: \"a.txt\" x; DestDir: \"{app}\"", 5, S::Error, "\"a.txt\" x", "quotes"},
        TCase{"[Files]\nSource: a\"b.txt; DestDir: \"{app}\"", 5, S::Error, "a\"b.txt", "quotes"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; \\\n  Flags: ignoreversoin", 6, S::Error,
              "ignoreversoin", "Unknown flag"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\";\\\nSource: \"b.txt\"; DestDir: \"{app}\"", 5,
              S::Error, "\\", "not a parameter"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; ignoreversion", 5, S::Error, "ignoreversion",
              "not a parameter"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{pf}\\My\"", 5, S::Warning, "{pf}", "\"{commonpf}\""},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{ap}\"", 5, S::Error, "{ap}", "did you mean \"app\"?"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; CopyMode: alwaysoverwrite", 5, S::Warning,
              "alwaysoverwrite", "\"ignoreversion\""},
        TCase{"[Icons]\nName: \"{group}\\My\"", 5, S::Error, "", "\"Filename\" is missing"},
        TCase{"[Icons]\nName: \"{group}\\My\"; Filename: \"{app}\\My.exe\"; Flags: foldershortcut", 5,
              S::Error, "foldershortcut", "no longer"},
        TCase{"[Icons]\nName: \"{group}\\My\"; Filename: \"{app}\\My.exe\"; IconIndex: one", 5, S::Error,
              "one", "whole number"},
        TCase{"[Registry]\nRoot: HKXX; Subkey: \"Software\\My\"", 5, S::Error, "HKXX", "registry root"},
        TCase{"[Registry]\nRoot: HKA; Subkey: \"S\"; ValueType: strng", 5, S::Error, "strng",
              "did you mean \"string\"?"},
        TCase{"[Run]\nFilename: \"{app}\\My.exe\"; Flags: nowait waituntilidle", 5, S::Error, "",
              "cannot be used together"},
        TCase{"[Run]\nFilename: \"{app}\\My.exe\"; Description: \"{foo}\"", 5, S::Error, "{foo}", "constant"},
        TCase{"[Run]\nFilename: \"{app}\\My.exe\"; Parameters: \"/x \"\"a;b\"\" {fo}\"; Flags: nowait", 5, S::Error,
              "{fo}", "Unknown constant \"{fo}\""},
        TCase{"[Run]\nFilename: \"{app}\\My.exe\"; Flags: showcheckbox", 5, S::Warning, "showcheckbox",
              "\"postinstall\""},
        TCase{"[UninstallRun]\nFilename: \"{app}\\My.exe\"; Flags: postinstall", 5, S::Error, "postinstall",
              "Unknown flag"},
        TCase{"[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; Components: main", 5, S::Error, "main",
              "Unknown component \"main\""},
        TCase{"[Components]\nName: main; Description: Main\n[Files]\nSource: \"a.txt\"; DestDir: \"{app}\"; "
              "Components: main or (extra and not main)",
              7, S::Error, "extra", "Unknown component \"extra\""},
        TCase{"[Tasks]\nName: desktopicon; Description: Icon\n[Icons]\nName: \"{group}\\My\"; Filename: x; "
              "Tasks: desktopicn",
              7, S::Error, "desktopicn", "did you mean \"desktopicon\"?"},
        TCase{"[Types]\nName: full; Description: Full\n[Components]\nName: main; Description: Main; Types: "
              "full "
              "compact",
              7, S::Error, "compact", "Unknown type"}));

} // namespace
} // namespace varnook::test
