/*
 * Tests the icon entry dialog TfrmIconDetails and the Icons page commands built on it.
 * Parameterised cases load a script, open the dialog over chosen [Icons] rows, act on it, press OK
 * and compare every line. Other tests cover hot-key text, tab order, Esc, the required Filename
 * and the icon picker. The picker is filled from a real executable installed by a saved script in
 * a temporary folder. The last tests create an uninstall icon and an internet shortcut. Lines the
 * user leaves untouched stay as written; edited existing lines are rewritten and end in "; ".
 */
#include "IconsDialogsTestSupport.h"

#include "../TestFiles.h"

#include "dialogs/CheckBoxList.h"
#include "dialogs/IconDetails.h"
#include "dialogs/IconsPageDialogs.h"
#include "dialogs/InternetShortcut.h"
#include "platform/IconResources.h"
#include "script/WineDrivePaths.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace varnook;
using namespace varnook::test;

namespace {

const QString kIcons64 = QStringLiteral(VARNOOK_TEST_DATA "/icons/icons64.exe"); // three icons
const QString kRedIco = QStringLiteral(VARNOOK_TEST_DATA "/icons/red.ico");      // one icon

// Converts a host path to the drive form a script uses, so lines can name files from the test
// data.
QString ScriptPath(const QString &AHostPath)
{
    return TWineDrives::ForUser().ToScript(AHostPath);
}

// The picker's item texts in order, one per icon found, as "Icon: n".
QStringList PickerTexts(const TfrmIconDetails &ADialog)
{
    QStringList texts;
    for (int i = 0; i < ADialog.cbIcons()->count(); ++i)
        texts.append(ADialog.cbIcons()->itemText(i));
    return texts;
}

// A small script, the icons edited, what the user does, and the script after OK.
struct TIconCase
{
    const char *Name;
    QStringList Script;
    QList<int> Icons;
    std::function<void(TfrmIconDetails &)> Act;
    QStringList Expected;
};

// Each TIconCase in the list below is one instance of this fixture, named by its Name.
class IconDetailsOk : public PageDialogTest, public ::testing::WithParamInterface<TIconCase>
{
};

TEST_P(IconDetailsOk, WritesExactlyTheseLines)
{
    const TIconCase &c = GetParam();
    // LoadAll replaces the document with the case's script.
    LoadAll(c.Script);
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), c.Icons));
    c.Act(*dialog);
    dialog->OkButton()->click();
    // When OK is refused, the messages shown are printed to say why.
    EXPECT_EQ(dialog->result(), QDialog::Accepted) << m_messages.Texts.join(u'|').toStdString();
    EXPECT_EQ(Lines(), c.Expected);
}

