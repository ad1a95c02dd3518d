/*
 * Tests the navigator lists that show a pane's sections and routines and move the caret when an
 * entry is clicked. TNavigatorFixture gives TNavigators a script pane and a Pascal pane, a
 * callback naming the active one, and two rebuild flags that the fixture owns. Timer1Timer, called
 * directly instead of waiting for the timer, reads the active pane and refills the section,
 * code-function and Pascal-function models. The tests compare entries as "name@line" strings and
 * check selected rows, scroll positions and where clicks and Ctrl-clicks leave the caret.
 */
#include "editor/Navigators.h"
#include "editor/NavigatorModel.h"
#include "editor/PaneText.h"

#include "EditorTestSupport.h"

#include <QListView>
#include <QTimer>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Writes each entry as name@line, separated by spaces, with the one-based line the entry holds,
// e.g. "Setup@1 Files@10 Code@15".
QString Show(const TNumberedLines &list)
{
    QStringList parts;
    for (const TNumberedLine &entry : list)
        parts << entry.Text + u'@' + QString::number(entry.Line);
    return parts.join(u' ');
}

// The host points at the fixture's RebuildSections and RebuildFunctions. Timer1Timer clears them
// once it has read a pane, and the tests set them again to force the next rebuild.
struct TNavigatorFixture
{
    TNavigatorFixture()
    {
        Script.setUtf8(true);
        Pascal.setUtf8(true);
        Host.ActivePane = [this] { return Active; };
        Host.PascalPane = &Pascal;
        Host.RebuildSections = &RebuildSections;
        Host.RebuildFunctions = &RebuildFunctions;
        Navigators = std::make_unique<TNavigators>(Host);
        // The panes get a height so the first visible line after a jump can be checked.
        Script.resize(400, 300);
        Pascal.resize(400, 300);
    }
    int CaretLine(QsciScintilla &pane) const
    {
        int line = 0, index = 0;
        pane.getCursorPosition(&line, &index);
        return line;
    }
    int SelectedRow(QListView *list) const
    {
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    // Sets the current row, then emits clicked as a user's click would; the navigators respond to
    // that signal.
    void Click(QListView *list, int row)
    {
        list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                QItemSelectionModel::ClearAndSelect);
        Q_EMIT list->clicked(list->model()->index(row, 0));
    }

    QApplication &Application = App();
    QsciScintilla Script;
    QsciScintilla Pascal;
    // Null stands for a page with no pane, as one test sets.
    QsciScintilla *Active = &Script;
    bool RebuildSections = true;
    bool RebuildFunctions = true;
    TNavigatorHost Host;
    std::unique_ptr<TNavigators> Navigators;
};

// Twenty lines joined by CR LF. Headers are at zero-based 0, 9 and 14 (one-based 1, 10, 15), a
// forward declaration at 15, an indented procedure at 17 and the forward routine's head at 19.
QString ScriptWithSections()
{
    QStringList lines(20, QStringLiteral("Name: x"));
    lines[0] = QStringLiteral("[Setup]");
    lines[9] = QStringLiteral("[Files]");
    lines[14] = QStringLiteral("[Code]");
    lines[15] = QStringLiteral("function Check: Boolean; forward;");
    lines[17] = QStringLiteral("  procedure DoIt(A: Integer);");
    lines[19] = QStringLiteral("function Check: Boolean;");
    return lines.join(QStringLiteral("\r\n"));
}

TEST(PaneText, LinesOfEveryLineEnd)
{
    App();
    QsciScintilla pane;
    pane.setUtf8(true);
    pane.setText(QStringLiteral("[A]\r\n  [B]\n\r[C]\rx\n[Dé] ; c\n"));
    TNumberedLines sections;
    PaneSections(&pane, sections);
    EXPECT_EQ(Show(sections), QStringLiteral("A@1 B@2 C@4 Dé] ; c@6"));
    EXPECT_EQ(PaneLineList(&pane).size(), 7);
}

TEST(Navigators, TimerRebuildsTheSectionListAndSelectsTheCaretSection)
{
    TNavigatorFixture f;
    f.Script.setText(ScriptWithSections());
    f.Script.setCursorPosition(11, 0);
    QTimer *timer = f.Navigators->Timer();
    EXPECT_EQ(timer->objectName(), QStringLiteral("Timer1"));
    // The first tick comes after 100 ms; after it, the interval is 1000 ms.
    EXPECT_EQ(timer->interval(), 100);
    EXPECT_TRUE(timer->isActive());

    f.Navigators->Timer1Timer();
    EXPECT_EQ(timer->interval(), 1000);
    EXPECT_TRUE(timer->isActive());
    EXPECT_FALSE(f.RebuildSections);
    EXPECT_FALSE(f.RebuildFunctions);
    EXPECT_EQ(Show(f.Navigators->SectionModel()->Entries()), QStringLiteral("Setup@1 Files@10 Code@15"));
    EXPECT_EQ(f.SelectedRow(f.Navigators->Sections()), 1);
    // One entry for the forward declaration and its head, at the head; sorted by name.
    EXPECT_EQ(Show(f.Navigators->CodeFunctionModel()->Entries()), QStringLiteral("Check@20 DoIt@18"));

    // Unchanged text is not read again: flags cleared, typing sets them (the window's part).
    f.Script.insertAt(QStringLiteral("[Run]\r\n"), 3, 0);
    f.Navigators->Timer1Timer();
    EXPECT_EQ(f.Navigators->SectionModel()->Entries().size(), 3);
    f.RebuildSections = true;
    f.Navigators->Timer1Timer();
    EXPECT_EQ(f.Navigators->SectionModel()->Entries().size(), 4);

    // On a list page there is no pane: the flags stay set until one is shown.
    f.Active = nullptr;
    f.RebuildSections = f.RebuildFunctions = true;
    f.Navigators->Timer1Timer();
    EXPECT_TRUE(f.RebuildSections);
    EXPECT_TRUE(f.RebuildFunctions);

    f.Script.setCursorPosition(0, 0);
    f.Script.insertAt(QStringLiteral("; top\r\n"), 0, 0);
    f.Active = &f.Script;
    f.Navigators->Timer1Timer();
    EXPECT_EQ(f.SelectedRow(f.Navigators->Sections()), -1) << "the caret is above the first header";
}

