/*
 * Drives the file entry dialog over one, several or no [Files] entries, and checks the exact
 * script lines written when OK is pressed. Each parameterized case loads a script, opens the
 * dialog through DialogTest::Open, lets a lambda change fields, presses OK and compares every line
 * of the document. The single tests check what loading several entries shows, which empty or
 * half-filled version fields are refused, the flag summary and the font box, the tab captions, and
 * that a new entry is handed back instead of written. The expected lines show that an entry left
 * unchanged keeps its text, while a changed one is written back in the dialog's form, ending in ";
 * ".
 */
#include "DialogsTestSupport.h"

#include "controls/LookupCombo.h"
#include "dialogs/CheckBoxList.h"
#include "dialogs/FileEdit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>

using namespace varnook;
using namespace varnook::test;

namespace {

// A small script, the files edited, what the user does, and the script after OK.
struct TOkCase
{
    const char *Name;
    QStringList Script;
    // Indices into the document's [Files] list, passed through Files() in this order; entries not
    // named are left alone.
    QList<int> Files;
    // Runs on the loaded dialog before OK, and may hold EXPECTs on what was loaded.
    std::function<void(TfrmFileEdit &)> Act;
    QStringList Expected;
};

// Two languages, so a file entry can name both or only one, which gives the Language tab a box
// that loads grayed.
const QStringList kLanguages = {"[Languages]", "Name: en; MessagesFile: compiler:Default.isl",
                                "Name: de; MessagesFile: compiler:Languages\\German.isl", ""};

// Used to put the language section ahead of [Files] in both the script and the expected lines.
QStringList WithLanguages(QStringList files)
{
    return kLanguages + files;
}

class FileEditOk : public DialogTest, public ::testing::WithParamInterface<TOkCase>
{
};

TEST_P(FileEditOk, WritesExactlyTheseLines)
{
    const TOkCase &c = GetParam();
    Load(c.Script);
    auto dialog = Open<TfrmFileEdit>(Files(c.Files));
    c.Act(*dialog);
    // The message texts are printed, so a refused OK shows which message the dialog gave.
    EXPECT_TRUE(dialog->PressOK()) << m_messages.Texts.join(u'|').toStdString();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Lines(), c.Expected);
}

