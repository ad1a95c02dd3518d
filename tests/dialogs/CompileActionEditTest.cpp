/*
 * Drives the pre- and post-compile action dialogs. Each test loads a script, opens a dialog over
 * chosen actions (or none, to create one), works its controls, presses OK or Esc, and then
 * compares the script lines or the new entry with exact text. TCompileCase rows all run through
 * one parameterised body, so a new scenario is a new row. Other tests cover the captions of both
 * variants, the browse service, validation and keys. The last test covers StoreWrittenParam, which
 * decides when typed parameters must be quoted and is expected to notify a change once per real
 * change.
 */
#include "ActionDialogsTestSupport.h"

#include "dialogs/CompileActionEdit.h"
#include "script/Entries.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

using namespace varnook;
using namespace varnook::test;

namespace {

// A script, the pre-compile actions edited, what the user does, and the script after OK.
struct TCompileCase
{
    // Also returned as the gtest parameter name, so it must be a valid identifier and unique
    // within the suite.
    const char *Name;
    QStringList Script;
    // Indices into the pre-compile section handed to PreCompiles. With {0, 1} two actions are
    // edited at once, which is what makes differing values show as empty fields or grayed boxes.
    QList<int> Entries;
    // May be empty, in which case the body presses OK on the dialog as loaded. Expectations inside
    // it run before OK.
    std::function<void(TfrmBaseCompileAction &)> Act;
    // The whole script after OK, header included. Lines the dialog rewrites end with "; ", while
    // lines it leaves alone keep their exact text.
    QStringList Expected;
};

// Failures name the case rather than dump its bytes.
void PrintTo(const TCompileCase &ACase, std::ostream *AOut)
{
    *AOut << ACase.Name;
}

// Joins the action-dialog setup with gtest's parameter access, so each TCompileCase row becomes
// its own test.
class CompileActionOk : public ActionDialogTest, public ::testing::WithParamInterface<TCompileCase>
{
};

TEST_P(CompileActionOk, WritesExactlyTheseLines)
{
    const TCompileCase &c = GetParam();
    // The script is loaded first because the entries handed to Open are taken from it.
    LoadActions(c.Script);
    auto dialog = Open<TfrmPreCompileAction>(PreCompiles(c.Entries));
    if (c.Act)
        c.Act(*dialog);
    // On a refusal the failure output joins every message the dialog raised with '|', which shows
    // why OK was refused.
    EXPECT_TRUE(dialog->PressOK()) << m_messages.Texts.join(u'|').toStdString();
    EXPECT_EQ(Lines(), c.Expected);
}

// Both values are quoted and the parameters hold doubled quotes around a spaced key, so the rows
// below show whether quoting survives as written.
const char *const kQuoted = "Name: \"/opt/my tools/sign.sh\"; Parameters: \"-k \"\"my key\"\"\"";

INSTANTIATE_TEST_SUITE_P(
    Cases, CompileActionOk,
    ::testing::Values(
        TCompileCase{"ParametersLoadAsWrittenAndStayWhenUntouched",
                     {"[Varnook_PreCompile]", kQuoted},
                     {0},
                     [](TfrmBaseCompileAction &d) {
                         // The filename field shows the path without its quotes, while the
                         // parameters field shows the value exactly as written, doubled quotes
                         // included.
                         EXPECT_EQ(d.edtFilename()->text(), QStringLiteral("/opt/my tools/sign.sh"));
                         EXPECT_EQ(d.edtParameters()->text(), QStringLiteral("\"-k \"\"my key\"\"\""));
                         // Clicking a flag makes the line rewritten, so the expected text proves
                         // that name and parameters come back byte for byte, with only the flag
                         // appended.
                         d.FlagBox("CmdPrompt")->click();
                     },
                     {"[Varnook_PreCompile]", QString::fromLatin1(kQuoted) + "; Flags: CmdPrompt; "}},
        TCompileCase{
            "EditedParametersAreWrittenAsTyped",
            {"[Varnook_PreCompile]", kQuoted},
            {0},
            [](TfrmBaseCompileAction &d) { d.edtParameters()->setText(d.edtParameters()->text() + " -v"); },
            {"[Varnook_PreCompile]",
             "Name: \"/opt/my tools/sign.sh\"; Parameters: \"-k \"\"my key\"\"\" -v; "}},
        TCompileCase{"ParametersTheLineCannotHoldAreQuoted",
                     {"[Varnook_PreCompile]", "Name: make; Parameters: all", "Name: make; Parameters: all"},
                     {0, 1},
                     [](TfrmBaseCompileAction &d) { d.edtParameters()->setText("a;b \"c"); },
                     {"[Varnook_PreCompile]", "Name: make; Parameters: \"a;b \"\"c\"; ",
                      "Name: make; Parameters: \"a;b \"\"c\"; "}},
        TCompileCase{"FlagsAreStoredInTheirOrder",
                     {"[Varnook_PreCompile]", "Name: make"},
                     {0},
                     [](TfrmBaseCompileAction &d) {
                         // The clicks go in one order, but the expected line lists RunMinimized,
                         // AbortOnError, CmdPrompt, so the stored order is the dialog's own and
                         // not the click order.
                         for (const char *word : {"CmdPrompt", "AbortOnError", "RunMinimized"})
                             d.FlagBox(word)->click();
                     },
                     {"[Varnook_PreCompile]", "Name: make; Flags: RunMinimized AbortOnError CmdPrompt; "}},
        TCompileCase{"DifferingValuesStayAndAGrayedBoxGoesOnlyBetweenOnAndOff",
                     {"[Varnook_PreCompile]", "Name: a.sh; Parameters: -x; Flags: runminimized",
                      "Name: b.sh; Parameters: -y"},
                     {0, 1},
                     [](TfrmBaseCompileAction &d) {
                         // The two actions differ in name and parameters, so both fields open
                         // empty. Leaving them empty keeps each action's own value, as the
                         // expected lines show.
                         EXPECT_EQ(d.edtFilename()->text(), QString());
                         EXPECT_EQ(d.edtParameters()->text(), QString());
                         QCheckBox *minimized = d.FlagBox("RunMinimized");
                         // runminimized is set on only one of the two actions, so its box starts
                         // grayed.
                         EXPECT_EQ(minimized->checkState(), Qt::PartiallyChecked);
                         minimized->click();
                         EXPECT_EQ(minimized->checkState(), Qt::Checked);
                         // Two more clicks go checked, unchecked, checked, so once touched the box
                         // never returns to grayed.
                         minimized->click();
                         minimized->click();
                         // The action that already had the flag keeps its line untouched,
                         // lowercase spelling included. Only b.sh's line is rewritten, gaining
                         // RunMinimized.
                         EXPECT_EQ(minimized->checkState(), Qt::Checked);
                     },
                     {"[Varnook_PreCompile]", "Name: a.sh; Parameters: -x; Flags: runminimized",
                      "Name: b.sh; Parameters: -y; Flags: RunMinimized; "}}),
    [](const ::testing::TestParamInfo<TCompileCase> &info) { return std::string(info.param.Name); });

// Without entries, OK builds a fresh action that is handed out by TakeNewEntry. Both variants must
// give the same text and differ only in their section header.
TEST_F(ActionDialogTest, NewCompileActionWithOnlyAbortOnError)
{
    // The script has no compile section, so the header of the new entry can only come from the
    // dialog variant.
    LoadActions({"[Setup]", "AppName=x"});
    for (bool post : {false, true}) {
        // Held through the base type so that one loop body serves both variants.
        std::unique_ptr<TfrmBaseCompileAction> dialog;
        if (post)
            dialog = Open<TfrmPostCompileAction>({});
        else
            dialog = Open<TfrmPreCompileAction>({});
        dialog->edtFilename()->setText("/usr/bin/make");
        dialog->FlagBox("AbortOnError")->click();
        ASSERT_TRUE(dialog->PressOK());
        const auto entry = dialog->TakeNewEntry();
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->AsText(), QStringLiteral("Name: /usr/bin/make; Flags: AbortOnError; "));
        EXPECT_EQ(entry->GetSectionHeader(),
                  post ? QStringLiteral("[Varnook_PostCompile]") : QStringLiteral("[Varnook_PreCompile]"));
        // Both variants must yield the shared action type, whose Flags() returns the bare flag
        // words without the key.
        auto *action = dynamic_cast<TInnoScriptBaseCompileAction *>(entry.get());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->Flags(), QStringLiteral("AbortOnError"));
    }
}

