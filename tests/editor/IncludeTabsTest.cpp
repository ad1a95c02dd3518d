/*
 * Tests the tab strip that opens a script's #include files in their own editor panes beside the
 * script pane. Each test builds a TIncludeFixture, which writes a small project into a temporary
 * folder, loads its main script, and gives TIncludeTabs a host whose callbacks only record: every
 * question lands in Icons and Texts and is answered from the Answers queue. The tests then open
 * includes from the caret line, from an argument or from the drop-down menu. They save, close and
 * reload them, and check the tab texts, the panes' text and the bytes left on disk.
 */
#include "editor/IncludeTabs.h"

#include "EditorTestSupport.h"

#include "../TestFiles.h"

#include "script/InnoScript.h"

#include <QAction>
#include <QLayout>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QThread>

#include <deque>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// A script with includes in nested folders, written the ways scripts are: UTF-8 with a mark and
// CR LF, LF without a final line break, Windows-1252.
const QByteArray kMain =
    "[Setup]\r\nAppName=Demo\r\n#include \"Common\\Defs.iss\"\r\n"
    "#include \"..\\SHARED\\lang.ISS\"\r\n#include \"{#sourcepath}\\common\\files.iss\"\r\n"
    "#include \"Missing.iss\"\r\n";
// UTF-8 with a mark and CR LF; its second line names Files.iss, which must resolve against Common,
// the folder of Defs.iss, and not against the script's own folder.
const QByteArray kDefs = "\xEF\xBB\xBF#define Name \"Demo\"\r\n#include \"Files.iss\"\r\n";
// LF line ends and no final line break, both of which a save must keep byte for byte.
const QByteArray kFiles = "[Files]\nSource: a.txt; DestDir: {app}";
// CR LF with one byte outside ASCII that the first test expects to read back as é, so the file is
// taken as Windows-1252 and not as UTF-8.
const QByteArray kLang = "[Messages]\r\nWelcome=Caf\xE9\r\n";

// One project per test: the constructor writes the files and builds the tabs; the destructor tears
// the tabs down before anything they call back into.
struct TIncludeFixture
{
    TIncludeFixture()
    {
        // Lang.iss sits in Shared beside project, so the "..\SHARED\lang.ISS" include leaves the
        // script's folder. The script spells that folder and "common\files.iss" in a case other
        // than the one on disk.
        WriteTestFile(Path("project/Main.iss"), kMain);
        WriteTestFile(Path("project/Common/Defs.iss"), kDefs);
        WriteTestFile(Path("project/Common/Files.iss"), kFiles);
        WriteTestFile(Path("Shared/Lang.iss"), kLang);
        EXPECT_TRUE(Script.LoadFromFile(Path("project/Main.iss")));
        // The pane gets the loaded script's text, so the caret-line tests read the same #include
        // lines that the document holds.
        ScriptPane.setUtf8(true);
        ScriptPane.setText(Script.Script().Text());
        TIncludeTabsHost host;
        host.ScriptPane = &ScriptPane;
        host.Document = [this] { return &Script; };
        host.CompilerDir = [] { return QStringLiteral("/opt/inno"); };
        // Records the icon and text of each question in order, then answers with the front of
        // Answers, or Cancel once the queue is empty. This lets a test that expects no question
        // check that Texts is empty.
        host.Ask = [this](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons) {
            Icons.push_back(icon);
            Texts.push_back(text);
            if (Answers.empty())
                return QMessageBox::Cancel;
            const auto answer = Answers.front();
            Answers.pop_front();
            return answer;
        };
        // These count the panes created, the requests to close the script and the tab switches, so
        // tests can check how often each happened.
        host.NewPane = [this](QsciScintilla *) { ++NewPanes; };
        host.ResetScript = [this] { ++Resets; };
        host.TabChanged = [this] { ++TabChanges; };
        Tabs = std::make_unique<TIncludeTabs>(host);
    }
    // The host callbacks capture this and touch Texts, Answers and the counters. Resetting Tabs in
    // the body destroys it while every member is still alive, including those declared after it.
    ~TIncludeFixture() { Tabs.reset(); }
    QString Path(const char *name) const { return Home.filePath(QString::fromUtf8(name)); }
    // The absolute path the tabs report as an include's Filename and put in their messages.
    QString Canonical(const char *name) const { return QFileInfo(Path(name)).absoluteFilePath(); }
    // The i-th include counts from 0, and its tab is i + 1, because tab 0 always holds the script.
    QsciScintilla *IncludePane(int i) const { return Tabs->Includes().Items(i)->SynEdit(); }
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Tabs->Tabs()->count(); ++i)
            texts << Tabs->Tabs()->tabText(i);
        return texts;
    }

    // Members are built in declaration order, so the application exists before ScriptPane or any
    // other widget.
    QApplication &Application = App();
    QTemporaryDir Home;
    TInnoScript Script;
    QsciScintilla ScriptPane;
    std::unique_ptr<TIncludeTabs> Tabs;
    std::deque<QMessageBox::StandardButton> Answers;
    QList<QMessageBox::Icon> Icons;
    QStringList Texts;
    int NewPanes = 0;
    int Resets = 0;
    int TabChanges = 0;
};