// Act for the cases that only press OK.
void Nothing(TfrmFileEdit &) {}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileEditOk,
    ::testing::Values(
        TOkCase{"LanguagesUntouchedKeepTheirDifferences",
                WithLanguages({"[Files]", "Source: a.txt; DestDir: {app}; Languages: en de",
                               "Source: b.txt; DestDir: {app}; Languages: en"}),
                {0, 1},
                Nothing,
                WithLanguages({"[Files]", "Source: a.txt; DestDir: {app}; Languages: en de",
                               "Source: b.txt; DestDir: {app}; Languages: en"})},
        TOkCase{"GrayedLanguageClickedOffLeavesTheOther",
                WithLanguages({"[Files]", "Source: a.txt; DestDir: {app}; Languages: en de",
                               "Source: b.txt; DestDir: {app}; Languages: en"}),
                {0, 1},
                [](TfrmFileEdit &d) { d.Languages()->Box("de")->setCheckState(Qt::Unchecked); },
                WithLanguages({"[Files]", "Source: a.txt; DestDir: {app}; Languages: en; ",
                               "Source: b.txt; DestDir: {app}; Languages: en"})},
        TOkCase{"ClearingBothVersionEditsRemovesMinVersion",
                {"[Files]", "Source: a.txt; DestDir: {app}; MinVersion: 4.0.950,5.0.2195"},
                {0},
                [](TfrmFileEdit &d) {
                    // Clearing both halves of "4.0.950,5.0.2195" removes the MinVersion parameter,
                    // rather than writing it empty.
                    d.cbMinWindows()->clear();
                    d.cbMinWindowsNT()->clear();
                },
                {"[Files]", "Source: a.txt; DestDir: {app}; "}},
        TOkCase{"OnlyTheNTVersionIsWrittenAlone",
                {"[Files]", "Source: a.txt; DestDir: {app}"},
                {0},
                [](TfrmFileEdit &d) { d.cbOnlyBelowWindowsNT()->setText(" 6.1 "); },
                {"[Files]", "Source: a.txt; DestDir: {app}; OnlyBelowVersion: 6.1; "}},
        TOkCase{"AZeroWindowsVersionIsDroppedWhenEdited",
                {"[Files]", "Source: a.txt; DestDir: {app}; MinVersion: 0,6.1; OnlyBelowVersion: 0,10.0"},
                {0},
                [](TfrmFileEdit &d) {
                    // The pair "0,6.1" loads split at the comma: the part before it goes to the
                    // Windows box, the part after it to the NT box.
                    EXPECT_EQ(d.cbMinWindows()->text(), QStringLiteral("0"));
                    EXPECT_EQ(d.cbMinWindowsNT()->text(), QStringLiteral("6.1"));
                    d.cbMinWindowsNT()->setText("6.2");
                    // "0.0" counts as zero, just like "0", so both parameters are written with
                    // only their NT part: "0,6.1" edited to 6.2 becomes "6.2", and "0,10.0"
                    // becomes "10.0".
                    d.cbOnlyBelowWindows()->setText("0.0");
                },
                {"[Files]", "Source: a.txt; DestDir: {app}; MinVersion: 6.2; OnlyBelowVersion: 10.0; "}},
        TOkCase{
            "AVersionWithoutCommaIsTheNTVersionAndStaysWhenUntouched",
            {"[Files]", "Source: a.txt; DestDir: {app}; MinVersion: 6.1sp1; OnlyBelowVersion: 0,10.0",
             "Source: b.txt; DestDir: {app}; MinVersion: 6.1sp1; OnlyBelowVersion: 0,10.0"},
            {0, 1},
            [](TfrmFileEdit &d) {
                // With no comma, the whole of "6.1sp1" loads as the NT version, and the Windows
                // box stays empty.
                EXPECT_EQ(d.cbMinWindows()->text(), QString());
                EXPECT_EQ(d.cbMinWindowsNT()->text(), QStringLiteral("6.1sp1"));
                // Only DestName is edited; since the version boxes are not touched, both version
                // values are written back on both lines exactly as loaded.
                d.edtDestName()->setText("x.txt");
            },
            {"[Files]",
             "Source: a.txt; DestDir: {app}; MinVersion: 6.1sp1; OnlyBelowVersion: 0,10.0; DestName: x.txt; ",
             "Source: b.txt; DestDir: {app}; MinVersion: 6.1sp1; OnlyBelowVersion: 0,10.0; DestName: "
             "x.txt; "}},
        TOkCase{"ClearingTheNTVersionOfAZeroPairRemovesIt",
                {"[Files]", "Source: a.txt; DestDir: {app}; MinVersion: 0,6.1"},
                {0},
                [](TfrmFileEdit &d) { d.cbMinWindowsNT()->clear(); },
                {"[Files]", "Source: a.txt; DestDir: {app}; "}},
        TOkCase{"DifferingChecksStayWhenTheFieldIsLeftEmpty",
                {"[Files]", "Source: a.txt; DestDir: {app}; Check: IsA",
                 "Source: b.txt; DestDir: {app}; Check: IsB"},
                {0, 1},
                Nothing,
                {"[Files]", "Source: a.txt; DestDir: {app}; Check: IsA",
                 "Source: b.txt; DestDir: {app}; Check: IsB"}},
        TOkCase{"ATypedCheckGoesOnBoth",
                {"[Files]", "Source: a.txt; DestDir: {app}; Check: IsA",
                 "Source: b.txt; DestDir: {app}; Check: IsB"},
                {0, 1},
                [](TfrmFileEdit &d) { d.cbCheck()->SetText("IsBoth"); },
                {"[Files]", "Source: a.txt; DestDir: {app}; Check: IsBoth; ",
                 "Source: b.txt; DestDir: {app}; Check: IsBoth; "}},
        TOkCase{"TwoDifferentSourcesNeedNoSource",
                {"[Files]", "Source: a.txt; DestDir: {app}", "Source: b.txt; DestDir: {sys}"},
                {0, 1},
                [](TfrmFileEdit &d) { d.edtDestName()->setText("same name.txt"); },
                {"[Files]", "Source: a.txt; DestDir: {app}; DestName: \"same name.txt\"; ",
                 "Source: b.txt; DestDir: {sys}; DestName: \"same name.txt\"; "}},
        TOkCase{"OneFlagOnOneOffAcrossThreeFiles",
                {"[Files]", "Source: a.txt; DestDir: {app}; Flags: ignoreversion isreadme",
                 "Source: b.txt; DestDir: {app}; Flags: ignoreversion", "Source: c.txt; DestDir: {app}"},
                {0, 1, 2},
                [](TfrmFileEdit &d) {
                    d.FlagBox("ignoreversion")->click(); // grayed -> checked
                    d.FlagBox("isreadme")->click();      // grayed -> checked
                    d.FlagBox("isreadme")->click();      // -> unchecked, not grayed again
                    // touch was off on every line and is appended after each line's flags; c.txt,
                    // which lacked ignoreversion, gains it spelled IgnoreVersion, while a.txt
                    // loses isreadme.
                    d.FlagBox("touch")->click();
                },
                {"[Files]", "Source: a.txt; DestDir: {app}; Flags: ignoreversion touch; ",
                 "Source: b.txt; DestDir: {app}; Flags: ignoreversion touch; ",
                 "Source: c.txt; DestDir: {app}; Flags: touch IgnoreVersion; "}},
        TOkCase{"QuotedSourceLoadsPlainAndStaysWhenUntouched",
                {"[Files]", "Source: \"my \"\"best\"\" file.txt\"; DestDir: \"{app}\"; Flags: isreadme"},
                {0},
                [](TfrmFileEdit &d) {
                    // A quoted value loads unquoted, with each doubled quote reduced to one.
                    EXPECT_EQ(d.edtSource()->text(), QStringLiteral("my \"best\" file.txt"));
                    EXPECT_EQ(d.edtDestDir()->Text(), QStringLiteral("{app}"));
                    // ReadOnly is written to Attribs, not Flags, and the untouched Source and
                    // DestDir keep their quotes.
                    d.FlagBox("ReadOnly")->click();
                },
                {"[Files]", "Source: \"my \"\"best\"\" file.txt\"; DestDir: \"{app}\"; Flags: isreadme; "
                            "Attribs: ReadOnly; "}},
        TOkCase{"AdvancedFieldsAndComponents",
                {"[Components]", "Name: main; Description: Main", "Name: help; Description: Help", "",
                 "[Tasks]", "Name: icons; Description: Icons", "", "[Files]",
                 "Source: a.txt; DestDir: {app}"},
                {0},
                [](TfrmFileEdit &d) {
                    // Two checked components are written quoted, as "main help", while the single
                    // task icons stays bare; the expected line shows the dialog's write order:
                    // Permissions, Excludes, Tasks, Components.
                    d.Components()->Box("main")->click();
                    d.Components()->Box("help")->click();
                    d.Tasks()->Box("icons")->click();
                    d.edtExcludes()->setText("*.bak");
                    // The permission item is found in the popup menu by object name and triggered
                    // as a click would trigger it.
                    d.popupPermissions()->findChild<QAction *>("mnuPermission_users-modify")->trigger();
                },
                {"[Components]", "Name: main; Description: Main", "Name: help; Description: Help", "",
                 "[Tasks]", "Name: icons; Description: Icons", "", "[Files]",
                 "Source: a.txt; DestDir: {app}; Permissions: users-modify; Excludes: *.bak; Tasks: icons; "
                 "Components: \"main help\"; "}}),
    [](const ::testing::TestParamInfo<TOkCase> &info) { return std::string(info.param.Name); });

