/*
 * Runs each preferences command against a replaced dialog-show function that returns a chosen
 * result, and hooks that only record their own names in Steps. That way the page each command
 * opens, the hooks it runs after OK and their order, and whether settings.ini is written can all
 * be checked without a real dialog. One test puts a directory where settings.ini goes so the save
 * fails. Another lets the real TfrmPreferences open modally and presses its OK button from a
 * timer. The last two tests cover TabsAboveScript and ApplyTabPosition on their own.
 */
#include "PrefsDialogTestSupport.h"

#include "prefs/dialog/PreferencesCommands.h"
#include "script/IniFile.h"

#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace varnook::test {
namespace {

struct PreferencesCommandsTest : TPrefsDialogFixture
{
    PreferencesCommandsTest()
    {
        // Each hook appends its name, so Steps shows both which editor updates a command triggers
        // and their order.
        TPreferencesCommands::THooks hooks;
        hooks.LoadHighlighterFiles = [this] { Steps.append(QStringLiteral("LoadHighlighterFiles")); };
        hooks.ApplyEditorOptionsToAll = [this] { Steps.append(QStringLiteral("ApplyEditorOptionsToAll")); };
        hooks.ApplyTabPosition = [this] { Steps.append(QStringLiteral("ApplyTabPosition")); };
        hooks.ApplyListViewFontSize = [this] { Steps.append(QStringLiteral("ApplyListViewFontSize")); };
        // The services and the settings path reach the commands as callables that return the
        // fixture's Services() and the file in the temporary home.
        Commands = std::make_unique<TPreferencesCommands>(
            [this] { return Services(); }, [this] { return Path("settings.ini"); }, hooks, &Window);
    }

    QWidget Window;
    QStringList Steps;
    std::unique_ptr<TPreferencesCommands> Commands;
};

TEST_F(PreferencesCommandsTest, EachCommandOpensItsPageAndAppliesWhatItShould)
{
    using TCommand = void (TPreferencesCommands::*)();
    struct Case
    {
        const char *name;
        TCommand command;
        const char *page;
        QStringList steps; // after OK
        bool saves;
    };
    const Case cases[] = {
        {"Preferences",
         &TPreferencesCommands::actPreferencesExecute,
         "",
         {"LoadHighlighterFiles", "ApplyEditorOptionsToAll", "ApplyTabPosition", "ApplyListViewFontSize"},
         true},
        {"Editor Options",
         &TPreferencesCommands::actEditorOptionsExecute,
         "Editor Options",
         {"LoadHighlighterFiles", "ApplyEditorOptionsToAll"},
         true},
        {"Script highlighting",
         &TPreferencesCommands::actScriptSyntaxHighlightingExecute,
         "Inno Setup Highlighting",
         {"ApplyEditorOptionsToAll", "LoadHighlighterFiles"},
         true},
        {"Code highlighting",
         &TPreferencesCommands::actCodeSyntaxHighlightingExecute,
         "Pascal Highlighting",
         {"ApplyEditorOptionsToAll", "LoadHighlighterFiles"},
         true},
        // The sign tools are written as they change; nothing else is saved or applied.
        {"Code signing",
         &TPreferencesCommands::actConfigureCodeSigningToolsExecute,
         "Code Signing",
         {},
         false},
    };
    for (const Case &c : cases) {
        // Rejected runs before Accepted, so each command is checked both ways with the same
        // expectations table.
        for (int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
            SCOPED_TRACE(std::string(c.name) + (result == QDialog::Accepted ? " OK" : " Cancel"));
            // The file is removed first, so its existence afterwards reflects only this one run.
            QFile::remove(Path("settings.ini"));
            Steps.clear();
            QStringList pages;
            Commands->SetShowDialog([&](const TPreferencesDialogServices &services, const QString &page) {
                EXPECT_EQ(services.Preferences, &Prefs);
                pages.append(page);
                return result;
            });
            ((*Commands).*c.command)();
            // Every command opens the dialog exactly once. The general command passes an empty
            // page name, and the others pass their category title.
            EXPECT_EQ(pages, QStringList{QString::fromLatin1(c.page)});
            const bool accepted = result == QDialog::Accepted;
            // Order matters: the two highlighting commands apply editor options before reloading
            // highlighter files, while Editor Options does the reverse.
            EXPECT_EQ(Steps, accepted ? c.steps : QStringList());
            EXPECT_EQ(QFile::exists(Path("settings.ini")), accepted && c.saves);
        }
    }
    EXPECT_TRUE(Messages.Texts.isEmpty());
}

TEST_F(PreferencesCommandsTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheChangesStillApply)
{
    // A directory named settings.ini in the home makes writing the file fail.
    ASSERT_TRUE(QDir(Home.path()).mkdir(QStringLiteral("settings.ini")));
    Commands->SetShowDialog(
        [](const TPreferencesDialogServices &, const QString &) { return int(QDialog::Accepted); });
    Commands->actEditorOptionsExecute();
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts.front().startsWith(QStringLiteral("Unable to save the preferences")));
    EXPECT_EQ(Messages.Icons.front(), TMsgIcon::Error);
    // Even after the failed save, both hooks run in their usual order.
    EXPECT_EQ(Steps, QStringList({"LoadHighlighterFiles", "ApplyEditorOptionsToAll"}));
}

