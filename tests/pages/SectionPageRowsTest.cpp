// The rows and columns every list page shows for a small script.

#include "PagesTestSupport.h"

#include <QHeaderView>
#include <QMimeDatabase>
#include <QTableView>

namespace varnook::test {
namespace {

const QStringList kScript = {
    "; a comment",
    "[Setup]",
    "AppName=Demo",
    "",
    "[Dirs]",
    "Name: \"{app}\\data\\logs\"; Flags: uninsneveruninstall",
    "[Files]",
    "Source: \"src\\readme.txt\"; DestDir: \"{app}\"; DestName: \"read.txt\"; Flags: isreadme",
    "Source: \"bin\\tool.zzq\"; DestDir: \"{app}\\bin\"",
    "[Icons]",
    "Name: \"{group}\\Demo\"; Filename: \"{app}\\demo.exe\"; WorkingDir: \"{app}\"; Flags: foldershortcut",
    "[INI]",
    "Filename: \"{app}\\demo.ini\"; Section: \"Main\"; Key: \"Mode\"; String: \"fast\"; Flags: "
    "createkeyifdoesntexist",
    "[Registry]",
    "Root: HKCU; Subkey: \"Software\\Demo\"; ValueType: string; ValueName: \"Path\"; ValueData: \"{app}\"; "
    "Flags: "
    "uninsdeletekey",
    "[Messages]",
    "WelcomeLabel1=Hello%nthere",
    "[CustomMessages]",
    "de.Greeting=Hallo",
    "[Types]",
    "Name: \"full\"; Description: \"Full installation\"; Flags: iscustom",
    "[Components]",
    "Name: \"main\"; Description: \"Main files\"; ExtraDiskSpaceRequired: 1024; Types: full; Flags: fixed",
    "[Tasks]",
    "Name: \"desk\"; Description: \"Desktop icon\"; GroupDescription: \"Icons:\"; Flags: unchecked; "
    "Components: main",
    "[Languages]",
    "Name: \"en\"; MessagesFile: \"compiler:Default.isl\"; LicenseFile: \"lic.txt\"; InfoBeforeFile: "
    "\"before.txt\"; "
    "InfoAfterFile: \"after.txt\"",
    "[InstallDelete]",
    "Type: files; Name: \"{app}\\old.dll\"",
    "[Run]",
    "Filename: \"{app}\\demo.exe\"; Parameters: \"/x\"; WorkingDir: \"{app}\"; Flags: nowait",
    "[UninstallDelete]",
    "Type: filesandordirs; Name: \"{app}\\cache\"",
    "[UninstallRun]",
    "Filename: \"{app}\\clean.exe\"; Parameters: \"/all\"",
    "[Varnook_PreCompile]",
    "Name: \"sign.bat\"; Parameters: \"\"\"a b\"\"\"; Flags: waituntilterminated",
    "[Varnook_PostCompile]",
    "Name: \"upload.bat\"; Parameters: \"x\"",
};

// One expected row: a PageIndex value, the zero-based row in that page's model, and the texts Row
// should return for it.
struct RowCase
{
    int Page;
    int Row;
    QStringList Texts;
};

// Adds GoogleTest's parameter access to the PagesTest helpers and declares nothing of its own.
class SectionPageRowsTest : public PagesTest, public ::testing::WithParamInterface<RowCase>
{
};

TEST_P(SectionPageRowsTest, ShowsTheColumnTexts)
{
    Load(kScript);
    const RowCase &c = GetParam();
    Shown(c.Page);
    QStringList expected = c.Texts;
    // The type name of a known extension is the system's, in the user's language.
    expected.replaceInStrings(QStringLiteral("<mime>"),
                              QMimeDatabase().mimeTypeForName("text/plain").comment());
    EXPECT_EQ(Row(c.Page, c.Row), expected);
}

// The Files page lists the [Dirs] entry first, as row 0 with the type "[Folder]" and its name
// split into last part and parent; the two [Files] entries follow. An extension with no known type
// reads as the upper-cased extension and "File", so "zzq" gives "ZZQ File". A message with no
// language prefix has an empty language column, while "de.Greeting" splits into "Greeting" and
// "de". The action pages mix delete and run entries, with a delete's type in the parameters
// column. The compile pages keep Parameters exactly as written, quotes included.
INSTANTIATE_TEST_SUITE_P(
    Pages, SectionPageRowsTest,
    ::testing::Values(
        RowCase{PageIndex::Files, 0, {"logs", "{app}\\data", "[Folder]", "", "", "uninsneveruninstall"}},
        RowCase{PageIndex::Files, 1, {"readme.txt", "read.txt", "<mime>", "src\\", "{app}", "isreadme"}},
        RowCase{PageIndex::Files, 2, {"tool.zzq", "", "ZZQ File", "bin\\", "{app}\\bin", ""}},
        RowCase{PageIndex::Icons, 0, {"{group}\\Demo", "{app}\\demo.exe", "{app}", "foldershortcut"}},
        RowCase{
            PageIndex::IniFiles, 0, {"{app}\\demo.ini", "Main", "Mode", "fast", "createkeyifdoesntexist"}},
        RowCase{
            PageIndex::Registry, 0, {"HKCU", "Software\\Demo", "string", "Path", "{app}", "uninsdeletekey"}},
        RowCase{PageIndex::Messages, 0, {"WelcomeLabel1", "", "Hello%nthere"}},
        RowCase{PageIndex::CustomMessages, 0, {"Greeting", "de", "Hallo"}},
        RowCase{PageIndex::Types, 0, {"full", "Full installation", "iscustom"}},
        RowCase{PageIndex::Components, 0, {"main", "Main files", "1024", "full", "fixed"}},
        RowCase{PageIndex::Tasks, 0, {"desk", "Desktop icon", "Icons:", "unchecked", "main"}},
        RowCase{
            PageIndex::Languages, 0, {"en", "compiler:Default.isl", "lic.txt", "before.txt", "after.txt"}},
        RowCase{PageIndex::InstallActions, 0, {"{app}\\old.dll", "Delete", "files", "", ""}},
        RowCase{PageIndex::InstallActions, 1, {"{app}\\demo.exe", "Run", "/x", "{app}", "nowait"}},
        RowCase{PageIndex::UninstallActions, 0, {"{app}\\cache", "Delete", "filesandordirs", "", ""}},
        RowCase{PageIndex::UninstallActions, 1, {"{app}\\clean.exe", "Run", "/all", "", ""}},
        RowCase{PageIndex::PreCompile, 0, {"sign.bat", "\"\"\"a b\"\"\"", "waituntilterminated"}},
        RowCase{PageIndex::PostCompile, 0, {"upload.bat", "\"x\"", ""}}),
    [](const ::testing::TestParamInfo<RowCase> &info) {
        // Names each instance after the page's list, as "listFilesRow1", with "none" when a page
        // has no definition; the row number keeps cases of one page apart, since GoogleTest needs
        // unique names.
        const TPageDefinition *d = PageDefinition(info.param.Page);
        return std::string(d ? d->ListName : "none") + "Row" + std::to_string(info.param.Row);
    });

// Five pages are checked by object name, list name and captions; captions are read from column 1
// on because column 0 has an empty header. Script and Code have no list page, nor does the Count
// bound, and exactly 14 indices below Count do, the same 14 pages the row cases cover.
TEST_F(PagesTest, EveryListPageHasItsNamesAndColumnCaptions)
{
    struct Expected
    {
        int Page;
        const char *PageName;
        const char *ListName;
        QStringList Captions;
    };
    const Expected table[] = {
        {PageIndex::Files,
         "pageFiles",
         "listFiles",
         {"Source Filename", "Dest Filename", "File Type", "Source Folder", "Destination Folder", "Flags"}},
        {PageIndex::Icons,
         "pageIconsGroups",
         "listIcons",
         {"Name", "Filename", "Working Directory", "Flags"}},
        {PageIndex::Languages,
         "pageLanguages",
         "listLanguage",
         {"Name", "Messages File", "License File", "Inno Before File", "Inno After File"}},
        {PageIndex::UninstallActions,
         "pageUninstallActions",
         "listUninstallActions",
         {"Filename", "Action", "Parameters", "Working Dir", "Flags"}},
        {PageIndex::PostCompile, "pagePostCompile", "listPostCompile", {"Name", "Parameters", "Flags"}},
    };
    for (const Expected &e : table) {
        TSectionPage &page = Page(e.Page);
        EXPECT_EQ(page.objectName(), QString::fromLatin1(e.PageName));
        // An ASSERT ends the whole test on a missing list, so the pages after it in the table go
        // unchecked.
        ASSERT_NE(page.findChild<QTableView *>(QString::fromLatin1(e.ListName)), nullptr) << e.ListName;
        QStringList captions;
        for (int c = 1; c < page.Model()->columnCount(); ++c)
            captions << page.Model()->headerData(c, Qt::Horizontal).toString();
        EXPECT_EQ(captions, e.Captions) << e.PageName;
        EXPECT_EQ(page.Model()->headerData(0, Qt::Horizontal).toString(), QString());
    }
    EXPECT_EQ(m_pages->Page(PageIndex::Script), nullptr);
    EXPECT_EQ(m_pages->Page(PageIndex::Code), nullptr);
    EXPECT_EQ(m_pages->Page(PageIndex::Count), nullptr);
    int listPages = 0;
    for (int i = 0; i < PageIndex::Count; ++i)
        listPages += m_pages->Page(i) ? 1 : 0;
    EXPECT_EQ(listPages, 14);
}

TEST_F(PagesTest, SelectionModeFollowsThePage)
{
    EXPECT_EQ(Page(PageIndex::Files).List()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Page(PageIndex::InstallActions).List()->selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(Page(PageIndex::Messages).List()->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(Page(PageIndex::Languages).List()->selectionMode(), QAbstractItemView::SingleSelection);
    // Column 0, the one with no caption, is fixed at 24 pixels on the Files list.
    EXPECT_EQ(Page(PageIndex::Files).List()->horizontalHeader()->sectionSize(0), 24);
}

// Refreshing must neither set nor clear the document's changed flag, so the loop runs once with it
// clear and once with it set, over every index below Count, including Script and Code, which have
// no page.
TEST_F(PagesTest, RefreshKeepsTheModifiedFlag)
{
    for (bool modified : {false, true}) {
        Load(kScript);
        m_doc.SetChanged(modified);
        for (int i = 0; i < PageIndex::Count; ++i) {
            m_pages->RefreshPage(i);
            m_pages->RefreshPage(i); // the second refresh finds the section unchanged
            EXPECT_EQ(m_doc.Changed(), modified) << "page " << i;
        }
    }
}

TEST_F(PagesTest, RefreshShowsTheTextAsItIsNow)
{
    Load(kScript);
    Shown(PageIndex::Types);
    // Index 21 is the "[Components]" header, so the new line lands after the "full" entry and
    // becomes the second [Types] entry; the second Shown must read the text again to list it.
    m_doc.Script().Insert(21, QStringLiteral("Name: \"compact\"; Description: \"Compact\""));
    Shown(PageIndex::Types);
    ASSERT_EQ(Page(PageIndex::Types).Model()->rowCount(), 2);
    EXPECT_EQ(Row(PageIndex::Types, 1).first(), "compact");
}

TEST_F(PagesTest, RefreshPutsTheScriptPaneAboveTheFirstFileEntry)
{
    Load(kScript);
    QList<QPair<int, int>> positions;
    QObject::connect(m_pages.get(), &TSectionPages::ScriptPositionRequested, [&](int line, int top) {
        positions.append({line, top});
    });
    m_pages->RefreshPage(PageIndex::Files);
    // The first [Files] entry is on line 7; the caret goes on the line above it.
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(positions[0], qMakePair(6, 3));

    // Without files the first directory counts.
    Load({"[Dirs]", "Name: \"{app}\\a\""});
    positions.clear();
    m_pages->RefreshPage(PageIndex::Files);
    ASSERT_EQ(positions.size(), 1);
    EXPECT_EQ(positions[0], qMakePair(0, 0));

    // An empty page moves nothing.
    positions.clear();
    // The second Load replaced the script, so this one has no [Registry] section at all.
    m_pages->RefreshPage(PageIndex::Registry);
    EXPECT_TRUE(positions.isEmpty());
}

TEST_F(PagesTest, SelectionIsMirroredIntoTheEntriesAndMovesThePane)
{
    Load(kScript);
    Shown(PageIndex::Files);
    QList<QPair<int, int>> positions;
    QObject::connect(m_pages.get(), &TSectionPages::ScriptPositionRequested, [&](int line, int top) {
        positions.append({line, top});
    });
    Select(PageIndex::Files, {1, 2});
    const TSectionListModel *model = Page(PageIndex::Files).Model();
    EXPECT_FALSE(model->Entry(0)->Selected());
    EXPECT_TRUE(model->Entry(1)->Selected());
    EXPECT_TRUE(model->Entry(2)->Selected());
    ASSERT_FALSE(positions.isEmpty());
    EXPECT_EQ(positions.last(), qMakePair(7, 0));
    EXPECT_EQ(m_pages->GetSelectedEntries(PageIndex::Files),
              (QList<TInnoSectionListItem *>{model->Entry(1), model->Entry(2)}));

    // A new selection replaces the old one, so row 1 loses its flag.
    Select(PageIndex::Files, {0});
    EXPECT_TRUE(model->Entry(0)->Selected());
    EXPECT_FALSE(model->Entry(1)->Selected());
}

TEST_F(PagesTest, LocateLineAsksForTheFocusedEntrysLine)
{
    Load(kScript);
    Shown(PageIndex::Registry);
    QList<QPair<int, int>> located;
    QObject::connect(m_pages.get(), &TSectionPages::LocateLineRequested, [&](int line, int top) {
        located.append({line, top});
    });
    m_pages->LocateLine(PageIndex::Registry); // no focused row yet
    EXPECT_TRUE(located.isEmpty());
    Select(PageIndex::Registry, {0});
    m_pages->LocateLine(PageIndex::Registry);
    ASSERT_EQ(located.size(), 1);
    EXPECT_EQ(located[0], qMakePair(14, 4));
}

TEST_F(PagesTest, DoubleClickAsksForAnEdit)
{
    Load(kScript);
    Shown(PageIndex::Tasks);
    QList<int> requested;
    QObject::connect(m_pages.get(), &TSectionPages::EditRequested, [&](int page) { requested.append(page); });
    QTableView *list = Page(PageIndex::Tasks).List();
    // Column 1 is used here, and the signal carries only the page index, not the row.
    emit list->doubleClicked(list->model()->index(0, 1));
    EXPECT_EQ(requested, QList<int>{PageIndex::Tasks});
}

TEST_F(PagesTest, ListFontSizeApplies)
{
    // One call sets the font of every page's list; two pages are sampled.
    m_pages->ApplyListFontSize(15);
    EXPECT_EQ(Page(PageIndex::Icons).List()->font().pointSize(), 15);
    EXPECT_EQ(Page(PageIndex::PostCompile).List()->font().pointSize(), 15);
}

} // namespace
} // namespace varnook::test
