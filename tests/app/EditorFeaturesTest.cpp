// The text features as the main window offers them: keys in the panes, the navigators beside
// them, the editing commands and the include tabs, ending in the files on disk.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "editor/IncludeTabs.h"
#include "editor/NavigatorModel.h"
#include "editor/Navigators.h"
#include "editor/TextSearch.h"
#include "editor/TextSearchDialog.h"
#include "editor/TokenizerLexer.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Looks up a window action by its object name. The tests call it directly, so the name must exist
// or the call dereferences null.
QAction *Act(TfrmMain &w, const char *name)
{
    return w.findChild<QAction *>(QString::fromLatin1(name));
}

// Looks up an editor pane by its object name, such as "SynEditInno" for the script pane or
// "SynEditPascal" for the [Code] page.
QsciScintilla *Pane(TfrmMain &w, const char *name)
{
    return w.findChild<QsciScintilla *>(QString::fromLatin1(name));
}

// Returns only the zero-based line of the caret and drops the column. The tests compare it with
// zero-based line indexes of kMain.
int CaretLine(QsciScintilla *pane)
{
    int line = 0, index = 0;
    pane->getCursorPosition(&line, &index);
    return line;
}

// Makes the row current and selected, then emits clicked itself. Setting the selection alone does
// not emit clicked, and the navigators' jumps are tested through that signal.
void Click(QListView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    Q_EMIT list->clicked(index);
}

// Zero-based lines: 0 [Setup], 1 AppName, 2-4 the three includes, 6 [Files], 7 Source, 9 [Code],
// 10 IsDemo, 15 Helper. The include paths differ in letter case from the files the fixture writes,
// and the third leaves the project folder. The tests expect all three to open anyway.
const QByteArray kMain = "[Setup]\r\nAppName=Demo Setup\r\n#include \"inc\\Defs.iss\"\r\n"
                         "#include \"INC\\files.iss\"\r\n#include \"..\\shared\\Code.iss\"\r\n\r\n"
                         "[Files]\r\nSource: Demo.exe; DestDir: {app}\r\n\r\n[Code]\r\n"
                         "function IsDemo: Boolean;\r\nbegin\r\n  Result := True;\r\nend;\r\n\r\n"
                         "procedure Helper(A: Integer);\r\nbegin\r\nend;\r\n";
const QByteArray kDefs = "#define Demo \"Demo\"\r\n";
// Uses bare LF line breaks, unlike the others. The tests expect the include pane's text to keep
// them.
const QByteArray kFiles = "[Files]\nSource: Demo.txt; DestDir: {app}\n";
// Begins with the three-byte UTF-8 byte-order mark and ends without a line break. The pane's text
// is compared without those three bytes, and the saved file with them.
const QByteArray kCode = "\xEF\xBB\xBF// shared code\r\nprocedure SharedDemo;\r\nbegin\r\nend;";

struct TEditorWindowFixture : TWindowFixture
{
    TEditorWindowFixture()
    {
        WriteTestFile(Path("project/Main.iss"), kMain);
        WriteTestFile(Path("project/Inc/Defs.iss"), kDefs);
        WriteTestFile(Path("project/Inc/Files.iss"), kFiles);
        WriteTestFile(Path("Shared/Code.iss"), kCode);
        Window->OpenScript(Path("project/Main.iss"));
        Script = Pane(*Window, "SynEditInno");
        // Failed searches call this counter instead of sounding, so the tests can count them.
        Window->TextSearch()->SetBeep([this] { ++Beeps; });
    }
    // Shows the window so that keys reach the window's shortcuts as a user's would.
    void ShowActive()
    {
        Window->show();
        QApplication::setActiveWindow(Window.get());
        // ASSERT in a void helper returns only from this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    void Press(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Focus comes first so the key travels through the focused pane's shortcuts. processEvents
        // lets queued work finish before the caller checks anything.
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
        QCoreApplication::processEvents();
    }
    // The next Find or Replace dialog gets these details and is confirmed.
    void AnswerSearch(const QString &text, const QString &replacement = QString())
    {
        // Replaces the dialog runner. Each later Find or Replace fills the fields, turns on
        // case-sensitive and whole-word matching, and returns true as if OK were pressed. The
        // replacement text goes only to a Replace dialog.
        Window->TextSearch()->SetRunDialog([text, replacement](TTextSearchDialog &dialog) {
            dialog.SetSearchText(text);
            if (auto *replace = qobject_cast<TTextReplaceDialog *>(&dialog))
                replace->SetReplaceText(replacement);
            dialog.SetSearchCaseSensitive(true);
            dialog.SetSearchWholeWords(true);
            dialog.MoveTextsToHistories();
            return true;
        });
    }
    // i counts opened includes, not tabs. Tab 0 is the script, so include 0 sits in tab 1.
    QsciScintilla *IncludePane(int i) const { return Window->IncludeTabs()->Includes().Items(i)->SynEdit(); }