TEST_F(DialogTest, MultiEntryLoadShowsCommonValuesAndThreeStates)
{
    Load(WithLanguages(
        {"[Files]",
         "Source: a.txt; DestDir: {app}; Languages: en de; Flags: touch; MinVersion: 4.0.950,5.0.2195",
         "Source: b.txt; DestDir: {app}; Languages: en; Flags: touch isreadme; MinVersion: "
         "4.0.950,5.0.2195"}));
    auto dialog = Open<TfrmFileEdit>(Files({0, 1}));
    // Differing sources load as an empty edit, while the DestDir both entries share is shown.
    EXPECT_EQ(dialog->edtSource()->text(), QString());
    EXPECT_EQ(dialog->edtDestDir()->Text(), QStringLiteral("{app}"));
    EXPECT_EQ(dialog->Languages()->Box("en")->checkState(), Qt::Checked);
    // de is named by only one of the two entries, so its box loads partially checked.
    EXPECT_EQ(dialog->Languages()->Box("de")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->FlagBox("touch")->checkState(), Qt::Checked);
    // A flag set on every entry gets a plain two-state box, not a tristate one.
    EXPECT_FALSE(dialog->FlagBox("touch")->isTristate());
    EXPECT_EQ(dialog->FlagBox("isreadme")->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(dialog->FlagBox("regserver")->checkState(), Qt::Unchecked);
    EXPECT_EQ(dialog->cbMinWindows()->text(), QStringLiteral("4.0.950"));
    EXPECT_EQ(dialog->cbMinWindowsNT()->text(), QStringLiteral("5.0.2195"));
    // The summary lists only fully checked flags: isreadme, set on one entry only, is left out.
    EXPECT_EQ(dialog->lblSelectedFlags()->text(), QStringLiteral("Touch"));
}

TEST_F(DialogTest, ValidationOnlyForOneEntry)
{
    // A Source of only spaces counts as empty, and with both fields empty only the Source message
    // appears; with several entries an empty Source is accepted, as
    // TwoDifferentSourcesNeedNoSource shows.
    const struct
    {
        const char *Source;
        const char *DestDir;
        const char *Message;
    } cases[] = {
        {"  ", "{app}", "Please enter a \"source\" value"},
        {"a.txt", "", "Please enter a \"Dest Dir\" value"},
        {"", "", "Please enter a \"source\" value"},
    };
    for (const auto &c : cases) {
        Load({"[Files]", "Source: a.txt; DestDir: {app}"});
        // Cleared so each case sees only its own messages.
        m_messages.Texts.clear();
        auto dialog = Open<TfrmFileEdit>(Files({0}));
        dialog->edtSource()->setText(c.Source);
        dialog->edtDestDir()->SetText(c.DestDir);
        EXPECT_FALSE(dialog->PressOK());
        EXPECT_EQ(m_messages.Texts, QStringList{c.Message});
        EXPECT_NE(dialog->result(), QDialog::Accepted);
        // A refused OK leaves the entry's line exactly as it was.
        EXPECT_EQ(Lines()[1], QStringLiteral("Source: a.txt; DestDir: {app}"));
    }
}

TEST_F(DialogTest, AWindowsVersionWithoutAnNTVersionIsRefusedOnlyWhenEdited)
{
    // A Windows version without an NT version is refused, and an NT part of only spaces counts as
    // missing; a Windows part that is zero, "0.0" or blank is dropped, leaving only the NT part;
    // with nothing left at all, the line stays unchanged.
    const struct
    {
        const char *Windows;
        const char *NT;
        bool OnlyBelow;
        const char *Written; // null: refused
    } cases[] = {
        {"4.0", "", false, nullptr},      {"4.90.3000", " ", true, nullptr},
        {"4.0", "6.1", false, "4.0,6.1"}, {"0", "6.1", true, "6.1"},
        {"0.0", "", false, ""},           {" ", "10.0", true, "10.0"},
    };
    for (const auto &c : cases) {
        Load({"[Files]", "Source: a.txt; DestDir: {app}"});
        m_messages.Texts.clear();
        auto dialog = Open<TfrmFileEdit>(Files({0}));
        (c.OnlyBelow ? dialog->cbOnlyBelowWindows() : dialog->cbMinWindows())->setText(c.Windows);
        (c.OnlyBelow ? dialog->cbOnlyBelowWindowsNT() : dialog->cbMinWindowsNT())->setText(c.NT);
        const char *param = c.OnlyBelow ? "OnlyBelowVersion" : "MinVersion";
        EXPECT_EQ(dialog->PressOK(), c.Written != nullptr) << c.Windows;
        if (!c.Written) {
            EXPECT_EQ(
                m_messages.Texts,
                QStringList{
                    QStringLiteral("Please enter the Windows NT version of \"%1\" as well").arg(param)});
            EXPECT_EQ(Lines()[1], QStringLiteral("Source: a.txt; DestDir: {app}"));
        } else if (*c.Written) {
            EXPECT_EQ(Lines()[1],
                      QStringLiteral("Source: a.txt; DestDir: {app}; %1: %2; ").arg(param, c.Written));
        } else {
            EXPECT_EQ(Lines()[1], QStringLiteral("Source: a.txt; DestDir: {app}"));
        }
    }
    // A script's own value is not checked while the versions are left alone.
    Load({"[Files]", "Source: a.txt; DestDir: {app}; MinVersion: 4.0,"});
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    dialog->edtDestName()->setText("b.txt");
    // "4.0," has a Windows part and no NT part, which would be refused if typed in; left
    // untouched, it passes and is written back as is.
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_EQ(Lines()[1],
              QStringLiteral("Source: a.txt; DestDir: {app}; MinVersion: 4.0,; DestName: b.txt; "));
}

TEST_F(DialogTest, SummaryFollowsItsOwnOrderAndTheFontBoxFollowsFontInstall)
{
    Load({"[Files]", "Source: a.ttf; DestDir: {fonts}"});
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    QCheckBox *font = dialog->FlagBox("fontisnttruetype");
    // The FontIsntTrueType box is disabled while FontInstall is empty and enabled once it holds
    // text; at 624, text of only spaces counts as empty again.
    EXPECT_FALSE(font->isEnabled());
    dialog->edtFontInstall()->setText("My Font");
    EXPECT_TRUE(font->isEnabled());
    // The flags are clicked in an order and spelling different from the summary, so the expected
    // text shows the dialog's own order and capitalisation.
    for (const char *word : {"64bit", "fontisnttruetype", "touch", "IgnoreVersion", "regserver"})
        dialog->FlagBox(word)->click();
    EXPECT_EQ(dialog->lblSelectedFlags()->text(),
              QStringLiteral("IgnoreVersion, RegServer, Touch, 64bit, FontIsntTrueType"));
    dialog->edtFontInstall()->setText("  ");
    EXPECT_FALSE(font->isEnabled());
}

TEST_F(DialogTest, TabsComeInTheirOrder)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    auto dialog = Open<TfrmFileEdit>(Files({0}));
    QStringList tabs;
    for (int i = 0; i < dialog->PageControl2()->count(); ++i)
        tabs << dialog->PageControl2()->tabText(i);
    // The main tabs and the flag tabs are each checked in order, along with the window title.
    EXPECT_EQ(tabs, QStringList({"File Details", "Advanced", "Common", "Language", "Component", "Task"}));
    QStringList flagTabs;
    for (int i = 0; i < dialog->FlagTabs()->count(); ++i)
        flagTabs << dialog->FlagTabs()->tabText(i);
    EXPECT_EQ(flagTabs, QStringList({"Conditional", "System", "Install/Uninstall", "Attribute", "Other"}));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("File"));
}

TEST_F(DialogTest, NewFileEntryIsMadeByTheDialogAndNotWrittenIntoTheScript)
{
    Load({"[Files]", "Source: a.txt; DestDir: {app}"});
    // An empty entry list makes the dialog edit a new entry.
    auto dialog = Open<TfrmFileEdit>({});
    ASSERT_TRUE(dialog->IsNewEntry());
    dialog->edtSource()->setText("b.txt");
    dialog->edtDestDir()->SetText("{app}\\docs");
    ASSERT_TRUE(dialog->PressOK());
    // TakeNewEntry hands the entry to the caller; the script keeps its one line, and the changed
    // flag that Load cleared stays false.
    const auto entry = dialog->TakeNewEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->AsText(), QStringLiteral("Source: b.txt; DestDir: {app}\\docs; "));
    EXPECT_EQ(Lines(), QStringList({"[Files]", "Source: a.txt; DestDir: {app}"}));
    EXPECT_FALSE(Doc().Changed());
}

} // namespace