// Each case states the exact lines after OK. An untouched line keeps its spelling and quoting. An
// edited one gets its new parameters at the end and a trailing "; ".
INSTANTIATE_TEST_SUITE_P(
    Cases, IconDetailsOk,
    ::testing::Values(
        TIconCase{"UntouchedQuotedLineStaysAsWritten",
                  {"[Icons]", "Name: \"{group}\\My \"\"Best\"\" App\"; Filename: \"{app}\\a.exe\"; HotKey: "
                              "ctrl+alt+k; IconIndex: 5; Flags: runminimized"},
                  {0},
                  [](TfrmIconDetails &d) {
                      // Doubled quotes inside a quoted value show as single ones, and the hot key
                      // shows in its normalised spelling. The line is still not rewritten, because
                      // nothing changed.
                      EXPECT_EQ(d.edtName()->text(), QStringLiteral("{group}\\My \"Best\" App"));
                      EXPECT_EQ(d.edtFilename()->currentText(), QStringLiteral("{app}\\a.exe"));
                      EXPECT_EQ(d.edtHotKey()->HotKeyText(), QStringLiteral("Ctrl+Alt+K"));
                      EXPECT_EQ(d.FlagBox("RunMinimized")->checkState(), Qt::Checked);
                  },
                  {"[Icons]", "Name: \"{group}\\My \"\"Best\"\" App\"; Filename: \"{app}\\a.exe\"; HotKey: "
                              "ctrl+alt+k; IconIndex: 5; Flags: runminimized"}},
        TIconCase{"FieldsAndFlagsInTheirParameters",
                  {"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe"},
                  {0},
                  [](TfrmIconDetails &d) {
                      // Values with spaces or quotes are written quoted with inner quotes doubled,
                      // as the expected Parameters and Comment show.
                      d.edtParameters()->setText("/log \"x y\"");
                      d.edtWorkingDir()->SetText("{app}");
                      d.edtComment()->setText("Starts the app");
                      d.edtHotKey()->SetHotKeyText("Ctrl+Shift+PgDn");
                      d.FlagBox("closeonexit")->click();
                      d.FlagBox("runmaximized")->click();
                  },
                  {"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe; Parameters: \"/log \"\"x y\"\"\"; "
                              "WorkingDir: {app}; Comment: \"Starts the app\"; HotKey: Ctrl+Shift+PgDn; "
                              "Flags: CloseOnExit RunMaximized; "}},
        TIconCase{"FolderShortcutCanOnlyBeTakenOff",
                  {"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe; Flags: foldershortcut",
                   "Name: {group}\\B; Filename: {app}\\a.exe"},
                  {0},
                  [](TfrmIconDetails &d) {
                      // The box is enabled because this entry carries FolderShortcut; unchecking
                      // it leaves no flag, so the Flags parameter is dropped.
                      EXPECT_TRUE(d.FlagBox("FolderShortcut")->isEnabled());
                      d.FlagBox("FolderShortcut")->click();
                  },
                  {"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe; ",
                   "Name: {group}\\B; Filename: {app}\\a.exe"}},
        TIconCase{"ClearedHotKeyIsRemoved",
                  {"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe; HotKey: ctrl+alt+k"},
                  {0},
                  [](TfrmIconDetails &d) { d.edtHotKey()->clear(); },
                  {"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe; "}},
        TIconCase{"AnIndexIntoAFileNobodyInstallsStays",
                  {"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe; IconFilename: {sys}\\shell32.dll; "
                              "IconIndex: 5"},
                  {0},
                  [](TfrmIconDetails &d) {
                      // {sys}\shell32.dll is not among the installed files, so the picker is
                      // empty, yet IconIndex: 5 is kept when another field is edited.
                      EXPECT_EQ(d.cbIcons()->count(), 0);
                      d.edtComment()->setText("x");
                  },
                  {"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe; IconFilename: {sys}\\shell32.dll; "
                              "IconIndex: 5; Comment: x; "}},
        TIconCase{"MixedFlagGoesBackToLeaveAsIs",
                  {"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe; Flags: runminimized",
                   "Name: {group}\\B; Filename: {app}\\a.exe"},
                  {0, 1},
                  [](TfrmIconDetails &d) {
                      QCheckBox *box = d.FlagBox("runminimized");
                      EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
                      box->click(); // checked
                      box->click(); // unchecked
                      box->click(); // mixed again: each keeps its own
                      EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
                      // A box that loaded clear never offers the mixed state.
                      QCheckBox *other = d.FlagBox("useapppaths");
                      other->click();
                      other->click();
                      other->click();
                      // From Unchecked three clicks go Checked, Unchecked, Checked, so both
                      // entries gain UseAppPaths while A keeps runminimized.
                      EXPECT_EQ(other->checkState(), Qt::Checked);
                  },
                  {"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe; Flags: runminimized UseAppPaths; ",
                   "Name: {group}\\B; Filename: {app}\\a.exe; Flags: UseAppPaths; "}},
        TIconCase{"SeveralIconsKeepTheirDifferingValues",
                  {"[Icons]",
                   "Name: {group}\\A; Filename: {app}\\a.exe; IconIndex: 1; HotKey: ctrl+a; "
                   "Comment: one",
                   "Name: {group}\\B; Filename: {app}\\a.exe; IconIndex: 2; HotKey: ctrl+b; Comment: two"},
                  {0, 1},
                  [](TfrmIconDetails &d) {
                      // Fields whose values differ between the two icons show empty, and an empty
                      // field left untouched is not written back; only Parameters is added to
                      // both.
                      EXPECT_TRUE(d.edtName()->text().isEmpty());
                      EXPECT_TRUE(d.edtHotKey()->HotKeyText().isEmpty());
                      d.edtParameters()->setText("/quiet");
                  },
                  {"[Icons]",
                   "Name: {group}\\A; Filename: {app}\\a.exe; IconIndex: 1; HotKey: ctrl+a; "
                   "Comment: one; Parameters: /quiet; ",
                   "Name: {group}\\B; Filename: {app}\\a.exe; IconIndex: 2; HotKey: ctrl+b; Comment: two; "
                   "Parameters: /quiet; "}}),
    [](const ::testing::TestParamInfo<TIconCase> &info) { return std::string(info.param.Name); });