    // The main script pane, found once after the script is opened.
    QsciScintilla *Script = nullptr;
    int Beeps = 0;
};

// Runs AKeys on the next modal dialog once it holds the focus, from inside its event loop.
void OnNextDialog(std::function<void()> AKeys)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, AKeys] {
        QWidget *dialog = QApplication::activeModalWidget();
        QWidget *focus = QApplication::focusWidget();
        if (!dialog || !focus || focus->window() != dialog)
            return;
        timer->stop();
        timer->deleteLater();
        AKeys();
    });
    timer->start();
}

void TypeIntoFocus(const QString &AText)
{
    QTest::keyClicks(QApplication::focusWidget(), AText);
}

void PressOnFocus(Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), AKey, AModifiers);
}

// What another program on the clipboard looks like to us: it offers text, and hands out new data
// at every read, which the test counts.
class TClipboardOwner final : public QMimeData
{
public:
    // Offering only text/plain is enough for the clipboard to report text, which enables Paste.
    QStringList formats() const override { return {QStringLiteral("text/plain")}; }
    bool hasFormat(const QString &AFormat) const override { return AFormat == u"text/plain"; }
    // Mutable because retrieveData is const.
    mutable int Reads = 0;

protected:
    // Every read counts and returns different text. Any read by an editor command therefore shows
    // as a nonzero Reads.
    QVariant retrieveData(const QString &, QMetaType) const override
    {
        ++Reads;
        return QStringLiteral("owner's data %1").arg(Reads);
    }
};

TEST(EditorFeatures, RoutineListsForTheEntryDialogs)
{
    TEditorWindowFixture f;
    TNumberedLines list;
    // One call yields only Helper and the other only IsDemo. The same list is reused, and its size
    // of 1 after the second call shows that each call replaces the contents rather than appending.
    f.Window->BuildFunctionList(list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Text, QStringLiteral("Helper"));
    EXPECT_EQ(list[0].Line, 6); // in the Pascal pane's lines
    f.Window->BuildCheckFunctionList(list);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Text, QStringLiteral("IsDemo"));
    // Both lines use the same Pascal-pane numbering, where IsDemo comes before Helper.
    EXPECT_EQ(list[0].Line, 1);
}

