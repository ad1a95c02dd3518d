// What the checker asks of files: [Files] sources on disk (as "Verify Files Exist" resolves them,
// SourceDir and wildcards included, each answer asked once), and include files read through the
// reader or taken as typed while open.

#include "CheckerTestSupport.h"

#include "../TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

namespace varnook::test {
namespace {

constexpr const char *Head = "[Setup]\nAppName=My\nAppVersion=1\nDefaultDirName={autopf}\\My\n";

// Builds the script lines from Head plus the body, so the body's first line is index 4.
QStringList WithHead(const char *ABody)
{
    return ScriptLines((QString::fromLatin1(Head) + QString::fromUtf8(ABody)).toUtf8().constData());
}

// Each test gets a fresh temporary directory holding MyProg.exe, Bin/Help.CHM (with an upper-case
// extension) and Bin/a.dll. Source paths resolve against this directory.
class ProjectFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        WriteTestFile(Path("MyProg.exe"), "x");
        WriteTestFile(Path("Bin/Help.CHM"), "x");
        WriteTestFile(Path("Bin/a.dll"), "x");
    }
    // Names may use "/" subfolders. They are relative to the temporary directory.
    QString Path(const QString &AName) const { return m_dir.filePath(AName); }

    QTemporaryDir m_dir;
};

struct TSourceCase
{
    const char *Line;
    // When true, the case expects exactly one "No file matches" problem; otherwise it expects
    // none.
    bool Missing;
};

TEST_F(ProjectFiles, SourcesResolveLikeVerifyFilesExist)
{
    // A source is found despite differences in letter case or backslash separators, and a wildcard
    // needs one match. A missing file gives no error when it is flagged skipifsourcedoesntexist or
    // external, or when a {#...} part leaves the path to the preprocessor.
    const TSourceCase cases[] = {
        {"Source: \"MyProg.exe\"; DestDir: \"{app}\"", false},
        {"Source: \"myprog.EXE\"; DestDir: \"{app}\"", false},    // any letter case, as under Wine
        {"Source: \"bin\\help.chm\"; DestDir: \"{app}\"", false}, // backslash separators
        {"Source: \"Bin\\*.dll\"; DestDir: \"{app}\"", false},    // a wildcard with a match
        {"Source: \"Bin\\*.ocx\"; DestDir: \"{app}\"", true},     // and without one
        {"Source: \"Missing.exe\"; DestDir: \"{app}\"", true},
        {"Source: \"Missing.exe\"; DestDir: \"{app}\"; Flags: skipifsourcedoesntexist", false},
        {"Source: \"{src}\\Missing.exe\"; DestDir: \"{app}\"; Flags: external", false},
        {"Source: \"{#Bin}\\Missing.exe\"; DestDir: \"{app}\"", false}, // the preprocessor decides
    };
    for (const TSourceCase &c : cases) {
        // A fresh checker per case keeps one case's file answers from reaching the next.
        TProjectChecker checker;
        // The main file's path gives the base directory for sources. Without it, no source is
        // judged.
        checker.SetMainFile(Path("setup.iss"));
        checker.UpdateMain(WithHead((std::string("[Files]\n") + c.Line).c_str()));
        const TProblemList problems = checker.Problems();
        EXPECT_EQ(problems.size(), c.Missing ? 1 : 0) << c.Line << "\n" << Describe(problems).toStdString();
        if (c.Missing && !problems.isEmpty()) {
            // The four Head lines are followed by [Files] at index 4, so the Source line is index
            // 5.
            EXPECT_EQ(problems.first().Line, 5);
            // The problem names the main file by its absolute path.
            EXPECT_EQ(problems.first().File, QDir(Path("setup.iss")).absolutePath());
            EXPECT_TRUE(problems.first().Message.contains(u"No file matches"))
                << problems.first().Message.toStdString();
        }
    }
}

TEST_F(ProjectFiles, UntitledScriptsJudgeNoSources)
{
    TProjectChecker checker;
    checker.UpdateMain(WithHead("[Files]\nSource: \"Missing.exe\"; DestDir: \"{app}\""));
    EXPECT_TRUE(checker.Problems().isEmpty()) << Describe(checker.Problems()).toStdString();
}

TEST_F(ProjectFiles, SourceDirMovesTheBaseAndItsChangeRechecksEverySource)
{
    TProjectChecker checker;
    checker.SetMainFile(Path("setup.iss"));
    // Index 4 is SourceDir, 6 is Help.chm and 7 is MyProg.exe. With the base in Bin, MyProg.exe at
    // 7 is missing.
    QStringList lines = WithHead("SourceDir=Bin\n[Files]\nSource: \"Help.chm\"; DestDir: \"{app}\"\n"
                                 "Source: \"MyProg.exe\"; DestDir: \"{app}\"");
    checker.UpdateMain(lines);
    TProblemList problems = checker.Problems();
    ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
    EXPECT_EQ(problems.first().Line, 7);
    lines[4] = QStringLiteral("SourceDir=.");
    checker.UpdateMain(lines);
    problems = checker.Problems();
    ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
    // With SourceDir at ".", Help.chm at 6 is missing and MyProg.exe is found. Changing only the
    // SourceDir line rechecked both sources.
    EXPECT_EQ(problems.first().Line, 6);
}

