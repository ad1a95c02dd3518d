/*
 * Google Test cases that drive TInnoScript as a whole document: reading a script from disk, saving
 * it back, editing entries through its section lists, pasting text, and checking the file on disk
 * after loading. Every test uses a fixture that owns a temporary folder and one TInnoScript, and
 * that restores the working directory afterwards, because loading makes the script's folder
 * current. A typical test writes raw bytes with WriteTestFile, loads them, changes lines or list
 * items, saves, and compares the bytes read back with ReadTestFile. Table-driven tests wrap each
 * row in SCOPED_TRACE so that a failure names its case.
 */
#include "script/ClipboardEntries.h"
#include "script/InnoScript.h"
#include "script/TextFile.h"

#include "../TestFiles.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>

#include <unistd.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Gives each test a fresh temporary folder and document; the folder and everything written into it
// are removed when the fixture is destroyed.
class Document : public ::testing::Test
{
protected:
    // LoadFromFile changes the process's current directory, so the old one is saved here and put
    // back in TearDown, keeping later tests independent of earlier loads.
    void SetUp() override { m_oldCurrent = QDir::currentPath(); }
    void TearDown() override { QDir::setCurrent(m_oldCurrent); }
    // Builds an absolute name inside the temporary folder; names may include subfolders such as
    // "dir/a.iss".
    QString Path(const char *name) const { return m_dir.filePath(QString::fromUtf8(name)); }
    // Returns a copy of the document's lines, so a test can compare them to an expected list after
    // each edit.
    QStringList Lines() const { return m_script.Script().Lines(); }

    QTemporaryDir m_dir;
    QString m_oldCurrent;
    TInnoScript m_script;
};

TEST_F(Document, LoadRefreshesAndSavesByteForByte)
{
    // A UTF-8 byte-order mark, CR LF breaks, a two-byte é, a blank line and a comment line; saving
    // unchanged must reproduce every one of these bytes.
    const QByteArray original = "\xEF\xBB\xBF[Setup]\r\nAppName=Caf\xC3\xA9\r\n\r\n[Files]\r\n; c\r\n"
                                "Source: a.txt; DestDir: {app}\r\n";
    WriteTestFile(Path("a.iss"), original);
    // Counts calls of the change callback; loading counts as a change, even though the text still
    // matches the file on disk.
    int notified = 0;
    m_script.SetOnChange([&](TInnoScript *) { ++notified; });
    ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
    EXPECT_TRUE(m_script.Changed());
    EXPECT_GE(notified, 1);
    EXPECT_EQ(m_script.ScriptFiles().Count(), 1);
    // canonicalPath resolves links in the temporary folder's path, so the comparison holds even
    // when that path passes through a symlink.
    EXPECT_EQ(QDir::currentPath(), QDir(m_dir.path()).canonicalPath());
    EXPECT_FALSE(m_script.ModifiedSinceLoad());

    // Saving under a new name makes that the document's file name and clears the changed flag.
    ASSERT_TRUE(m_script.SaveToFile(Path("b.iss")));
    EXPECT_FALSE(m_script.Changed());
    EXPECT_EQ(m_script.Filename(), Path("b.iss"));
    EXPECT_EQ(ReadTestFile(Path("b.iss")), original) << "the mark and the encoding stay";
}

TEST_F(Document, MixedLineEndsSaveAsCrLfAndAnsiStaysAnsi)
{
    // LF, a lone CR, and a single byte 0xE9 with no mark: the text is read as ANSI, every break is
    // written back as CR LF, no final break is added, and é stays one byte.
    WriteTestFile(Path("a.iss"), "[Setup]\nAppName=Caf\xE9\rX=1");
    ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
    EXPECT_EQ(Lines(), QStringList({"[Setup]", QString::fromUtf8("AppName=Café"), "X=1"}));
    ASSERT_TRUE(m_script.Save());
    EXPECT_EQ(ReadTestFile(Path("a.iss")), QByteArray("[Setup]\r\nAppName=Caf\xE9\r\nX=1"));
}

// Resolves a file in the test data folder; VARNOOK_TEST_DATA is a string literal, joined to "/" at
// compile time.
QString Fixture(const char *name)
{
    return QStringLiteral(VARNOOK_TEST_DATA "/") + QString::fromUtf8(name);
}