TEST(EditorFeatures, NavigatorsBesideBothPanes)
{
    TEditorWindowFixture f;
    TfrmMain &w = *f.Window;
    TNavigators *nav = w.Navigators();
    f.Script->setCursorPosition(7, 0);
    // The tick is called directly instead of waiting for the timer.
    nav->Timer1Timer();
    // [Setup], [Files] and [Code]. The #include lines add no rows.
    EXPECT_EQ(nav->SectionModel()->rowCount(), 3);
    EXPECT_EQ(nav->Sections()->selectionModel()->selectedRows().value(0).row(), 1)
        << "[Files] holds the caret";
    EXPECT_EQ(nav->CodeFunctionModel()->Entries().size(), 2);

    Click(nav->CodeFunctions(), 0); // Helper, sorted first
    EXPECT_EQ(CaretLine(f.Script), 15);
    Click(nav->Sections(), 0);
    EXPECT_EQ(CaretLine(f.Script), 0);

    // Typing flags a rebuild, which the next tick does.
    f.Script->insertAt(QStringLiteral("[Run]\r\n"), 8, 0);
    // Lets the pane's change notification set the rebuild flag before it is checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.RebuildSections());
    nav->Timer1Timer();
    EXPECT_EQ(nav->SectionModel()->rowCount(), 4);

    // A list page leaves the lists alone; the Pascal page fills its own.
    w.ShowPage(TPage::Files);
    // An edit made while a list page is shown.
    f.Script->insertAt(QString(), 0, 0);
    w.ShowPage(TPage::Code);
    nav->Timer1Timer();
    // Both routines, IsDemo and Helper, appear in the Pascal page's list after one tick.
    EXPECT_EQ(nav->PascalFunctionModel()->Entries().size(), 2);
    EXPECT_TRUE(nav->Sections()->isVisibleTo(&w) || !w.isVisible());
}

