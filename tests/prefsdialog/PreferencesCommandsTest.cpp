#include "PrefsDialogTestSupport.h"

#include "prefs/dialog/PreferencesCommands.h"
#include "script/IniFile.h"

#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace varnook::test {
namespace {

struct PreferencesCommandsTest : TPrefsDialogFixture
{
    PreferencesCommandsTest()
    {
        TPreferencesCommands::THooks hooks;
        hooks.LoadHighlighterFiles = [this] { Steps.append(QStringLiteral("LoadHighlighterFiles")); };
        hooks.ApplyEditorOptionsToAll = [this] { Steps.append(QStringLiteral("ApplyEditorOptionsToAll")); };
        hooks.ApplyTabPosition = [this] { Steps.append(QStringLiteral("ApplyTabPosition")); };
        hooks.ApplyListViewFontSize = [this] { Steps.append(QStringLiteral("ApplyListViewFontSize")); };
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
        for (int result : {int(QDialog::Rejected), int(QDialog::Accepted)}) {
            SCOPED_TRACE(std::string(c.name) + (result == QDialog::Accepted ? " OK" : " Cancel"));
            QFile::remove(Path("settings.ini"));
            Steps.clear();
            QStringList pages;
            Commands->SetShowDialog([&](const TPreferencesDialogServices &services, const QString &page) {
                EXPECT_EQ(services.Preferences, &Prefs);
                pages.append(page);
                return result;
            });
            ((*Commands).*c.command)();
            EXPECT_EQ(pages, QStringList{QString::fromLatin1(c.page)});
            const bool accepted = result == QDialog::Accepted;
            EXPECT_EQ(Steps, accepted ? c.steps : QStringList());
            EXPECT_EQ(QFile::exists(Path("settings.ini")), accepted && c.saves);
        }
    }
    EXPECT_TRUE(Messages.Texts.isEmpty());
}

TEST_F(PreferencesCommandsTest, ASettingsFileThatCannotBeWrittenIsReportedAndTheChangesStillApply)
{
    ASSERT_TRUE(QDir(Home.path()).mkdir(QStringLiteral("settings.ini")));
    Commands->SetShowDialog(
        [](const TPreferencesDialogServices &, const QString &) { return int(QDialog::Accepted); });
    Commands->actEditorOptionsExecute();
    ASSERT_EQ(Messages.Texts.size(), 1);
    EXPECT_TRUE(Messages.Texts.front().startsWith(QStringLiteral("Unable to save the preferences")));
    EXPECT_EQ(Messages.Icons.front(), TMsgIcon::Error);
    EXPECT_EQ(Steps, QStringList({"LoadHighlighterFiles", "ApplyEditorOptionsToAll"}));
}

TEST_F(PreferencesCommandsTest, TheRealDialogOpensModallyOnItsPageAndOkSavesEverything)
{
    QString category;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmPreferences *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        category = TfrmPreferences::Categories().value(dialog->CurrentCategory());
        dialog->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    });
    Commands->actCodeSyntaxHighlightingExecute();
    EXPECT_EQ(category, QStringLiteral("Pascal Highlighting"));
    EXPECT_TRUE(QFile::exists(Path("settings.ini")));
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
    for (const auto &[value, above] : cases)
        EXPECT_EQ(TabsAboveScript(QString::fromLatin1(value)), above) << value;
}

TEST(ListViewFontSize, AppliesToTheFourteenSectionListsOnly)
{
    TestApplication();
    QWidget root;
    for (const QString &name : SectionListViewNames()) {
        auto *list = new QTreeView(&root);
        list->setObjectName(name);
    }
    auto *other = new QListView(&root);
    other->setObjectName(QStringLiteral("listOther"));
    const int otherSize = other->font().pointSize();
    EXPECT_EQ(SectionListViewNames().size(), 14);

    ApplyListViewFontSize(&root, 13);
    for (const QString &name : SectionListViewNames())
        EXPECT_EQ(root.findChild<QWidget *>(name)->font().pointSize(), 13) << name.toStdString();
    EXPECT_EQ(other->font().pointSize(), otherSize);
    ApplyListViewFontSize(&root, 0); // not a size: nothing changes
    EXPECT_EQ(root.findChild<QWidget *>(QStringLiteral("listFiles"))->font().pointSize(), 13);
}

} // namespace
} // namespace varnook::test
