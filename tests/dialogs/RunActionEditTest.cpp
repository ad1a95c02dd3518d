/*
 * Tests for the install and uninstall run-action edit dialogs, driven through the ActionDialogTest
 * fixture. The fixture supplies LoadActions, Doc(), Lines() and the m_messages collector. A table
 * of cases loads a script, opens a dialog on chosen entries, runs an optional action on its
 * controls, presses OK and compares the whole script. The remaining tests check captions, tabs,
 * flag boxes and their order, the empty-filename check, the Filename drop-down built from [Files],
 * the Esc, Tab and Enter keys, and the cap on how many files the drop-down menu offers.
 */
#include "ActionDialogsTestSupport.h"

#include "controls/LookupCombo.h"
#include "dialogs/RunActionEdit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace varnook;
using namespace varnook::test;

namespace {

// A script, the run actions edited ([Run] or [UninstallRun]), what the user does, and the script
// after OK.
struct TRunCase
{
    // Also used as the generated test name, so it must be unique and hold only letters, digits and
    // underscores, as gtest requires of parameter names.
    const char *Name;
    // True opens TfrmUninstallRunActionEdit on UninstallRuns(Entries); false opens
    // TfrmInstallRunActionEdit on Runs(Entries).
    bool Uninstall;
    // The whole document, loaded before the dialog opens.
    QStringList Script;
    // Indices handed to Runs or UninstallRuns; two indices, as in {0, 1}, edit both entries in one
    // dialog.
    QList<int> Entries;
    // May be empty, in which case OK is pressed on the dialog as opened; any checks inside it run
    // before OK.
    std::function<void(TfrmBaseRunActionEdit &)> Act;
    // The full script after OK. Lines the dialog rewrites end in "; ", while entries it leaves
    // alone keep their loaded text exactly.
    QStringList Expected;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const TRunCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

// Adds no members; each case reaches the fixture through GetParam().
class RunActionOk : public ActionDialogTest, public ::testing::WithParamInterface<TRunCase>
{
};

TEST_P(RunActionOk, WritesExactlyTheseLines)
{
    const TRunCase &c = GetParam();
    // Loading comes first so that Runs and UninstallRuns see the entries Entries points at.
    LoadActions(c.Script);
    // Held as the base type so Act, PressOK and the checks work the same for either variant.
    std::unique_ptr<TfrmBaseRunActionEdit> dialog;
    if (c.Uninstall)
        dialog = Open<TfrmUninstallRunActionEdit>(UninstallRuns(c.Entries));
    else
        dialog = Open<TfrmInstallRunActionEdit>(Runs(c.Entries));
    // Calling an empty std::function throws std::bad_function_call, so cases without an action
    // skip it.
    if (c.Act)
        c.Act(*dialog);
    // On failure, any messages the dialog raised are printed joined by '|', which shows why OK was
    // refused.
    EXPECT_TRUE(dialog->PressOK()) << m_messages.Texts.join(u'|').toStdString();
    // Comparing every line also catches changes outside the edited entries and any reordering.
    EXPECT_EQ(Lines(), c.Expected);
}

// The last argument names each generated test after its Name field.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunActionOk,
    ::testing::Values(
        TRunCase{"UninstallRunKeepsItsPostInstall",
                 true,
                 {"[UninstallRun]",
                  "Filename: {app}\\cleanup.exe; RunOnceId: Cleanup; Flags: postinstall runhidden"},
                 {0},
                 [](TfrmBaseRunActionEdit &d) {
                     // FlagBox finds a checkbox by its flag word.
                     QCheckBox *post = d.FlagBox("PostInstall");
                     // PostInstall is grey for the uninstaller yet still shows the loaded flag,
                     // and the click below changes nothing, so the written line keeps lowercase
                     // "postinstall" and adds "NoWait" in table casing.
                     EXPECT_FALSE(post->isEnabled());
                     EXPECT_EQ(post->checkState(), Qt::Checked);
                     post->click(); // a grey box does not take clicks
                     d.FlagBox("NoWait")->click();
                 },
                 {"[UninstallRun]",
                  "Filename: {app}\\cleanup.exe; RunOnceId: Cleanup; Flags: postinstall runhidden NoWait; "}},
        TRunCase{"UninstallRunKeepsADescriptionItCannotEdit",
                 true,
                 {"[UninstallRun]", "Filename: a.exe; Description: \"Old text\"; StatusMsg: Wait"},
                 {0},
                 [](TfrmBaseRunActionEdit &d) {
                     // The loaded Description shows in the disabled field and is written back
                     // unchanged; the new RunOnceId goes after StatusMsg, at the end of the line.
                     EXPECT_EQ(d.edtDescription()->text(), QStringLiteral("Old text"));
                     EXPECT_FALSE(d.edtDescription()->isEnabled());
                     d.edtRunOnceID()->setText("A");
                 },
                 {"[UninstallRun]",
                  "Filename: a.exe; Description: \"Old text\"; StatusMsg: Wait; RunOnceId: A; "}},
        TRunCase{
            "TwoRunsWithDifferentParametersKeepBoth",
            false,
            {"[Run]", "Filename: {app}\\a.exe; Parameters: /a", "Filename: {app}\\a.exe; Parameters: /b"},
            {0, 1},
            [](TfrmBaseRunActionEdit &d) {
                // The two Parameters values (/a and /b) differ, so the field is blank, while the
                // shared Filename is shown; with nothing typed, both lines come back as loaded.
                EXPECT_EQ(d.edtParameters()->text(), QString());
                EXPECT_EQ(d.edtFilename()->Text(), QStringLiteral("{app}\\a.exe"));
            },
            {"[Run]", "Filename: {app}\\a.exe; Parameters: /a", "Filename: {app}\\a.exe; Parameters: /b"}},
        TRunCase{
            "TypingIntoAnotherFieldLeavesTheDifferentParameters",
            false,
            {"[Run]", "Filename: {app}\\a.exe; Parameters: /a", "Filename: {app}\\a.exe; Parameters: /b"},
            {0, 1},
            [](TfrmBaseRunActionEdit &d) { d.edtStatusMessage()->setText("Configuring..."); },
            {"[Run]", "Filename: {app}\\a.exe; Parameters: /a; StatusMsg: Configuring...; ",
             "Filename: {app}\\a.exe; Parameters: /b; StatusMsg: Configuring...; "}},
        TRunCase{"DifferentProgramsNeedNoCommonFilename",
                 true,
                 {"[UninstallRun]", "Filename: {app}\\a.exe; RunOnceId: A",
                  "Filename: {app}\\b.exe; RunOnceId: B"},
                 {0, 1},
                 [](TfrmBaseRunActionEdit &d) {
                     // The two entries run different programs, so Filename is blank; the flag is
                     // added to each line while each keeps its own Filename and RunOnceId.
                     EXPECT_EQ(d.edtFilename()->Text(), QString());
                     d.FlagBox("RunHidden")->click();
                 },
                 {"[UninstallRun]", "Filename: {app}\\a.exe; RunOnceId: A; Flags: RunHidden; ",
                  "Filename: {app}\\b.exe; RunOnceId: B; Flags: RunHidden; "}},
        TRunCase{
            "QuotedValuesLoadPlainAndStayWhenUntouched",
            false,
            {"[Run]", "Filename: \"{app}\\my tool.exe\"; Parameters: \"/log \"\"x y\"\"\""},
            {0},
            [](TfrmBaseRunActionEdit &d) {
                // Quotes are stripped for display and doubled inner quotes become single ones;
                // untouched Parameters keep their quoted form, and "Open" has no space, so it is
                // written bare.
                EXPECT_EQ(d.edtFilename()->Text(), QStringLiteral("{app}\\my tool.exe"));
                EXPECT_EQ(d.edtParameters()->text(), QStringLiteral("/log \"x y\""));
                d.edtDescription()->setText("Open");
            },
            {"[Run]", "Filename: \"{app}\\my tool.exe\"; Parameters: \"/log \"\"x y\"\"\"; Description: Open; "}},
        TRunCase{"EditedParametersAreQuotedForTheLine",
                 false,
                 {"[Run]", "Filename: {app}\\a.exe"},
                 {0},
                 [](TfrmBaseRunActionEdit &d) {
                     // A value with a space or quote is wrapped in quotes with inner quotes
                     // doubled: /dir "C:\x y" becomes "/dir ""C:\x y""", and Run A becomes "Run
                     // A", while {app} stays bare.
                     d.edtParameters()->setText("/dir \"C:\\x y\"");
                     d.edtWorkingDir()->SetText("{app}");
                     d.edtDescription()->setText("Run A");
                 },
                 {"[Run]", "Filename: {app}\\a.exe; Parameters: \"/dir \"\"C:\\x y\"\"\"; WorkingDir: {app}; "
                           "Description: \"Run A\"; "}},
        TRunCase{
            "FlagWordsAreStoredInTableOrder",
            false,
            {"[Run]", "Filename: {app}\\a.exe"},
            {0},
            [](TfrmBaseRunActionEdit &d) {
                // Clicked in an order unlike the table; both the label and the Flags value come
                // out in FlagWords order.
                for (const char *word : {"SkipIfSilent", "64bit", "NoWait", "PostInstall", "Unchecked"})
                    d.FlagBox(word)->click();
                EXPECT_EQ(d.lblSelectedFlags()->text(),
                          QStringLiteral("PostInstall, Unchecked, NoWait, 64bit, SkipIfSilent"));
            },
            {"[Run]", "Filename: {app}\\a.exe; Flags: PostInstall Unchecked NoWait 64bit SkipIfSilent; "}},
        TRunCase{"GrayedFlagClickedOffDoesNotReturnToGrayed",
                 false,
                 {"[Run]", "Filename: a.exe; Flags: nowait shellexec", "Filename: b.exe; Flags: shellexec"},
                 {0, 1},
                 [](TfrmBaseRunActionEdit &d) {
                     // nowait is set on only the first entry, so its box is partly checked, and
                     // the label lists only ShellExec, the flag both entries share, in table
                     // casing.
                     QCheckBox *noWait = d.FlagBox("nowait");
                     EXPECT_EQ(noWait->checkState(), Qt::PartiallyChecked);
                     EXPECT_EQ(d.lblSelectedFlags()->text(), QStringLiteral("ShellExec"));
                     // Clicks then alternate between Checked and Unchecked and never return to
                     // partly checked; the final Unchecked drops nowait from a.exe while b.exe,
                     // never changed, keeps its loaded line.
                     noWait->click();
                     EXPECT_EQ(noWait->checkState(), Qt::Checked);
                     noWait->click();
                     EXPECT_EQ(noWait->checkState(), Qt::Unchecked);
                     noWait->click();
                     EXPECT_EQ(noWait->checkState(), Qt::Checked);
                     noWait->click();
                 },
                 {"[Run]", "Filename: a.exe; Flags: shellexec; ", "Filename: b.exe; Flags: shellexec"}},
        TRunCase{"InstallVariantKeepsALoadedRunOnceId",
                 false,
                 {"[Run]", "Filename: a.exe; RunOnceId: Old"},
                 {0},
                 [](TfrmBaseRunActionEdit &d) {
                     // The install variant shows the loaded id in its disabled field and writes it
                     // back when another field changes.
                     EXPECT_EQ(d.edtRunOnceID()->text(), QStringLiteral("Old"));
                     d.edtDescription()->setText("A");
                 },
                 {"[Run]", "Filename: a.exe; RunOnceId: Old; Description: A; "}},
        TRunCase{
            "EditedFieldsKeepTheirPlaceInTheLine",
            true,
            {"[UninstallRun]", "Filename: a.exe; RunOnceId: A"},
            {0},
            [](TfrmBaseRunActionEdit &d) {
                // Filename is replaced where it stands at the head of the line, "Remove service"
                // is quoted for its space, and Tasks is appended.
                d.edtRunOnceID()->setText("Remove service");
                d.edtTasks()->setText("service");
                d.edtFilename()->SetText("{sys}\\sc.exe");
            },
            {"[UninstallRun]", "Filename: {sys}\\sc.exe; RunOnceId: \"Remove service\"; Tasks: service; "}}),
    [](const ::testing::TestParamInfo<TRunCase> &info) { return std::string(info.param.Name); });

TEST_F(ActionDialogTest, RunVariantsDifferInSectionCaptionsAndControls)
{
    // One script holds both sections, so either variant can open a new entry from it.
    LoadActions({"[Run]", "Filename: a.exe", "", "[UninstallRun]", "Filename: b.exe; RunOnceId: B"});
    // What [UninstallRun] refuses: 6.4 takes "hidewizard" and "runascurrentuser" there.
    const QStringList installOnly = {"PostInstall", "Unchecked", "RunAsOriginalUser", "SkipIfSilent",
                                     "SkipIfNotSilent"};
    // Runs every check for each variant; SCOPED_TRACE labels failures with the variant.
    for (bool uninstall : {false, true}) {
        SCOPED_TRACE(uninstall ? "uninstall" : "install");
        std::unique_ptr<TfrmBaseRunActionEdit> dialog;
        if (uninstall)
            dialog = Open<TfrmUninstallRunActionEdit>({});
        else
            dialog = Open<TfrmInstallRunActionEdit>({});
        const QString kind = uninstall ? QStringLiteral("Uninstall") : QStringLiteral("Install");
        EXPECT_EQ(dialog->windowTitle(), kind + " Run");
        EXPECT_EQ(dialog->findChild<QLabel *>("lblTitle")->text(), kind + " Run");
        EXPECT_EQ(dialog->findChild<QLabel *>("lblSubTitle")->text(), "Add/Edit " + kind + " Run Details");
        // Tab captions of the main page control, in order.
        QStringList tabs;
        for (int i = 0; i < dialog->PageControl2()->count(); ++i)
            tabs << dialog->PageControl2()->tabText(i);
        EXPECT_EQ(tabs, QStringList({"Details", "Common", "Language", "Component", "Task"}));
        QStringList flagTabs;
        for (int i = 0; i < dialog->FlagTabs()->count(); ++i)
            flagTabs << dialog->FlagTabs()->tabText(i);
        EXPECT_EQ(flagTabs, QStringList({"General", "Visibility", "System", "Conditional"}));

        // The run-once id belongs to the uninstaller.
        EXPECT_EQ(dialog->edtRunOnceID()->isHidden(), !uninstall);
        EXPECT_EQ(dialog->lblRunOnceID()->isHidden(), !uninstall);
        EXPECT_EQ(dialog->edtRunOnceID()->isEnabled(), uninstall);
        EXPECT_EQ(dialog->lblRunOnceID()->text(), QStringLiteral("Run once id:"));
        // Description and status message belong to Setup.
        EXPECT_EQ(dialog->edtDescription()->isEnabled(), !uninstall);
        EXPECT_EQ(dialog->edtStatusMessage()->isEnabled(), !uninstall);

        QStringList disabled;
        // Every flag word must have a box named "cb" plus the word; grey boxes are gathered in
        // FlagWords order, so installOnly must list them in that order.
        for (const QString &word : TfrmBaseRunActionEdit::FlagWords()) {
            QCheckBox *box = dialog->FlagBox(word);
            // A missing box ends the whole test, including the uninstall pass.
            ASSERT_NE(box, nullptr) << word.toStdString();
            EXPECT_EQ(box->objectName(), "cb" + word);
            if (!box->isEnabled())
                disabled << word;
        }
        EXPECT_EQ(disabled, uninstall ? installOnly : QStringList());

        // Working dir: the directory constants for the uninstaller, {app} and {src} for Setup.
        if (uninstall) {
            // PrepareDropDown returns the menu it will show: popupDirs for the uninstaller, the
            // combo's item menu for Setup.
            EXPECT_EQ(dialog->edtWorkingDir()->PrepareDropDown(), dialog->popupDirs());
        } else {
            EXPECT_EQ(dialog->edtWorkingDir()->PrepareDropDown(), dialog->edtWorkingDir()->ItemMenu());
            EXPECT_EQ(dialog->edtWorkingDir()->Items(), QStringList({"{app}", "{src}"}));
        }
        // Before any drop-down is prepared and with no [Files] section loaded, Filename lists
        // {app} and {src} in both variants.
        EXPECT_EQ(dialog->edtFilename()->Items(), QStringList({"{app}", "{src}"}));
    }
}

TEST_F(ActionDialogTest, FlagCaptionsAndWords)
{
    LoadActions({"[Run]", "Filename: a.exe"});
    auto dialog = Open<TfrmInstallRunActionEdit>(Runs({0}));
    // Listed in table order, so the final comparison also pins FlagWords to these 19 words in this
    // order.
    const std::pair<const char *, const char *> flags[] = {
        {"PostInstall", "Post install"},
        {"Unchecked", "Checkbox is unchecked"},
        {"RunAsCurrentUser", "Run as current user"},
        {"RunAsOriginalUser", "Run as original user"},
        {"NoWait", "No wait"},
        {"ShellExec", "Shell execute"},
        {"WaitUntilIdle", "Wait until idle"},
        {"WaitUntilTerminated", "Wait until terminated"},
        {"RunMaximized", "Run maximized"},
        {"RunMinimized", "Run minimized"},
        {"HideWizard", "Hide wizard"},
        {"RunHidden", "Run hidden"},
        {"32bit", "32 bit"},
        {"64bit", "64 bit"},
        {"LogOutput", "Log output"},
        {"DontLogParameters", "Don't log parameters"},
        {"SkipIfSilent", "Skip if silent"},
        {"SkipIfNotSilent", "Skip if not silent"},
        {"SkipIfDoesntExist", "Skip if filename doesn't exist"},
    };
    QStringList words;
    for (const auto &[word, caption] : flags) {
        EXPECT_EQ(dialog->FlagBox(word)->text(), QString::fromLatin1(caption));
        words << word;
    }
    EXPECT_EQ(TfrmBaseRunActionEdit::FlagWords(), words);
}

// Empty or blank filenames, for edited and new entries in both variants; whitespace alone counts
// as no filename.
TEST_F(ActionDialogTest, RunValidationAsksForAFilename)
{
    const struct
    {
        bool Uninstall;
        bool New;
        const char *Filename;
    } cases[] = {
        {false, false, ""}, {false, false, "   "}, {true, false, ""}, {true, true, ""}, {false, true, " "}};
    for (const auto &c : cases) {
        // Reloaded on each pass because the successful OK at the end of the previous pass writes
        // to the script.
        LoadActions({"[Run]", "Filename: a.exe", "", "[UninstallRun]", "Filename: b.exe"});
        // Cleared so that each pass expects exactly one message.
        m_messages.Texts.clear();
        std::unique_ptr<TfrmBaseRunActionEdit> dialog;
        if (c.Uninstall)
            dialog = Open<TfrmUninstallRunActionEdit>(c.New ? QList<TInnoSectionListItem *>()
                                                            : UninstallRuns({0}));
        else
            dialog = Open<TfrmInstallRunActionEdit>(c.New ? QList<TInnoSectionListItem *>() : Runs({0}));
        dialog->edtFilename()->SetText(c.Filename);
        // A filled-in Parameters field must not satisfy the Filename check.
        dialog->edtParameters()->setText("/x");
        EXPECT_FALSE(dialog->PressOK());
        EXPECT_EQ(m_messages.Texts, QStringList{"Please enter a \"Filename\" value"});
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // A refused OK leaves the dialog open and the script untouched.
        EXPECT_EQ(Lines(),
                  QStringList({"[Run]", "Filename: a.exe", "", "[UninstallRun]", "Filename: b.exe"}));
        // Typing the name lets OK through.
        dialog->edtFilename()->SetText("c.exe");
        // Once a filename is typed, the same dialog accepts OK.
        EXPECT_TRUE(dialog->PressOK());
    }
}

TEST_F(ActionDialogTest, FilenameDropDownOffersTheInstalledFiles)
{
    // The third [Files] line starts with ";", so it is absent from the drop-down; the second uses
    // DestName, giving {app}\doc\readme.txt.
    LoadActions({"[Files]", "Source: C:\\Build\\setup.exe; DestDir: {app}",
                 "Source: \"docs\\read me.txt\"; DestDir: \"{app}\\doc\"; DestName: \"readme.txt\"",
                 "; Source: old.exe; DestDir: {app}", "", "[Run]", "Filename: {app}\\a.exe"});
    // Kept to prove below that building the drop-down did not replace the file item.
    TInnoSectionListItem *file = Doc().ScriptFiles().Items(0);
    auto dialog = Open<TfrmInstallRunActionEdit>(Runs({0}));
    TLookupCombo *filename = dialog->edtFilename();
    EXPECT_EQ(filename->PrepareDropDown(), filename->ItemMenu());
    EXPECT_EQ(filename->Items(), QStringList({"{app}\\setup.exe", "{app}\\doc\\readme.txt"}));
    // Choosing the first entry of the first menu column copies its path into the field.
    filename->ChooseMenuItem(filename->MenuColumns().at(0).at(0));
    EXPECT_EQ(filename->Text(), QStringLiteral("{app}\\setup.exe"));
    // Reading the installed files changed nothing of the document.
    EXPECT_FALSE(Doc().Changed());
    EXPECT_EQ(Doc().ScriptFiles().Items(0), file);
    EXPECT_EQ(Doc().Script().Objects(1), file);

    // Each drop-down reads the script as it stands then.
    Doc().Script().Insert(3, "Source: b.dll; DestDir: {sys}");
    filename->PrepareDropDown();
    EXPECT_EQ(filename->Items(), QStringList({"{app}\\setup.exe", "{app}\\doc\\readme.txt", "{sys}\\b.dll"}));

    // The chosen filename is written to the [Run] entry, which is the last line of the script.
    ASSERT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines().last(), QStringLiteral("Filename: {app}\\setup.exe; "));
}

