// The panes' undo histories and "Modified" as a user meets them: keys in the panes, page
// switches by the navigation panels, dialogs, page commands and imports. Each pane undoes what
// was done in it; a change made elsewhere is one step of the script pane after the history typed
// before it; "Modified" goes off when undoing back to the saved text, in every kind of pane.

#include "MainWindowTestSupport.h"
#include "TypeText.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "dialogs/BaseEdit.h"
#include "editor/IncludeFiles.h"
#include "editor/IncludeTabs.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <functional>

using namespace varnook;
using namespace varnook::test;

namespace {

const QByteArray kScript = "[Setup]\r\nAppName=Demo\r\n#include \"Defs.iss\"\r\n\r\n"
                           "[Types]\r\nName: full; Description: Full\r\n\r\n"
                           "[Code]\r\nprocedure A;\r\nbegin\r\n  Log('\xF0\x9F\x98\x80 ok');\r\nend;\r\n";
const QByteArray kInclude = "#define Demo \"D\xC3\xA4mo\"\r\n";

struct THistoryFixture : TWindowFixture
{
    THistoryFixture()
    {
        WriteTestFile(Path(QStringLiteral("Main.iss")), kScript);
        WriteTestFile(Path(QStringLiteral("Defs.iss")), kInclude);
        Window->OpenScript(Path(QStringLiteral("Main.iss")));
        Window->show();
        QApplication::setActiveWindow(Window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Script = Pane(*Window, "SynEditInno");
        Pascal = Pane(*Window, "SynEditPascal");
    }

    // A click on a navigation panel, as the user switches pages.
    void Panel(const char *name)
    {
        Window->findChild<QToolButton *>(QString::fromLatin1(name))->click();
        Flush();
    }
    QsciScintilla *ShowScript()
    {
        Panel("optPanel1");
        Script->setFocus();
        Flush();
        return Script;
    }
    QsciScintilla *ShowPascal()
    {
        Panel("optPanel12");
        Pascal->setFocus();
        Flush();
        return Pascal;
    }
    void Key(QsciScintilla *pane, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // A dialog just closed may have kept the activation; the window's shortcuts need it.
        QApplication::setActiveWindow(Window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        QTest::keyClick(pane, key, mods);
        Flush();
    }
    void Type(QsciScintilla *pane, int line, int index, const QString &text)
    {
        pane->setCursorPosition(line, index);
        TypeText(pane, text);
        Flush();
    }
    void Undo(QsciScintilla *pane) { Key(pane, Qt::Key_Z, Qt::ControlModifier); }
    void Redo(QsciScintilla *pane) { Key(pane, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }

    QString DocText() const { return Window->Script()->Script().Text(); }
    QString StatusModified() const
    {
        return Window->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text();
    }
    bool SaveEnabled() const { return Act(*Window, "actSave")->isEnabled(); }
    // Nothing unsaved anywhere: no mark, Save off, and closing asks nothing.
    void ExpectUnmodified(const std::string &what)
    {
        EXPECT_FALSE(Window->Script()->Changed()) << what;
        EXPECT_FALSE(Window->IncludeTabs()->AnyChanged()) << what;
        EXPECT_EQ(StatusModified(), QString()) << what;
        EXPECT_FALSE(SaveEnabled()) << what;
        Messages.Texts.clear();
        EXPECT_TRUE(Window->QuerySaveChanges()) << what;
        EXPECT_TRUE(Messages.Texts.isEmpty()) << what << ": asked to save an unchanged file";
    }
    // The shown pane's file is marked and Save is on.
    void ExpectModified(const std::string &what)
    {
        EXPECT_EQ(StatusModified(), QStringLiteral("Modified")) << what;
        EXPECT_TRUE(SaveEnabled()) << what;
    }

    QsciScintilla *Script = nullptr;
    QsciScintilla *Pascal = nullptr;
};

TEST(PaneHistory, EachPaneUndoesOnlyWhatWasDoneInIt)
{
    THistoryFixture f;
    const QString original = f.DocText();
    QsciScintilla *script = f.ShowScript();
    f.Type(script, 9, 0, QStringLiteral("// ä 日本語 "));
    const QString typedInScript = f.DocText();

    // The Pascal pane shows the script pane's edit, and loading it is no step of its own.
    QsciScintilla *pascal = f.ShowPascal();
    ASSERT_TRUE(pascal->text().contains(QStringLiteral("// ä 日本語 begin")));
    EXPECT_FALSE(Act(*f.Window, "actScriptUndo")->isEnabled());
    f.Undo(pascal);
    EXPECT_TRUE(pascal->text().contains(QStringLiteral("// ä 日本語 begin")))
        << "Ctrl+Z undid the script pane's edit";

    // What is typed there is undone there, and the caret stays where the user left it.
    f.Type(pascal, 2, 0, QStringLiteral("  // gone"));
    f.Undo(pascal);
    EXPECT_FALSE(pascal->text().contains(QStringLiteral("// gone")));
    EXPECT_TRUE(pascal->text().contains(QStringLiteral("// ä 日本語 begin")));
    f.Type(pascal, 3, 4, QStringLiteral(" // kept"));

    // Back on the script page the Pascal edit is one step after the history typed before.
    script = f.ShowScript();
    ASSERT_TRUE(script->text().contains(QStringLiteral("end; // kept")));
    EXPECT_EQ(script->text(), f.DocText());
    f.Undo(script);
    EXPECT_EQ(f.DocText(), typedInScript) << "the Pascal pane's edit as one step";
    EXPECT_EQ(script->text(), f.DocText());
    f.Undo(script);
    EXPECT_EQ(f.DocText(), original) << "the script pane's own edit is still there to undo";
    f.ExpectUnmodified("undone back to the file");
    f.Redo(script);
    f.Redo(script);
    EXPECT_TRUE(f.DocText().contains(QStringLiteral("end; // kept")));

    // The Pascal pane loaded again keeps its caret where the user had it.
    QsciScintilla *again = f.ShowPascal();
    again->setCursorPosition(1, 3);
    script = f.ShowScript();
    f.Type(script, 12, 0, QStringLiteral("// below"));
    again = f.ShowPascal();
    int line = 0, index = 0;
    again->getCursorPosition(&line, &index);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(index, 3);
    EXPECT_TRUE(again->text().contains(QStringLiteral("// below")));
}

// Runs AWith on the modal dialog that AOpen opens.
void InModalDialog(const std::function<void()> &AOpen, const std::function<void(QDialog &)> &AWith)
{
    bool done = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || done)
            return;
        done = true;
        poll.stop();
        AWith(*dialog);
    });
    poll.start();
    AOpen();
    for (int i = 0; i < 100 && !done; ++i)
        QTest::qWait(10);
    poll.stop();
    Flush();
}

void PressOk(QDialog &ADialog)
{
    auto *edit = dynamic_cast<TfrmBaseEdit *>(&ADialog);
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit->OkButton(), Qt::LeftButton);
}

