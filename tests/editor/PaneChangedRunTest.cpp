// A pane brought to a new text by its changed run of lines: the lines around it, the caret, the
// view and the undo history stay; and the pane's saved text, which "Modified" follows.

#include "editor/PaneChangedRun.h"
#include "editor/BulkPaneEdit.h"
#include "editor/EditorPane.h"

#include "../TestApplication.h"
#include "../script/QStringPrinter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

using Sci = QsciScintillaBase;

// The texts of the cases are UTF-8 literals taken as raw bytes, so every offset that
// FindChangedRun reports and the table expects is a byte offset, not a character index.
QByteArray Utf8(const char *text)
{
    return QByteArray(text);
}

// A run starts at the first line that differs and ends after the last one, taking in each line's
// break. A run of all zeros means nothing differs. Differing only in the kind of break counts as
// no change, but adding or dropping a final break does.
TEST(PaneChangedRun, TheRunIsTheWholeLinesBetweenTheFirstAndLastDifference)
{
    const struct
    {
        const char *Name;
        const char *Old;
        const char *New;
        TChangedRun Run; // byte offsets
    } cases[] = {
        {"the same text", "a\r\nb\r\n", "a\r\nb\r\n", {0, 0, 0, 0}},
        {"only the kind of line break differs", "a\r\nb\nc\rd", "a\nb\r\nc\r\nd", {0, 0, 0, 0}},
        {"one line changed inside", "aa\r\nbb\r\ncc\r\n", "aa\r\nbX\r\ncc\r\n", {4, 8, 4, 8}},
        {"a line put in", "aa\nbb\n", "aa\nnew\nbb\n", {3, 3, 3, 7}},
        {"a line taken out", "aa\nnew\nbb\n", "aa\nbb\n", {3, 7, 3, 3}},
        {"the same line twice, one more of it", "x\nx\n", "x\nx\nx\n", {4, 4, 4, 6}},
        {"a final line break added", "a\r\nb", "a\r\nb\r\n", {3, 4, 3, 6}},
        {"into an empty text", "", "a\n", {0, 0, 0, 2}},
        {"all taken out", "a\nb", "", {0, 3, 0, 0}},
        {"two changes far apart make one run", "1\n2\n3\n4\n", "X\n2\n3\nY\n", {0, 8, 0, 8}},
        {"a change of a multi-byte character",
         "\xC3\xA4\n\xE6\x97\xA5\n",
         "\xC3\xA4\n\xE6\x97\xA6\n",
         {3, 7, 3, 7}},
    };
    for (const auto &c : cases) {
        const TChangedRun run = FindChangedRun(Utf8(c.Old), Utf8(c.New));
        EXPECT_EQ(run.OldStart, c.Run.OldStart) << c.Name;
        EXPECT_EQ(run.OldEnd, c.Run.OldEnd) << c.Name;
        EXPECT_EQ(run.NewStart, c.Run.NewStart) << c.Name;
        EXPECT_EQ(run.NewEnd, c.Run.NewEnd) << c.Name;
    }
}

// The pane writes CR LF breaks, so text typed or split in it matches the "\r\n" texts the tests
// build and compare against.
struct TPane
{
    TPane() { Pane.setEolMode(QsciScintilla::EolWindows); }
    int CaretLine()
    {
        int line = 0, index = 0;
        Pane.getCursorPosition(&line, &index);
        return line;
    }
    int CaretIndex()
    {
        int line = 0, index = 0;
        Pane.getCursorPosition(&line, &index);
        return index;
    }
    // Members are built in declaration order, so this line must stay above Pane for the
    // application to exist first.
    QApplication &App = test::TestApplication(); // before the pane
    TEditorPane Pane;
};

// Each line mixes a 2-byte, 3-byte and 4-byte character (the last a surrogate pair in UTF-16), so
// byte, UTF-16 and character positions all differ. The text ends with a break, so splitting it
// gives count + 1 pieces with an empty last one.
QString Lines(int count, const QString &prefix = QStringLiteral("line"))
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += prefix + QString::number(i) + QStringLiteral(" ä 日本語 \U0001F600\r\n");
    return text;
}