TEST(IncludeTabs, OpensIncludesFromTheCaretLineWithMixedCaseAndParentFolders)
{
    TIncludeFixture f;
    EXPECT_EQ(f.TabTexts(), QStringList{QStringLiteral("Main.iss")});

    const struct
    {
        int Line; // zero-based line of the script pane
        const char *File;
    } cases[] = {{2, "project/Common/Defs.iss"}, {3, "Shared/Lang.iss"}, {4, "project/Common/Files.iss"}};
    for (const auto &c : cases) {
        f.ScriptPane.setCursorPosition(c.Line, 0);
        f.Tabs->actOpenIncludeFileExecute(&f.ScriptPane);
        // Any question here means an include was not found; the joined texts show which message
        // came up.
        ASSERT_TRUE(f.Texts.isEmpty()) << f.Texts.join(u'|').toStdString();
        EXPECT_EQ(f.Tabs->CurrentPane(), f.IncludePane(f.Tabs->Includes().Count() - 1));
        EXPECT_EQ(f.Tabs->Includes().Items(f.Tabs->Includes().Count() - 1)->Filename(), f.Canonical(c.File));
    }
    EXPECT_EQ(f.TabTexts(), QStringList({"Main.iss", "Defs.iss", "Lang.iss", "Files.iss"}));
    // Lang's single high byte shows up as é and its CR LF ends are kept in the pane.
    EXPECT_EQ(f.IncludePane(1)->text(), QStringLiteral("[Messages]\r\nWelcome=Café\r\n"));
    // The area shows only the current pane: the script pane is hidden and Files.iss, opened last,
    // is visible.
    EXPECT_FALSE(f.ScriptPane.isVisibleTo(f.Tabs->Area()));
    EXPECT_TRUE(f.IncludePane(2)->isVisibleTo(f.Tabs->Area()));

    // Opening one again selects its tab; unsaved edits stay marked.
    f.IncludePane(0)->insertAt(QStringLiteral("; edited\r\n"), 0, 0);
    EXPECT_TRUE(f.Tabs->Includes().Items(0)->Changed());
    f.ScriptPane.setCursorPosition(2, 0);
    f.Tabs->actOpenIncludeFileExecute(&f.ScriptPane);
    // Defs.iss is already open, so the count stays 3, tab 1 becomes current and no pane is made:
    // NewPanes is 3, one per distinct include.
    EXPECT_EQ(f.Tabs->Includes().Count(), 3);
    EXPECT_EQ(f.Tabs->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(f.Tabs->Includes().Items(0)->Changed());
    EXPECT_EQ(f.NewPanes, 3);

    // A nested include resolves against the include that holds it.
    f.IncludePane(0)->setCursorPosition(2, 0);
    f.Tabs->actOpenIncludeFileExecute(f.IncludePane(0));
    EXPECT_EQ(f.Tabs->Includes().Count(), 3);
    EXPECT_EQ(f.Tabs->Tabs()->currentIndex(), 3);
}

TEST(IncludeTabs, MissingIncludesAndLinesWithoutOneSayWhat)
{
    TIncludeFixture f;
    f.ScriptPane.setCursorPosition(5, 0);
    f.Tabs->actOpenIncludeFileExecute(&f.ScriptPane);
    ASSERT_EQ(f.Texts.size(), 1);
    EXPECT_EQ(f.Icons[0], QMessageBox::Information);
    EXPECT_EQ(f.Texts[0],
              QStringLiteral("Unable to open #includes file...\n\n") + f.Canonical("project/Missing.iss"));

    f.ScriptPane.setCursorPosition(1, 0);
    f.Tabs->actOpenIncludeFileExecute(&f.ScriptPane);
    EXPECT_EQ(f.Texts.value(1), QStringLiteral("Unable to open #includes file...\n\n"));
    EXPECT_EQ(f.Tabs->Includes().Count(), 0);

    // A file that is no text is refused with the reason.
    WriteTestFile(f.Path("project/Bin.iss"), QByteArray("MZ\0\0\x01", 5));
    // OpenIncludeFile takes the argument as written after #include, quotes and all, and resolves
    // it against the script's folder.
    EXPECT_FALSE(f.Tabs->OpenIncludeFile(QStringLiteral("\"Bin.iss\"")));
    // Index 2, because the two earlier questions took 0 and 1.
    EXPECT_EQ(f.Icons.value(2), QMessageBox::Critical);
    EXPECT_EQ(f.Tabs->Includes().Count(), 0);

    // So is one whose bytes do not decode: saving it back would change them.
    QFile::copy(QStringLiteral(VARNOOK_TEST_DATA "/undecodable/utf8-bom-stray-byte.iss"),
                f.Path("project/Bad.iss"));
    EXPECT_FALSE(f.Tabs->OpenIncludeFile(QStringLiteral("\"Bad.iss\"")));
    EXPECT_EQ(f.Icons.value(3), QMessageBox::Critical);
    EXPECT_EQ(f.Tabs->Includes().Count(), 0);
}

TEST(IncludeTabs, SavingKeepsEncodingLineEndsAndFinalLineBreak)
{
    TIncludeFixture f;
    // The arguments spell folders and names in a case other than the disk's. The tabs come out in
    // this order: 0 Defs, 1 Lang, 2 Files.
    for (const char *arg : {"\"Common\\Defs.iss\"", "\"..\\Shared\\Lang.iss\"", "\"common\\FILES.iss\""})
        ASSERT_TRUE(f.Tabs->OpenIncludeFile(QString::fromUtf8(arg))) << arg;
    // With no edits, saving rewrites each file exactly: Defs keeps its mark, Lang its single byte,
    // Files its LF and missing final break.
    EXPECT_TRUE(f.Tabs->SaveAll());
    EXPECT_EQ(ReadTestFile(f.Path("project/Common/Defs.iss")), kDefs);
    EXPECT_EQ(ReadTestFile(f.Path("Shared/Lang.iss")), kLang);
    EXPECT_EQ(ReadTestFile(f.Path("project/Common/Files.iss")), kFiles);

    // An edit lands in its own file only, in the file's own line end.
    f.IncludePane(2)->setCursorPosition(1, 0);
    f.IncludePane(2)->insertAt(QStringLiteral("Source: b.txt; DestDir: {app}"), 1, 0);
    // Column 29 is the end of the inserted "Source: b.txt; DestDir: {app}" (29 characters). The
    // new line break there comes out as LF, the line end Files.iss already uses.
    f.IncludePane(2)->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                                    f.IncludePane(2)->positionFromLineIndex(1, 29));
    f.IncludePane(2)->SendScintilla(QsciScintillaBase::SCI_NEWLINE);
    // Only the edited include is listed as changed.
    EXPECT_EQ(f.Tabs->ChangedNames(), QStringList{QStringLiteral("Files.iss")});
    EXPECT_TRUE(f.Tabs->SaveAll());
    EXPECT_EQ(ReadTestFile(f.Path("project/Common/Files.iss")),
              QByteArray("[Files]\nSource: b.txt; DestDir: {app}\nSource: a.txt; DestDir: {app}"));
    EXPECT_FALSE(f.Tabs->AnyChanged());

    // A character Windows-1252 cannot hold is saved, as UTF-8 with a mark, not lost.
    f.IncludePane(1)->insertAt(QStringLiteral("; \u20AC\u4E2D\r\n"), 0, 0);
    EXPECT_TRUE(f.Tabs->SaveAll());
    EXPECT_EQ(ReadTestFile(f.Path("Shared/Lang.iss")),
              QByteArray("\xEF\xBB\xBF; \xE2\x82\xAC\xE4\xB8\xAD\r\n[Messages]\r\nWelcome=Caf\xC3\xA9\r\n"));

    // A failed save is reported and keeps the edits (a folder in the file's place fails even for
    // root); the other files are still saved.
    QFile::remove(f.Path("project/Common/Files.iss"));
    // A folder under the file's name makes the write fail however the test is run.
    QDir().mkpath(f.Path("project/Common/Files.iss"));
    f.IncludePane(2)->insertAt(QStringLiteral("; more\n"), 0, 0);
    f.IncludePane(0)->insertAt(QStringLiteral("; also\r\n"), 0, 0);
    // SaveAll reports the failure, but Defs.iss is still written and unmarked while Files.iss
    // keeps its mark.
    EXPECT_FALSE(f.Tabs->SaveAll());
    ASSERT_FALSE(f.Texts.isEmpty());
    EXPECT_TRUE(f.Texts.last().startsWith(QStringLiteral("Unable to save the #includes file...\n\n") +
                                          f.Canonical("project/Common/Files.iss")));
    EXPECT_TRUE(f.Tabs->Includes().Items(2)->Changed());
    EXPECT_FALSE(f.Tabs->Includes().Items(0)->Changed());
    EXPECT_TRUE(ReadTestFile(f.Path("project/Common/Defs.iss")).startsWith("\xEF\xBB\xBF; also\r\n"));
}

