// The preferences commands as a user reaches them from the main window's menus.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"

#include "editor/TokenizerLexer.h"
#include "prefs/Preferences.h"
#include "prefs/dialog/ColorList.h"
#include "prefs/dialog/PreferencesDialog.h"
#include "script/IniFile.h"

#include <QAction>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <functional>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Triggers the action as a menu click does and lets dialogAction handle the modal dialog.
void RunWithDialog(TfrmMain &w, const char *action,
                   const std::function<void(TfrmPreferences &)> &dialogAction)
{
    bool opened = false;
    // The zero-delay timer fires inside the modal dialog's own event loop, after trigger has
    // opened it; a failed ASSERT here leaves only the lambda.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmPreferences *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        opened = true;
        // dialogAction must close the dialog, or the modal loop, and so trigger, never returns.
        dialogAction(*dialog);
    });
    QAction *act = w.findChild<QAction *>(QString::fromLatin1(action));
    ASSERT_TRUE(act);
    ASSERT_TRUE(act->isEnabled());
    act->trigger();
    // Still false here means the action returned without the dialog ever becoming the active modal
    // widget.
    EXPECT_TRUE(opened);
}

void Press(TfrmPreferences &dialog, const char *button)
{
    // The result is not checked, so the named button must exist in the dialog.
    dialog.findChild<QPushButton *>(QString::fromLatin1(button))->click();
}

int PaneFontSize(TfrmMain &w, const char *pane)
{
    auto *lexer = w.findChild<QsciScintilla *>(QString::fromLatin1(pane))->lexer();
    // Reads the size from the lexer's default font, where the pane's font size shows up.
    return lexer->defaultFont().pointSize();
}

TEST(PreferencesCommands, EachMenuCommandOpensTheDialogOnItsCategoryAndCancelChangesNothing)
{
    TWindowFixture f;
    const QString settings = f.Window->Folders().SettingsFile();
    // With no settings file at the start, any file found later proves something was written.
    QFile::remove(settings);
    // Each menu action with the category index the dialog should open on.
    const std::pair<const char *, int> cases[] = {
        {"actPreferences", 0},
        {"actEditorOptions", 1},
        {"actScriptSyntaxHighlighting", 2},
        {"actCodeSyntaxHighlighting", 3},
        {"actConfigureCodeSigningTools", 5},
    };
    for (const auto &[action, category] : cases) {
        SCOPED_TRACE(action);
        RunWithDialog(*f.Window, action, [category = category](TfrmPreferences &dialog) {
            EXPECT_EQ(dialog.CurrentCategory(), category);
            dialog.findChild<QSpinBox *>(QStringLiteral("edtFontSize"))->setValue(17);
            // After Button2 no settings file exists and the font size stays 9 even though 17 was
            // typed, as Cancel should leave it.
            Press(dialog, "Button2");
        });
        EXPECT_FALSE(QFile::exists(settings));
        EXPECT_EQ(f.Window->Preferences()->FontSize(), 9);
    }
}

TEST(PreferencesCommands, OkSavesReloadsTheColoursAndAppliesTheOptionsToPanesAndLists)
{
    TWindowFixture f;
    RunWithDialog(*f.Window, "actPreferences", [](TfrmPreferences &dialog) {
        dialog.findChild<QSpinBox *>(QStringLiteral("edtFontSize"))->setValue(15);
        dialog.findChild<QSpinBox *>(QStringLiteral("edtListViewFontSize"))->setValue(13);
        // The colour is set on the dialog's highlighter; the check on the pane's lexer below shows
        // it was reloaded from it.
        dialog.SynInnoSyn1().CommentAttri()->SetForeground(clFuchsia);
        Press(dialog, "Button3");
    });
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(f.Window->Folders().SettingsFile()));
    // OK wrote the typed size to the file under settings/font_size.
    EXPECT_EQ(ini.ReadInteger(u"settings", u"font_size", 0), 15);
    EXPECT_EQ(PaneFontSize(*f.Window, "SynEditInno"), 15);
    EXPECT_EQ(PaneFontSize(*f.Window, "SynEditPascal"), 15);
    EXPECT_EQ(f.Window->findChild<QWidget *>(QStringLiteral("listFiles"))->font().pointSize(), 13);
    auto *lexer = static_cast<TInnoScriptLexer *>(
        f.Window->findChild<QsciScintilla *>(QStringLiteral("SynEditInno"))->lexer());
    EXPECT_EQ(lexer->Inno().CommentAttri()->Foreground(), clFuchsia);
}

TEST(PreferencesCommands, CodeSigningOkKeepsOtherChangesInMemoryOnly)
{
    TWindowFixture f;
    const QString settings = f.Window->Folders().SettingsFile();
    QFile::remove(settings);
    RunWithDialog(*f.Window, "actConfigureCodeSigningTools", [](TfrmPreferences &dialog) {
        dialog.findChild<QSpinBox *>(QStringLiteral("edtFontSize"))->setValue(15);
        Press(dialog, "Button3");
    });
    EXPECT_EQ(f.Window->Preferences()->FontSize(), 15);
    EXPECT_FALSE(QFile::exists(settings));
    // The size stays 9 because OK from this command keeps the change in memory without re-applying
    // it to the panes.
    EXPECT_EQ(PaneFontSize(*f.Window, "SynEditInno"), 9); // not re-applied
}

} // namespace