// Round-trips stored hot-key text through FromText and ToText. Any letter case reads, names come
// out capitalised with Ctrl before Alt and Shift, and empty stays empty.
TEST(HotKeyText, ReadsBothSpellingsAndWritesTheCompilersForm)
{
    TestApplication();
    const struct
    {
        const char *Stored;
        const char *Shown;
    } cases[] = {
        {"ctrl+alt+k", "Ctrl+Alt+K"},
        {"Ctrl+Alt+X", "Ctrl+Alt+X"},
        {"SHIFT+CTRL+F5", "Ctrl+Shift+F5"},
        {"alt+pgdn", "Alt+PgDn"},
        {"Ctrl+BkSp", "Ctrl+BkSp"},
        {"ctrl+alt+enter", "Ctrl+Alt+Enter"},
        {"Ctrl+Shift+Home", "Ctrl+Shift+Home"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(THotKeyEdit::ToText(THotKeyEdit::FromText(QString::fromLatin1(c.Stored))),
                  QString::fromLatin1(c.Shown))
            << c.Stored;
}

TEST_F(PageDialogTest, HotKeyIsTypedAsOneCombination)
{
    LoadAll({"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe"});
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    dialog->show();
    dialog->edtHotKey()->setFocus();
    // Ctrl+Alt+K followed by Ctrl+L: the second combination replaces the first rather than
    // extending it.
    QTest::keyClick(dialog->edtHotKey(), Qt::Key_K, Qt::ControlModifier | Qt::AltModifier);
    QTest::keyClick(dialog->edtHotKey(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(dialog->edtHotKey()->HotKeyText(), QStringLiteral("Ctrl+L"));
    // Esc leaves the dialog, it is not taken as a key.
    QTest::keyClick(dialog->edtHotKey(), Qt::Key_Escape);
    // Esc rejects the dialog, and the line stays as loaded.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: {group}\\App; Filename: {app}\\a.exe"));
}

TEST_F(PageDialogTest, IconDialogTabOrderFollowsTheFields)
{
    LoadAll({"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe"});
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    dialog->activateWindow();
    dialog->edtName()->setFocus();
    // Expected focus after each Tab, starting from edtName; the last one is the first flag box.
    const QList<QWidget *> order = {dialog->edtFilename(),   dialog->edtParameters(),
                                    dialog->edtWorkingDir(), dialog->edtIconFilename(),
                                    dialog->cbIcons(),       dialog->edtComment(),
                                    dialog->edtHotKey(),     dialog->FlagBox("CreateOnlyIfFileExists")};
    for (QWidget *expected : order) {
        QWidget *from = QApplication::focusWidget();
        ASSERT_NE(from, nullptr);
        QTest::keyClick(from, Qt::Key_Tab);
        QWidget *now = QApplication::focusWidget();
        // A compound control may pass focus to an inner widget, so a descendant of the expected
        // widget also counts.
        EXPECT_TRUE(now == expected || expected->isAncestorOf(now))
            << expected->objectName().toStdString() << " got "
            << (now ? now->metaObject()->className() : "none");
    }
    EXPECT_TRUE(dialog->edtHotKey()->keySequence().isEmpty()); // Tab moved on, it was not recorded
}

TEST_F(PageDialogTest, IconFileDropDownOffersEveryInstalledFile)
{
    // Thirty installed files, which the drop-down may spread over several menu columns; summed
    // over all columns, none may be missing.
    QStringList lines{"[Files]"};
    for (int i = 0; i < 30; ++i)
        lines.append(QStringLiteral("Source: f%1.exe; DestDir: {app}").arg(i));
    lines << ""
          << "[Icons]"
          << "Name: {group}\\App; Filename: {app}\\f0.exe";
    LoadAll(lines);
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    dialog->edtIconFilename()->PrepareDropDown();
    int offered = 0;
    for (const QList<QAction *> &column : dialog->edtIconFilename()->MenuColumns())
        offered += int(column.size());
    EXPECT_EQ(offered, 30);
}

TEST_F(PageDialogTest, FilenameIsRequiredWhateverTheNumberOfIcons)
{
    LoadAll(
        {"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe", "Name: {group}\\B; Filename: {app}\\b.exe"});
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0, 1}));
    // Two different Filename values load as an empty field, and an empty Filename is refused
    // however many icons are edited; once a value is set, both lines get it.
    EXPECT_TRUE(dialog->edtFilename()->currentText().isEmpty());
    EXPECT_FALSE(dialog->PressOK());
    EXPECT_EQ(m_messages.Texts, QStringList{"Please enter a \"Filename\" value"});
    dialog->edtFilename()->setEditText("{app}\\c.exe");
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines(), QStringList({"[Icons]", "Name: {group}\\A; Filename: {app}\\c.exe; ",
                                    "Name: {group}\\B; Filename: {app}\\c.exe; "}));
}

