/*
 * Tests the per-section item lists owned by TInnoScript. Refresh parses every occurrence of a
 * section into items and links each item to its script line through Script().Objects. Item setters
 * then rewrite just that linked line, and list-wide helpers read or set one property across all
 * items. Counts, items and links only reflect the text after Refresh, and Clear or a later Refresh
 * replaces the links.
 */
#include "script/InnoScript.h"

#include "../TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

QStringList Lines(const TInnoScript &s)
{
    return s.Script().Lines();
}

TEST(SectionList, ParsesEveryOccurrenceAndLinksLines)
{
    TInnoScript s;
    // Only "Source: a" (index 1) and "Source: b" (index 8, under the lower-case "[files]") become
    // items. The comment, the "#ifdef", "Source : spaced" with its blank before the colon and the
    // [Setup] lines do not.
    s.Script().Assign({"[Files]", "Source: a; DestDir: x", "; Source: commented", "#ifdef X",
                       "Source : spaced", "[Setup]", "AppName=x", "[files]", "Source: b"});
    TInnoScriptFiles &files = s.ScriptFiles();
    files.Refresh();
    ASSERT_EQ(files.Count(), 2);
    // StartLine is the index of the first matching header.
    EXPECT_EQ(files.StartLine(), 0);
    EXPECT_EQ(files.Items(0)->Line(), 1);
    EXPECT_EQ(files.Items(1)->Line(), 8);
    EXPECT_EQ(s.Script().Objects(8), files.Items(1));
    // Lines that produced no item carry no object.
    EXPECT_EQ(s.Script().Objects(2), nullptr);

    s.Icons().Refresh();
    // With no [Icons] header anywhere, StartLine is -1 and the list is empty.
    EXPECT_EQ(s.Icons().StartLine(), -1);
    EXPECT_EQ(s.Icons().Count(), 0);
}

TEST(SectionList, ChangedEntryRewritesOnlyItsLine)
{
    TInnoScript s;
    s.Script().Assign({"[Files]", "; keep me", "Source: a", "", "#define X", "Source: b; Flags: x"});
    s.ScriptFiles().Refresh();
    // The flag is cleared first so the later Changed() check proves the setter raised it.
    s.SetChanged(false);
    // Items(1) is "Source: b; Flags: x" at index 5. The new parameter is appended after the
    // existing ones with a trailing "; ", and every other line is left as it was.
    s.ScriptFiles().Items(1)->SetDestDir(QStringLiteral("{app}"));
    EXPECT_EQ(Lines(s), QStringList({"[Files]", "; keep me", "Source: a", "", "#define X",
                                     "Source: b; Flags: x; DestDir: {app}; "}));
    EXPECT_TRUE(s.Changed());
    // The rewritten line keeps its link: a second change lands on the same line.
    s.ScriptFiles().Items(1)->SetFlags(QString());
    // Setting Flags to empty removes that parameter from the same line.
    EXPECT_EQ(Lines(s).last(), QStringLiteral("Source: b; DestDir: {app}; "));
}

TEST(SectionList, RefreshDropsOldLinks)
{
    TInnoScript s;
    s.Script().Assign({"[Files]", "Source: a"});
    s.ScriptFiles().Refresh();
    s.ScriptFiles().Refresh();
    ASSERT_EQ(s.ScriptFiles().Count(), 1);
    EXPECT_EQ(s.Script().Objects(1), s.ScriptFiles().Items(0));
    s.ScriptFiles().Clear();
    // Clear unlinks the line as well as emptying the list.
    EXPECT_EQ(s.Script().Objects(1), nullptr);
}

TEST(SectionList, CommonValues)
{
    TInnoScript s;
    s.Script().Assign({"[Files]", "Source: a; DestDir: x", "Source: b; DestDir: y", "Source: c; DestDir: \"x\""});
    TInnoScriptFiles &files = s.ScriptFiles();
    files.Refresh();
    // DestDir values are compared as written, so x and "x" count as different.
    EXPECT_FALSE(files.IsCommonProperty(u"DestDir")) << "written values compare exactly";
    EXPECT_TRUE(files.IsCommonProperty(u"Flags")) << "all lack it";
    EXPECT_EQ(files.GetCommonValue(u"DestDir"), QString());
    // DestDir differs between items, so it has no common value to clear.
    files.SetCommonValue(u"DestDir", QString());
    EXPECT_EQ(Lines(s)[1], QStringLiteral("Source: a; DestDir: x")) << "differing values are left alone";
    // Each item lacking Flags gets it appended, and the name is then found ignoring case.
    files.SetCommonValue(u"Flags", QStringLiteral("ignoreversion"));
    EXPECT_EQ(Lines(s)[2], QStringLiteral("Source: b; DestDir: y; Flags: ignoreversion; "));
    EXPECT_EQ(files.GetCommonValue(u"flags"), QStringLiteral("ignoreversion"));
    files.SetCommonValue(u"Flags", QString());
    EXPECT_EQ(Lines(s)[2], QStringLiteral("Source: b; DestDir: y; "));

    QStringList values;
    // With true, the result holds distinct values with quotes removed: x, y and "x" give x and y.
    files.PopulateStrings(values, u"DestDir", true);
    EXPECT_EQ(values, QStringList({"x", "y"}));
}