TEST_F(ActionDialogTest, CompileVariantsCaptionsAndTheirOneTab)
{
    // An empty script is enough, since only captions and controls are checked.
    LoadActions({});
    const struct
    {
        bool Post;
        const char *Title;
        const char *SubTitle;
    } cases[] = {{false, "Pre-Compile Action", "Edit pre-compile action details..."},
                 {true, "Post Compile Action", "Edit post-compile action details"}};
    for (const auto &c : cases) {
        std::unique_ptr<TfrmBaseCompileAction> dialog;
        if (c.Post)
            dialog = Open<TfrmPostCompileAction>({});
        else
            dialog = Open<TfrmPreCompileAction>({});
        // Both variants share this window title; only the title and subtitle labels differ.
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Compile Action"));
        EXPECT_EQ(dialog->findChild<QLabel *>("lblTitle")->text(), QString::fromLatin1(c.Title));
        EXPECT_EQ(dialog->findChild<QLabel *>("lblSubTitle")->text(), QString::fromLatin1(c.SubTitle));
        ASSERT_EQ(dialog->PageControl2()->count(), 1);
        EXPECT_EQ(dialog->PageControl2()->tabText(0), QStringLiteral("Details"));
        EXPECT_EQ(dialog->FlagBox("RunMinimized")->text(), QStringLiteral("Run minimized"));
        EXPECT_EQ(dialog->FlagBox("AbortOnError")->text(), QStringLiteral("Abort on error"));
        EXPECT_EQ(dialog->FlagBox("CmdPrompt")->text(), QStringLiteral("Run in command prompt"));
    }
}