TEST(Navigators, ClicksMoveTheCaret)
{
    TNavigatorFixture f;
    QString text = ScriptWithSections();
    // Sixty more lines give the pane room to scroll.
    for (int i = 0; i < 60; ++i)
        text += QStringLiteral("\r\nline");
    f.Script.setText(text);
    f.Navigators->Timer1Timer();

    f.Click(f.Navigators->Sections(), 1);
    EXPECT_EQ(f.CaretLine(f.Script), 9);
    EXPECT_EQ(f.Script.firstVisibleLine(), 4);

    // A routine: caret at column 1 of its line, the section list follows.
    f.Click(f.Navigators->CodeFunctions(), 1); // DoIt at line 18
    int line = 0, index = 0;
    f.Script.getCursorPosition(&line, &index);
    EXPECT_EQ(QList<int>({line, index}), QList<int>({17, 0}));
    EXPECT_EQ(f.Script.firstVisibleLine(), 12);
    EXPECT_EQ(f.SelectedRow(f.Navigators->Sections()), 2);

    // Near the top the top line stays the first.
    f.Script.setText(QStringLiteral("x\r\nprocedure Early;\r\n[S]\r\n"));
    f.RebuildFunctions = f.RebuildSections = true;
    f.Navigators->Timer1Timer();
    f.Click(f.Navigators->CodeFunctions(), 0);
    EXPECT_EQ(f.Script.firstVisibleLine(), 0);
    EXPECT_EQ(f.CaretLine(f.Script), 1);
}

TEST(Navigators, PascalListAndCodeLink)
{
    TNavigatorFixture f;
    f.Active = &f.Pascal;
    QString text = QStringLiteral("procedure Helper;\r\nbegin\r\nend;\r\n");
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("// filler\r\n");
    text += QStringLiteral("procedure Main;\r\nbegin\r\n  Helper;\r\nend;\r\n");
    f.Pascal.setText(text);
    f.Navigators->Timer1Timer();
    EXPECT_EQ(Show(f.Navigators->PascalFunctionModel()->Entries()), QStringLiteral("Helper@1 Main@34"));
    EXPECT_TRUE(f.Navigators->SectionModel()->Entries().isEmpty());

    f.Click(f.Navigators->PascalFunctions(), 1);
    EXPECT_EQ(f.CaretLine(f.Pascal), 33);

    // Ctrl over "Helper" makes it a link; a click jumps to its head.
    f.Pascal.show();
    f.Pascal.setFirstVisibleLine(30);
    const long pos = f.Pascal.positionFromLineIndex(35, 4);
    const int x = int(f.Pascal.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, pos));
    const int y = int(f.Pascal.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, pos));
    // Without Ctrl the word is no link.
    f.Navigators->PascalMouseMove(QPoint(x + 2, y + 2), Qt::NoModifier);
    EXPECT_TRUE(f.Navigators->CodeLink().isEmpty());
    f.Navigators->PascalMouseMove(QPoint(x + 2, y + 2), Qt::ControlModifier);
    EXPECT_EQ(f.Navigators->CodeLink(), QStringLiteral("Helper"));
    EXPECT_EQ(f.Pascal.viewport()->cursor().shape(), Qt::PointingHandCursor);
    f.Navigators->PascalMouseUp(Qt::LeftButton);
    EXPECT_EQ(f.CaretLine(f.Pascal), 0);
    EXPECT_EQ(f.Pascal.viewport()->cursor().shape(), Qt::IBeamCursor);

    // A word that names no routine is no link.
    const long other = f.Pascal.positionFromLineIndex(34, 1);
    f.Navigators->PascalMouseMove(
        QPoint(int(f.Pascal.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, other)) + 2,
               int(f.Pascal.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, other)) + 2),
        Qt::ControlModifier);
    EXPECT_TRUE(f.Navigators->CodeLink().isEmpty());
    f.Pascal.hide();
}

TEST(Navigators, FunctionListKeepsItsPositionAndClearEmptiesAll)
{
    TNavigatorFixture f;
    // Three procedures and a header; in name order row 2 is C.
    f.Script.setText(QStringLiteral("procedure A;\r\nprocedure B;\r\nprocedure C;\r\n[X]\r\n"));
    f.Navigators->Timer1Timer();
    f.Click(f.Navigators->CodeFunctions(), 2);
    // The new names sort as A, AA, B, so row 2 is now B.
    f.Script.setText(QStringLiteral("procedure A;\r\nprocedure B;\r\nprocedure AA;\r\n"));
    f.RebuildFunctions = true;
    f.Navigators->Timer1Timer();
    // The same position stays selected, whatever entry is there now.
    EXPECT_EQ(f.SelectedRow(f.Navigators->CodeFunctions()), 2);
    EXPECT_EQ(f.Navigators->CodeFunctionModel()->Entries()[2].Text, QStringLiteral("B"));

    // Clear empties all three models.
    f.Navigators->Clear();
    EXPECT_EQ(f.Navigators->SectionModel()->rowCount(), 0);
    EXPECT_EQ(f.Navigators->CodeFunctionModel()->rowCount(), 0);
    EXPECT_EQ(f.Navigators->PascalFunctionModel()->rowCount(), 0);
}

} // namespace
