/*
 * Tests the search-and-replace engine (TTextSearch) on a QsciScintilla pane, along with its search
 * and replace dialogs. The fixture replaces the engine's beep and dialog runner with lambdas, and
 * one test also replaces its question box, so each test can fill in the dialog, count beeps and
 * answer prompts without a user. ShowSearchDialog runs the dialog and then searches or replaces.
 * FindNext and DoSearchReplace carry on from the state it leaves, and ReplaceAllInPane is driven
 * directly with TSearchOptions. The remaining tests exercise the dialog on its own: its histories,
 * its option widgets and its keyboard focus order.
 */
#include "editor/TextSearch.h"
#include "editor/TextSearchDialog.h"

#include "EditorTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Owns a pane and a search engine over the given text, with the beep turned into a counter so
// tests can assert how often a search ran off the end of its scope.
struct TSearchFixture
{
    explicit TSearchFixture(const QString &text)
    {
        // UTF-8 mode is switched on before the text is loaded, so the text goes in under that
        // encoding.
        Pane.setUtf8(true);
        Pane.setText(text);
        // The lambda captures this, so the hook is only valid while the fixture lives.
        Search.SetBeep([this] { ++Beeps; });
    }
    // Confirms the dialog after the test's changes to it.
    void Answer(std::function<void(TTextSearchDialog &)> fill)
    {
        // Stands in for the modal dialog: it applies the test's changes, commits the typed texts
        // to the histories, and returns true, which the engine takes as OK (a false return is
        // treated as Cancel, see the state test).
        Search.SetRunDialog([fill](TTextSearchDialog &dialog) {
            fill(dialog);
            dialog.MoveTextsToHistories();
            return true;
        });
    }
    // Returns the pane's selected text, which is the match just found after a successful search.
    QString Selected() const { return Pane.selectedText(); }
    // Returns only the caret's line; the column is read and discarded.
    int CaretLine() const
    {
        int line = 0, index = 0;
        Pane.getCursorPosition(&line, &index);
        return line;
    }

    // Declared first, so it is initialized before the pane widget is constructed.
    QApplication &Application = App();
    QsciScintilla Pane;
    TTextSearch Search;
    int Beeps = 0;
};

TEST(TextSearch, FirstFindCoversTheWholeTextThenFindNextGoesOnFromTheCaret)
{
    TSearchFixture f(QStringLiteral("alpha\nbeta alpha\ngamma\nalpha beta\n"));
    f.Pane.setCursorPosition(2, 0); // below the first two matches
    f.Answer([](TTextSearchDialog &d) { d.SetSearchText(QStringLiteral("alpha")); });
    f.Search.ShowSearchDialog(&f.Pane, false);
    EXPECT_EQ(f.CaretLine(), 0) << "the search-from-caret option is off: the whole text";
    EXPECT_EQ(f.Selected(), QStringLiteral("alpha"));
    EXPECT_TRUE(f.Search.SearchFromCaret());

    f.Search.FindNext(&f.Pane);
    EXPECT_EQ(f.CaretLine(), 1);
    f.Search.FindNext(&f.Pane);
    EXPECT_EQ(f.CaretLine(), 3);
    EXPECT_EQ(f.Beeps, 0);

    // Past the last match: a beep, and the selection collapses to its end.
    f.Search.FindNext(&f.Pane);
    EXPECT_EQ(f.Beeps, 1);
    EXPECT_FALSE(f.Pane.hasSelectedText());
    int line = 0, index = 0;
    f.Pane.getCursorPosition(&line, &index);
    EXPECT_EQ(QList<int>({line, index}), QList<int>({3, 5}));

    // Backwards from there finds the one before, and past the first collapses to its start.
    f.Search.DoSearchReplace(&f.Pane, false, true);
    // The arguments mean no replacement and backwards; from (3, 5) the previous match is the one
    // that ends at the caret, at 3:0.
    EXPECT_EQ(f.CaretLine(), 3);
    f.Pane.getCursorPosition(&line, &index);
    EXPECT_EQ(index, 0);
    f.Search.DoSearchReplace(&f.Pane, false, true);
    f.Search.DoSearchReplace(&f.Pane, false, true);
    EXPECT_EQ(f.CaretLine(), 0);
    // There is nothing before (0,0), so this step beeps and collapses to that match's start.
    f.Search.DoSearchReplace(&f.Pane, false, true);
    EXPECT_EQ(f.Beeps, 2);
    f.Pane.getCursorPosition(&line, &index);
    EXPECT_EQ(QList<int>({line, index}), QList<int>({0, 0}));
}

