/*
 * Triggers the main window's Files page actions as a click would, against a script the fixture
 * loads and saves in a temporary folder. The fixture makes one QAction per action name, owned by a
 * plain QObject. It hands TFilesPageActions a lookup into those actions, the Files page, the
 * test's services and a callback returning m_chosen as the chosen files. Each test then reads back
 * the script lines, the messages shown and the signals emitted.
 */
#include "DialogsTestSupport.h"

#include "../TestFiles.h"

#include "dialogs/FilesPageActions.h"
#include "pages/SectionPages.h"

#include <QAction>
#include <QDir>
#include <QHash>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace varnook;
using namespace varnook::test;

namespace {

// The main window's Files page actions, driven as a click on them does.
class FilesPageActions : public DialogTest
{
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ASSERT_TRUE(m_tmp.isValid());
        // canonicalPath resolves symbolic links in the temporary path, so paths built from m_root
        // match those derived from the script's filename.
        m_root = QDir(m_tmp.path()).canonicalPath();
        // The pages get a callback that returns the fixture's document, not the document itself.
        m_pages = std::make_unique<TSectionPages>([this] { return &Doc(); });
        // One QAction per name the actions object looks up, owned by m_owner and keyed by the same
        // name in m_actions.
        for (const char *name :
             {"actAddFiles", "actCreateDirectory", "actEditFiles", "actAddMultipleFiles",
              "actConvertToRelative", "actConvertToAbsolute", "actUseRelativePaths", "actVerifyFiles"}) {
            auto *action = new QAction(QString::fromLatin1(name), &m_owner);
            action->setObjectName(QString::fromLatin1(name));
            m_actions.insert(QString::fromLatin1(name), action);
        }
        // Made checkable so that trigger toggles the check: the toggle test expects the first
        // trigger to check it and the second to clear it.
        m_actions.value("actUseRelativePaths")->setCheckable(true);
        // Built last, once its lookup has actions to find; the callback reads m_chosen when it is
        // called, so a test may set the list after construction.
        m_files = new TFilesPageActions(
            m_pages->Page(PageIndex::Files), [this](const char *name) { return m_actions.value(name); },
            m_services, [this] { return m_chosen; }, &m_owner);
    }
    QAction *Action(const char *name) { return m_actions.value(QString::fromLatin1(name)); }
    // Refreshes before returning so the rows reflect edits made to the document since the last
    // refresh.
    TSectionPage &Page()
    {
        TSectionPage &page = *m_pages->Page(PageIndex::Files);
        page.RefreshPage();
        return page;
    }

    QTemporaryDir m_tmp;
    QString m_root;
    QObject m_owner;
    QHash<QString, QAction *> m_actions;
    std::unique_ptr<TSectionPages> m_pages;
    TFilesPageActions *m_files = nullptr;
    QStringList m_chosen;
};

TEST_F(FilesPageActions, ConvertAsksFirstAndActsOnlyOnYes)
{
    WriteTestFile(m_root + "/setup.iss", {});
    Load({"[Files]", "Source: bin\\a.exe; DestDir: {app}"});
    Doc().SetFilename(m_root + "/setup.iss");
    Action("actConvertToAbsolute")->trigger(); // nothing selected: no question
    EXPECT_TRUE(m_messages.Texts.isEmpty());

    Page().SelectRowList({0});
    // With No the question is still shown once, and the entry keeps its relative source.
    m_messages.Answer = QMessageBox::No;
    Action("actConvertToAbsolute")->trigger();
    EXPECT_EQ(m_messages.Texts,
              QStringList{"Convert the selected files to use absolute paths...\r\n\r\nAre you sure?"});
    EXPECT_EQ(Lines()[1], QStringLiteral("Source: bin\\a.exe; DestDir: {app}"));

    m_messages.Answer = QMessageBox::Yes;
    Action("actConvertToAbsolute")->trigger();
    // Yes rewrites the source as the script-form path of bin\a.exe under the script's folder, and
    // the rewritten line ends with "; ".
    EXPECT_EQ(Lines()[1],
              "Source: " + TWineDrives::ForUser().ToScript(m_root + "/bin/a.exe") + "; DestDir: {app}; ");
    m_pages->Page(PageIndex::Files)->SelectRowList({0});
    // Converting back makes the path relative to the script's folder again; the trailing "; " from
    // the earlier write stays.
    Action("actConvertToRelative")->trigger();
    EXPECT_EQ(Lines()[1], QStringLiteral("Source: bin\\a.exe; DestDir: {app}; "));
}

TEST_F(FilesPageActions, RelativePathsToggleWritesTheSettingAndLeavesEntries)
{
    WriteTestFile(m_root + "/setup.iss", {});
    Load({"[Files]", "Source: Z:\\x\\a.exe; DestDir: {app}"});
    Doc().SetFilename(m_root + "/setup.iss");
    // Enabled states are recomputed after the script gets a filename; the toggle is expected to be
    // enabled for this saved script.
    m_files->RefreshStates();
    EXPECT_TRUE(Action("actUseRelativePaths")->isEnabled());
    QSignalSpy reload(m_files, &TFilesPageActions::ScriptTextChanged);
    Action("actUseRelativePaths")->trigger(); // checks it
    // The toggle emits ScriptTextChanged once, because the setting is written into the script
    // text.
    EXPECT_EQ(reload.count(), 1);
    // The Z: entry is left as written, and the setting goes into a new section appended after a
    // blank line.
    EXPECT_EQ(Lines(), QStringList({"[Files]", "Source: Z:\\x\\a.exe; DestDir: {app}", "",
                                    "[Varnook_Settings]", "UseRelativePaths=true", ""}));
    Action("actUseRelativePaths")->trigger();
    EXPECT_TRUE(Lines().contains(QStringLiteral("UseRelativePaths=false")));
}

TEST_F(FilesPageActions, InsertFilesAndVerify)
{
    WriteTestFile(m_root + "/a.txt", {});
    Load({"[Setup]", "AppName=x"});
    // One existing file and one absent one; adding does not check either against the disk, so both
    // become rows.
    m_chosen = {m_root + "/a.txt", m_root + "/gone.txt"};
    QSignalSpy modified(m_files, &TFilesPageActions::DocumentModified);
    Action("actAddMultipleFiles")->trigger();
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(Page().Model()->rowCount(), 2);
    // Verify names only the absent file, after its heading and two carriage returns.
    Action("actVerifyFiles")->trigger();
    ASSERT_EQ(m_messages.Texts.size(), 1);
    EXPECT_EQ(m_messages.Texts[0], "The following files do not appear to exist...\r\r" +
                                       TWineDrives::ForUser().ToScript(m_root + "/gone.txt"));
}

} // namespace
