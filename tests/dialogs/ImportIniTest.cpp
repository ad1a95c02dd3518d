// "Import from *.ini file": one [Ini] entry per key line in file order, naming the file as the
// compiler under Wine reads it; unreadable files reported and nothing added.

#include "dialogs/IniImport.h"

#include "../ScriptedMessages.h"
#include "../TestApplication.h"
#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "script/InnoScript.h"
#include "script/WineDrivePaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace varnook {
namespace {

struct ImportIniTest : ::testing::Test
{
    // Each test starts from a two-line script with the modified flag cleared, so Changed()
    // afterwards reflects only the import.
    ImportIniTest()
    {
        test::TestApplication();
        Doc.Script().Assign({"[Setup]", "AppName=Test"});
        Doc.SetChanged(false);
    }
    // Writes the bytes to a file of that name in the temporary folder and returns its full path.
    QString Write(const QString &AName, const QByteArray &AData)
    {
        const QString path = Dir.filePath(AName);
        test::WriteTestFile(path, AData);
        return path;
    }

    QTemporaryDir Dir;
    TInnoScript Doc;
    // Records the text, icon and buttons of each message the import would show, so tests read them
    // instead of a box appearing.
    test::TScriptedMessages Messages;
};

TEST_F(ImportIniTest, TwoSectionsOfThreeKeysMakeSixEntriesWithTheFullPath)
{
    // Trace: the comment line, the key before any section, the blank line and the commented key
    // give no entries. "[ Extra ]" trims to Extra, and "  Title=a=b  " splits on its first '=' and
    // trims to Title and a=b, so two sections of three keys make six entries.
    const QString path = Write(QStringLiteral("app settings.ini"), "; made by hand\r\n"
                                                                   "orphan=before any section\r\n"
                                                                   "[Main]\r\n"
                                                                   "Color = red\r\n"
                                                                   "Size=10\r\n"
                                                                   "\r\n"
                                                                   "  Title=a=b  \r\n"
                                                                   "[ Extra ]\r\n"
                                                                   "; Commented=1\r\n"
                                                                   "Name=two words\r\n"
                                                                   "Empty=\r\n"
                                                                   "Path={app}\\x\r\n");
    ASSERT_TRUE(ImportIniFile(Doc, path, &Messages));
    EXPECT_TRUE(Messages.Texts.isEmpty());
    EXPECT_TRUE(Doc.Changed());
    Doc.IniEntries().Refresh();
    ASSERT_EQ(Doc.IniEntries().Count(), 6);
    // The expected Filename is the path as the compiler under Wine reads it: either the Z: drive
    // or another mapped drive letter.
    const QString written = TWineDrives::ForUser().ToScript(path);
    ASSERT_TRUE(written.startsWith(QStringLiteral("Z:\\")) || IsDrivePath(written)) << written.toStdString();
    // A literal {app} in a value is stored as {{app}, the script's escaped brace, and StringValue
    // returns that escaped form.
    const char *expected[][3] = {{"Main", "Color", "red"}, {"Main", "Size", "10"},
                                 {"Main", "Title", "a=b"}, {"Extra", "Name", "two words"},
                                 {"Extra", "Empty", ""},   {"Extra", "Path", "{{app}\\x"}};
    for (int i = 0; i < 6; ++i) {
        TInnoScriptIniEntry *entry = Doc.IniEntries().Items(i);
        EXPECT_EQ(entry->Filename(), written) << i;
        EXPECT_EQ(entry->Section(), QString::fromLatin1(expected[i][0])) << i;
        EXPECT_EQ(entry->Key(), QString::fromLatin1(expected[i][1])) << i;
        EXPECT_EQ(entry->StringValue(), QString::fromLatin1(expected[i][2])) << i;
    }
    EXPECT_EQ(Doc.Script().Lines().at(4),
              QStringLiteral("Filename: \"%1\"; Section: Main; Key: Color; String: red;").arg(written));
}

TEST_F(ImportIniTest, ValuesWithQuotesAreWrittenAsTheCompilerReadsThemBack)
{
    // Values holding double quotes are enclosed in quotes with each inner quote doubled. For
    // example, 5" becomes "5""". Braces are still doubled. The three entries follow four lines,
    // giving seven in all.
    const QString path = Write(QStringLiteral("quotes.ini"), "[Run]\r\n"
                                                             "Log=/LOG=\"{app}\\x.log\"\r\n"
                                                             "Quoted=\"word\"\r\n"
                                                             "Odd=5\"\r\n");
    ASSERT_TRUE(ImportIniFile(Doc, path, &Messages));
    const QStringList lines = Doc.Script().Lines();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[4].endsWith(QStringLiteral("; String: \"/LOG=\"\"{{app}\\x.log\"\"\";")))
        << lines[4].toStdString();
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("; String: \"\"\"word\"\"\";"))) << lines[5].toStdString();
    EXPECT_TRUE(lines[6].endsWith(QStringLiteral("; String: \"5\"\"\";"))) << lines[6].toStdString();
    Doc.IniEntries().Refresh();
    EXPECT_EQ(Doc.IniEntries().Items(0)->StringValue(), QStringLiteral("/LOG=\"{{app}\\x.log\""));
    EXPECT_EQ(Doc.IniEntries().Items(1)->StringValue(), QStringLiteral("\"word\""));
}