TEST(PaneChangedRun, OneUndoStepAfterTheHistoryTypedBefore)
{
    TPane p;
    p.Pane.setText(Lines(50));
    // Emptying the history leaves the typed insert as the only undo step before the replacement,
    // which the two undos below count on.
    p.Pane.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    p.Pane.setCursorPosition(40, 3);
    p.Pane.insert(QStringLiteral("typed "));
    const QString typed = p.Pane.text();

    // Another view changed line 10 and added two lines after line 20.
    QStringList lines = typed.split(QStringLiteral("\r\n"));
    lines[10] = QStringLiteral("changed ü");
    lines.insert(21, QStringLiteral("new 1"));
    lines.insert(22, QStringLiteral("new 2 \U0001F600"));
    const QString outside = lines.join(QStringLiteral("\r\n"));
    EXPECT_TRUE(ReplaceChangedRun(&p.Pane, outside, TRunUndo::OneStep));
    EXPECT_EQ(p.Pane.text(), outside);
    EXPECT_EQ(p.CaretLine(), 42) << "the caret stays on its text";
    EXPECT_EQ(p.CaretIndex(), 3);
    // The pane already holds the text, so the run is empty and the call reports that it did
    // nothing.
    EXPECT_FALSE(ReplaceChangedRun(&p.Pane, outside, TRunUndo::OneStep)) << "nothing changed the second time";

    p.Pane.undo();
    EXPECT_EQ(p.Pane.text(), typed) << "the change is one step";
    p.Pane.undo();
    EXPECT_EQ(p.Pane.text(), Lines(50)) << "what was typed before can still be undone";
    p.Pane.redo();
    p.Pane.redo();
    EXPECT_EQ(p.Pane.text(), outside);
}

TEST(PaneChangedRun, TheCaretAndTheViewFollowTheirText)
{
    const struct
    {
        const char *Name;
        int EditLine;   // where a line goes in (-1: none) ...
        int RemoveLine; // ... or comes out (-1: none)
        int CaretLine;  // before
        int ExpectedCaretLine;
    } cases[] = {
        {"a line put in above the caret's line", 5, -1, 30, 31},
        {"a line put in at the caret's line", 30, -1, 30, 31},
        {"a line put in below it", 31, -1, 30, 30},
        {"a line taken out above it", -1, 5, 30, 29},
        {"the caret's own line taken out", -1, 30, 30, 30},
    };
    for (const auto &c : cases) {
        TPane p;
        // The pane needs a finite height for a first visible line to be set and kept.
        p.Pane.resize(400, 200);
        p.Pane.setText(Lines(200));
        // When the new line goes in at the caret's own line, the caret sits at column 0. The
        // inserted line then lands before the caret's text and pushes it to 31.
        p.Pane.setCursorPosition(c.CaretLine, c.EditLine >= 0 && c.EditLine == c.CaretLine ? 0 : 2);
        p.Pane.setFirstVisibleLine(20);
        QStringList lines = p.Pane.text().split(QStringLiteral("\r\n"));
        if (c.EditLine >= 0)
            lines.insert(c.EditLine, QStringLiteral("inserted"));
        else
            lines.removeAt(c.RemoveLine);
        ReplaceChangedRun(&p.Pane, lines.join(QStringLiteral("\r\n")), TRunUndo::OneStep);
        EXPECT_EQ(p.CaretLine(), c.ExpectedCaretLine) << c.Name;
        const int expectedTop = c.EditLine >= 0 ? (c.EditLine < 20 ? 21 : 20) : (c.RemoveLine < 20 ? 19 : 20);
        EXPECT_EQ(p.Pane.firstVisibleLine(), expectedTop) << c.Name;
    }
}

TEST(PaneChangedRun, TextLoadedAsNoStepEmptiesTheHistory)
{
    TPane p;
    p.Pane.setText(Lines(5));
    p.Pane.setCursorPosition(3, 1);
    p.Pane.insert(QStringLiteral("x"));
    QString outside = Lines(5, QStringLiteral("other"));
    EXPECT_TRUE(ReplaceChangedRun(&p.Pane, outside, TRunUndo::NotAStep));
    EXPECT_EQ(p.Pane.text(), outside);
    // NotAStep empties the history, because the typed "x" would otherwise be undone against text
    // it was never made in.
    EXPECT_FALSE(p.Pane.isUndoAvailable()) << "a history of the old text would undo into the new one";
}