class IconPicker : public PageDialogTest
{
protected:
    // A saved script beside a copy of the three-icon program, installed under two names.
    void SetUp() override
    {
        PageDialogTest::SetUp();
        ASSERT_TRUE(m_tmp.isValid());
        m_root = QDir(m_tmp.path()).canonicalPath();
        // The copy's name differs in case from bin\tools.exe in the script, yet the picker tests
        // below still find its three icons.
        WriteTestFile(m_root + "/bin/Tools.EXE", ReadTestFile(kIcons64));
        WriteTestFile(m_root + "/setup.iss", {});
    }
    void LoadWithIcon(const QString &AIconLine)
    {
        // Three installed files: tools.exe relative to the script, red.ico named by absolute path
        // and installed as app.ico, and missing.exe, which is not on disk.
        LoadAll({"[Files]", "Source: \"bin\\tools.exe\"; DestDir: \"{app}\"",
                 "Source: \"" + ScriptPath(kRedIco) + "\"; DestDir: {app}; DestName: app.ico",
                 "Source: missing.exe; DestDir: {app}", "", "[Icons]", AIconLine});
        // The filename lets relative sources resolve against m_root.
        Doc().SetFilename(m_root + "/setup.iss");
    }
    QTemporaryDir m_tmp;
    QString m_root;
};

TEST_F(IconPicker, ShowsTheIconsOfTheRealProgram)
{
    LoadWithIcon("Name: {group}\\Tools; Filename: {app}\\tools.exe; IconIndex: 2");
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    // IconIndex: 2 selects the third icon of the program reached through {app}\tools.exe.
    EXPECT_EQ(PickerTexts(*dialog), QStringList({"Icon: 0", "Icon: 1", "Icon: 2"}));
    EXPECT_EQ(dialog->cbIcons()->currentIndex(), 2);
    // There is one image per icon, each at the picker's 32-pixel size.
    ASSERT_EQ(dialog->ImageList2().size(), 3);
    for (const QImage &image : dialog->ImageList2()) // the 48-pixel icon too
        EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_EQ(dialog->cbIcons()->iconSize(), QSize(32, 32));
    // The installed files are offered as targets and icon files.
    const QStringList installed = {"{app}\\tools.exe", "{app}\\app.ico", "{app}\\missing.exe"};
    QStringList targets;
    for (int i = 0; i < dialog->edtFilename()->count(); ++i)
        targets.append(dialog->edtFilename()->itemText(i));
    // Both the target and the icon-file lists offer the installed destinations in [Files] order,
    // whether or not the source exists on disk.
    EXPECT_EQ(targets, installed);
    EXPECT_EQ(dialog->edtIconFilename()->Items(), installed);

    dialog->cbIcons()->setCurrentIndex(1);
    dialog->OkButton()->click();
    // Choosing another icon rewrites IconIndex, and the line ends with "; ".
    EXPECT_EQ(Lines().last(),
              QStringLiteral("Name: {group}\\Tools; Filename: {app}\\tools.exe; IconIndex: 1; "));
}