TEST_F(Document, UnchangedSaveIsByteForByte)
{
    const struct
    {
        const char *fixture;
        // Judging by the rows, the first flag is whether breaks are CR LF and the second is
        // whether the last line ends with a break.
        TLineEnds ends;
        // When empty, the saved bytes must equal the fixture's bytes exactly.
        QByteArray savedIfNotTheSame;
    } cases[] = {
        {"line-ends/lf.iss", {false, true}, {}},
        {"line-ends/crlf.iss", {true, true}, {}},
        {"line-ends/no-final-break.iss", {false, false}, {}},
        {"line-ends/windows-1252.iss", {true, true}, {}},
        // The one file that changes: breaks of several kinds become CR LF.
        {"line-ends/mixed.iss",
         {true, true},
         "; mixed line breaks\r\n[Setup]\r\nAppName=Mixed\r\n\r\n[Files]\r\nSource: \"a.txt\"; DestDir: "
         "\"{app}\"\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray original = ReadTestFile(Fixture(c.fixture));
        // An empty read would mean the fixture is missing, and the byte comparison below would
        // then prove nothing.
        ASSERT_FALSE(original.isEmpty());
        // A new document for each row, so line-end state from one fixture cannot leak into the
        // next.
        TInnoScript script;
        ASSERT_TRUE(script.LoadFromFile(Fixture(c.fixture)));
        EXPECT_EQ(script.Script().LineEnds(), c.ends);
        EXPECT_EQ(script.ScriptFiles().Count(), 1);
        ASSERT_TRUE(script.SaveToFile(Path("saved.iss")));
        EXPECT_EQ(ReadTestFile(Path("saved.iss")),
                  c.savedIfNotTheSame.isEmpty() ? original : c.savedIfNotTheSame);
    }
}

TEST_F(Document, EditsKeepTheLineEndsOfTheFile)
{
    const struct
    {
        const char *fixture;
        // The expected tail of the saved file: the edited entry is rewritten with a trailing "; ",
        // and the added entry is written as "Source: c;".
        QByteArray lastLines;
    } cases[] = {
        {"line-ends/lf.iss", "Source: b.txt; DestDir: \"{app}\"; \nSource: c;\n"},
        {"line-ends/crlf.iss", "Source: b.txt; DestDir: \"{app}\"; \r\nSource: c;\r\n"},
        {"line-ends/no-final-break.iss", "Source: b.txt; DestDir: \"{app}\"; \nSource: c;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        TInnoScript script;
        ASSERT_TRUE(script.LoadFromFile(Fixture(c.fixture)));
        // Changing a parameter of a list item rewrites that item's line in the script.
        script.ScriptFiles().Items(0)->SetIndexedParam(piSource, QStringLiteral("b.txt"));
        TInnoScriptFile added;
        added.SetSource(QStringLiteral("c"));
        script.AddItem(&added);
        ASSERT_TRUE(script.SaveToFile(Path("saved.iss")));
        const QByteArray saved = ReadTestFile(Path("saved.iss"));
        EXPECT_TRUE(saved.endsWith(c.lastLines)) << saved.toStdString();
        // A CR LF file must have one CR for each LF; an LF file must have no CR at all.
        EXPECT_EQ(saved.count('\r'), c.lastLines.contains('\r') ? saved.count('\n') : 0);
    }

    // A new script, also after one that used LF, is written with CR LF and a final break.
    ASSERT_TRUE(m_script.LoadFromFile(Fixture("line-ends/lf.iss")));
    // New must drop the LF style of the file loaded before it; the saved result has a mark, CR LF
    // breaks and a final break.
    m_script.New();
    m_script.Script().Assign({"[Setup]", "AppName=New"});
    ASSERT_TRUE(m_script.SaveToFile(Path("new.iss")));
    EXPECT_EQ(ReadTestFile(Path("new.iss")), QByteArray("\xEF\xBB\xBF[Setup]\r\nAppName=New\r\n"));
}

TEST_F(Document, ViewGetsTheTextAsReadWhileTheLinesAreSplit)
{
    // A short file, and one long enough to be split on another thread while the view fills.
    QByteArray longText;
    // Builds a script of tens of thousands of lines, enough for the split onto another thread to
    // overlap with the view callback.
    for (int i = 0; i < 30000; ++i)
        longText += "Source: \"file" + QByteArray::number(i) + ".dll\"; DestDir: \"{app}\"\n";
    // The long text ends without a break, so the final-break flag is also exercised on the
    // threaded path.
    longText = "[Files]\n" + longText + "; no final break";
    const QByteArray files[] = {"[Setup]\r\nAppName=x\r\n", longText};
    for (const QByteArray &bytes : files) {
        WriteTestFile(Path("a.iss"), bytes);
        QString shown;
        int calls = 0;
        // The third argument receives the decoded text for the view; it must be called exactly
        // once, with the text as read, and the split lines must match SplitLines of that same
        // text.
        ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss"), nullptr, [&](const QString &text) {
            shown = text;
            ++calls;
        }));
        EXPECT_EQ(calls, 1);
        // Both inputs are plain ASCII, so the shown text re-encoded as UTF-8 must equal the bytes
        // on disk.
        EXPECT_EQ(shown.toUtf8(), bytes);
        EXPECT_EQ(Lines(), SplitLines(shown));
        ASSERT_TRUE(m_script.SaveToFile(Path("b.iss")));
        EXPECT_EQ(ReadTestFile(Path("b.iss")), bytes);
    }
    int calls = 0;
    // Neither a missing file nor an undecodable one may reach the view callback.
    EXPECT_FALSE(m_script.LoadFromFile(Path("missing.iss"), nullptr, [&](const QString &) { ++calls; }));
    EXPECT_FALSE(m_script.LoadFromFile(Fixture("undecodable/utf16le-odd-byte.iss"), nullptr,
                                       [&](const QString &) { ++calls; }));
    EXPECT_EQ(calls, 0);
}