TEST(TextSearch, MatchOptions)
{
    const QString text = QStringLiteral("Setup setup SETUPS x1 x22\n");
    // Counts traced on the text: ignoring case, "setup" hits Setup, setup and SETUP inside SETUPS
    // (3); with case, only setup (1); whole words drops SETUPS (2); x[0-9]+ hits x1 and x22 (2);
    // with whole words x[0-9] keeps only x1, because in x22 the match x2 is followed by a word
    // character (1).
    const struct
    {
        const char *Name;
        const char *Search;
        bool Case, Words, Regex;
        int Count;
    } cases[] = {
        {"ignoring case", "setup", false, false, false, 3},
        {"with case", "setup", true, false, false, 1},
        {"whole words", "setup", false, true, false, 2},
        {"regular expression", "x[0-9]+", false, false, true, 2},
        {"regex and whole words", "x[0-9]", false, true, true, 1},
    };
    for (const auto &c : cases) {
        TSearchFixture f(text);
        TSearchOptions options;
        options.Text = QString::fromUtf8(c.Search);
        options.Replacement = QStringLiteral("#");
        options.CaseSensitive = c.Case;
        options.WholeWords = c.Words;
        options.RegularExpression = c.Regex;
        // EntireScope makes the replacement cover the whole scope rather than only what follows
        // the caret.
        options.EntireScope = true;
        // ReplaceAllInPane returns how many replacements it made.
        EXPECT_EQ(ReplaceAllInPane(&f.Pane, options), c.Count) << c.Name;
    }
}

TEST(TextSearch, ReplaceAllIsOneUndoStepAndSaysHowMany)
{
    const QString text = QStringLiteral("Name: a; Name: b\n; name\nName: c\n");
    TSearchFixture f(text);
    // The caret sits on the last line, yet the dialog's replace covers the whole text, because
    // search-from-caret is off at first.
    f.Pane.setCursorPosition(2, 0);
    QSignalSpy status(&f.Search, &TTextSearch::StatusMessage);
    f.Answer([](TTextSearchDialog &d) {
        d.SetSearchText(QStringLiteral("Name"));
        static_cast<TTextReplaceDialog &>(d).SetReplaceText(QStringLiteral("Title"));
        d.SetSearchCaseSensitive(true);
    });
    f.Search.ShowSearchDialog(&f.Pane, true);
    EXPECT_EQ(f.Pane.text(), QStringLiteral("Title: a; Title: b\n; name\nTitle: c\n"));
    ASSERT_EQ(status.count(), 1);
    EXPECT_EQ(status[0][0].toString(), QStringLiteral("3 occurrences replaced"));
    // A single undo restores the original text, which shows the whole replace-all was recorded as
    // one undo action.
    f.Pane.undo();
    EXPECT_EQ(f.Pane.text(), text);
    EXPECT_EQ(f.Beeps, 0);

    // From the caret, forward: only what follows it.
    f.Pane.setCursorPosition(1, 0);
    f.Search.DoSearchReplace(&f.Pane, true, false);
    EXPECT_EQ(f.Pane.text(), QStringLiteral("Name: a; Name: b\n; name\nTitle: c\n"));
    // Nothing left after the caret: a beep.
    f.Search.DoSearchReplace(&f.Pane, true, false);
    EXPECT_EQ(f.Beeps, 1);
}