TEST(IncludeTabs, CloseQuestionAnswers)
{
    const struct
    {
        QMessageBox::StandardButton Answer;
        bool Closes;
        bool Saved;
    } cases[] = {
        {QMessageBox::Cancel, false, false}, {QMessageBox::No, true, false}, {QMessageBox::Yes, true, true}};
    for (const auto &c : cases) {
        TIncludeFixture f;
        ASSERT_TRUE(f.Tabs->OpenIncludeFile(QStringLiteral("\"Common\\Defs.iss\"")));
        f.IncludePane(0)->insertAt(QStringLiteral("; x\r\n"), 0, 0);
        f.Answers = {c.Answer};
        // Tab 1 is the include; tab 0 is the script.
        f.Tabs->CloseTab(1);
        ASSERT_EQ(f.Texts.size(), 1);
        EXPECT_EQ(f.Texts[0], QStringLiteral("You have made changes to the \"") +
                                  f.Canonical("project/Common/Defs.iss") +
                                  QStringLiteral("\" file...\n\nWould you like to save these changes?"));
        EXPECT_EQ(f.Icons[0], QMessageBox::Question);
        EXPECT_EQ(f.Tabs->Includes().Count(), c.Closes ? 0 : 1) << c.Answer;
        // The tab count includes the script's tab, so a closed include leaves 1.
        EXPECT_EQ(f.Tabs->Tabs()->count(), c.Closes ? 1 : 2);
        // A save shows as the file starting with the mark followed by the inserted line.
        EXPECT_EQ(ReadTestFile(f.Path("project/Common/Defs.iss")).startsWith("\xEF\xBB\xBF; x\r\n"), c.Saved);
        if (!c.Closes) {
            EXPECT_TRUE(f.IncludePane(0)->text().startsWith(QStringLiteral("; x")));
        }
    }

    // An unchanged include closes without a question; the script's tab closes the script.
    TIncludeFixture f;
    ASSERT_TRUE(f.Tabs->OpenIncludeFile(QStringLiteral("\"Common\\Defs.iss\"")));
    // Closing the script's tab asks the host to reset the script once and leaves the include's tab
    // at index 1.
    f.Tabs->CloseTab(0);
    EXPECT_EQ(f.Resets, 1);
    f.Tabs->CloseTab(1);
    EXPECT_TRUE(f.Texts.isEmpty());
    EXPECT_EQ(f.Tabs->Includes().Count(), 0);
    // With no includes left, the script pane is shown again.
    EXPECT_TRUE(f.ScriptPane.isVisibleTo(f.Tabs->Area()));
}