TEST(EditorPaneSavedText, FollowsTheSavePointAndTheText)
{
    TPane p;
    p.Pane.setText(QStringLiteral("saved ä\r\n"));
    p.Pane.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    EXPECT_FALSE(p.Pane.AtSavedText()) << "no saved text is known before the first mark";
    p.Pane.MarkSaved();
    EXPECT_TRUE(p.Pane.AtSavedText());
    // The spy is made after MarkSaved, so the three signals counted below are the insert, undo and
    // redo, each flipping the state.
    QSignalSpy spy(&p.Pane, &TEditorPane::SavedStateChanged);

    p.Pane.setCursorPosition(0, 7);
    p.Pane.insert(QStringLiteral("日"));
    EXPECT_FALSE(p.Pane.AtSavedText());
    p.Pane.undo();
    EXPECT_TRUE(p.Pane.AtSavedText()) << "undone back to the saved text";
    p.Pane.redo();
    EXPECT_FALSE(p.Pane.AtSavedText());
    EXPECT_EQ(spy.count(), 3);

    // Other text loaded with its history emptied: the save point moves, the saved text does not.
    p.Pane.setText(QStringLiteral("other\r\n"));
    p.Pane.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    p.Pane.insert(QStringLiteral("x"));
    p.Pane.undo();
    EXPECT_FALSE(p.Pane.isModified());
    EXPECT_FALSE(p.Pane.AtSavedText()) << "at the save point, but not the saved text";

    // A change made while the undo history is not recorded leaves the save point where it was.
    p.Pane.setText(QStringLiteral("saved ä\r\n"));
    p.Pane.MarkSaved();
    // With undo collection off, the insert records no step. The save point stays put, yet the text
    // no longer matches what was saved.
    p.Pane.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
    p.Pane.insert(QStringLiteral("unrecorded"));
    p.Pane.SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 1UL);
    EXPECT_FALSE(p.Pane.AtSavedText());
}

TEST(EditorPaneSavedText, TheOwnerCanSayTheTextIsTheFilesBeforeAChange)
{
    // As for an include tab: the tab wrote the file without telling the pane.
    TPane p;
    bool fileUnchanged = true;
    // The pane asks this callback before a change. The callback answers whether the text before
    // the change is the file's, and then records that the change makes the file differ, so only
    // the first change after a write is marked.
    p.Pane.SetSavedBeforeChange([&] {
        const bool answer = fileUnchanged;
        fileUnchanged = false; // the change under way changes it
        return answer;
    });
    p.Pane.setText(QStringLiteral("one\r\n"));
    // setText itself already asked the callback and flipped the flag, so the flag is set again to
    // say the loaded text is the file's.
    fileUnchanged = true; // read from the file
    p.Pane.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
    // The callback answers true here, so "one\r\n" is taken as saved. Each insert lands in front
    // of the earlier one, which is why the text reads "21one" after the next insert.
    p.Pane.insert(QStringLiteral("1"));
    p.Pane.insert(QStringLiteral("2"));
    fileUnchanged = true; // written to the file
    // The flag is true again, so "21one\r\n" becomes the saved text before "3" goes in.
    p.Pane.insert(QStringLiteral("3"));
    EXPECT_FALSE(p.Pane.AtSavedText());
    p.Pane.undo();
    EXPECT_TRUE(p.Pane.AtSavedText()) << "back at the text written";
    EXPECT_EQ(p.Pane.text(), QStringLiteral("21one\r\n"));
    p.Pane.undo();
    EXPECT_FALSE(p.Pane.AtSavedText()) << "the text read first is no longer the file's";

    // Written again, then undone and redone: the undo asks first, the save point goes before it.
    fileUnchanged = true;
    // The undo asks the callback first, so "1one\r\n" becomes the saved text. The undo then leaves
    // it for "one\r\n", and redoing comes back to it.
    UndoPaneStep(&p.Pane);
    EXPECT_FALSE(p.Pane.AtSavedText());
    EXPECT_EQ(p.Pane.text(), QStringLiteral("one\r\n"));
    RedoPaneStep(&p.Pane);
    EXPECT_TRUE(p.Pane.AtSavedText()) << "redone to the text written";
}

} // namespace