TEST_F(ActionDialogTest, CompileBrowseKeepsTheChosenPathWithoutQuotes)
{
    LoadActions({"[Varnook_PostCompile]", "Name: old.sh"});
    int asked = 0;
    // Stub for the browse service that counts its calls and returns a path containing a space.
    m_services.BrowseFile = [&asked](QWidget *) {
        ++asked;
        return QStringLiteral("/home/me/release tools/upload.sh");
    };
    auto dialog = Open<TfrmPostCompileAction>(PostCompiles({0}));
    dialog->FilenameBrowse()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog->edtFilename()->text(), QStringLiteral("/home/me/release tools/upload.sh"));
    ASSERT_TRUE(dialog->PressOK());
    // The quotes appear only in the written line; the parsed Name() stays unquoted.
    EXPECT_EQ(Lines()[1], QStringLiteral("Name: \"/home/me/release tools/upload.sh\"; "));
    EXPECT_EQ(static_cast<TInnoScriptPostCompileAction *>(Doc().PostCompileActions().Items(0))->Name(),
              QStringLiteral("/home/me/release tools/upload.sh"));

    // A cancelled browse leaves the field.
    m_services.BrowseFile = [](QWidget *) { return QString(); };
    // An empty result from the browse service is treated as a cancel. The dialog reopens on the
    // action saved above, so the field must still hold that path.
    dialog = Open<TfrmPostCompileAction>(PostCompiles({0}));
    dialog->FilenameBrowse()->click();
    EXPECT_EQ(dialog->edtFilename()->text(), QStringLiteral("/home/me/release tools/upload.sh"));
}