TEST(IncludeTabs, ChangedOutsideIsOfferedForReload)
{
    TIncludeFixture f;
    ASSERT_TRUE(f.Tabs->OpenIncludeFile(QStringLiteral("\"Common\\Files.iss\"")));
    // Right after opening, the file is unchanged, so no question comes up.
    f.Tabs->CheckModifiedExternally();
    EXPECT_TRUE(f.Texts.isEmpty());

    QFile file(f.Path("project/Common/Files.iss"));
    WriteTestFile(file.fileName(), "[Files]\nSource: new.txt");
    // The file time is pushed five seconds ahead, so it differs from the time seen at opening even
    // on a file system with a coarse clock.
    file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime);
    f.Answers = {QMessageBox::No};
    f.Tabs->CheckModifiedExternally();
    ASSERT_EQ(f.Texts.size(), 1);
    EXPECT_EQ(f.Texts[0],
              QStringLiteral("The \"") + f.Canonical("project/Common/Files.iss") +
                  QStringLiteral(
                      "\" has been modified outside of Varnook...\n\nWould you like to reload the file?"));
    // With No, the pane keeps the text it had and the disk's new text is not loaded.
    EXPECT_EQ(f.IncludePane(0)->text(), QString::fromUtf8(kFiles));

    // Not asked again until the file changes once more.
    f.Tabs->CheckModifiedExternally();
    EXPECT_EQ(f.Texts.size(), 1);
    // This write sets the time back to about now, five seconds before the stored one, and still
    // counts as a change.
    WriteTestFile(file.fileName(), "[Files]\nSource: newer.txt");
    f.Answers = {QMessageBox::Yes};
    f.Tabs->CheckModifiedExternally();
    EXPECT_EQ(f.Texts.size(), 2);
    // With Yes, the pane takes the disk's text and is no longer marked changed.
    EXPECT_EQ(f.IncludePane(0)->text(), QStringLiteral("[Files]\nSource: newer.txt"));
    EXPECT_FALSE(f.Tabs->Includes().Items(0)->Changed());
    f.Tabs->CheckModifiedExternally();
    EXPECT_EQ(f.Texts.size(), 2);
}

