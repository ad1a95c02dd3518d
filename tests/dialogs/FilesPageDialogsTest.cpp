/*
 * Runs the Files page entry commands with dialogs driven by a Runner, which acts on the opened
 * dialog and then accepts it or, given false, does not. Each test then checks the exact script
 * lines. The selection decides the path: with no rows selected EditFileEntries adds a file; with
 * file rows it opens the file dialog over all of them; with one directory row it opens the
 * directory dialog. It refuses a mix of both kinds before any dialog opens. AddFileEntry and
 * AddDirectoryEntry append entries, and a typed source is made relative to the saved script's
 * folder when relative paths are set. The last test loads a real-world script to show that only
 * the edited lines change.
 */
#include "DialogsTestSupport.h"

#include "../TestFiles.h"

#include "controls/LookupCombo.h"
#include "dialogs/CheckBoxList.h"
#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"
#include "dialogs/FilesPageDialogs.h"
#include "pages/FilesPageCommands.h"
#include "pages/SectionPages.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace varnook;
using namespace varnook::test;

namespace {

// FilesPage returns the Files page, whose rows list the [Dirs] entries before the [Files] ones.
class FilesPageDialogs : public PageCommandTest
{
protected:
    TSectionPage &FilesPage() { return Page(PageIndex::Files); }
    void SelectRows(TSectionPage &APage, std::initializer_list<int> ARows)
    {
        APage.SelectRowList(QList<int>(ARows));
    }
};

TEST_F(FilesPageDialogs, EditThreeFilesOneFlagOnOneOff)
{
    Load({"[Dirs]", "Name: {app}\\data", "", "[Files]", "Source: a.txt; DestDir: {app}; Flags: isreadme",
          "Source: b.txt; DestDir: {app}; Flags: isreadme", "Source: c.txt; DestDir: {app}",
          "Source: d.txt; DestDir: {app}; Flags: isreadme"});
    TSectionPage &page = FilesPage();
    // Rows 1 to 3 are a, b and c, because row 0 is the directory; d stays unselected.
    SelectRows(page, {1, 2, 3});
    EXPECT_TRUE(EditFileEntries(page, m_services, Runner<TfrmFileEdit>([](TfrmFileEdit &d) {
                                    // isreadme loads partial because two of the three chosen
                                    // entries carry it.
                                    EXPECT_EQ(d.FlagBox("isreadme")->checkState(), Qt::PartiallyChecked);
                                    d.FlagBox("isreadme")->click();
                                    d.FlagBox("isreadme")->click(); // off for all three
                                    d.FlagBox("touch")->click();    // on for all three
                                })));
    // Each chosen line is rewritten with touch alone and a trailing "; ", while d's line is
    // untouched and keeps isreadme.
    EXPECT_EQ(Lines(), QStringList({"[Dirs]", "Name: {app}\\data", "", "[Files]",
                                    "Source: a.txt; DestDir: {app}; Flags: touch; ",
                                    "Source: b.txt; DestDir: {app}; Flags: touch; ",
                                    "Source: c.txt; DestDir: {app}; Flags: touch; ",
                                    "Source: d.txt; DestDir: {app}; Flags: isreadme"}));
    EXPECT_TRUE(Doc().Changed());
    // Five rows: one directory and four files.
    EXPECT_EQ(page.Model()->rowCount(), 5);
}

TEST_F(FilesPageDialogs, EditChoosesTheDialogByKindAndRefusesAMixture)
{
    Load({"[Dirs]", "Name: {app}\\data", "", "[Files]", "Source: a.txt; DestDir: {app}"});
    TSectionPage &page = FilesPage();
    SelectRows(page, {0, 1});
    // A directory row and a file row together are refused with a message, and no dialog is opened.
    EXPECT_FALSE(EditFileEntries(page, m_services, Runner<TfrmFileEdit>([](TfrmFileEdit &) {})));
    EXPECT_EQ(m_messages.Texts, QStringList{QString::fromUtf16(kFilesDirsMixture)});
    EXPECT_EQ(m_dialogs, 0);

    // A single directory row opens the directory dialog instead.
    SelectRows(page, {0});
    EXPECT_TRUE(EditFileEntries(page, m_services, Runner<TfrmDirectoryEdit>([](TfrmDirectoryEdit &d) {
                                    d.edtName()->setText("{app}\\logs");
                                })));
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: {app}\\logs; "));

    // Cancelled: nothing changes, not even the flag.
    Doc().SetChanged(false);
    SelectRows(page, {1});
    // With false the Runner does not accept the dialog, so the typed source is discarded and the
    // command returns false.
    EXPECT_FALSE(EditFileEntries(
        page, m_services, Runner<TfrmFileEdit>([](TfrmFileEdit &d) { d.edtSource()->setText("x"); }, false)));
    EXPECT_EQ(Lines()[4], QStringLiteral("Source: a.txt; DestDir: {app}"));
    EXPECT_FALSE(Doc().Changed());
}

TEST_F(FilesPageDialogs, EditWithNothingSelectedAddsAFile)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    TSectionPage &page = FilesPage();
    // With no row selected, the edit command opens the file dialog as a new entry.
    EXPECT_TRUE(EditFileEntries(page, m_services, Runner<TfrmFileEdit>([](TfrmFileEdit &d) {
                                    EXPECT_TRUE(d.IsNewEntry());
                                    d.edtSource()->setText("new.txt");
                                    d.edtDestDir()->SetText("{app}");
                                })));
    // Adding trims the script's last line.
    EXPECT_EQ(Lines(),
              QStringList({"[Files]", "Source: a.txt; DestDir: {app}", "Source: new.txt; DestDir: {app};"}));
}