TEST(SectionList, ThreeStateWords)
{
    TInnoScript s;
    s.Script().Assign({"[Files]", "Source: a; Flags: isreadme", "Source: b"});
    TInnoScriptFiles &files = s.ScriptFiles();
    files.Refresh();
    // psBoth means some items have the word and some do not; psUnselected means none have it.
    EXPECT_EQ(files.CommonDelimitedPropertyState(u"Flags", u"isreadme", u" "), TInnoPropertyState::psBoth);
    EXPECT_EQ(files.CommonDelimitedPropertyState(u"Flags", u"other", u" "), TInnoPropertyState::psUnselected);
    // Setting psBoth changes no line: "Source: b" stays without Flags.
    files.SetDelimitedPoperty(u"Flags", QStringLiteral("isreadme"), u" ", TInnoPropertyState::psBoth);
    EXPECT_EQ(Lines(s)[2], QStringLiteral("Source: b"));
    // psSelected adds the word to each item that lacks it, after which every item has it, and the
    // word is matched ignoring case.
    files.SetDelimitedPoperty(u"Flags", QStringLiteral("isreadme"), u" ", TInnoPropertyState::psSelected);
    EXPECT_EQ(files.CommonDelimitedPropertyState(u"Flags", u"ISREADME", u" "), TInnoPropertyState::psSelected);
    EXPECT_EQ(Lines(s)[2], QStringLiteral("Source: b; Flags: isreadme; "));

    TInnoScriptFiles empty(nullptr);
    // A list with no script and no items reports psBoth.
    EXPECT_EQ(empty.CommonDelimitedPropertyState(u"Flags", u"x", u" "), TInnoPropertyState::psBoth);
}

TEST(SectionList, PerKindParsing)
{
    TInnoScript s;
    s.Script().Assign({"[Messages]", "WelcomeLabel1=Hi", "; c=1", "[CustomMessages]", "de.Hello=Hallo",
                       "[InstallDelete]", "Type: files; Name: {app}\\a", "[Run]", "Filename: {app}\\a.exe",
                       "[UninstallRun]", "Filename: x; RunOnceId: Del", "[Varnook_PreCompile]",
                       "Name: make; Flags: AbortOnError", "[Dirs]", "Name: {app}\\d", "[Languages]",
                       "Name: en; MessagesFile: compiler:Default.isl"});
    s.RefreshAll();
    // These three lists are refreshed on their own before their items are read.
    s.UninstallRunActions().Refresh();
    s.PreCompileActions().Refresh();
    s.ScriptDirs().Refresh();
    // The commented "; c=1" is not a message.
    EXPECT_EQ(s.Messages().Count(), 1);
    // The part of the name before the dot is the language.
    EXPECT_EQ(s.CustomMessages().Items(0)->Language(), QStringLiteral("de"));
    EXPECT_EQ(s.InstallDeleteActions().Items(0)->DeleteType(), QStringLiteral("files"));
    EXPECT_EQ(s.InstallRunActions().Items(0)->Filename(), QStringLiteral("{app}\\a.exe"));
    EXPECT_EQ(s.UninstallRunActions().Items(0)->RunOnceID(), QStringLiteral("Del"));
    EXPECT_EQ(s.PreCompileActions().Items(0)->Flags(), QStringLiteral("AbortOnError"));
    // DirName is the last component of "{app}\\d".
    EXPECT_EQ(s.ScriptDirs().Items(0)->DirName(), QStringLiteral("d"));
    QStringList names;
    s.Languages().PopulateNames(names);
    EXPECT_EQ(names, QStringList({"en"}));
}

TEST(SectionList, IniImportAndFilenames)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("app settings.ini");
    WriteTestFile(path, "[Main]\nColor=red\nSize=10\n[Extra]\nName=two words\n");
    std::vector<TItemPtr> entries;
    // One entry is made per key across every section of the INI file, so two keys in [Main] and
    // one in [Extra] give three.
    TInnoScriptIniEntries::Import(path, entries);
    ASSERT_EQ(entries.size(), 3u);
    auto *last = static_cast<TInnoScriptIniEntry *>(entries[2].get());
    EXPECT_EQ(last->Section(), QStringLiteral("Extra"));
    EXPECT_EQ(last->StringValue(), QStringLiteral("two words"));
    // StringValue is the bare text, while the parameter as written is quoted because the value
    // holds a blank.
    EXPECT_EQ(last->ParamText(u"String"), QStringLiteral("\"two words\""));
    // The entry's Filename is the host path mapped through the user's drive table into script
    // form.
    EXPECT_EQ(last->Filename(), TWineDrives::ForUser().ToScript(path));
    std::vector<TItemPtr> none;
    // A missing file adds no entries.
    TInnoScriptIniEntries::Import(dir.filePath("missing.ini"), none);
    EXPECT_TRUE(none.empty());

    TInnoScript s;
    s.Script().Assign({"[Ini]", "Filename: b.ini; Section: s", "Filename: A.ini; Section: s",
                       "Filename: B.INI; Section: t"});
    s.IniEntries().Refresh();
    QStringList names;
    // "b.ini" and "B.INI" count as one name, keeping the first spelling, and the result is sorted
    // so "A.ini" comes first.
    s.IniEntries().PopulateFilenames(names);
    EXPECT_EQ(names, QStringList({"A.ini", "b.ini"}));
}

TEST(SectionList, MoveItemDownAndAssign)
{
    TInnoScript s;
    s.Script().Assign({"[Files]", "Source: a", "Source: b"});
    TInnoScriptFiles &files = s.ScriptFiles();
    files.Refresh();
    TInnoSectionListItem *first = files.Items(0);
    // Moving changes only the list order; the script lines stay where they are.
    files.MoveItemDown(first);
    EXPECT_EQ(files.Items(1), first);
    EXPECT_EQ(Lines(s)[1], QStringLiteral("Source: a")) << "the text is not touched";
    // The item is already last, so a second move leaves it where it is.
    files.MoveItemDown(first);
    EXPECT_EQ(files.Items(1), first);
}

} // namespace