TEST(PaneHistory, EachChangeMadeElsewhereIsOneStepAfterTheHistoryTypedBefore)
{
    THistoryFixture f;
    TfrmMain &w = *f.Window;
    QStringList states{f.DocText()}; // the text after each step
    QsciScintilla *script = f.ShowScript();
    f.Type(script, 1, 12, QStringLiteral(" ä"));
    states << f.DocText();

    // Two dialog edits on the Types page, each its own step.
    f.Panel("optPanel8");
    auto *list = w.findChild<QTableView *>(QStringLiteral("listTypes"));
    list->setFocus();
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Flush();
    InModalDialog(
        [&] { Act(w, "actEditType")->trigger(); },
        [](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("edtDescription"))->setText(QStringLiteral("Völlig"));
            PressOk(d);
        });
    states << f.DocText();
    InModalDialog(
        [&] { Act(w, "actNewType")->trigger(); },
        [](QDialog &d) {
            d.findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("custom"));
            d.findChild<QLineEdit *>(QStringLiteral("edtDescription"))->setText(QStringLiteral("日本語"));
            PressOk(d);
        });
    states << f.DocText();
    ASSERT_EQ(QSet<QString>(states.begin(), states.end()).size(), 4) << "each step changed the text";

    // The settings dialog.
    InModalDialog([&] { Act(w, "actSettings")->trigger(); },
                  [](QDialog &d) {
                      d.findChild<QLineEdit *>(QStringLiteral("edtAppDetailsAppName"))
                          ->setText(QStringLiteral("Grüße"));
                      d.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
                  });
    states << f.DocText();
    ASSERT_TRUE(states.last().contains(QStringLiteral("AppName=Grüße")));

    // A page command run on the script page, and a registry file dropped on the pane.
    script = f.ShowScript();
    EXPECT_EQ(script->text(), f.DocText());
    f.Messages.Answers = {QMessageBox::Ok};
    Act(w, "actCreateUninstallIcon")->trigger();
    Flush();
    states << f.DocText();
    QByteArray reg("\xFF\xFE", 2);
    for (QChar c :
         QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Ä]\r\n")) {
        reg.append(char(c.unicode() & 0xFF));
        reg.append(char(c.unicode() >> 8));
    }
    WriteTestFile(f.Path(QStringLiteral("one.reg")), reg);
    {
        auto data = std::make_unique<QMimeData>();
        data->setUrls({QUrl::fromLocalFile(f.Path(QStringLiteral("one.reg")))});
        const QPoint at = script->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(script->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(script->viewport(), &drop);
        Flush();
    }
    states << f.DocText();
    ASSERT_TRUE(states.last().contains(QStringLiteral("Software\\Ä")));
    ASSERT_EQ(QSet<QString>(states.begin(), states.end()).size(), states.size());

    // Ctrl+Z walks back through every step, one at a time; Ctrl+Shift+Z forward again.
    script->setFocus();
    for (qsizetype i = states.size() - 2; i >= 0; --i) {
        f.Undo(script);
        EXPECT_EQ(f.DocText(), states[i]) << "undo to step " << i;
        EXPECT_EQ(script->text(), f.DocText()) << "undo to step " << i;
    }
    f.ExpectUnmodified("every change undone");
    for (qsizetype i = 1; i < states.size(); ++i) {
        f.Redo(script);
        EXPECT_EQ(f.DocText(), states[i]) << "redo to step " << i;
    }
    f.ExpectModified("all redone");
}