TEST_F(ActionDialogTest, CompileValidationAndKeys)
{
    const QStringList script = {"[Varnook_PreCompile]", "Name: a.sh", "Name: b.sh"};
    LoadActions(script);
    auto dialog = Open<TfrmPreCompileAction>(PreCompiles({0}));
    // With a single action and a cleared name, OK is refused with exactly one message and the
    // script stays as loaded.
    dialog->edtFilename()->clear();
    EXPECT_FALSE(dialog->PressOK());
    EXPECT_EQ(m_messages.Texts, QStringList{"Please enter a \"Filename\" value"});
    EXPECT_EQ(Lines(), script);

    // Two actions with their own programs: an empty field keeps both.
    m_messages.Texts.clear();
    // Over two actions, an empty name means keep each one's name, so OK passes and only the flag
    // is added to both lines.
    dialog = Open<TfrmPreCompileAction>(PreCompiles({0, 1}));
    dialog->FlagBox("RunMinimized")->click();
    EXPECT_TRUE(dialog->PressOK());
    EXPECT_TRUE(m_messages.Texts.isEmpty());
    EXPECT_EQ(Lines(), QStringList({"[Varnook_PreCompile]", "Name: a.sh; Flags: RunMinimized; ",
                                    "Name: b.sh; Flags: RunMinimized; "}));

    // Esc from a field or a box closes without saving; Enter in a field is OK.
    LoadActions(script);
    // Esc is sent from each named control after text was typed into the parameters, so that typed
    // text must be thrown away.
    for (const char *name : {"edtFilename", "edtParameters", "cbAbortOnError"}) {
        dialog = Open<TfrmPreCompileAction>(PreCompiles({0}));
        dialog->show();
        dialog->edtParameters()->setText("typed");
        ExpectEscCloses(*dialog, name);
    }
    EXPECT_EQ(Lines(), script);
    dialog = Open<TfrmPreCompileAction>(PreCompiles({1}));
    dialog->show();
    dialog->edtParameters()->setText("-j2");
    // Return in a line edit triggers the default button. Entry 1 sits at Lines()[2], after the
    // header, and gains the parameter.
    QTest::keyClick(dialog->edtParameters(), Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(Lines()[2], QStringLiteral("Name: b.sh; Parameters: -j2; "));
}

TEST(StoreWrittenParam, KeepsWhatTheLineCanHoldAndQuotesTheRest)
{
    // Rows give the entry's starting text, the typed parameters and the expected line. Text
    // without a semicolon or an unbalanced quote is stored as typed; otherwise it is wrapped in
    // quotes with inner quotes doubled, so open "quote becomes "open ""quote". Surrounding spaces
    // are trimmed, and empty text drops the key.
    const struct
    {
        const char *Before;
        const char *Text;
        const char *After;
    } cases[] = {
        {"Name: a", "-x -y", "Name: a; Parameters: -x -y; "},
        {"Name: a; Parameters: old; Flags: CmdPrompt", "\"a b\" c",
         "Name: a; Parameters: \"a b\" c; Flags: CmdPrompt; "},
        {"Name: a; Parameters: old", "  spaced  ", "Name: a; Parameters: spaced; "},
        {"Name: a; Parameters: old", "", "Name: a; "},
        {"Name: a", "x;y", "Name: a; Parameters: \"x;y\"; "},
        {"Name: a", "open \"quote", "Name: a; Parameters: \"open \"\"quote\"; "},
        {"Name: a", "odd\"", "Name: a; Parameters: \"odd\"\"\"; "},
    };
    for (const auto &c : cases) {
        TInnoScriptPreCompileAction action;
        action.SetAsText(QString::fromLatin1(c.Before));
        int changes = 0;
        // Counts change notifications: each row, even the one that removes the key, must notify
        // exactly once.
        action.SetOnChange([&changes](TInnoSectionListItem *) { ++changes; });
        StoreWrittenParam(action, u"Parameters", QString::fromLatin1(c.Text));
        EXPECT_EQ(action.AsText(), QString::fromLatin1(c.After)) << c.Text;
        EXPECT_EQ(changes, 1) << c.Text;
        // The same text again changes nothing.
        StoreWrittenParam(action, u"Parameters", QString::fromLatin1(c.Text));
        EXPECT_EQ(changes, 1) << c.Text;
    }
}

} // namespace
