/*
 * Tests that a script's [Files] Source entries are checked against files on disk and that its
 * #include directives are listed and resolved. Verify returns false when any source, after defines
 * are expanded, matches no file, and puts those sources as written into the given list; path and
 * mask case is ignored, and a quoted Source may hold several masks separated by semicolons.
 * Include lines are reported by zero-based index, while IncludesFileFromLine takes a one-based
 * line number.
 */
#include "script/InnoScript.h"
#include "script/SourcePaths.h"

#include "../TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

TEST(FilesVerify, FindsSourcesMasksAndDefines)
{
    QTemporaryDir dir;
    WriteTestFile(dir.filePath("Files/ReadMe.txt"), {});
    WriteTestFile(dir.filePath("bin/a.dll"), {});
    WriteTestFile(dir.filePath("bin/b.DLL"), {});
    TInnoScript s;
    s.Script().Assign({"[Files]", "Source: files\\readme.txt", "Source: \"bin\\*.dll\"",
                       "Source: \"bin\\*.exe;*.DLL\"", "Source: {#Bin}\\a.dll", "Source: missing\\x.txt",
                       "Source: bin\\*.exe", "Source: \"{#bin}\\a.dll\""});
    // Each Assign is followed by Refresh before Verify, so the file list is rebuilt from the new
    // lines.
    s.ScriptFiles().Refresh();
    QStringList unknown;
    const TNameValueList defines = {{"Bin", "bin"}};
    EXPECT_FALSE(s.ScriptFiles().Verify(defines, unknown, dir.path()));
    // Definitions are replaced with their letter case as written.
    EXPECT_EQ(unknown, QStringList({"missing\\x.txt", "bin\\*.exe", "{#bin}\\a.dll"}));

    s.Script().Assign({"[Files]", "Source: Files\\*.*"});
    s.ScriptFiles().Refresh();
    // unknown still holds the earlier three entries here, so this expectation shows that Verify
    // clears the list before filling it.
    EXPECT_TRUE(s.ScriptFiles().Verify({}, unknown, dir.path()));
    EXPECT_TRUE(unknown.isEmpty());
}

TEST(DocumentIncludes, ListsAndResolves)
{
    QTemporaryDir dir;
    WriteTestFile(dir.filePath("common.iss"), {});
    TInnoScript s;
    s.SetFilename(dir.filePath("main.iss"));
    // The commented-out directive is not listed, so only the first and last include lines count.
    s.Script().Assign({"[Setup]", "#include \"" + dir.filePath("common.iss") + "\"", "; #include x",
                       "#include SourcePath + 'other.iss'"});
    QList<TIncludeLine> includes;
    s.GetIncludes(includes);
    ASSERT_EQ(includes.size(), 2);
    // Line is a zero-based index: the directive is the script's second line.
    EXPECT_EQ(includes[0].Line, 1);
    EXPECT_EQ(includes[1].Path, QDir(dir.path()).filePath("other.iss"));
    EXPECT_EQ(s.IncludesFileFromLine(4), includes[1].Path);
    EXPECT_EQ(s.IncludesFileFromLine(3), QString());
}

} // namespace

// The icon dialog, the settings dialog's uninstall icon and the list rows find a source file the
// way the compiler would: defines expanded, quotes removed, letter case ignored.
TEST(FilesVerify, SourceHostPathsAsTheCompilerFindsThem)
{
    QTemporaryDir dir;
    WriteTestFile(dir.filePath("Build/App.exe"), "MZ");
    WriteTestFile(dir.filePath("setup.iss"), "#define Out \"Build\"\r\n[Files]\r\nSource: x\r\n");
    TInnoScript s;
    ASSERT_TRUE(s.LoadFromFile(dir.filePath("setup.iss")));
    const QString app = QDir(dir.path()).filePath(QStringLiteral("Build/App.exe"));
    const std::pair<const char *, QString> cases[] = {
        {"Build\\App.exe", app},
        {"\"{#Out}\\App.exe\"", app},
        {"build\\APP.EXE", app},
        {"Build\\Missing.exe", QString()},
    };
    // Both sides are cleaned so that separator differences do not decide the comparison; the
    // define Out comes from the #define in the loaded file, and a source with no file gives an
    // empty path.
    for (const auto &[source, expected] : cases)
        EXPECT_EQ(QDir::cleanPath(FileSourceHostPath(s, QString::fromLatin1(source))),
                  QDir::cleanPath(expected))
            << source;
}