TEST_F(IconPicker, CountsTheIconsOfInnoSetupsOwnProgram)
{
    const QString setup = QDir::homePath() + "/.local/share/Varnook/innosetup/Setup.e32";
    // Reads the installed Setup.e32 from the user's data folder and skips the test when it is
    // absent.
    if (!QFile::exists(setup))
        GTEST_SKIP() << "no Inno Setup installed";
    // TIconResources supplies the expected count without going through the dialog; with no
    // IconIndex, the first icon is selected.
    const int count = TIconResources::FromFile(setup).Count();
    ASSERT_GT(count, 0);
    LoadAll({"[Files]", "Source: \"" + ScriptPath(setup) + "\"; DestDir: {app}; DestName: setup.exe", "",
             "[Icons]", "Name: {group}\\Setup; Filename: {app}\\setup.exe"});
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    EXPECT_EQ(dialog->cbIcons()->count(), count);
    EXPECT_EQ(dialog->cbIcons()->itemText(count - 1), QStringLiteral("Icon: %1").arg(count - 1));
    EXPECT_EQ(dialog->cbIcons()->currentIndex(), 0);
}

TEST_F(IconPicker, ChoosingATargetThenTouchingTheIconFileFillsThePicker)
{
    LoadWithIcon("Name: {group}\\Tools; Filename: {app}\\missing.exe");
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    // missing.exe is not on disk, so the picker starts empty.
    EXPECT_EQ(dialog->cbIcons()->count(), 0);
    dialog->edtFilename()->setCurrentIndex(0); // {app}\tools.exe
    // Preparing the icon-file drop-down refills the picker from the newly chosen target,
    // tools.exe.
    dialog->edtIconFilename()->PrepareDropDown();
    EXPECT_EQ(PickerTexts(*dialog), QStringList({"Icon: 0", "Icon: 1", "Icon: 2"}));
    EXPECT_EQ(dialog->cbIcons()->currentIndex(), 0);
    // A dropped-down list keeps the choice made in the same file.
    dialog->cbIcons()->setCurrentIndex(2);
    dialog->edtIconFilename()->PrepareDropDown();
    EXPECT_EQ(dialog->cbIcons()->currentIndex(), 2);
}

TEST_F(IconPicker, TheIconFileSuppliesTheIconWhenNamed)
{
    LoadWithIcon("Name: {group}\\Tools; Filename: {app}\\tools.exe; IconFilename: {app}\\app.ico");
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    // A named IconFilename supplies the icons: app.ico is installed from red.ico, which holds one.
    EXPECT_EQ(PickerTexts(*dialog), QStringList({"Icon: 0"}));
    // Choosing tools.exe as the icon file gives its three icons.
    EXPECT_TRUE(ChooseLookupItem(dialog->edtIconFilename(), "{app}\\tools.exe"));
    EXPECT_EQ(dialog->cbIcons()->count(), 3);
    // Clearing the icon file falls back to the target.
    dialog->edtIconFilename()->SetText("");
    EXPECT_EQ(dialog->cbIcons()->count(), 3); // the target's own icons
}

TEST_F(IconPicker, AnIndexBeyondTheIconsIsDroppedOnSave)
{
    LoadWithIcon("Name: {group}\\Tools; Filename: {app}\\tools.exe; IconIndex: 7");
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    // IconIndex: 7 is past the three icons, so nothing is selected, and OK writes the line without
    // IconIndex.
    EXPECT_EQ(dialog->cbIcons()->count(), 3);
    EXPECT_EQ(dialog->cbIcons()->currentIndex(), -1);
    dialog->OkButton()->click();
    EXPECT_EQ(Lines().last(), QStringLiteral("Name: {group}\\Tools; Filename: {app}\\tools.exe; "));
}