TEST_F(ProjectFiles, KnownAnswersAreNotAskedAgainUntilRefresh)
{
    TProjectChecker checker;
    checker.SetMainFile(Path("setup.iss"));
    QStringList lines = WithHead("[Files]\nSource: \"Late.exe\"; DestDir: \"{app}\"\n"
                                 "Source: \"Late.exe\"; DestDir: \"{app}\"");
    checker.UpdateMain(lines);
    ASSERT_EQ(checker.Problems().size(), 2);
    // The file appears only after the first check recorded it as missing.
    WriteTestFile(Path("Late.exe"), "x");
    // The second line changes and is checked again, but the answer for its path is kept.
    lines[6] = QStringLiteral("Source: \"Late.exe\"; DestDir: \"{app}\\sub\"");
    checker.UpdateMain(lines);
    EXPECT_EQ(checker.Problems().size(), 2);
    // Refresh drops the kept answers, so the file written on disk is now seen.
    checker.Refresh();
    EXPECT_TRUE(checker.Problems().isEmpty()) << Describe(checker.Problems()).toStdString();
}

TEST_F(ProjectFiles, IncludeFilesAreCheckedInTheirOwnFileAndDeclareNames)
{
    const QString include = QDir(Path("parts/files.iss")).absolutePath();
    int reads = 0;
    TProjectChecker checker([&](const QString &APath) -> std::optional<QStringList> {
        ++reads;
        if (APath != include)
            return std::nullopt;
        return ScriptLines("[Components]\nName: main; Description: Main\n[Files]\n"
                           "Source: \"MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversoin");
    });
    // The include path must resolve to an existing file, but its lines come from the reader, not
    // from disk.
    WriteTestFile(include, ""); // the include path resolves against files that exist
    checker.SetMainFile(Path("setup.iss"));
    // The backslash path "parts\files.iss" is resolved against the main file's folder. Component
    // "main" is declared only by the include.
    QStringList lines = WithHead("#include \"parts\\files.iss\"\n[Files]\n"
                                 "Source: \"MyProg.exe\"; DestDir: \"{app}\"; Components: main");
    checker.UpdateMain(lines);
    TProblemList problems = checker.Problems();
    ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
    EXPECT_EQ(problems.first().File, include);
    EXPECT_EQ(problems.first().Line, 3);
    EXPECT_EQ(checker.ProblemsOf(include).size(), 1);
    EXPECT_TRUE(checker.ProblemsOf(Path("setup.iss")).isEmpty());
    // Problems are split by file, and the include was read exactly once.
    EXPECT_EQ(reads, 1);

    // Typed in the editor: the open text counts, the disk is not read again.
    checker.UpdateOpenFile(include, ScriptLines("[Components]\nName: core; Description: Core"));
    problems = checker.Problems();
    // The open text declares "core" instead of "main". The include's flag problem is gone, and the
    // main file's "Components: main" is now unknown.
    ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
    EXPECT_TRUE(problems.first().Message.contains(u"Unknown component \"main\""))
        << problems.first().Message.toStdString();
    EXPECT_EQ(problems.first().File, QDir(Path("setup.iss")).absolutePath());
    // The reader was not called for the open file.
    EXPECT_EQ(reads, 1);

    // Closed: back to what the reader gives.
    checker.CloseFile(include);
    // Once the file is closed, the reader's text applies again: there is one flag problem in the
    // include.
    EXPECT_EQ(checker.Problems().size(), 1);
    EXPECT_EQ(checker.Problems().first().File, include);

    // No longer included: its problems and its names go.
    lines[4] = QStringLiteral("; no include");
    // With the include line replaced, "main" is no longer declared, so the main file reports it.
    checker.UpdateMain(lines);
    problems = checker.Problems();
    ASSERT_EQ(problems.size(), 1) << Describe(problems).toStdString();
    EXPECT_TRUE(problems.first().Message.contains(u"Unknown component"))
        << problems.first().Message.toStdString();
}

TEST_F(ProjectFiles, AnUnreadableIncludeLeavesNamesUnjudged)
{
    // The reader reads nothing. The unreadable include may declare "main", so the Components value
    // is not judged.
    TProjectChecker checker([](const QString &) { return std::optional<QStringList>(); });
    checker.SetMainFile(Path("setup.iss"));
    checker.UpdateMain(WithHead("#include \"nowhere.iss\"\n[Files]\n"
                                "Source: \"MyProg.exe\"; DestDir: \"{app}\"; Components: main"));
    EXPECT_TRUE(checker.Problems().isEmpty()) << Describe(checker.Problems()).toStdString();
}

TEST_F(ProjectFiles, AFileThatIncludesItselfIsReadOnce)
{
    const QString self = QDir(Path("self.iss")).absolutePath();
    WriteTestFile(self, "");
    int reads = 0;
    TProjectChecker checker([&](const QString &) -> std::optional<QStringList> {
        ++reads;
        // Each read returns a file that includes itself. The checker reads it once and stops
        // there, and judges its bad flag once.
        return ScriptLines("#include \"self.iss\"\n[Files]\nSource: MyProg.exe; DestDir: y; Flags: bad");
    });
    checker.SetMainFile(Path("setup.iss"));
    checker.UpdateMain(WithHead("#include \"self.iss\""));
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(checker.ProblemsOf(self).size(), 1) << Describe(checker.Problems()).toStdString();
}

} // namespace
} // namespace varnook::test