TEST_F(Document, FileWhoseBytesDoNotMatchItsMarkIsRefused)
{
    // A good file is loaded first, so the test can prove that a refused load leaves the previous
    // lines and file name in place.
    ASSERT_TRUE(m_script.LoadFromFile(Fixture("line-ends/crlf.iss")));
    const QStringList before = Lines();
    for (const char *fixture : {"undecodable/utf8-bom-stray-byte.iss", "undecodable/utf16le-odd-byte.iss"}) {
        SCOPED_TRACE(fixture);
        QString error;
        EXPECT_FALSE(m_script.LoadFromFile(Fixture(fixture), &error));
        // The error text must name the byte-order mark as the reason for the refusal.
        EXPECT_TRUE(error.contains(QLatin1String("byte-order mark"))) << error.toStdString();
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(m_script.Filename(), Fixture("line-ends/crlf.iss"));
    }
}

TEST_F(Document, CharactersTheFileEncodingCannotHoldAreNotLost)
{
    WriteTestFile(Path("a.iss"), "[Setup]\r\nAppName=Caf\xE9\r\n");
    ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
    // Japanese characters have no ANSI form, so saving must switch the file to UTF-8 with a mark
    // rather than lose them.
    m_script.Script().SetStrings(1, QString::fromUtf8("AppName=日本"));
    ASSERT_TRUE(m_script.Save());
    EXPECT_EQ(m_script.Encoding(), TextEncoding::Utf8Bom);
    TInnoScript again;
    ASSERT_TRUE(again.LoadFromFile(Path("a.iss")));
    EXPECT_EQ(again.Script()[1], QString::fromUtf8("AppName=日本"));
}