TEST(PaneHistory, ModifiedFollowsTheSavedPointInEveryPane)
{
    THistoryFixture f;
    TfrmMain &w = *f.Window;

    // The script pane: typed and undone, saved and undone past the save, redone to it.
    QsciScintilla *script = f.ShowScript();
    f.ExpectUnmodified("just opened");
    f.Type(script, 1, 0, QStringLiteral("ä"));
    EXPECT_TRUE(w.Script()->Changed());
    f.ExpectModified("typed");
    f.Undo(script);
    f.ExpectUnmodified("typed and undone");
    f.Type(script, 1, 0, QStringLiteral("日"));
    Act(w, "actSave")->trigger();
    Flush();
    f.ExpectUnmodified("saved");
    f.Undo(script);
    EXPECT_TRUE(w.Script()->Changed());
    f.ExpectModified("undone past the save");
    f.Redo(script);
    f.ExpectUnmodified("redone to the save");

    // The Pascal pane, with the script pane at its saved text.
    QsciScintilla *pascal = f.ShowPascal();
    f.Type(pascal, 0, 0, QStringLiteral("// "));
    EXPECT_TRUE(w.Script()->Changed());
    f.ExpectModified("typed in the Pascal pane");
    f.Undo(pascal);
    f.ExpectUnmodified("undone in the Pascal pane");
    f.ShowScript();
    f.ExpectUnmodified("nothing came back from the Pascal pane");

    // An include tab: its own mark, the script's Save and the close question follow it.
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(QStringLiteral("\"Defs.iss\"")));
    Flush();
    TInnoIncludeFile *include = w.IncludeTabs()->Includes().Items(0);
    QsciScintilla *pane = include->SynEdit();
    pane->setFocus();
    Flush();
    ASSERT_EQ(w.ActiveSynEdit(), pane);
    f.Type(pane, 0, 0, QStringLiteral("; ü"));
    EXPECT_TRUE(include->Changed());
    EXPECT_FALSE(w.Script()->Changed());
    f.ExpectModified("typed in the include"); // the include's own mark, and Save
    f.Undo(pane);
    EXPECT_FALSE(include->Changed());
    f.ExpectUnmodified("undone in the include");
    f.Type(pane, 0, 0, QStringLiteral("; saved"));
    Act(w, "actSave")->trigger();
    Flush();
    EXPECT_TRUE(ReadTestFile(f.Path(QStringLiteral("Defs.iss"))).startsWith("; saved"));
    EXPECT_FALSE(include->Changed());
    f.Undo(pane);
    EXPECT_TRUE(include->Changed()) << "undone past the save: the file has the text undone";
    f.Redo(pane);
    EXPECT_FALSE(include->Changed()) << "redone to the text saved";
    f.ExpectUnmodified("the include as saved");
}

} // namespace