TEST_F(FilesPageDialogs, AddFileConvertsAgainstTheSavedScript)
{
    // The temporary folder holds the saved script, so the relative-paths setting has a folder to
    // convert against.
    QTemporaryDir tmp;
    const QString root = QDir(tmp.path()).canonicalPath();
    WriteTestFile(root + "/setup.iss", {});
    Load({"[Varnook_Settings]", "UseRelativePaths=true", "", "[Files]", "Source: a.txt; DestDir: {app}"});
    Doc().SetFilename(root + "/setup.iss");
    // The source is typed as the absolute script-form path of a file under the script's folder.
    const QString source = TWineDrives::ForUser().ToScript(root + "/bin/app.exe");
    EXPECT_TRUE(AddFileEntry(FilesPage(), m_services, Runner<TfrmFileEdit>([&](TfrmFileEdit &d) {
                                 d.edtSource()->setText(source);
                                 d.edtDestDir()->SetText("{app}");
                             })));
    // UseRelativePaths=true turns it into bin\app.exe, relative to the script's folder.
    EXPECT_EQ(Lines().last(), QStringLiteral("Source: bin\\app.exe; DestDir: {app};"));

    // The script has no [Dirs] section, so adding a directory appends one at the end.
    EXPECT_TRUE(
        AddDirectoryEntry(FilesPage(), m_services, Runner<TfrmDirectoryEdit>([](TfrmDirectoryEdit &d) {
                              d.edtName()->setText("{app}\\cache");
                              d.FlagBox("uninsalwaysuninstall")->click();
                          })));
    // The flag box, found by its lowercase name, is written in mixed case.
    EXPECT_EQ(Lines().mid(Lines().size() - 2),
              QStringList({"[Dirs]", "Name: {app}\\cache; Flags: UninsAlwaysUninstall;"}));
}

TEST_F(FilesPageDialogs, RealWorldScriptChangesOnlyTheEditedLines)
{
    // The assertion stops the test if the data file could not be read.
    const QByteArray bytes = ReadTestFile(QStringLiteral(VARNOOK_TEST_DATA "/dialogs/realworld.iss"));
    ASSERT_FALSE(bytes.isEmpty());
    Load(QString::fromUtf8(bytes).split(u'\n'));
    const QStringList before = Lines();
    TSectionPage &page = FilesPage();
    // The script holds five file rows, so the selection below picks three of them by index.
    ASSERT_EQ(page.Model()->rowCount(), 5);
    SelectRows(page, {0, 2, 4}); // the program, the German help and the redistributable
    EXPECT_TRUE(EditFileEntries(page, m_services, Runner<TfrmFileEdit>([](TfrmFileEdit &d) {
                                    // The Languages and Tasks lists hold names from the script;
                                    // german is partial because only the help entry names it.
                                    EXPECT_EQ(d.Languages()->Names(), QStringList({"english", "german"}));
                                    EXPECT_EQ(d.Tasks()->Names(), QStringList({"desktopicon"}));
                                    EXPECT_EQ(d.Languages()->Box("german")->checkState(),
                                              Qt::PartiallyChecked);
                                    d.FlagBox("restartreplace")->click();
                                    d.cbMinWindowsNT()->setText("6.1");
                                })));
    // The expectation starts as a copy of the loaded script, so any change to another line fails
    // the comparison.
    QStringList expected = before;
    // Each edited line is found by its exact text, and the assertions stop the test if one is
    // missing.
    const int program = int(before.indexOf(
        QStringLiteral("Source: \"{#BinDir}\\SampleViewer.exe\"; DestDir: \"{app}\"; Flags: ignoreversion")));
    const int help = int(before.indexOf(
        QStringLiteral("Source: \"docs\\help_de.chm\"; DestDir: \"{app}\\docs\"; Languages: german")));
    const int redist =
        int(before.indexOf(QStringLiteral("Source: \"redist\\vc_redist.x64.exe\"; DestDir: \"{tmp}\"; Flags: "
                                          "deleteafterinstall; Check: NeedsRedist")));
    ASSERT_GE(program, 0);
    ASSERT_GE(help, 0);
    ASSERT_GE(redist, 0);
    // The flag joins the existing Flags value in place, and MinVersion is appended with a trailing
    // "; ".
    expected[program] = "Source: \"{#BinDir}\\SampleViewer.exe\"; DestDir: \"{app}\"; Flags: ignoreversion "
                        "restartreplace; MinVersion: 6.1; ";
    expected[help] = "Source: \"docs\\help_de.chm\"; DestDir: \"{app}\\docs\"; Languages: german; Flags: "
                     "restartreplace; MinVersion: 6.1; ";
    // The compiler refuses "restartreplace" beside "deleteafterinstall": checking the one clears
    // the other, and the emptied parameter is written anew at the end.
    expected[redist] = "Source: \"redist\\vc_redist.x64.exe\"; DestDir: \"{tmp}\"; Check: NeedsRedist; Flags: "
                       "restartreplace; MinVersion: 6.1; ";
    EXPECT_EQ(Lines(), expected);
}

} // namespace
