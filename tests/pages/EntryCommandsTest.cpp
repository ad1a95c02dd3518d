// Delete, cut, copy, paste, select all and the moves change exactly the lines of their entries.

#include "PagesTestSupport.h"

#include "pages/EntryCommands.h"

#include <QClipboard>
#include <QTableView>

namespace varnook::test {
namespace {

const QStringList kScript = {
    "; keep me",
    "#define Dir \"{app}\"",
    "[Dirs]",
    "Name: \"{app}\\d1\"",
    "Name: \"{app}\\d2\"",
    "",
    "[Files]",
    "; files follow",
    "Source: \"a.txt\"; DestDir: \"{app}\"",
    "Source: \"b.txt\"; DestDir: \"{app}\"",
    "#if 1",
    "Source: \"c.txt\"; DestDir: \"{app}\"",
    "#endif",
    "Source: \"d.txt\"; DestDir: \"{app}\"",
    "Source: \"e.txt\"; DestDir: \"{app}\"",
    "[InstallDelete]",
    "Type: files; Name: \"{app}\\old\"",
    "[Run]",
    "Filename: \"{app}\\a.exe\"",
    "[Code]",
    "begin end.",
};

// The script without the lines at the given indexes.
QStringList Without(QStringList lines, std::initializer_list<int> indexes)
{
    std::vector<int> sorted(indexes);
    std::sort(sorted.rbegin(), sorted.rend());
    for (int i : sorted)
        lines.removeAt(i);
    return lines;
}

// Files page rows: d1 d2 | a b c d e (rows 0..6); lines 3 4 | 8 9 11 13 14.
TEST_F(PagesTest, DeleteRemovesExactlyTheSelectedLines)
{
    Load(kScript);
    TSectionPage &page = Shown(PageIndex::Files);
    Select(PageIndex::Files, {1, 3, 5});
    int asked = 0;
    // The confirmation callback is asked once for the whole selection, not once per row, and
    // returning true lets the delete go ahead.
    m_pages->DeleteItem(PageIndex::Files, [&](const QString &question) {
        ++asked;
        EXPECT_EQ(question, QString::fromUtf16(kDeleteConfirmation));
        return true;
    });
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Lines(), Without(kScript, {4, 9, 13}));
    EXPECT_TRUE(m_doc.Changed());
    // Seven rows less the three deleted leaves four.
    EXPECT_EQ(page.Model()->rowCount(), 4);
    EXPECT_FALSE(page.HasFocusedRow());
}

TEST_F(PagesTest, DeleteAnsweredNoOrWithNothingSelectedChangesNothing)
{
    Load(kScript);
    Shown(PageIndex::Files);
    Select(PageIndex::Files, {0});
    // Answering no must leave the script as loaded, and so must a delete with an empty selection
    // even when the answer would be yes.
    m_pages->DeleteItem(PageIndex::Files, [](const QString &) { return false; });
    EXPECT_EQ(Lines(), kScript);
    Select(PageIndex::Files, {});
    m_pages->DeleteItem(PageIndex::Files, [](const QString &) { return true; });
    EXPECT_EQ(Lines(), kScript);
    // Load cleared the changed flag, so it stays false only if neither call wrote to the document.
    EXPECT_FALSE(m_doc.Changed());
}

TEST_F(PagesTest, CopyGivesTheEntryLinesOfMixedRows)
{
    Load(kScript);
    Shown(PageIndex::Files);
    // Row 1 is the last directory and row 2 the first file, so the selection spans both sections
    // of the page.
    Select(PageIndex::Files, {1, 2});
    m_pages->Copy(PageIndex::Files);
    // Each line as the entry writes itself.
    const QString expected =
        QStringLiteral("Name: \"{app}\\d2\"; \r\nSource: \"a.txt\"; DestDir: \"{app}\"; \r\n");
    // The entries are written back out with a trailing "; " and CRLF endings, so the clipboard
    // does not hold the script's original text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    EXPECT_EQ(Lines(), kScript);

    // Pasting them back recreates one directory and one file, at the ends of their sections.
    m_pages->Paste(PageIndex::Files);
    TSectionPage &page = Page(PageIndex::Files);
    // Pasting d2 puts it at the end of [Dirs], as row 2 after d1 and d2, and pasting a.txt puts it
    // at the end of [Files], as row 8, giving seven plus two rows.
    ASSERT_EQ(page.Model()->rowCount(), 9);
    EXPECT_EQ(Row(PageIndex::Files, 2).first(), "d2");
    EXPECT_EQ(Row(PageIndex::Files, 8).first(), "a.txt");
    // Paste adds only entry lines, so the leading comment is not duplicated and the preprocessor
    // line is kept.
    EXPECT_EQ(Lines().filter(QStringLiteral("; keep me")).size(), 1);
    EXPECT_TRUE(Lines().contains(QStringLiteral("#if 1")));
    EXPECT_TRUE(m_doc.Changed());
}

TEST_F(PagesTest, CopyOfNothingClearsTheClipboardText)
{
    Load(kScript);
    Shown(PageIndex::Files);
    QGuiApplication::clipboard()->setText(QStringLiteral("old"));
    // With no row selected, Copy replaces the earlier "old" text with an empty one and does not
    // leave it on the clipboard.
    m_pages->Copy(PageIndex::Files);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST_F(PagesTest, CutCopiesAndDeletesWithoutAsking)
{
    Load(kScript);
    Shown(PageIndex::InstallActions);
    Select(PageIndex::InstallActions, {0, 1});
    // Cut takes no confirmation callback, unlike DeleteItem.
    m_pages->Cut(PageIndex::InstallActions);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Type: files; Name: \"{app}\\old\"; \r\nFilename: \"{app}\\a.exe\"; \r\n"));
    EXPECT_EQ(Lines(), Without(kScript, {16, 18}));