TEST(TextSearch, ReplaceInSelectionAndWithEmptyMatches)
{
    TSearchFixture f(QStringLiteral("ab ab ab\nab\n"));
    f.Pane.setSelection(0, 3, 0, 8);
    TSearchOptions options;
    options.Text = QStringLiteral("ab");
    // \0 would mean the whole match in a regular expression; without RegularExpression it is
    // copied literally.
    options.Replacement = QStringLiteral("[\\0]");
    options.SelectedOnly = true;
    options.EntireScope = true;
    EXPECT_EQ(ReplaceAllInPane(&f.Pane, options), 2);
    EXPECT_EQ(f.Pane.text(), QStringLiteral("ab [\\0] [\\0]\nab\n"))
        << "plain text takes the replacement as written";

    // A pattern that matches the empty text ends instead of finding the same place forever.
    TSearchFixture g(QStringLiteral("abc\nde\n"));
    // Reset so that SelectedOnly from the previous block no longer applies.
    options = {};
    // x* matches the empty text at every position of the pane.
    options.Text = QStringLiteral("x*");
    options.Replacement = QStringLiteral("-");
    options.RegularExpression = true;
    options.EntireScope = true;
    EXPECT_GT(ReplaceAllInPane(&g.Pane, options), 0);
    // Each empty match turns into a dash and the scan moves past the next character, so every gap
    // in "abc", the end included, gets one dash.
    EXPECT_TRUE(g.Pane.text().startsWith(QStringLiteral("-a-b-c-"))) << g.Pane.text().toStdString();

    // Groups in a regular expression's replacement.
    TSearchFixture h(QStringLiteral("key=value\n"));
    // RegularExpression and EntireScope carry over from the block above; only the pattern and the
    // replacement change.
    options.Text = QStringLiteral("(\\w+)=(\\w+)");
    // \1 and \2 are the two capture groups, so this swaps key and value.
    options.Replacement = QStringLiteral("\\2=\\1");
    EXPECT_EQ(ReplaceAllInPane(&h.Pane, options), 1);
    EXPECT_EQ(h.Pane.text(), QStringLiteral("value=key\n"));
}

// "Selected text only" with "Search from caret": the first search covers the whole selection,
// whichever way it was made; Find Next goes on within it and beeps past its last match.
TEST(TextSearch, SearchFromTheCaretWithinASelection)
{
    const QString text = QStringLiteral("find 0\nfind 1\nfind 2\nfind 3\nfind 4\n");
    const struct
    {
        const char *Name;
        bool TopDown;
        bool Backwards;
        QList<int> Lines; // the lines of the matches found, in order, before the beep
    } cases[] = {
        {"top-down selection", true, false, {1, 2, 3}},
        {"bottom-up selection", false, false, {1, 2, 3}},
        {"top-down selection, backwards", true, true, {3, 2, 1}},
        {"bottom-up selection, backwards", false, true, {3, 2, 1}},
    };
    for (const auto &c : cases) {
        TSearchFixture f(text);
        if (c.TopDown)
            f.Pane.setSelection(1, 0, 3, 6);
        else
            f.Pane.setSelection(3, 6, 1, 0);
        f.Answer([&c](TTextSearchDialog &d) {
            d.SetSearchText(QStringLiteral("find"));
            d.SetSearchFromCursor(true);
            d.SetSearchInSelectionOnly(true);
            d.SetSearchBackwards(c.Backwards);
        });
        f.Search.ShowSearchDialog(&f.Pane, false);
        QList<int> found;
        // Step 0 is the dialog's own first search; later steps continue in the chosen direction,
        // and the loop stops at the first beep or after five steps.
        for (int i = 0; i < 5 && f.Beeps == 0; ++i) {
            if (i > 0)
                f.Search.DoSearchReplace(&f.Pane, false, c.Backwards);
            if (f.Beeps == 0) {
                EXPECT_EQ(f.Selected(), QStringLiteral("find")) << c.Name;
                found.append(f.CaretLine());
            }
        }
        EXPECT_EQ(found, c.Lines) << c.Name;
        // Three matches are in the selection, so the fourth step is the only one that beeps.
        EXPECT_EQ(f.Beeps, 1) << c.Name;
    }

    // Replace in a selection made top-down, from the caret: every match of the selection.
    TSearchFixture f(text);
    f.Pane.setSelection(1, 0, 3, 6);
    f.Answer([](TTextSearchDialog &d) {
        d.SetSearchText(QStringLiteral("find"));
        static_cast<TTextReplaceDialog &>(d).SetReplaceText(QStringLiteral("found"));
        d.SetSearchFromCursor(true);
        d.SetSearchInSelectionOnly(true);
    });
    f.Search.ShowSearchDialog(&f.Pane, true);
    EXPECT_EQ(f.Pane.text(), QStringLiteral("find 0\nfound 1\nfound 2\nfound 3\nfind 4\n"));
    EXPECT_EQ(f.Beeps, 0);

    // A new search from the dialog searches the new selection, though it lies in the former one.
    f.Pane.setSelection(2, 0, 2, 7);
    f.Answer([](TTextSearchDialog &d) {
        d.SetSearchText(QStringLiteral("found"));
        d.SetSearchFromCursor(true);
        d.SetSearchInSelectionOnly(true);
    });
    f.Search.ShowSearchDialog(&f.Pane, false);
    // The dialog search starts over on the new selection instead of continuing from the former
    // scope's position.
    EXPECT_EQ(f.CaretLine(), 2);
    EXPECT_EQ(f.Selected(), QStringLiteral("found"));
    // The new selection holds only one match, so the next FindNext beeps.
    f.Search.FindNext(&f.Pane);
    EXPECT_EQ(f.Beeps, 1);
}