TEST_F(Document, FailedSaveKeepsTheOldFileAndTheState)
{
    WriteTestFile(Path("a.iss"), "[Setup]\r\nAppName=old\r\n");
    ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
    m_script.Script().SetStrings(1, QStringLiteral("AppName=new"));
    QString error;
    // A folder with the target's name makes writing to that path fail.
    QDir(m_dir.path()).mkdir("folder.iss");
    EXPECT_FALSE(m_script.SaveToFile(Path("folder.iss"), &error));
    // A path whose parent folders do not exist must fail too, and fill in the error.
    EXPECT_FALSE(m_script.SaveToFile(Path("missing/dir/x.iss"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(m_script.Filename(), Path("a.iss"));
    // After a failed save the document keeps its old file name and stays marked changed.
    EXPECT_TRUE(m_script.Changed());

    // With only read and execute rights on the folder, even overwriting the existing a.iss must
    // fail.
    QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    error.clear();
    const bool saved = m_script.SaveToFile(Path("a.iss"), &error);
    // Write rights are restored before any check, so the temporary folder can still be removed if
    // an expectation fails.
    QFile::setPermissions(m_dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Under root the permission change has no effect and the save succeeds, so the rest of the
    // test is skipped.
    if (saved)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(m_script.Changed());
    // The old file's bytes must survive the failed save untouched.
    EXPECT_EQ(ReadTestFile(Path("a.iss")), QByteArray("[Setup]\r\nAppName=old\r\n"));
}

TEST_F(Document, BadInputLoadsWithoutHarm)
{
    QString error;
    EXPECT_FALSE(m_script.LoadFromFile(Path("missing.iss"), &error));
    EXPECT_FALSE(error.isEmpty());
    // A failed first load leaves the document without a file name.
    EXPECT_TRUE(m_script.Filename().isEmpty());

    WriteTestFile(Path("empty.iss"), QByteArray());
    ASSERT_TRUE(m_script.LoadFromFile(Path("empty.iss")));
    EXPECT_EQ(m_script.Script().Count(), 0);

    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char(i * 7 % 256));
    WriteTestFile(Path("bin.iss"), binary);
    ASSERT_TRUE(m_script.LoadFromFile(Path("bin.iss")));
    // Binary bytes still load; LooksBinary only reports them, and saving them must succeed.
    EXPECT_TRUE(LooksBinary(m_script.Script().Text()));
    ASSERT_TRUE(m_script.Save());

    // Ten MiB on one line: a single entry, and the load must still succeed.
    QByteArray huge(10 * 1024 * 1024, 'x');
    huge.prepend("[Files]\r\nSource: ");
    WriteTestFile(Path("huge.iss"), huge);
    ASSERT_TRUE(m_script.LoadFromFile(Path("huge.iss")));
    EXPECT_EQ(m_script.ScriptFiles().Count(), 1);
}

TEST_F(Document, ReplaceSection)
{
    // Absent section, empty list: nothing changes.
    m_script.Script().Assign({"[Setup]", "A=1"});
    m_script.ReplaceSection(u"[Files]", {});
    EXPECT_EQ(Lines(), QStringList({"[Setup]", "A=1"}));
    // Absent section with lines: an empty line, the header, the lines, one empty line.
    m_script.ReplaceSection(u"[Files]", {"", "Source: a", "", "  "});
    EXPECT_EQ(Lines(), QStringList({"[Setup]", "A=1", "", "[Files]", "Source: a", ""}));
    // Into an empty script no empty line comes first.
    TInnoScript fresh;
    fresh.ReplaceSection(u"[Files]", {"Source: a"});
    EXPECT_EQ(fresh.Script().Lines(), QStringList({"[Files]", "Source: a", ""}));

    // Present section: the header with its comment stays; every body line of every occurrence goes.
    m_script.Script().Assign({"[Setup] ; main", "A=1", "; c", "[Files]", "Source: a", "[SETUP]", "B=2"});
    // Headers match without regard to case, so both [Setup] blocks count as the same section.
    m_script.ReplaceSection(u"[setup]", {"X=1"});
    EXPECT_EQ(Lines(), QStringList({"[Setup] ; main", "X=1", "", "[Files]", "Source: a", "[SETUP]"}));
    // An empty list removes the body lines, including the blank line left by the previous call.
    m_script.ReplaceSection(u"[Setup]", {});
    EXPECT_EQ(Lines(), QStringList({"[Setup] ; main", "[Files]", "Source: a", "[SETUP]"}));
}

TEST_F(Document, AddItem)
{
    // Blank lines at the start and end of the script are removed when an item is added, as the
    // expected list shows.
    m_script.Script().Assign({"", "[Files]", "Source: a", "", "[Setup]", "A=1", ""});
    m_script.ScriptFiles().Refresh();
    TItemPtr file = m_script.ScriptFiles().NewItem();
    file->SetIndexedParam(piSource, QStringLiteral("b"));
    m_script.AddItem(file.get());
    // The new entry goes directly below the last existing entry, above the blank line that
    // separates the next section.
    EXPECT_EQ(Lines(), QStringList({"[Files]", "Source: a", "Source: b; ", "", "[Setup]", "A=1"}));
    // After the edit, none of the script's lines keeps an object pointer.
    for (int i = 0; i < m_script.Script().Count(); ++i)
        EXPECT_EQ(m_script.Script().Objects(i), nullptr);

    TInnoScriptIcon icon;
    icon.SetFilename(QStringLiteral("{app}\\a.exe"));
    m_script.AddItem(&icon);
    // With no [Icons] section, one is appended after a blank line; the icon's default Name is
    // "{group}\".
    EXPECT_EQ(Lines().mid(5),
              QStringList({"A=1", "", "[Icons]", "Name: {group}\\; Filename: {app}\\a.exe;"}));
}

TEST_F(Document, AddItemGoesBelowTheLastEntryNotIntoAnotherSection)
{
    m_script.Script().Assign(
        {"[Files]", "", "Source: a", "Source: b", "[Setup]", "A=1", "B=2", "[Files]", "Source: c", "[Code]"});
    TInnoScriptFile file;
    file.SetSource(QStringLiteral("d"));
    m_script.AddItem(&file);
    // The entry follows "Source: c" in the second [Files] block, not the first block and not
    // inside [Setup] or [Code].
    EXPECT_EQ(Lines(), QStringList({"[Files]", "", "Source: a", "Source: b", "[Setup]", "A=1", "B=2",
                                    "[Files]", "Source: c", "Source: d; ", "[Code]"}));
}

TEST_F(Document, DeleteSwapAndLinks)
{
    m_script.Script().Assign({"[Files]", "Source: a", "; c", "Source: b", "[Icons]", "Name: x; Filename: y"});
    m_script.ScriptFiles().Refresh();
    m_script.Icons().Refresh();
    TInnoSectionListItem *a = m_script.ScriptFiles().Items(0);
    TInnoSectionListItem *b = m_script.ScriptFiles().Items(1);
    // Line numbers count from zero: [Files] is 0, a is 1, the comment is 2 and b is 3.
    EXPECT_EQ(m_script.LineFromScriptObj(b), 3);

    // Swapping exchanges only the two entry lines; the comment between them stays, and each item's
    // Line follows its text.
    ASSERT_TRUE(m_script.SwapItems(a, b));
    EXPECT_EQ(Lines().mid(1, 3), QStringList({"Source: b", "; c", "Source: a"}));
    EXPECT_EQ(a->Line(), 3);
    EXPECT_EQ(b->Line(), 1);
    EXPECT_EQ(m_script.LineFromScriptObj(a), 3);
    // An edit after the swap lands on a's new line, which shows the item-to-line link was updated.
    a->SetIndexedParam(piDestDir, QStringLiteral("d"));
    EXPECT_EQ(Lines()[3], QStringLiteral("Source: a; DestDir: d; "));

    TInnoScriptFile loose;
    // An item that belongs to no line of the script cannot be swapped, and it has no line (-1).
    EXPECT_FALSE(m_script.SwapItems(a, &loose));
    EXPECT_EQ(m_script.LineFromScriptObj(&loose), -1);

    m_script.DeleteItems({a, m_script.Icons().Items(0)});
    EXPECT_EQ(Lines(), QStringList({"[Files]", "Source: b", "; c", "[Icons]"}));
    b->SetIndexedParam(piDestDir, QStringLiteral("e"));
    EXPECT_EQ(Lines()[1], QStringLiteral("Source: b; DestDir: e; ")) << "links survive deleting other lines";
}

TEST_F(Document, PasteTakesOnlyTheLinesOfThePage)
{
    m_script.Script().Assign({"[Setup]", "A=1"});
    // The page name matches without regard to case, and the header is written as [Components]; the
    // commented line is skipped and each entry gets a trailing ";".
    m_script.PasteFromText(u"[COMPONENTS]",
                           QStringLiteral("Name: main; Description: Main\r\n; Name: comment\r\n"
                                          "Name: help; Description: Help"));
    EXPECT_EQ(Lines(), QStringList({"[Setup]", "A=1", "", "[Components]", "Name: main; Description: Main;",
                                    "Name: help; Description: Help;"}));
    // This page covers two sections: the line with a Type goes to the install-delete list, the
    // Filename line to the install-run list, and "junk" is dropped.
    m_script.PasteFromText(u"[installactions]",
                           QStringLiteral("Name: {app}\\x; Type: files\nFilename: a.exe\njunk"));
    m_script.InstallDeleteActions().Refresh();
    m_script.InstallRunActions().Refresh();
    EXPECT_EQ(m_script.InstallDeleteActions().Count(), 1);
    EXPECT_EQ(m_script.InstallRunActions().Count(), 1);
    const QStringList before = Lines();
    // An unknown page, and text holding no entries of the page, both leave the script as it was.
    m_script.PasteFromText(u"[nosuchpage]", QStringLiteral("Name: a"));
    m_script.PasteFromText(u"[files]", QStringLiteral("AppName=foreign text"));
    EXPECT_EQ(Lines(), before);

    // The injected reader replaces the system clipboard, so the test runs without a display.
    m_script.SetClipboardReader([] { return QStringLiteral("Source: c.txt"); });
    m_script.PasteFromClipboard(u"[files]");
    m_script.ScriptFiles().Refresh();
    EXPECT_EQ(m_script.ScriptFiles().Count(), 1);
}

TEST_F(Document, PasteWritesEntriesAsAddingThemOneByOne)
{
    const struct
    {
        QStringList script;
        const char16_t *page;
        const char *clipboard;
    } cases[] = {
        {{"[Setup]", "A=1"}, u"[components]", "Name: a; Description: A\nName: b; Description: B"},
        {{"[Components]", "Name: x", "", "[Setup]", "A=1"}, u"[components]", "Name: a\nName: b"},
        {{"[Setup]", "A=1", "[Components]", "Name: x  ", ""}, u"[components]", "Name: a\nName: b"},
        {{"[Dirs]", "Name: d", "[Setup]"}, u"[files]", "Source: f1\nName: d1\nSource: f2\nName: d2"},
        {{"[Icons]", "Name: i; Filename: x"}, u"[files]", "Source: f1\nName: d1\nSource: f2"},
        {{"[Files]", "Source: x", "[Dirs]", "Name: d"}, u"[files]", "Source: f1\nName: d1\nSource: f2"},
        {{}, u"[tasks]", "Name: a; Description: A\r\nName: b; Description: B\r\nName: c; Description: C"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.clipboard);
        const QString clipboard = QString::fromUtf8(c.clipboard);
        TInnoScript pasted;
        pasted.Script().Assign(c.script);
        // The same text is pasted at once here and added entry by entry below; the resulting lines
        // must be identical.
        pasted.PasteFromText(c.page, clipboard);

        TInnoScript oneByOne;
        oneByOne.Script().Assign(c.script);
        std::vector<TItemPtr> entries;
        // EntriesFromText parses the text into items the way paste does, so the two results can be
        // compared line for line.
        EntriesFromText(c.page, clipboard, entries);
        for (const TItemPtr &entry : entries)
            oneByOne.AddItem(entry.get());
        EXPECT_EQ(pasted.Script().Lines(), oneByOne.Script().Lines());
    }
}

TEST_F(Document, ReadingListsNeverMarksTheDocumentChanged)
{
    WriteTestFile(Path("a.iss"), "[Files]\nSource: a\n[Icons]\nName: i; Filename: x\n[Registry]\n"
                                 "Root: HKLM; Subkey: k\n[Types]\nName: full\n[Run]\nFilename: a.exe\n");
    ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
    // Loading sets the changed flag, so it is cleared before the read-only checks below.
    m_script.SetChanged(false);
    int notified = 0;
    m_script.SetOnChange([&](TInnoScript *) { ++notified; });
    const std::initializer_list<TInnoSectionList *> lists = {&m_script.Messages(),
                                                             &m_script.CustomMessages(),
                                                             &m_script.ScriptFiles(),
                                                             &m_script.Languages(),
                                                             &m_script.Types(),
                                                             &m_script.Components(),
                                                             &m_script.Tasks(),
                                                             &m_script.Icons(),
                                                             &m_script.IniEntries(),
                                                             &m_script.RegistryEntries(),
                                                             &m_script.ScriptDirs(),
                                                             &m_script.InstallDeleteActions(),
                                                             &m_script.InstallRunActions(),
                                                             &m_script.UninstallDeleteActions(),
                                                             &m_script.UninstallRunActions()};
    int entries = 0;
    for (TInnoSectionList *list : lists)
        entries += list->Count();
    // One entry each in [Files], [Icons], [Registry], [Types] and [Run] makes five.
    EXPECT_EQ(entries, 5);
    EXPECT_EQ(m_script.LineFromScriptObj(m_script.Icons().Items(0)), 3);
    EXPECT_FALSE(m_script.Changed());
    EXPECT_EQ(notified, 0);

    // What a page does: save the flag, refresh, read, restore; later reads change nothing either.
    for (TInnoSectionList *list : lists) {
        const bool changed = m_script.Changed();
        list->Refresh();
        m_script.SetChanged(changed);
        // StartLine is read as well, to show that it too leaves the document unchanged.
        entries += list->Count() + list->StartLine();
    }
    EXPECT_FALSE(m_script.Changed());

    // A refresh of a section that has entries counts as a change; a change of an entry does too.
    m_script.Types().Refresh();
    EXPECT_TRUE(m_script.Changed());
    m_script.SetChanged(false);
    EXPECT_EQ(m_script.Types().Count(), 1);
    EXPECT_FALSE(m_script.Changed());
    m_script.Types().Items(0)->SetIndexedParam(piDescription, QStringLiteral("Full"));
    EXPECT_TRUE(m_script.Changed());
    EXPECT_EQ(Lines()[7], QStringLiteral("Name: full; Description: Full; "));
}

TEST_F(Document, SectionsAndLineQueries)
{
    m_script.Script().Assign({"; top", "[Setup]", "A=1", " [Code] ", "begin", "[Files]", "Source: a"});
    TNumberedLines sections;
    m_script.GetSections(sections);
    // The header " [Code] " counts as a section despite its spaces and is reported trimmed; the
    // comment at the top is not a section.
    ASSERT_EQ(sections.size(), 3);
    EXPECT_EQ(sections[1].Text, QStringLiteral("[Code]"));
    EXPECT_EQ(sections[1].Line, 4);
    EXPECT_EQ(m_script.SectionIndexOfLine(1), -1);
    EXPECT_EQ(m_script.SectionIndexOfLine(5), 1);
    EXPECT_EQ(m_script.SectionIndexOfLine(100), 2);
    EXPECT_TRUE(m_script.LineInSection(5, u"[code]"));
    EXPECT_FALSE(m_script.LineInSection(4, u"[code]")) << "the header is not in its section";
    EXPECT_TRUE(m_script.SectionExists(u"[FILES]"));
    // An unsaved document with no file name reports a bare directory separator as its path.
    EXPECT_EQ(m_script.FilePath(), QString(QDir::separator()));
}

TEST_F(Document, RemoveEmptySectionsKeepsOtherSections)
{
    m_script.Script().Assign(
        {"[Files]", "; only a comment", "[Registry]", "; nothing", "[Types]", "Name: full"});
    // Every list is read before empty sections are removed.
    m_script.RefreshAll();
    m_script.RemoveEmptySections();
    EXPECT_EQ(Lines(), QStringList({"[Files]", "[Registry]", "; nothing", "[Types]", "Name: full"}));
}

TEST_F(Document, ModifiedOutside)
{
    WriteTestFile(Path("a.iss"), "[Setup]\r\n");
    ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
    QFile f(Path("a.iss"));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // Moving the file's time 5 seconds forward is enough for it to count as changed outside the
    // editor.
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_TRUE(m_script.ModifiedSinceLoad());
    QFile::remove(Path("a.iss"));
    // A file that no longer exists is not reported as modified.
    EXPECT_FALSE(m_script.ModifiedSinceLoad());
}

TEST_F(Document, ModifiedOutsideIsAnyOtherTimeOrSize)
{
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        int Shift; // seconds from the time the file had when read
        bool Modified;
    } cases[] = {
        {"untouched", "[Setup]\r\n", 0, false},
        {"same bytes, newer", "[Setup]\r\n", 5, true},
        {"older file put back", "[Setup]\r\nAppName=old\r\n", -3600, true},
        {"same time, other size", "[Setup]\r\nAppName=x\r\n", 0, true},
    };
    for (const auto &c : cases) {
        WriteTestFile(Path("a.iss"), "[Setup]\r\n");
        ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
        // The time is taken after loading, so each shift is measured from the time the document
        // recorded.
        const QDateTime read = QFileInfo(Path("a.iss")).lastModified();
        WriteTestFile(Path("a.iss"), c.Bytes);
        QFile f(Path("a.iss"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Putting back the recorded time means that in the last row only the size differs.
        ASSERT_TRUE(f.setFileTime(read.addSecs(c.Shift), QFileDevice::FileModificationTime));
        f.close();
        EXPECT_EQ(m_script.ModifiedSinceLoad(), c.Modified) << c.Name;
        // Saving makes the file the document's own again.
        ASSERT_TRUE(m_script.Save());
        EXPECT_FALSE(m_script.ModifiedSinceLoad()) << c.Name;
    }
}

TEST_F(Document, SameFileSeesThroughLinksAndSpellings)
{
    WriteTestFile(Path("dir/a.iss"), "x");
    WriteTestFile(Path("b.iss"), "x");
    // A symlink to the file and a symlink to its folder, so both kinds of link are checked.
    ASSERT_TRUE(QFile::link(Path("dir/a.iss"), Path("sym.iss")));
    ASSERT_TRUE(QFile::link(Path("dir"), Path("dirlink")));
    // POSIX link creates a hard link; some file systems refuse it, so that case is checked only
    // when creation succeeded.
    const bool hard = ::link(QFile::encodeName(Path("dir/a.iss")).constData(),
                             QFile::encodeName(Path("hard.iss")).constData()) == 0;
    const struct
    {
        const char *A;
        const char *B;
        bool Same;
    } cases[] = {
        {"dir/a.iss", "dir/a.iss", true},    {"dir/a.iss", "dir/../dir/./a.iss", true},
        {"dir/a.iss", "sym.iss", true},      {"dir/a.iss", "dirlink/a.iss", true},
        {"dir/a.iss", "b.iss", false},       {"missing.iss", "missing.iss", true},
        {"missing.iss", "other.iss", false}, {"dir/a.iss", "", false},
    };
    for (const auto &c : cases) {
        // An empty B stays an empty string, which never matches a real path.
        const QString b = *c.B ? Path(c.B) : QString();
        EXPECT_EQ(SameFile(Path(c.A), b), c.Same) << c.A << " " << c.B;
        // Each pair is checked in both orders, because SameFile must not depend on argument order.
        EXPECT_EQ(SameFile(b, Path(c.A)), c.Same) << c.B << " " << c.A;
    }
    if (hard) {
        EXPECT_TRUE(SameFile(Path("dir/a.iss"), Path("hard.iss")));
    }
}

TEST_F(Document, ConvertFilePaths)
{
    WriteTestFile(Path("a.iss"), "[Files]\r\nSource: files\\readme.txt\r\nSource: C:\\other\\x.txt\r\n");
    ASSERT_TRUE(m_script.LoadFromFile(Path("a.iss")));
    // true turns the relative Source into an absolute path; a path already written as a Windows
    // drive path is left as it is.
    m_script.ConvertFilePaths(true);
    // Absolute paths are written the way the compiler under Wine sees them.
    const QString absolute = QDir(m_dir.path()).absoluteFilePath("files/readme.txt");
    EXPECT_EQ(m_script.ScriptFiles().Items(0)->Source(), TWineDrives::ForUser().ToScript(absolute));
    EXPECT_EQ(m_script.ScriptFiles().Items(1)->Source(), QStringLiteral("C:\\other\\x.txt"));
    m_script.ConvertFilePaths(false);
    // false makes the path relative again, and the line is rewritten with a trailing "; ".
    EXPECT_EQ(Lines()[1], QStringLiteral("Source: files\\readme.txt; "));
}

} // namespace