    // Paste on the uninstall page sorts the lines into their two sections.
    m_pages->Paste(PageIndex::UninstallActions);
    const QStringList lines = Lines();
    const int deleteHeader = int(lines.indexOf(QStringLiteral("[UninstallDelete]")));
    const int runHeader = int(lines.indexOf(QStringLiteral("[UninstallRun]")));
    ASSERT_GE(deleteHeader, 0);
    ASSERT_GE(runHeader, 0);
    EXPECT_TRUE(lines.value(deleteHeader + 1).contains(QStringLiteral("Type: files")));
    EXPECT_TRUE(lines.value(runHeader + 1).contains(QStringLiteral("a.exe")));
    EXPECT_EQ(Page(PageIndex::UninstallActions).Model()->rowCount(), 2);
    // The [Code] section must survive the sections being added.
    EXPECT_TRUE(lines.contains(QStringLiteral("begin end.")));
}

TEST_F(PagesTest, PasteOfForeignTextAddsNothing)
{
    const char *foreign[] = {"", "just some words\r\nmore words", "[Files]\r\n; a comment only"};
    // Each text is tried on a fresh load, so a change made by one pass cannot hide in the next.
    for (const char *text : foreign) {
        Load(kScript);
        Shown(PageIndex::Registry);
        PasteEntries(Page(PageIndex::Registry), QString::fromLatin1(text));
        EXPECT_EQ(Lines(), kScript) << text;
        EXPECT_FALSE(m_doc.Changed()) << text;
    }
    // Lines of another page are foreign too.
    Load(kScript);
    // A well-formed [Files] line is still refused because it does not belong to the Registry page.
    PasteEntries(Shown(PageIndex::Registry), QStringLiteral("Source: \"x.txt\"; DestDir: \"{app}\"\r\n"));
    EXPECT_EQ(Lines(), kScript);
}

TEST_F(PagesTest, PasteTakesTheLinesOfItsPage)
{
    Load(kScript);
    PasteEntries(
        Shown(PageIndex::Registry),
        QStringLiteral("Root: HKCU; Subkey: \"Software\\A\"\r\nRoot: HKLM; Subkey: \"Software\\B\"\r\n"));
    TSectionPage &page = Page(PageIndex::Registry);
    // The script has no [Registry] section, so the two rows are exactly the two pasted lines.
    ASSERT_EQ(page.Model()->rowCount(), 2);
    EXPECT_EQ(Row(PageIndex::Registry, 1).mid(0, 2), (QStringList{"HKLM", "Software\\B"}));
    // Every original line is still present, so paste only adds lines and never rewrites existing
    // ones.
    for (const QString &line : kScript)
        EXPECT_TRUE(Lines().contains(line)) << line.toStdString();
}

// Selected and ExpectedSelected are row indexes of the Files page, where rows 0 and 1 are
// directories and rows 2 to 6 are files.
struct MoveCase
{
    const char *Name;
    bool Up;
    QList<int> Selected;
    QStringList ExpectedRows; // first column of the Files page
    QList<int> ExpectedSelected;
};

class MoveTest : public PagesTest, public ::testing::WithParamInterface<MoveCase>
{
};

TEST_P(MoveTest, MovesSelectedBlocksWithinTheirSection)
{
    const MoveCase &c = GetParam();
    Load(kScript);
    TSectionPage &page = Shown(PageIndex::Files);
    // SelectRows takes one flag per row, so the vector is sized to the current row count.
    std::vector<char> flags(size_t(page.Model()->rowCount()), 0);
    for (int r : c.Selected)
        flags[size_t(r)] = 1;
    page.SelectRows(flags);
    if (c.Up)
        m_pages->MoveUp(PageIndex::Files);
    else
        m_pages->MoveDown(PageIndex::Files);

    QStringList rows;
    for (int r = 0; r < page.Model()->rowCount(); ++r)
        rows << page.Model()->CellText(r, 1);
    EXPECT_EQ(rows, c.ExpectedRows);
    EXPECT_EQ(page.SelectedRows(), c.ExpectedSelected);

    // The script holds the entries in the order of the rows, every other line where it was.
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), kScript.size());
    // These are the script lines of rows 0 to 6 in their original order.
    const int entryLines[] = {3, 4, 8, 9, 11, 13, 14};
    for (int i = 0; i < kScript.size(); ++i) {
        if (std::find(std::begin(entryLines), std::end(entryLines), i) == std::end(entryLines)) {
            EXPECT_EQ(lines[i], kScript[i]) << "line " << i;
        }
    }
    for (int r = 0; r < 7; ++r)
        EXPECT_TRUE(lines[entryLines[r]].contains(c.ExpectedRows[r])) << "row " << r;
}