TEST(TextSearchDialog, HistoriesAndOptions)
{
    App();
    TTextReplaceDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Replace text"));
    QStringList history;
    for (int i = 1; i <= 10; ++i)
        history << QStringLiteral("text%1").arg(i);
    // A history is a single string with one entry per line, newest first.
    dialog.SetSearchTextHistory(history.join(u'\n'));

    // The 11th distinct text pushes the oldest out.
    dialog.SetSearchText(QStringLiteral("new"));
    dialog.MoveTextsToHistories();
    // The history holds at most ten entries: "new" goes to the front and "text10" is dropped.
    QStringList expected = QStringList{QStringLiteral("new")} + history.mid(0, 9);
    EXPECT_EQ(dialog.SearchTextHistory(), expected.join(u'\n'));

    // A text already there, in another case, moves to the top instead of appearing twice.
    dialog.SetSearchText(QStringLiteral("TEXT5"));
    dialog.MoveTextsToHistories();
    // Matching ignores case: "TEXT5" replaces the old "text5" entry and takes the front, keeping
    // the text as last typed.
    EXPECT_TRUE(dialog.SearchTextHistory().startsWith(QStringLiteral("TEXT5\nnew\ntext1")));
    EXPECT_EQ(dialog.SearchTextHistory().count(QStringLiteral("ext5"), Qt::CaseInsensitive), 1);

    // An empty text is not kept.
    dialog.SetReplaceText(QString());
    dialog.MoveTextsToHistories();
    // With no non-empty replacement ever committed, the replace history stays empty.
    EXPECT_EQ(dialog.ReplaceTextHistory(), QString());

    dialog.SetSearchBackwards(true);
    EXPECT_TRUE(dialog.findChild<QRadioButton *>(QString(), Qt::FindChildrenRecursively) != nullptr);
    EXPECT_TRUE(dialog.SearchBackwards());
    dialog.SetSearchInSelectionOnly(true);
    // The setter is reflected in the checkbox named cbSearchSelectedOnly.
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("cbSearchSelectedOnly"))->isChecked());
}

TEST(TextSearch, TheStateOutlivesTheDialogButRegularExpressionStartsCleared)
{
    TSearchFixture f(QStringLiteral("a.c abc\n"));
    f.Answer([](TTextSearchDialog &d) {
        d.SetSearchText(QStringLiteral("a.c"));
        d.SetSearchRegularExpression(true);
        d.SetSearchWholeWords(true);
    });
    f.Search.ShowSearchDialog(&f.Pane, false);
    // The state lives in the engine, so it persists after the dialog is gone.
    EXPECT_TRUE(f.Search.State().RegularExpression);

    bool sawRegex = true;
    bool sawWords = false;
    QString sawText;
    f.Answer([&](TTextSearchDialog &d) {
        // The second run only reads what the dialog was preloaded with from the engine's state.
        sawRegex = d.SearchRegularExpression();
        sawWords = d.SearchWholeWords();
        sawText = d.SearchText();
    });
    f.Search.ShowSearchDialog(&f.Pane, false);
    // Regular expression comes back cleared while whole words is kept, even though both were on
    // last time.
    EXPECT_FALSE(sawRegex);
    EXPECT_TRUE(sawWords);
    EXPECT_EQ(sawText, QStringLiteral("a.c"));
    // Only one entry, because the second run committed the same text again.
    EXPECT_EQ(f.Search.State().SearchTextHistory, QStringLiteral("a.c"));

    // Cancel keeps the state as it was.
    f.Search.SetRunDialog([](TTextSearchDialog &d) {
        d.SetSearchText(QStringLiteral("other"));
        return false;
    });
    f.Search.ShowSearchDialog(&f.Pane, false);
    EXPECT_EQ(f.Search.State().SearchText, QStringLiteral("a.c"));
}

