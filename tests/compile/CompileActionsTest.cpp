/*
 * Checks how a compile job runs the programs listed in the pre- and post-compile sections of a
 * script, judged by the report lines it collects and by whether it ends cancelled. Most tests
 * write a small shell tool into the script's own folder, fill the document with section lines, run
 * the job against a test compiler folder and inspect the reports. Between cuts one action's
 * reports out of that list. The last two tests call the argument and flag helpers directly.
 */
#include "../script/QStringPrinter.h"
#include "CompileTestSupport.h"
#include "compile/CompileAction.h"

#include <QFile>

namespace varnook::test {
namespace {

// A console tool: exits with its first argument, prints the others in brackets, one a line.
QString WriteTool(const TTestScript &AScript, const QByteArray &ABody = {})
{
    // The tool lives inside the test script's folder, so each test gets its own copy.
    const QString path = AScript.Path(QStringLiteral("tool.sh"));
    // The first argument becomes the exit code and the rest are echoed in brackets. ABody runs
    // next, then a fixed stderr line. With parameters "0 a" and no body the output is "[a]\n"
    // followed by "to-stderr\n", and the exit code is 0.
    WriteTestFile(path, "#!/bin/sh\ncode=$1\nshift\nfor a in \"$@\"; do echo \"[$a]\"; done\n" + ABody +
                            "echo to-stderr >&2\nexit $code\n");
    // Owner read, write and execute bits let the job run the file directly as a program.
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The reports between the first one starting with AFrom and the next one starting with ATo.
QStringList Between(const QStringList &AReports, const QString &AFrom, const QString &ATo)
{
    // Worked case: reports {"a","x1","x2","b"} with AFrom "a" and ATo "b" give {"x1","x2"}. If
    // AFrom never matches the result is empty, and if ATo never matches it runs to the end.
    QStringList out;
    bool in = false;
    for (const QString &r : AReports) {
        // ATo is tested only once collecting has begun, so a matching report before AFrom is
        // ignored.
        if (in && r.startsWith(ATo))
            break;
        // The AFrom report itself is skipped because `in` is set only after this append.
        if (in)
            out.append(r);
        in = in || r.startsWith(AFrom);
    }
    return out;
}

// The first action exits 2 under abortonerror, so neither the second action nor the compile ever
// runs.
TEST(CompileActions, PreActionWithAbortOnErrorStopsTheJobBeforeCompiling)
{
    TTestScript script({});
    const QString tool = WriteTool(script);
    script.Doc.Script().Assign(
        {QStringLiteral("[Varnook_PreCompile]"),
         QStringLiteral("Name: \"%1\"; Parameters: \"2\"; Flags: abortonerror").arg(tool),
         QStringLiteral("Name: \"%1\"; Parameters: \"0\"").arg(tool)});
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wide"));
    ASSERT_FALSE(run.Reports.isEmpty());
    EXPECT_EQ(run.Reports.first(), QStringLiteral("Running pre-compile actions..."));
    // The command line is reported as two spaces, then the program path, a space and the
    // parameters.
    EXPECT_EQ(run.Reports.at(1), QStringLiteral("  ") + tool + QStringLiteral(" 2"));
    EXPECT_EQ(run.Reports.last(), QStringLiteral("Process exit code: 2"));
    // filter counts the reports that contain the text; zero shows that compiling never began.
    EXPECT_EQ(run.Reports.filter(QStringLiteral("Compile started")).size(), 0);
    EXPECT_TRUE(run.Cancelled);
}

TEST(CompileActions, FailuresThatDoNotStopTheJob)
{
    // Entry holds an action line with {tool} and {broken} placeholders, and ExitReport is the exit
    // report it must produce.
    struct Case
    {
        QString Entry;
        QString ExitReport;
    };
    const QList<Case> cases = {
        // Without AbortOnError a failing program only reports its code.
        {QStringLiteral("Name: \"{tool}\"; Parameters: \"3\""), QStringLiteral("Process exit code: 3")},
        // A program that cannot start reports -1, which does not stop the job.
        {QStringLiteral("Name: \"{broken}\"; Flags: abortonerror"), QStringLiteral("Process exit code: -1")},
        // Through the shell a missing program only says so.
        {QStringLiteral("Name: \"/no/such/tool\"; Flags: CmdPrompt AbortOnError"),
         QStringLiteral("Process exit code: -1")},
        // Through the shell the exit code counts as 0.
        {QStringLiteral("Name: \"{tool}\"; Parameters: \"2\"; Flags: CmdPrompt AbortOnError"),
         QStringLiteral("Process exit code: 0")},
    };
    // A fresh script folder per case keeps the tools of different cases apart.
    for (const Case &c : cases) {
        TTestScript script({});
        const QString tool = WriteTool(script);
        // Executable, but its interpreter does not exist.
        const QString broken = script.Path(QStringLiteral("broken.sh"));
        WriteTestFile(broken, "#!/no/such/interpreter\n");
        QFile(broken).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        script.Doc.Script().Assign({QStringLiteral("[Varnook_PreCompile]"),
                                    QString(c.Entry).replace("{tool}", tool).replace("{broken}", broken)});
        const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wide"));
        EXPECT_TRUE(run.Reports.contains(c.ExitReport)) << c.Entry.toStdString();
        // A final FINISHED shows the job ran to its end despite the failure.
        EXPECT_EQ(run.Reports.last(), QStringLiteral("FINISHED")) << c.Entry.toStdString();
        EXPECT_FALSE(run.Cancelled);
    }
}

// Both sections behave the same: a program file that cannot be opened ends the whole job. The
// following action is never run, and FINISHED is never reported.
TEST(CompileActions, UnreadableProgramEndsTheJobWithItsReason)
{
    for (const char *section : {"[Varnook_PreCompile]", "[Varnook_PostCompile]"}) {
        TTestScript script({QLatin1String(section), QStringLiteral("Name: \"/no/such/tool\""),
                            QStringLiteral("Name: \"/bin/true\"")});
        const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wide"));
        // Finished is true even though no FINISHED report appears, so the job ended without
        // completing.
        ASSERT_TRUE(run.Finished);
        ASSERT_FALSE(run.Reports.isEmpty());
        EXPECT_TRUE(run.Reports.last().startsWith(QStringLiteral("Could not open the program file \"/no/such/tool\"")))
            << run.Reports.last().toStdString();
        // "  /bin/true " with a trailing space is the command line the job reports when it
        // actually runs that action.
        EXPECT_FALSE(run.Reports.contains(QStringLiteral("  /bin/true ")));
        EXPECT_FALSE(run.Reports.contains(QStringLiteral("FINISHED")));
    }
}

// The first reported line keeps the name as written. The second shows it with defines expanded,
// and the single quotes turned into double quotes.
TEST(CompileActions, ProgramAndParametersExpandDefinesAndFollowTheQuotingRules)
{
    TTestScript script({});
    const QString tool = WriteTool(script);
    script.Doc.Script().Assign(
        {QStringLiteral("#define Tool \"%1\"").arg(tool), QStringLiteral("#define Word \"w\""),
         QStringLiteral("[Varnook_PostCompile]"),
         QStringLiteral("Name: \"{#Tool}\"; Parameters: \"0 'two {#Word}ords' $HOME;x\"")});
    script.Doc.SetChanged(false); // re-reading the action lists must not mark the document changed
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wide"));
    // Collects the reports between the section header and the exit code line: the written name,
    // the expanded command line, then the output.
    const QStringList action =
        Between(run.Reports, QStringLiteral("Running post-compile"), QStringLiteral("Process"));
    ASSERT_GE(action.size(), 3);
    EXPECT_EQ(action.at(0), QStringLiteral("  {#Tool}"));
    // The tool takes 0 as its exit code, so only the last two arguments are echoed.
    EXPECT_EQ(action.at(1), QStringLiteral("  ") + tool + QStringLiteral(" 0 \"two words\" $HOME;x"));
    // No shell sees the arguments: the variable and the semicolon arrive as written.
    EXPECT_TRUE(action.last().startsWith(QStringLiteral("[two words]\n[$HOME;x]\n")))
        << action.last().toStdString();
    EXPECT_FALSE(script.Doc.Changed());
}

// The body prints 100 lines of 79 zero-padded digits plus a newline, which is 8,000 bytes.
TEST(CompileActions, OutputIsReportedInChunksAndOnceWhole)
{
    TTestScript script({});
    const QString tool =
        WriteTool(script, "i=0\nwhile [ $i -lt 100 ]; do printf '%079d\\n' $i; i=$((i+1)); done\n");
    script.Doc.Script().Assign({QStringLiteral("[Varnook_PreCompile]"),
                                QStringLiteral("Name: \"%1\"; Parameters: \"0 a\"").arg(tool)});
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wide"));
    // The test expects the reports after the first line beginning with two spaces and a slash, up
    // to the exit report, to be the chunks followed by the whole output.
    const QStringList output =
        Between(run.Reports, QStringLiteral("  /"), QStringLiteral("Process exit code: 0"));
    ASSERT_GE(output.size(), 4); // 8,000 bytes come in at least four chunks, then once whole
    const QString whole = output.last();
    // Every report but the last is a chunk.
    const QStringList chunks = output.mid(0, output.size() - 1);
    EXPECT_EQ(chunks.join(QString()), whole);
    for (const QString &chunk : chunks)
        EXPECT_LE(chunk.toLocal8Bit().size(), 2400);
    EXPECT_TRUE(whole.startsWith(QStringLiteral("[a]\n0000")));
    // stderr is captured together with stdout.
    EXPECT_TRUE(whole.endsWith(QStringLiteral("to-stderr\n")));
    // "[a]\n" is 4, plus 100 lines of 80 makes 8,000, plus "to-stderr\n" is 10, for 8,014 in
    // total.
    EXPECT_EQ(whole.size(), 4 + 100 * 80 + 10);
}

TEST(CompileActions, NoActionsMeansNoActionReports)
{
    TTestScript script({QStringLiteral("[Varnook_PreCompile]"), QStringLiteral("[Varnook_PostCompile]")});
    const TJobResult run = RunCompileJob(script.Doc, TestCompilerDir("wide"));
    // The five reports are the four header lines and FINISHED; empty sections add nothing.
    ASSERT_EQ(run.Reports.size(), 5);
    EXPECT_TRUE(run.Reports.first().startsWith(QStringLiteral("Compile started: ")));
    EXPECT_EQ(run.Reports.last(), QStringLiteral("FINISHED"));
}

TEST(CompileActions, ArgumentsQuotingRules)
{
    // As the cases show, a fully double-quoted argument loses its quotes, and doubled double
    // quotes inside it become one literal quote. Single quotes are reported as double quotes. A
    // lone quote is dropped, and empty stays empty.
    const QList<std::pair<QString, QString>> cases = {
        {QStringLiteral("\"/a /b\""), QStringLiteral("/a /b")},
        {QStringLiteral("\"say \"\"hi\"\"\""), QStringLiteral("say 'hi'").replace(u'\'', u'"')},
        {QStringLiteral("'a b' c"), QStringLiteral("\"a b\" c")},
        {QStringLiteral("x\"y"), QStringLiteral("xy")},
        {QString(), QString()},
    };
    for (const auto &[written, expected] : cases)
        EXPECT_EQ(ActionArguments(written), expected) << written.toStdString();
}

TEST(CompileActions, FlagTokensIgnoreCaseButNotPartialWords)
{
    // Flags are whitespace-separated words, matched case-insensitively; the double space is
    // tolerated.
    EXPECT_TRUE(HasActionFlag(QStringLiteral("runminimized  ABORTONERROR"), u"AbortOnError"));
    // A word that only starts with the flag name does not count.
    EXPECT_FALSE(HasActionFlag(QStringLiteral("abortonerrors cmdprompt2"), u"AbortOnError"));
    EXPECT_FALSE(HasActionFlag(QStringLiteral("abortonerrors cmdprompt2"), u"CmdPrompt"));
}

} // namespace
} // namespace varnook::test