INSTANTIATE_TEST_SUITE_P(
    Files, MoveTest,
    ::testing::Values(
        MoveCase{"DownTwoRowsOfFive",
                 false,
                 {3, 4},
                 {"d1", "d2", "a.txt", "d.txt", "b.txt", "c.txt", "e.txt"},
                 {4, 5}},
        MoveCase{"UpBlock", true, {4, 5}, {"d1", "d2", "a.txt", "c.txt", "d.txt", "b.txt", "e.txt"}, {3, 4}},
        MoveCase{"UpFirstFileBelowLastDirStays",
                 true,
                 {2},
                 {"d1", "d2", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt"},
                 {2}},
        MoveCase{"DownLastDirAboveFirstFileStays",
                 false,
                 {1},
                 {"d1", "d2", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt"},
                 {1}},
        MoveCase{"UpBlockAtTopStays",
                 true,
                 {0, 1},
                 {"d1", "d2", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt"},
                 {0, 1}},
        MoveCase{
            "DownLastRowStays", false, {6}, {"d1", "d2", "a.txt", "b.txt", "c.txt", "d.txt", "e.txt"}, {6}},
        MoveCase{"UpSeparateRows",
                 true,
                 {1, 3, 6},
                 {"d2", "d1", "b.txt", "a.txt", "c.txt", "e.txt", "d.txt"},
                 {0, 2, 5}}),
    [](const ::testing::TestParamInfo<MoveCase> &info) { return std::string(info.param.Name); });

TEST_F(PagesTest, MoveThatMovesNothingLeavesTheDocumentUnmodified)
{
    Load(kScript);
    Shown(PageIndex::Files);
    // Row 2 is the first file and cannot move up into [Dirs].
    Select(PageIndex::Files, {2});
    m_pages->MoveUp(PageIndex::Files);
    EXPECT_FALSE(m_doc.Changed());
    // Moving down does swap a.txt with b.txt, so here the document becomes changed.
    m_pages->MoveDown(PageIndex::Files);
    EXPECT_TRUE(m_doc.Changed());
}

TEST_F(PagesTest, SelectAllFollowsTheSelectionMode)
{
    Load(kScript);
    // This first call runs before the page has been refreshed, and the refresh inside Shown then
    // drops the selection.
    m_pages->SelectAll(PageIndex::Files);
    EXPECT_EQ(Shown(PageIndex::Files).SelectedRows().size(), 0); // a refresh keeps no selection
    m_pages->SelectAll(PageIndex::Files);
    // Once the page is shown, all seven rows are selected, and each entry's own flag agrees with
    // its row.
    EXPECT_EQ(Page(PageIndex::Files).SelectedRows().size(), 7);
    for (TInnoSectionListItem *entry : m_pages->GetSelectedEntries(PageIndex::Files))
        EXPECT_TRUE(entry->Selected());
}

TEST_F(PagesTest, CommandStatesFollowTheFocusedRowAndTheClipboard)
{
    Load(kScript);
    TSectionPage &page = Shown(PageIndex::Files);
    // With no focused row and an empty clipboard, only Select All stays enabled.
    QGuiApplication::clipboard()->setText(QString());
    TEntryCommandStates states = m_pages->CommandStates(PageIndex::Files);
    EXPECT_FALSE(states.Delete || states.Cut || states.Copy || states.MoveUp || states.MoveDown ||
                 states.FindInScript || states.Paste);
    EXPECT_TRUE(states.SelectAll);

    // Selecting row 3 focuses it, and any clipboard text enables Paste.
    Select(PageIndex::Files, {3});
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    states = m_pages->CommandStates(PageIndex::Files);
    EXPECT_TRUE(states.Delete && states.Cut && states.Copy && states.MoveUp && states.MoveDown &&
                states.FindInScript && states.Paste);
    EXPECT_TRUE(m_pages->HasFocusedRow(PageIndex::Files));
    EXPECT_FALSE(m_pages->HasFocusedRow(PageIndex::Icons));
    // Even with text on the clipboard, the Script page offers no Paste.
    EXPECT_FALSE(m_pages->CommandStates(PageIndex::Script).Paste);
    (void)page;
}

} // namespace
} // namespace varnook::test