TEST_F(ImportIniTest, RepeatedSectionsAndKeysKeepEveryLine)
{
    // Sections and keys are never merged: [A] and [a] stay apart and both k lines under [a]
    // survive in order. "=no key" has an empty key and "not a value" has no '=', so neither makes
    // an entry, leaving four.
    const QString path =
        Write(QStringLiteral("twice.ini"), "[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nk=4\n=no key\nnot a value\n");
    ASSERT_TRUE(ImportIniFile(Doc, path, &Messages));
    Doc.IniEntries().Refresh();
    QStringList seen;
    for (int i = 0; i < Doc.IniEntries().Count(); ++i)
        seen.append(Doc.IniEntries().Items(i)->Section() + ':' + Doc.IniEntries().Items(i)->StringValue());
    EXPECT_EQ(seen, QStringList({"A:1", "B:2", "a:3", "a:4"}));
}

TEST_F(ImportIniTest, UnreadableFilesAreReportedAndAddNothing)
{
    const QString missing = Dir.filePath(QStringLiteral("missing.ini"));
    // The first file has control and zero bytes after valid text. The second starts with a UTF-16
    // little-endian mark but holds an odd count of bytes, 9.
    const QString binary = Write(QStringLiteral("binary.ini"), QByteArray("[A]\r\nk=1\r\n\0\0\x01", 14));
    const QString badUtf16 = Write(QStringLiteral("odd.ini"), QByteArray("\xff\xfe[\0A\0]\0\n", 9));
    // Dir.path() is the folder itself, so reading it fails as well. Each case must give exactly
    // one error naming the path with native separators.
    for (const QString &path : {missing, binary, badUtf16, Dir.path()}) {
        Messages.Texts.clear();
        Messages.Icons.clear();
        EXPECT_FALSE(ImportIniFile(Doc, path, &Messages)) << path.toStdString();
        ASSERT_EQ(Messages.Texts.size(), 1) << path.toStdString();
        EXPECT_EQ(Messages.Icons.first(), TMsgIcon::Error);
        EXPECT_TRUE(Messages.Texts.first().contains(QDir::toNativeSeparators(path)))
            << Messages.Texts.first().toStdString();
    }
    EXPECT_FALSE(Doc.Changed());
    EXPECT_EQ(Doc.Script().Lines(), QStringList({"[Setup]", "AppName=Test"}));

    // A file with a section but no key lines is refused too, with its own message rather than a
    // read error.
    const QString empty = Write(QStringLiteral("empty.ini"), "; nothing\r\n[Only]\r\n");
    Messages.Texts.clear();
    EXPECT_FALSE(ImportIniFile(Doc, empty, &Messages));
    EXPECT_EQ(
        Messages.Texts,
        QStringList(
            QStringLiteral("The file \"%1\" holds no keys to import.").arg(QDir::toNativeSeparators(empty))));
}

// Calls the model directly with its own drive table. Mapping D: to the temporary folder makes the
// filename D:\x.ini instead of a path under the user's Wine drives.
TEST(IniImportModel, FilenameUsesTheDriveThatMapsTheFolder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    test::WriteTestFile(path, "[S]\nk=v\n");
    TWineDrives drives;
    drives.Map(u'D', dir.path());
    std::vector<TItemPtr> entries;
    QString error;
    ASSERT_TRUE(TInnoScriptIniEntries::Import(path, entries, &error, drives));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(static_cast<TInnoScriptIniEntry *>(entries[0].get())->Filename(), QStringLiteral("D:\\x.ini"));
}

} // namespace
} // namespace varnook