TEST_F(IconPicker, OpeningListsInstalledFilesWithoutMarkingTheScript)
{
    LoadWithIcon("Name: {group}\\Tools; Filename: {app}\\tools.exe");
    // Runs once with the changed flag clear and once with it set; opening, dropping the list down
    // and cancelling must leave the flag as it was.
    for (bool modified : {false, true}) {
        Doc().SetChanged(modified);
        auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
        dialog->edtIconFilename()->PrepareDropDown();
        EXPECT_EQ(dialog->cbIcons()->count(), 3);
        dialog->CancelButton()->click();
        EXPECT_EQ(Doc().Changed(), modified);
    }
}

TEST_F(PageDialogTest, IconDialogEscFromAnyControlChangesNothing)
{
    LoadAll({"[Icons]", "Name: {group}\\App; Filename: {app}\\a.exe"});
    // For each control, Esc pressed there closes the dialog after text was typed into the comment,
    // and neither the line nor the changed flag moves.
    for (const char *name : {"edtName", "edtFilename", "edtWorkingDir", "edtIconFilename", "cbIcons",
                             "edtComment", "cbRunMinimized", "edtParameters"}) {
        auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
        dialog->show();
        dialog->edtComment()->setText("typed");
        ExpectEscCloses(*dialog, name, TEscFrom::InnerEdit);
        EXPECT_EQ(Lines()[1], QStringLiteral("Name: {group}\\App; Filename: {app}\\a.exe")) << name;
        EXPECT_FALSE(Doc().Changed()) << name;
    }
}

TEST_F(PageDialogTest, IconDialogShape)
{
    LoadAll(
        {"[Components]", "Name: main; Description: Main", "", "[Icons]", "Name: {group}\\A; Filename: a"});
    // Checks the title, the five tabs in order, each named control, the working-directory menu and
    // a Components list filled from [Components].
    auto dialog = Open<TfrmIconDetails>(Entries(Doc().Icons(), {0}));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Icon"));
    QStringList tabs;
    for (int i = 0; i < dialog->PageControl2()->count(); ++i)
        tabs.append(dialog->PageControl2()->tabText(i));
    EXPECT_EQ(tabs, QStringList({"Details", "Common", "Language", "Component", "Task"}));
    for (const char *name :
         {"edtName", "edtFilename", "edtParameters", "edtWorkingDir", "edtIconFilename", "cbIcons",
          "edtComment", "edtHotKey", "cbCreateOnlyIfFileExists", "cbRunMinimized", "cbUninsNeverUninstall",
          "cbUseAppPaths", "cbCloseOnExit", "cbDontCloseOnExit", "cbRunMaximized", "cbFolderShortcut"})
        EXPECT_NE(dialog->findChild<QWidget *>(name), nullptr) << name;
    // The working-directory edit uses the dialog's popupDirs menu.
    EXPECT_EQ(dialog->edtWorkingDir()->CustomMenu(), dialog->popupDirs());
    EXPECT_FALSE(dialog->FlagBox("FolderShortcut")->isEnabled()); // unknown to Inno Setup 6
    EXPECT_EQ(dialog->Components()->Names(), QStringList{"main"});
}

class IconsPage : public PageDialogTest
{
};

TEST_F(IconsPage, NewIconIsAppendedAndEditWithoutSelectionMakesOne)
{
    LoadAll({"[Files]", "Source: a.exe; DestDir: {app}", "", "[Icons]",
             "Name: {group}\\A; Filename: {app}\\a.exe"});
    TSectionPage &page = Page(PageIndex::Icons);
    // NewIconEntry and an edit with nothing selected both open the dialog as a new entry, so
    // m_dialogs counts two.
    EXPECT_TRUE(NewIconEntry(page, m_services, Runner<TfrmIconDetails>([](TfrmIconDetails &d) {
                                 EXPECT_TRUE(d.IsNewEntry());
                                 d.edtName()->setText("{group}\\My App");
                                 // Index 0 of the Filename list is the only installed file,
                                 // {app}\a.exe.
                                 d.edtFilename()->setCurrentIndex(0);
                             })));
    EXPECT_TRUE(EditIconEntries(page, m_services, Runner<TfrmIconDetails>([](TfrmIconDetails &d) {
                                    EXPECT_TRUE(d.IsNewEntry());
                                    d.edtName()->setText("{userdesktop}\\A");
                                    d.edtFilename()->setEditText("{app}\\a.exe");
                                })));
    EXPECT_EQ(m_dialogs, 2);
    // New lines go after the existing icon and end with ";", and a name containing a space is
    // quoted.
    EXPECT_EQ(Lines(), QStringList({"[Files]", "Source: a.exe; DestDir: {app}", "", "[Icons]",
                                    "Name: {group}\\A; Filename: {app}\\a.exe",
                                    "Name: \"{group}\\My App\"; Filename: {app}\\a.exe;",
                                    "Name: {userdesktop}\\A; Filename: {app}\\a.exe;"}));
    EXPECT_EQ(page.Model()->rowCount(), 3);
}