TEST_F(PreferencesCommandsTest, TheRealDialogOpensModallyOnItsPageAndOkSavesEverything)
{
    QString category;
    // The command blocks in the modal dialog, so this zero-delay timer fires inside the dialog's
    // event loop, reads the open page and clicks OK.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmPreferences *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        category = TfrmPreferences::Categories().value(dialog->CurrentCategory());
        dialog->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    });
    Commands->actCodeSyntaxHighlightingExecute();
    EXPECT_EQ(category, QStringLiteral("Pascal Highlighting"));
    EXPECT_TRUE(QFile::exists(Path("settings.ini")));
    // OK on the real dialog writes both highlighter files as well as settings.ini.
    EXPECT_TRUE(QFile::exists(Path("highlight_inno.ini")));
    EXPECT_TRUE(QFile::exists(Path("highlight_pas.ini")));
    EXPECT_EQ(Steps, QStringList({"ApplyEditorOptionsToAll", "LoadHighlighterFiles"}));
}

TEST(TabPosition, OnlyAboveScriptInAnyCasePutsTheTabsOnTop)
{
    const std::pair<const char *, bool> cases[] = {
        {"Above Script", true},
        {"above script", true},
        {"ABOVE SCRIPT", true},
        {"Below Script", false},
        {"", false},
        {" Above Script", false},
        {"Above", false},
    };
    // The comparison ignores case but not spacing or completeness, so a leading space or "Above"
    // alone counts as below.
    for (const auto &[value, above] : cases)
        EXPECT_EQ(TabsAboveScript(QString::fromLatin1(value)), above) << value;
}

TEST(TabPosition, TheBarMovesToTheTopOrTheBottomOfItsArea)
{
    TestApplication();
    QWidget area;
    auto *layout = new QVBoxLayout(&area);
    auto *pane = new QWidget;
    auto *tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("tabsMain"));
    layout->addWidget(pane);
    layout->addWidget(tabs);
    // "Above Script" appears twice in a row to show that moving the bar to where it already is
    // neither duplicates nor loses it. The count check confirms this.
    const std::tuple<const char *, QTabBar::Shape, int> cases[] = {
        {"Above Script", QTabBar::RoundedNorth, 0}, {"Below Script", QTabBar::RoundedSouth, 1},
        {"above SCRIPT", QTabBar::RoundedNorth, 0}, {"Above Script", QTabBar::RoundedNorth, 0},
        {"somewhere", QTabBar::RoundedSouth, 1},    {"", QTabBar::RoundedSouth, 1},
    };
    for (const auto &[value, shape, index] : cases) {
        SCOPED_TRACE(value);
        ApplyTabPosition(tabs, QString::fromLatin1(value));
        EXPECT_EQ(tabs->shape(), shape);
        EXPECT_EQ(layout->indexOf(tabs), index);
        EXPECT_EQ(layout->count(), 2);
    }
    // A null bar must be tolerated, as when the tabs do not exist yet.
    ApplyTabPosition(nullptr, QStringLiteral("Above Script")); // no bar yet: nothing to do
}

} // namespace
} // namespace varnook::test