TEST(IncludeTabs, DropDownAndTabPosition)
{
    TIncludeFixture f;
    f.Tabs->RebuildIncludesMenu();
    const QList<QAction *> items = f.Tabs->IncludesMenu()->actions();
    // Six entries: the script, a separator, then the four includes of kMain in order, named as the
    // script spells them.
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Main.iss"));
    EXPECT_TRUE(items[1]->isSeparator());
    QStringList captions;
    QList<bool> enabled;
    for (int i = 2; i < items.size(); ++i) {
        captions << items[i]->text();
        enabled << items[i]->isEnabled();
    }
    EXPECT_EQ(captions, QStringList({"Defs.iss", "lang.ISS", "files.iss", "Missing.iss"}));
    // Missing.iss has no file, so its entry is disabled.
    EXPECT_EQ(enabled, QList<bool>({true, true, true, false}));
    // Entry 4 is "files.iss", which opens project/Common/Files.iss as the only include.
    items[4]->trigger();
    ASSERT_EQ(f.Tabs->Includes().Count(), 1);
    EXPECT_EQ(f.Tabs->Includes().Items(0)->Filename(), f.Canonical("project/Common/Files.iss"));
    items[0]->trigger();
    EXPECT_EQ(f.Tabs->Tabs()->currentIndex(), 0);

    auto *layout = f.Tabs->Area()->layout();
    // The tab bar starts below the panes, at layout index 1.
    EXPECT_EQ(layout->indexOf(f.Tabs->Tabs()), 1);
    f.Tabs->ApplyTabPosition(QStringLiteral("Above Script"));
    EXPECT_EQ(layout->indexOf(f.Tabs->Tabs()), 0);
    EXPECT_EQ(f.Tabs->Tabs()->shape(), QTabBar::RoundedNorth);
    f.Tabs->ApplyTabPosition(QStringLiteral("Below Script"));
    EXPECT_EQ(layout->indexOf(f.Tabs->Tabs()), 1);
    EXPECT_EQ(f.Tabs->Tabs()->shape(), QTabBar::RoundedSouth);

    // Clear drops every include tab and leaves only the script's.
    f.Tabs->Clear();
    EXPECT_EQ(f.TabTexts(), QStringList{QStringLiteral("Main.iss")});
}

} // namespace