TEST_F(IconsPage, EditSelectedAndCancelLeaveTheFlag)
{
    LoadAll(
        {"[Icons]", "Name: {group}\\A; Filename: {app}\\a.exe", "Name: {group}\\B; Filename: {app}\\b.exe"});
    TSectionPage &page = Page(PageIndex::Icons);
    page.SelectRowList({1});
    // Only the selected second icon is rewritten.
    EXPECT_TRUE(EditIconEntries(page, m_services, Runner<TfrmIconDetails>([](TfrmIconDetails &d) {
                                    d.FlagBox("runmaximized")->click();
                                })));
    EXPECT_EQ(Lines()[2], QStringLiteral("Name: {group}\\B; Filename: {app}\\b.exe; Flags: RunMaximized; "));
    // With the changed flag clear and then set, cancelling an edit of both rows and cancelling a
    // new entry leave the lines and the flag as they were.
    for (bool modified : {false, true}) {
        Doc().SetChanged(modified);
        const QStringList before = Lines();
        page.SelectRowList({0, 1});
        EXPECT_FALSE(EditIconEntries(
            page, m_services,
            Runner<TfrmIconDetails>([](TfrmIconDetails &d) { d.edtComment()->setText("x"); }, false)));
        EXPECT_FALSE(
            NewIconEntry(page, m_services, Runner<TfrmIconDetails>([](TfrmIconDetails &) {}, false)));
        EXPECT_EQ(Lines(), before);
        EXPECT_EQ(Doc().Changed(), modified);
    }
}

TEST_F(IconsPage, UninstallIconNeedsAnAppName)
{
    LoadAll({"[Setup]", "AppVersion=1.0"});
    // Without an AppName in [Setup], the command warns and writes nothing.
    EXPECT_FALSE(CreateUninstallIcon(Doc(), &m_messages));
    EXPECT_EQ(m_messages.Texts, QStringList{QString::fromUtf16(kNoAppNameForUninstallIcon)});
    EXPECT_EQ(m_messages.Icons, QList<TMsgIcon>{TMsgIcon::Warning});
    EXPECT_EQ(Lines(), QStringList({"[Setup]", "AppVersion=1.0"}));
    EXPECT_FALSE(Doc().Changed());
}

TEST_F(IconsPage, UninstallIconIsNamedAfterTheApp)
{
    // The key is matched without regard to case, and the value's trailing space is dropped.
    LoadAll({"[Setup]", "appname=My App ", "AppVersion=1.0", "", "[Icons]",
             "Name: {group}\\My App; Filename: {app}\\a.exe"});
    EXPECT_TRUE(CreateUninstallIcon(Doc(), &m_messages));
    // The icon is appended to [Icons], named through the UninstallProgram custom message with the
    // app name as its argument, and points at {uninstallexe}.
    EXPECT_EQ(Lines().last(),
              QStringLiteral("Name: \"{group}\\{cm:UninstallProgram,My App}\"; Filename: {uninstallexe};"));
    EXPECT_EQ(m_messages.Texts, QStringList{QString::fromUtf16(kUninstallIconCreated)});
    EXPECT_EQ(m_messages.Icons, QList<TMsgIcon>{TMsgIcon::Information});
    EXPECT_TRUE(Doc().Changed());
    // Two rows: the existing icon and the uninstall one.
    EXPECT_EQ(Page(PageIndex::Icons).Model()->rowCount(), 2);
}