// Replacing with an empty text deletes what it finds: more than one match asks first, and a No
// leaves the text, the selection and the beeper alone.
TEST(TextSearch, AnEmptyReplacementOfManyMatchesAsksFirst)
{
    // Cases: one match is deleted without a question; three matches ask, and No keeps the text
    // while Yes deletes all three; no match at all asks nothing and beeps.
    const struct
    {
        const char *Text;
        QMessageBox::StandardButton Answer;
        int Questions;
        const char *After;
    } cases[] = {
        {"one x here\n", QMessageBox::No, 0, "one  here\n"},
        {"x x x\n", QMessageBox::No, 1, "x x x\n"},
        {"x x x\n", QMessageBox::Yes, 1, "  \n"},
        {"none\n", QMessageBox::No, 0, "none\n"},
    };
    for (const auto &c : cases) {
        TSearchFixture f(QString::fromUtf8(c.Text));
        QStringList questions;
        // Replaces the message box, checks that it is a Yes/No question, and records the text it
        // would show.
        f.Search.SetAsk(
            [&](QMessageBox::Icon icon, const QString &text, QMessageBox::StandardButtons buttons) {
                EXPECT_EQ(icon, QMessageBox::Question);
                EXPECT_EQ(buttons, QMessageBox::Yes | QMessageBox::No);
                questions.append(text);
                return c.Answer;
            });
        QSignalSpy status(&f.Search, &TTextSearch::StatusMessage);
        f.Answer([](TTextSearchDialog &d) {
            d.SetSearchText(QStringLiteral("x"));
            static_cast<TTextReplaceDialog &>(d).SetReplaceText(QString());
        });
        // Selects the first character; in "x x x" that is the first match, which a declined
        // question must leave selected.
        f.Pane.setSelection(0, 0, 0, 1);
        f.Search.ShowSearchDialog(&f.Pane, true);
        EXPECT_EQ(questions.size(), c.Questions) << c.Text;
        if (!questions.isEmpty()) {
            EXPECT_TRUE(questions[0].contains(QLatin1String("3 occurrences of \"x\" will be deleted")))
                << questions[0].toStdString();
        }
        EXPECT_EQ(f.Pane.text(), QString::fromUtf8(c.After)) << c.Text;
        const bool declined = c.Questions > 0 && c.Answer == QMessageBox::No;
        // Only the text without any "x" beeps, because nothing was found.
        EXPECT_EQ(f.Beeps, QString::fromUtf8(c.Text) == u"none\n" ? 1 : 0) << c.Text;
        if (declined) {
            EXPECT_EQ(f.Selected(), QStringLiteral("x")) << "the selection stays as it was";
            // A declined deletion also sends no status message.
            EXPECT_EQ(status.count(), 0);
        }
    }
}

// Keys as a user types them: the search text, Tab, the replacement, Enter.
TEST(TextSearchDialog, TabGoesFromTheSearchTextToTheReplacement)
{
    App();
    TTextReplaceDialog dialog;
    dialog.show();
    // The window must be active for focus and key events to reach its widgets.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto *search = dialog.findChild<QComboBox *>(QStringLiteral("cbSearchText"));
    auto *replace = dialog.findChild<QComboBox *>(QStringLiteral("cbReplaceText"));
    // Waits until the search combobox's line edit has taken the initial focus.
    ASSERT_TRUE(QTest::qWaitFor([&] { return search->lineEdit()->hasFocus(); }));
    // Keys go to whichever widget holds focus, so the test follows the real focus order rather
    // than setting fields directly.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("old"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_TRUE(replace->lineEdit()->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("new"));
    // Return accepts the dialog from the replacement field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SearchText(), QStringLiteral("old"));
    EXPECT_EQ(dialog.ReplaceText(), QStringLiteral("new"));
    // Shift+Tab goes back.
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    replace->lineEdit()->setFocus();
    // Qt reports Shift+Tab as Key_Backtab with the Shift modifier.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(search->lineEdit()->hasFocus());
}

} // namespace