TEST_F(ActionDialogTest, RunDialogKeysEscTabAndEnter)
{
    LoadActions({"[UninstallRun]", "Filename: a.exe; RunOnceId: A"});
    // Esc from any control closes without saving.
    for (const char *name :
         {"edtParameters", "edtDescription", "edtRunOnceID", "cbNoWait", "PageControlFlags"}) {
        // A fresh dialog for each control, since Esc closes it.
        auto dialog = Open<TfrmUninstallRunActionEdit>(UninstallRuns({0}));
        dialog->show();
        ExpectEscCloses(*dialog, name, TEscFrom::ControlAfterTyping);
    }
    {
        auto dialog = Open<TfrmUninstallRunActionEdit>(UninstallRuns({0}));
        dialog->show();
        dialog->edtFilename()->SetText("typed");
        // Esc typed into the combo's inner edit also rejects the dialog.
        QTest::keyClick(dialog->edtFilename()->Edit(), Qt::Key_Escape);
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    // None of the rejected dialogs wrote to the script or marked the document changed.
    EXPECT_EQ(Lines(), QStringList({"[UninstallRun]", "Filename: a.exe; RunOnceId: A"}));
    EXPECT_FALSE(Doc().Changed());

    // Tab walks the fields top to bottom.
    for (bool uninstall : {true, false}) {
        std::unique_ptr<TfrmBaseRunActionEdit> dialog;
        if (uninstall)
            dialog = Open<TfrmUninstallRunActionEdit>({});
        else
            dialog = Open<TfrmInstallRunActionEdit>({});
        dialog->show();
        // Focus is only reported for the active window, so the dialog is made active before
        // focusWidget is checked.
        QApplication::setActiveWindow(dialog.get());
        dialog->edtFilename()->setFocus();
        // The combo is a composite widget; its focus lands on the inner Edit().
        ASSERT_EQ(QApplication::focusWidget(), dialog->edtFilename()->Edit());
        // Grey fields are passed over: the uninstaller's description, Setup's run-once id.
        QList<QWidget *> expected = {dialog->edtParameters(), dialog->edtWorkingDir()->Edit()};
        if (uninstall)
            expected << dialog->edtVerb() << dialog->edtRunOnceID();
        else
            expected << dialog->edtDescription() << dialog->edtStatusMessage() << dialog->edtVerb();
        for (QWidget *next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
        }
        // One more Tab from the last field must not land on the install variant's disabled
        // run-once id.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), dialog->edtRunOnceID());

        // Enter in a field presses OK.
        dialog->edtFilename()->setFocus();
        dialog->edtFilename()->SetText("{app}\\go.exe");
        // Enter in the field accepts the dialog, and the new entry carries only the typed
        // filename.
        QTest::keyClick(dialog->edtFilename()->Edit(), Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // Returns the entry built for a dialog opened with no entries; it must not be null.
        const auto entry = dialog->TakeNewEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->AsText(), QStringLiteral("Filename: {app}\\go.exe; "));
    }
}

} // namespace

namespace {

TEST_F(ActionDialogTest, FilenameDropDownOffersTheFirstTwoHundredFiles)
{
    // 250 [Files] entries, more than the drop-down menu offers.
    QStringList script = {"[Files]"};
    for (int i = 0; i < 250; ++i)
        script << QStringLiteral("Source: f%1.dll; DestDir: {app}").arg(i);
    script << ""
           << "[Run]"
           << "Filename: a.exe";
    LoadActions(script);
    auto dialog = Open<TfrmInstallRunActionEdit>(Runs({0}));
    dialog->edtFilename()->PrepareDropDown();
    // Items keeps all 250 paths, in script order.
    EXPECT_EQ(dialog->edtFilename()->Items().size(), 250);
    EXPECT_EQ(dialog->edtFilename()->Items().last(), QStringLiteral("{app}\\f249.dll"));
    qsizetype offered = 0;
    // Adds up the actions in every menu column.
    for (const QList<QAction *> &column : dialog->edtFilename()->MenuColumns())
        offered += column.size();
    // Only 200 files are offered, spread over 10 columns.
    EXPECT_EQ(offered, 200);
    EXPECT_EQ(dialog->edtFilename()->MenuColumns().size(), 10);
}

} // namespace