TEST(ConstantArgument, EscapesWhatWouldEndOrSplitTheArgument)
{
    // Escapes ',', '|', '}' and '%' as '%' plus two hex digits, so "Foo, Inc. Tool" becomes
    // "Foo%2c Inc. Tool". Text holding a brace constant, as in the last two cases, passes
    // unchanged.
    const struct
    {
        const char *Text;
        const char *Argument;
    } cases[] = {
        {"My App", "My App"},
        {"Foo, Inc. Tool", "Foo%2c Inc. Tool"},
        {"A|B}C 100%", "A%7cB%7dC 100%25"},
        {"{#MyAppName}", "{#MyAppName}"},
        {"{#Name} {code:Get|x,y}", "{#Name} {code:Get|x,y}"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ConstantArgument(QString::fromLatin1(c.Text)), QString::fromLatin1(c.Argument)) << c.Text;
}

TEST_F(IconsPage, UninstallIconOfAnAppNameWithACommaStaysOneArgument)
{
    LoadAll({"[Setup]", "AppName=Foo, Inc. Tool"});
    EXPECT_TRUE(CreateUninstallIcon(Doc(), &m_messages));
    // The comma in the app name is escaped, so the custom message still gets one argument.
    EXPECT_EQ(Lines().last(),
              QStringLiteral(
                  "Name: \"{group}\\{cm:UninstallProgram,Foo%2c Inc. Tool}\"; Filename: {uninstallexe};"));
}

TEST_F(IconsPage, InternetShortcutWithTheDefaults)
{
    LoadAll({"[Setup]", "AppName=My App"});
    int shown = 0;
    // The callback receives the dialog, checks its title and defaults, accepts it with Return and
    // returns the dialog's result.
    EXPECT_TRUE(CreateInternetShortcut(Doc(), [&](QDialog &ADialog) {
        ++shown;
        auto &d = dynamic_cast<TfrmInternetShortcut &>(ADialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Internet Shortcut"));
        EXPECT_EQ(d.Edit1()->text(), QStringLiteral("{app}\\Varnook.url"));
        EXPECT_EQ(d.Edit2()->text(), QStringLiteral("https://varnook.org/"));
        d.show();
        QTest::keyClick(d.Edit2(), Qt::Key_Return); // OK is the default button
        return d.result();
    }));
    EXPECT_EQ(shown, 1);
    // Accepting writes two entries for the same .url file, each in a new section after a blank
    // line. One is an [Ini] entry holding the URL under InternetShortcut. The other is an
    // [UninstallDelete] files entry.
    EXPECT_EQ(Lines(),
              QStringList({"[Setup]", "AppName=My App", "", "[Ini]",
                           "Filename: {app}\\Varnook.url; Section: InternetShortcut; Key: URL; String: "
                           "https://varnook.org/;",
                           "", "[UninstallDelete]", "Type: files; Name: {app}\\Varnook.url;"}));
    // The INI page shows the new entry.
    EXPECT_EQ(Page(PageIndex::IniFiles).Model()->rowCount(), 1);
}

TEST_F(IconsPage, InternetShortcutCancelledOrIncomplete)
{
    LoadAll({"[Setup]", "AppName=My App"});
    // Esc rejects the dialog, so nothing is written.
    EXPECT_FALSE(CreateInternetShortcut(Doc(), [](QDialog &ADialog) {
        ADialog.show();
        QTest::keyClick(&ADialog, Qt::Key_Escape);
        return ADialog.result();
    }));
    EXPECT_FALSE(CreateInternetShortcut(Doc(), [this](QDialog &ADialog) {
        auto &d = dynamic_cast<TfrmInternetShortcut &>(ADialog);
        d.SetMessages(&m_messages);
        // A blank filename is refused on OK with a message and the dialog is not accepted; Cancel
        // then ends it.
        d.Edit1()->setText("  ");
        d.OkButton()->click();
        EXPECT_FALSE(d.isVisible() && d.result() == QDialog::Accepted);
        d.CancelButton()->click();
        return d.result();
    }));
    EXPECT_EQ(m_messages.Texts, QStringList{"Please enter a \"Filename\" value"});
    // Neither attempt changes the script or its changed flag.
    EXPECT_EQ(Lines(), QStringList({"[Setup]", "AppName=My App"}));
    EXPECT_FALSE(Doc().Changed());
}

} // namespace