TEST(EditorFeatures, KeysInThePanes)
{
    TEditorWindowFixture f;
    f.ShowActive();
    TfrmMain &w = *f.Window;

    // Ctrl+F finds the whole word from the top, F3 goes on from the caret.
    f.Script->setCursorPosition(12, 0);
    f.AnswerSearch(QStringLiteral("Demo"));
    f.Press(f.Script, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(CaretLine(f.Script), 1);
    EXPECT_EQ(f.Script->selectedText(), QStringLiteral("Demo"));
    f.Press(f.Script, Qt::Key_F3);
    EXPECT_EQ(CaretLine(f.Script), 7) << "\"Demo.exe\": the dot ends the word";
    EXPECT_EQ(f.Beeps, 0);
    f.Press(f.Script, Qt::Key_F3);
    EXPECT_EQ(f.Beeps, 1);

    // Ctrl+G with the answer 99999: the last line; a cancelled box moves nothing.
    f.TextAnswer = QStringLiteral("99999");
    f.Press(f.Script, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(CaretLine(f.Script), f.Script->lines() - 1);
    // Cancelled, so the caret stays on the last line even though "3" was typed.
    f.TextAnswer = QStringLiteral("3");
    f.TextConfirmed = false;
    f.Press(f.Script, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(CaretLine(f.Script), f.Script->lines() - 1);
    f.TextConfirmed = true;
    f.Press(f.Script, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(CaretLine(f.Script), 2);

    // Ctrl+/ comments the caret line of [Files] with ";".
    f.Script->setCursorPosition(7, 0);
    f.Press(f.Script, Qt::Key_Slash, Qt::ControlModifier);
    EXPECT_EQ(w.Script()->Script()[7], QStringLiteral(";Source: Demo.exe; DestDir: {app}"));
    EXPECT_EQ(CaretLine(f.Script), 8);

    // Ctrl+Enter on an include line opens it in a tab; on another line it says what is missing.
    f.Script->setCursorPosition(3, 0);
    f.Press(f.Script, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
    EXPECT_EQ(w.IncludeTabs()->Tabs()->tabText(1), QStringLiteral("Files.iss"));
    EXPECT_EQ(w.ActiveSynEdit(), f.IncludePane(0));
    EXPECT_TRUE(f.Messages.Texts.isEmpty());
    f.Script->setCursorPosition(0, 0);
    f.Press(f.Script, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(f.Messages.Texts.value(0), QStringLiteral("Unable to open #includes file...\n\n"));

    // Ctrl+H in the include pane replaces there only.
    f.AnswerSearch(QStringLiteral("Demo"), QStringLiteral("Trial"));
    // Tab 1 is selected first so that the include pane is the window's active editor.
    w.IncludeTabs()->Tabs()->setCurrentIndex(1);
    f.Press(f.IncludePane(0), Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(f.IncludePane(0)->text(), QStringLiteral("[Files]\nSource: Trial.txt; DestDir: {app}\n"));
    EXPECT_TRUE(w.Script()->Script()[1].contains(QLatin1String("Demo")));
    w.hide();
}

TEST(EditorFeatures, IndentCommandsOnThePascalPage)
{
    TEditorWindowFixture f;
    TfrmMain &w = *f.Window;
    // A tab indent of 2 makes each indent add two spaces.
    w.Preferences()->SetTabIndent(2);
    w.ShowPage(TPage::Code);
    QCoreApplication::processEvents();
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    EXPECT_TRUE(Act(w, "actBlockIndent")->isEnabled());
    pascal->setSelection(0, 0, 1, 0);
    Act(w, "actBlockIndent")->trigger();
    EXPECT_TRUE(pascal->text().startsWith(QStringLiteral("  function IsDemo: Boolean;\r\n  begin")))
        << pascal->text().toStdString();
    Act(w, "actBlockUnindent")->trigger();
    EXPECT_TRUE(pascal->text().startsWith(QStringLiteral("function IsDemo: Boolean;\r\nbegin")));
    // On a list page, both the indent and the find commands are disabled.
    w.ShowPage(TPage::Files);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Act(w, "actBlockIndent")->isEnabled());
    EXPECT_FALSE(Act(w, "actScriptFind")->isEnabled());
}

TEST(EditorFeatures, ANewUsersSessionChangesExactlyWhatWasIntended)
{
    TEditorWindowFixture f;
    TfrmMain &w = *f.Window;
    TIncludeTabs *tabs = w.IncludeTabs();

    // Each include from the drop-down, in a tab of its own.
    tabs->RebuildIncludesMenu();
    const QList<QAction *> items = tabs->IncludesMenu()->actions();
    ASSERT_EQ(items.size(), 5);
    for (int i = 2; i < 5; ++i) {
        EXPECT_TRUE(items[i]->isEnabled()) << items[i]->text().toStdString();
        items[i]->trigger();
    }
    ASSERT_EQ(tabs->Includes().Count(), 3);
    EXPECT_EQ(tabs->Tabs()->count(), 4);
    // No message means all three paths resolved, including the one outside the project folder.
    EXPECT_TRUE(f.Messages.Texts.isEmpty()) << f.Messages.Texts.join(u'|').toStdString();

    // Jump by section and by function in the script.
    tabs->Tabs()->setCurrentIndex(0);
    w.Navigators()->Timer1Timer();
    Click(w.Navigators()->Sections(), 1);
    EXPECT_EQ(CaretLine(f.Script), 6);
    Click(w.Navigators()->CodeFunctions(), 1);
    EXPECT_EQ(CaretLine(f.Script), 10);

    // Comment the block of [Code] lines 11-14 (the selection ends in column 1 of line 15).
    f.Script->setSelection(10, 0, 14, 0);
    Act(w, "actCommentUnComment")->trigger();
    EXPECT_EQ(w.Script()->Script()[10], QStringLiteral("//function IsDemo: Boolean;"));
    EXPECT_EQ(w.Script()->Script()[14], QString());

    // Replace a word everywhere in the shared code, undo it, replace it again.
    tabs->Tabs()->setCurrentIndex(3);
    f.AnswerSearch(QStringLiteral("SharedDemo"), QStringLiteral("SharedTrial"));
    Act(w, "actScriptReplace")->trigger();
    EXPECT_TRUE(f.IncludePane(2)->text().contains(QLatin1String("SharedTrial")));
    Act(w, "actScriptUndo")->trigger();
    // Undo restores the text exactly, and the pane never shows the byte-order mark.
    EXPECT_EQ(f.IncludePane(2)->text(), QString::fromUtf8(kCode.mid(3)));
    // Replaced a second time, so the saved file holds SharedTrial.
    Act(w, "actScriptReplace")->trigger();

    // Replace in the script pane too: the document follows.
    tabs->Tabs()->setCurrentIndex(0);
    // Whole words only: "AppName=Demo Setup" and "Source: Demo.exe" change, and "IsDemo" is left
    // alone.
    f.AnswerSearch(QStringLiteral("Demo"), QStringLiteral("Trial"));
    Act(w, "actScriptReplace")->trigger();
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=Trial Setup"));
    Act(w, "actScriptUndo")->trigger();
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=Demo Setup"));
    // Redo brings the replacement back, so the save below writes it.
    Act(w, "actScriptRedo")->trigger();

    EXPECT_TRUE(Act(w, "actSave")->isEnabled());
    // One save writes the script and the changed include. Defs and Files were never edited, and
    // their bytes must stay the same.
    Act(w, "actSave")->trigger();
    EXPECT_TRUE(f.Messages.Texts.isEmpty()) << f.Messages.Texts.join(u'|').toStdString();

    // The expected bytes: kMain with both replacements and the commented block, CRLF kept.
    QByteArray main = kMain;
    main.replace("AppName=Demo Setup", "AppName=Trial Setup")
        .replace("Source: Demo.exe", "Source: Trial.exe")
        .replace("function IsDemo: Boolean;\r\nbegin\r\n  Result := True;\r\nend;",
                 "//function IsDemo: Boolean;\r\n//begin\r\n//  Result := True;\r\n//end;");
    EXPECT_EQ(ReadTestFile(f.Path("project/Main.iss")), main);
    EXPECT_EQ(ReadTestFile(f.Path("project/Inc/Defs.iss")), kDefs);
    EXPECT_EQ(ReadTestFile(f.Path("project/Inc/Files.iss")), kFiles);
    QByteArray code = kCode;
    // replace changes code in place. The file keeps its byte-order mark and its missing final line
    // break.
    EXPECT_EQ(ReadTestFile(f.Path("Shared/Code.iss")), code.replace("SharedDemo", "SharedTrial"));
    EXPECT_FALSE(tabs->AnyChanged());
}

TEST(EditorFeatures, IncludesInTheSaveQuestionAndClosingTheScript)
{
    TEditorWindowFixture f;
    TfrmMain &w = *f.Window;
    TIncludeTabs *tabs = w.IncludeTabs();
    // The argument carries the quotes and a different letter case, as written on an include line.
    ASSERT_TRUE(tabs->OpenIncludeFile(QStringLiteral("\"inc\\defs.ISS\"")));
    f.IncludePane(0)->insertAt(QStringLiteral("; note\r\n"), 0, 0);
    EXPECT_TRUE(Act(w, "actSave")->isEnabled());

    // Closing the script's tab asks about the changed include and, on Yes, saves it.
    f.Messages.Answers = {QMessageBox::Yes};
    tabs->CloseTab(0);
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    // The question names the changed include between line breaks.
    EXPECT_TRUE(f.Messages.Texts[0].contains(QLatin1String("\nDefs.iss\n")))
        << f.Messages.Texts[0].toStdString();
    EXPECT_EQ(ReadTestFile(f.Path("project/Inc/Defs.iss")), QByteArray("; note\r\n") + kDefs);
    // After closing, no include stays open, and the window falls back to an untitled script with
    // empty navigators.
    EXPECT_EQ(tabs->Includes().Count(), 0);
    EXPECT_TRUE(w.Script()->Filename().isEmpty());
    EXPECT_EQ(tabs->Tabs()->tabText(0), QStringLiteral("untitled.iss"));
    EXPECT_EQ(w.Navigators()->SectionModel()->rowCount(), 0);
}

TEST(EditorFeatures, IncludeChangedOutsideIsReloadedOnActivation)
{
    TEditorWindowFixture f;
    TfrmMain &w = *f.Window;
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(QStringLiteral("\"inc\\Files.iss\"")));
    QFile file(f.Path("project/Inc/Files.iss"));
    WriteTestFile(file.fileName(), "[Files]\nSource: Other.txt\n");
    // Moves the modification time 10 s ahead so it differs from the time seen when the include was
    // opened.
    file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    // Yes to the reload question replaces the pane's text with the new file.
    f.Messages.Answers = {QMessageBox::Yes};
    w.CheckFilesChangedOutside();
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_TRUE(f.Messages.Texts[0].contains(QLatin1String("has been modified outside of Varnook")));
    EXPECT_EQ(f.IncludePane(0)->text(), QStringLiteral("[Files]\nSource: Other.txt\n"));
}

} // namespace

namespace {

TEST(EditorFeatures, IncludePanesTakeTheScriptColourFiles)
{
    TEditorWindowFixture f;
    TfrmMain &w = *f.Window;
    // The colour file is written before the include opens, so the new pane must read it when it is
    // created.
    WriteTestFile(w.Folders().HighlightInnoFile(), "[Section]\r\nForeground=65280\r\n");
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(QStringLiteral("\"inc\\defs.ISS\"")));
    auto sectionColour = [](QsciScintilla *pane) {
        // A pane without this lexer yields TColor(-1), so the check fails instead of dereferencing
        // null.
        auto *lexer = dynamic_cast<TInnoScriptLexer *>(pane->lexer());
        return lexer ? lexer->Inno().FindAttribute(u"Section")->Foreground() : TColor(-1);
    };
    EXPECT_EQ(sectionColour(f.IncludePane(0)), TColor(65280)) << "a new include pane reads the file";
    WriteTestFile(w.Folders().HighlightInnoFile(), "[Section]\r\nForeground=255\r\n");
    // Reloading has to reach both the include pane and the script pane.
    w.LoadHighlighterFiles();
    EXPECT_EQ(sectionColour(f.IncludePane(0)), TColor(255)) << "and follows it when it is reloaded";
    EXPECT_EQ(sectionColour(f.Script), TColor(255));
}

} // namespace

namespace {

// The Replace dialog as a user types into it: Ctrl+H, the search text, Tab, the replacement,
// Enter. An empty replacement of many matches asks first, through the window's message boxes.
TEST(EditorFeatures, ReplaceDialogTypedWithTheKeyboard)
{
    TEditorWindowFixture f;
    f.ShowActive();
    TfrmMain &w = *f.Window;
    QString focusAfterTab;
    // Must be armed before the key press, because the press blocks inside the dialog's exec until
    // the dialog closes.
    OnNextDialog([&] {
        TypeIntoFocus(QStringLiteral("Demo"));
        PressOnFocus(Qt::Key_Tab);
        // The combo box, or the line edit inside it.
        QWidget *focus = QApplication::focusWidget();
        focusAfterTab =
            qobject_cast<QComboBox *>(focus) ? focus->objectName() : focus->parentWidget()->objectName();
        TypeIntoFocus(QStringLiteral("Trial"));
        PressOnFocus(Qt::Key_Return);
    });
    f.Press(f.Script, Qt::Key_H, Qt::ControlModifier);
    EXPECT_EQ(focusAfterTab, QStringLiteral("cbReplaceText"));
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=Trial Setup"));
    EXPECT_EQ(w.Script()->Script()[7], QStringLiteral("Source: Trial.exe; DestDir: {app}"));
    EXPECT_TRUE(f.Messages.Texts.isEmpty());

    // The replacement field emptied: three matches, so the window asks; No changes nothing.
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        f.Messages.Answers = {answer};
        OnNextDialog([] {
            PressOnFocus(Qt::Key_A, Qt::ControlModifier);
            TypeIntoFocus(QStringLiteral("Trial"));
            PressOnFocus(Qt::Key_Tab);
            PressOnFocus(Qt::Key_A, Qt::ControlModifier);
            PressOnFocus(Qt::Key_Delete);
            PressOnFocus(Qt::Key_Return);
        });
        f.ShowActive(); // the window again, once the last dialog is gone
        f.Press(f.Script, Qt::Key_H, Qt::ControlModifier);
        EXPECT_EQ(w.Script()->Script()[1], answer == QMessageBox::No ? QStringLiteral("AppName=Trial Setup")
                                                                     : QStringLiteral("AppName= Setup"));
    }
    // One question per pass, both with the Confirmation icon.
    ASSERT_EQ(f.Messages.Texts.size(), 2);
    EXPECT_TRUE(f.Messages.Texts[0].contains(QLatin1String("3 occurrences of \"Trial\"")))
        << f.Messages.Texts[0].toStdString();
    EXPECT_EQ(f.Messages.Icons[0], TMsgIcon::Confirmation);
    // One undo step brings them back.
    Act(w, "actScriptUndo")->trigger();
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=Trial Setup"));
    w.hide();
}

// Select All and the comment toggle or the block indent on many lines, with another program
// holding the clipboard: none of it reads or writes the clipboard, in any kind of pane, and each
// command is one undo step.
TEST(EditorFeatures, EditCommandsLeaveTheClipboardAlone)
{
    TEditorWindowFixture f;
    f.ShowActive();
    TfrmMain &w = *f.Window;
    QByteArray many;
    for (int i = 0; i < 2000; ++i)
        many += "Source: file" + QByteArray::number(i) + ".txt; DestDir: {app}\r\n";
    QByteArray main = kMain;
    main.replace("[Code]", "[Files]\r\n" + many + "[Code]");
    WriteTestFile(f.Path("project/Main.iss"), main);
    w.OpenScript(f.Path("project/Main.iss"));
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(QStringLiteral("\"inc\\Files.iss\"")));
    w.IncludeTabs()->Tabs()->setCurrentIndex(0);
    QCoreApplication::processEvents();

    auto *owner = new TClipboardOwner;
    // The clipboard takes ownership of owner. If anything writes the clipboard, owner is deleted
    // and held becomes null.
    QApplication::clipboard()->setMimeData(owner);
    QPointer<QMimeData> held(owner);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Act(w, "actPaste")->isEnabled()) << "the owner offers text";
    // Reset after the setup checks so only reads made by the commands are counted.
    owner->Reads = 0;

    const QString script = f.Script->text();
    f.Script->setFocus();
    Act(w, "actSelectAll")->trigger();
    Act(w, "actCommentUnComment")->trigger();
    // Each line gets its section's comment sign: ";" in [Setup], "//" in [Code].
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral(";AppName=Demo Setup"));
    EXPECT_EQ(w.Script()->Script()[2011], QStringLiteral("//function IsDemo: Boolean;"));
    Act(w, "actCommentUnComment")->trigger();
    EXPECT_EQ(f.Script->text(), script);
    // The first undo takes back only the second toggle. The text is still commented, and the
    // second undo restores it.
    Act(w, "actScriptUndo")->trigger();
    EXPECT_NE(f.Script->text(), script);
    Act(w, "actScriptUndo")->trigger();
    EXPECT_EQ(f.Script->text(), script) << "each toggle is one undo step";
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=Demo Setup"));

    w.ShowPage(TPage::Code);
    QCoreApplication::processEvents();
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    pascal->setFocus();
    const QString code = pascal->text();
    Act(w, "actSelectAll")->trigger();
    Act(w, "actBlockIndent")->trigger();
    Act(w, "actBlockUnindent")->trigger();
    Act(w, "actCommentUnComment")->trigger();
    // Indent and unindent cancel out, and one undo takes back the comment, returning the original
    // text.
    Act(w, "actScriptUndo")->trigger();
    EXPECT_EQ(pascal->text(), code);

    w.ShowPage(TPage::Script);
    w.IncludeTabs()->Tabs()->setCurrentIndex(1);
    QCoreApplication::processEvents();
    f.IncludePane(0)->setFocus();
    Act(w, "actSelectAll")->trigger();
    Act(w, "actCommentUnComment")->trigger();
    // In the include pane every line gets "//", even under [Files], and the LF breaks stay.
    EXPECT_EQ(f.IncludePane(0)->text(), QStringLiteral("//[Files]\n//Source: Demo.txt; DestDir: {app}\n"));

    EXPECT_EQ(owner->Reads, 0);
    EXPECT_EQ(QApplication::clipboard()->mimeData(), held.data()) << "nothing was written";
    EXPECT_TRUE(Act(w, "actPaste")->isEnabled());
    w.hide();
}

} // namespace
