// The editor's side of the live checker: squiggles on a pane, the Problems list and its count.

#include "editor/EditorPane.h"
#include "editor/PaneText.h"
#include "editor/ProblemIndicators.h"
#include "editor/ProblemModel.h"
#include "editor/ProblemsDock.h"

#include "EditorTestSupport.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <functional>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Builds a problem on a 0-based line, between columns that count UTF-16 units. Equal start and end
// mean the whole line. By default it comes from the checker, has no file and is of the text kind.
TProblem Make(TProblemSeverity ASeverity, const QString &AMessage, int ALine, int AStart, int AEnd,
              TProblemOrigin AOrigin = TProblemOrigin::Checker, const QString &AFile = {},
              TProblemKind AKind = TProblemKind::Text)
{
    TProblem p;
    p.Kind = AKind;
    p.Severity = ASeverity;
    p.Message = AMessage;
    p.File = AFile;
    p.Line = ALine;
    p.StartColumn = AStart;
    p.EndColumn = AEnd;
    p.Origin = AOrigin;
    return p;
}

// Reads the indicator's value at a pane position; any nonzero value means the position lies under
// that squiggle.
long ValueAt(const QsciScintilla &pane, int indicator, long pos)
{
    return Sci(pane, QsciScintillaBase::SCI_INDICATORVALUEAT, (unsigned long)indicator, pos);
}

// The characters of a line under an indicator, as a string of '^' and ' ' over the line's text.
QString Underline(const QsciScintilla &pane, int line, int indicator)
{
    // The line break is dropped and trailing blanks are trimmed, so a line with no squiggle gives
    // an empty string. Each UTF-16 index is mapped through PanePosition, so both halves of a
    // surrogate pair are checked.
    QString text = pane.text(line);
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    QString marks;
    for (int i = 0; i < text.size(); ++i)
        marks += ValueAt(pane, indicator, PanePosition(&pane, line, i)) ? u'^' : u' ';
    while (marks.endsWith(u' '))
        marks.chop(1);
    return marks;
}

} // namespace

TEST(ProblemIndicators, SquigglesCoverTheProblemsTextAndNotTheTextsState)
{
    App();
    TEditorPane pane;
    pane.setUtf8(true);
    // Non-ASCII text in front of a problem: columns count UTF-16 units, the pane counts bytes.
    pane.setText(QStringLiteral("[Setup]\r\nAppName=Caf\u00e9 \U0001F600 Flagz\r\n    Bogus line\r\n"));
    pane.setModified(false);
    TProblemIndicators *squiggles = TProblemIndicators::Ensure(&pane);
    EXPECT_EQ(squiggles, TProblemIndicators::Of(&pane));
    squiggles->SetProblems({Make(TProblemSeverity::Warning, QStringLiteral("Unknown word"), 1, 16, 21),
                            Make(TProblemSeverity::Error, QStringLiteral("Not a directive"), 2, 0, 0)});
    EXPECT_EQ(Underline(pane, 1, TProblemIndicators::WarningIndicator),
              QStringLiteral("                ^^^^^"));
    EXPECT_EQ(Underline(pane, 1, TProblemIndicators::ErrorIndicator), QString());
    // A whole-line problem leaves the indentation alone.
    EXPECT_EQ(Underline(pane, 2, TProblemIndicators::ErrorIndicator), QStringLiteral("    ^^^^^^^^^^"));
    // Laying squiggles must not mark the text as changed or add undo steps; the pane was set
    // unmodified just before.
    EXPECT_FALSE(pane.isModified());
    EXPECT_FALSE(pane.isUndoAvailable());

    EXPECT_EQ(ProblemTextAt(&pane, 2, 6), QStringLiteral("Not a directive"));
    EXPECT_EQ(ProblemTextAt(&pane, 1, 0), QString());
    EXPECT_EQ(ProblemTextAt(&pane, 7, 0), QString()); // past the last line

    // New problems replace the old squiggles; none clears them.
    squiggles->SetProblems({Make(TProblemSeverity::Error, QStringLiteral("Missing ="), 0, 1, 6)});
    EXPECT_EQ(Underline(pane, 1, TProblemIndicators::WarningIndicator), QString());
    EXPECT_EQ(Underline(pane, 2, TProblemIndicators::ErrorIndicator), QString());
    EXPECT_EQ(Underline(pane, 0, TProblemIndicators::ErrorIndicator), QStringLiteral(" ^^^^^"));
    squiggles->Clear();
    EXPECT_EQ(Underline(pane, 0, TProblemIndicators::ErrorIndicator), QString());
    EXPECT_EQ(ProblemTextAt(&pane, 0, 2), QString());
}

TEST(ProblemIndicators, TextAtAPlaceNamesEveryProblemThereErrorsFirst)
{
    App();
    TEditorPane pane;
    pane.setText(QStringLiteral("Source: a.txt; Flags: bogus\n"));
    TProblemIndicators::Ensure(&pane)->SetProblems(
        {Make(TProblemSeverity::Warning, QStringLiteral("Odd flag"), 0, 22, 27),
         Make(TProblemSeverity::Error, QStringLiteral("Unknown flag"), 0, 22, 27),
         Make(TProblemSeverity::Error, QStringLiteral("Unknown flag"), 0, 22, 27, TProblemOrigin::Compiler)});
    // All three problems cover "bogus" (22 to 27). The text lists errors before the warning, one
    // per line, and marks the compiler's message with " (compiler)".
    EXPECT_EQ(ProblemTextAt(&pane, 0, 24), QStringLiteral("Unknown flag\nUnknown flag (compiler)\nOdd flag"));
    // Squiggles and their messages move with the text typed in front of them.
    pane.insertAt(QStringLiteral("; a comment\n"), 0, 0);
    EXPECT_EQ(ProblemTextAt(&pane, 0, 3), QString());
    EXPECT_EQ(ProblemTextAt(&pane, 1, 24).section(u'\n', 0, 0), QStringLiteral("Unknown flag"));
    // A pane that never had problems says nothing.
    TEditorPane other;
    // This pane never had indicators made for it by Ensure.
    EXPECT_EQ(ProblemTextAt(&other, 0, 0), QString());
}

TEST(ProblemModel, RowsCountsAndTexts)
{
    App();
    TProblemModel model;
    // SetProblems takes the checker's problems first and the compiler's second. The counts add up
    // both lists: 2 errors and 1 warning.
    model.SetProblems({Make(TProblemSeverity::Error, QStringLiteral("Bad"), 4, 0, 0, TProblemOrigin::Checker,
                            QStringLiteral("/p/Main.iss")),
                       Make(TProblemSeverity::Warning, QStringLiteral("Odd"), 9, 0, 0)},
                      {Make(TProblemSeverity::Error, QStringLiteral("Unknown identifier"), 11, 0, 0,
                            TProblemOrigin::Compiler, QStringLiteral("/p/inc/Code.iss"))});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), TProblemModel::ColumnCount);
    EXPECT_EQ(model.ErrorCount(), 2);
    EXPECT_EQ(model.WarningCount(), 1);
    auto cell = [&](int row, int column, int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role);
    };
    // The compile's report first, marked as the compiler's.
    EXPECT_EQ(cell(0, TProblemModel::ColMessage).toString(), QStringLiteral("Unknown identifier (compiler)"));
    // The File column shows only the file name, its tooltip the full path, and a problem with no
    // file shows "Untitled".
    EXPECT_EQ(cell(0, TProblemModel::ColFile).toString(), QStringLiteral("Code.iss"));
    EXPECT_EQ(cell(0, TProblemModel::ColFile, Qt::ToolTipRole).toString(), QStringLiteral("/p/inc/Code.iss"));
    EXPECT_EQ(cell(0, TProblemModel::ColLine).toInt(), 12);
    EXPECT_EQ(cell(1, TProblemModel::ColMessage).toString(), QStringLiteral("Bad"));
    EXPECT_EQ(cell(2, TProblemModel::ColFile).toString(), QStringLiteral("Untitled"));
    EXPECT_EQ(cell(1, TProblemModel::ColSeverity, Qt::ToolTipRole).toString(), QStringLiteral("Error"));
    EXPECT_EQ(cell(2, TProblemModel::ColSeverity, Qt::ToolTipRole).toString(), QStringLiteral("Warning"));
    EXPECT_FALSE(cell(2, TProblemModel::ColSeverity, Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(model.headerData(TProblemModel::ColMessage, Qt::Horizontal).toString(),
              QStringLiteral("Message"));
}

TEST(ProblemModel, CountText)
{
    struct Case
    {
        int Errors, Warnings, Missing;
        const char *Text;
    };
    // Parts with a zero count are left out, each takes the singular form only for 1, and the order
    // is errors, warnings, then missing files.
    for (const Case &c : {Case{0, 0, 0, "No problems"}, Case{1, 0, 0, "1 error"}, Case{0, 1, 0, "1 warning"},
                          Case{2, 1, 0, "2 errors, 1 warning"}, Case{1, 3, 0, "1 error, 3 warnings"},
                          Case{2, 1, 60, "2 errors, 1 warning, 60 missing files"},
                          Case{0, 0, 1, "1 missing file"}, Case{0, 2, 3, "2 warnings, 3 missing files"}})
        EXPECT_EQ(ProblemCountText(c.Errors, c.Warnings, c.Missing), QString::fromLatin1(c.Text))
            << c.Errors << c.Warnings << c.Missing;
}

TEST(ProblemsDock, EnterAndClickChooseTheRowArrowsOnlyMove)
{
    App();
    TProblemModel model;
    TProblemList problems;
    for (int i = 0; i < 3; ++i)
        problems << Make(TProblemSeverity::Error, QStringLiteral("P%1").arg(i), i, 0, 0);
    model.SetProblems(problems, {});
    TProblemsDock dock(&model);
    EXPECT_EQ(dock.objectName(), QStringLiteral("dockProblems"));
    EXPECT_EQ(dock.windowTitle(), QStringLiteral("Problems"));
    dock.show();
    QTreeView *view = dock.View();
    view->setFocus();
    view->setCurrentIndex(model.index(0, TProblemModel::ColMessage));
    QSignalSpy chosen(&dock, &TProblemsDock::ProblemActivated);
    // Down, Down, Up ends on row 1 without emitting: arrows only move the current row.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(chosen.count(), 0);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    // The Enter key of the keypad counts like Return, here choosing row 2 after one more Down.
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 2);
    const QRect row0 = view->visualRect(model.index(0, TProblemModel::ColMessage));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row0.center());
    // At least one activation is required, and only the last is checked, for row 0.
    ASSERT_GE(chosen.count(), 1);
    EXPECT_EQ(chosen.last().at(0).toInt(), 0);
}

TEST(ProblemsDock, ACheckThatFindsTheSameKeepsTheUsersRow)
{
    App();
    TProblemModel model;
    TProblemList problems;
    for (int i = 0; i < 3; ++i)
        problems << Make(TProblemSeverity::Error, QStringLiteral("P%1").arg(i), i, 0, 0);
    model.SetProblems(problems, {});
    TProblemsDock dock(&model);
    dock.show();
    QTreeView *view = dock.View();
    view->setCurrentIndex(model.index(2, TProblemModel::ColMessage));
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &TProblemModel::ProblemsChanged);
    // An equal list must not reset the model or emit ProblemsChanged, so the user's current row 2
    // stays put.
    model.SetProblems(problems, {});
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(view->currentIndex().row(), 2);
    // A row above goes: the user's row follows its problem up.
    problems.removeFirst();
    // Dropping P0 removes a row without a reset, so the view keeps the current index on P2, now
    // row 1.
    model.SetProblems(problems, {});
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(model.Problem(view->currentIndex().row()).Message, QStringLiteral("P2"));
}

TEST(ProblemsDock, CountButtonFollowsTheModel)
{
    App();
    TProblemModel model;
    TProblemCountButton count(&model);
    EXPECT_EQ(count.text(), QStringLiteral("No problems"));
    model.SetProblems(
        {Make(TProblemSeverity::Warning, QStringLiteral("W"), 0, 0, 0)},
        {Make(TProblemSeverity::Error, QStringLiteral("E"), 0, 0, 0, TProblemOrigin::Compiler)});
    EXPECT_EQ(count.text(), QStringLiteral("1 error, 1 warning"));
    // A missing-file problem is counted apart even though its severity is Error, so the button
    // shows no error.
    model.SetProblems({Make(TProblemSeverity::Error, QStringLiteral("No file matches"), 3, 0, 0,
                            TProblemOrigin::Checker, {}, TProblemKind::MissingFile)},
                      {});
    EXPECT_EQ(count.text(), QStringLiteral("1 missing file"));
}

namespace {

// Problems as a checker would find them in a pane's text: "bad" is an error, "odd" a warning and
// an error over the same word, a line starting with "!" an error of the whole line, and each
// line named in AFar a warning of its own.
TProblemList ProblemsOfText(const QsciScintilla &pane, const QList<int> &AFar = {})
{
    TProblemList problems;
    for (int line = 0; line < pane.lines(); ++line) {
        const QString text = PaneLineText(&pane, line);
        // Searching again from at + 1 finds every occurrence of the word, including ones that
        // overlap.
        for (qsizetype at = text.indexOf(u"bad"); at >= 0; at = text.indexOf(u"bad", at + 1))
            problems << Make(TProblemSeverity::Error, QStringLiteral("bad word"), line, int(at), int(at) + 3);
        for (qsizetype at = text.indexOf(u"odd"); at >= 0; at = text.indexOf(u"odd", at + 1)) {
            problems << Make(TProblemSeverity::Warning, QStringLiteral("odd word"), line, int(at),
                             int(at) + 3);
            // The warning and the error share the same span, so one word carries squiggles of both
            // severities.
            problems << Make(TProblemSeverity::Error, QStringLiteral("odd word, strictly"), line, int(at),
                             int(at) + 3);
        }
        if (text.trimmed().startsWith(u'!'))
            problems << Make(TProblemSeverity::Error, QStringLiteral("bang line"), line, 0, 0);
        if (AFar.contains(line))
            problems << Make(TProblemSeverity::Warning, QStringLiteral("far away"), line, 0, 0);
    }
    return problems;
}

// Every squiggle of a pane and the text under it, line by line, to compare two panes.
QStringList SquiggleMap(const QsciScintilla &pane)
{
    QStringList map;
    for (int line = 0; line < pane.lines(); ++line) {
        const QString errors = Underline(pane, line, TProblemIndicators::ErrorIndicator);
        const QString warnings = Underline(pane, line, TProblemIndicators::WarningIndicator);
        QString texts;
        // Trailing blanks are trimmed from each underline, so the two strings may differ in
        // length; the loop goes to the longer one. For each covered index it records the message
        // text, so two maps compare both the extents and the messages.
        for (int i = 0; i < std::max(errors.size(), warnings.size()); ++i)
            if ((i < errors.size() && errors[i] == u'^') || (i < warnings.size() && warnings[i] == u'^'))
                texts += QString::number(i) + u'=' + ProblemTextAt(&pane, line, i) + u';';
        map << QStringLiteral("%1: [%2] [%3] %4").arg(line).arg(errors, warnings, texts);
    }
    return map;
}

QString FixtureText()
{
    QString text;
    for (int i = 0; i < 120; ++i) {
        if (i % 7 == 0)
            text += QStringLiteral("\u00e4\u65e5\u672c\U0001F600 bad value %1\r\n").arg(i);
        else if (i % 5 == 0)
            text += QStringLiteral("   ! whole line %1\r\n").arg(i);
        else if (i % 3 == 0)
            text += QStringLiteral("key=odd; bad %1\r\n").arg(i);
        else
            text += QStringLiteral("plain line %1\r\n").arg(i);
    }
    return text;
}

} // namespace

// The squiggles laid again after each edit and check must be those a pane gets that shows the
// same text and problems from scratch, yet only the lines that changed are redrawn.
TEST(ProblemIndicators, RedrawingOnlyChangedLinesEndsLikeLayingAllAfresh)
{
    App();
    TEditorPane pane;
    pane.setUtf8(true);
    pane.setText(FixtureText());
    QList<int> far;
    TProblemIndicators *squiggles = TProblemIndicators::Ensure(&pane);
    squiggles->SetProblems(ProblemsOfText(pane));
    // RedrawnLines reports the lines the last SetProblems call redrew, so the repeated, unchanged
    // list must give 0.
    squiggles->SetProblems(ProblemsOfText(pane));
    EXPECT_EQ(squiggles->RedrawnLines(), 0) << "the same problems again redraw nothing";

    struct Edit
    {
        const char *What;
        std::function<void()> Do;
        // An upper bound on the lines the next check may redraw. Squiggles on lines that only
        // moved with the text count for nothing.
        int MostRedrawn; // -1: any
    };
    const Edit edits[] = {
        {"a character typed in front of a problem", [&] { pane.insertAt(QStringLiteral("x"), 14, 0); }, 1},
        {"a line split before its problem", [&] { pane.insertAt(QStringLiteral("\r\n"), 21, 6); }, 2},
        {"a line deleted",
         [&] {
             pane.setSelection(30, 0, 31, 0);
             pane.removeSelectedText();
         },
         1},
        {"two lines joined",
         [&] {
             pane.setSelection(40, PaneLineText(&pane, 40).size(), 41, 0);
             pane.removeSelectedText();
         },
         1},
        {"lines pasted", [&] { pane.insertAt(QStringLiteral("bad\r\n  ! x\r\nodd\r\n"), 5, 0); }, 4},
        {"the paste undone", [&] { pane.undo(); }, 1},
        {"a problem typed at a line's end",
         [&] { pane.insertAt(QStringLiteral(" bad"), 60, int(PaneLineText(&pane, 60).size())); }, 1},
        {"a problem found far from any edit", [&] { far << 100; }, 1},
        {"two edits far apart before one check",
         [&] {
             pane.insertAt(QStringLiteral("odd "), 10, 0);
             pane.insertAt(QStringLiteral("\r\n"), 90, 0);
         },
         -1},
        {"the whole text replaced", [&] { pane.setText(QStringLiteral("bad\r\nplain\r\n   ! end\r\n")); },
         -1},
    };
    for (const Edit &edit : edits) {
        edit.Do();
        // The problems are found again from the edited text, as a checker would after each edit.
        squiggles->SetProblems(ProblemsOfText(pane, far));
        if (edit.MostRedrawn >= 0) {
            EXPECT_LE(squiggles->RedrawnLines(), edit.MostRedrawn) << edit.What;
        }
        // A fresh pane is given the same text and problems from scratch; its squiggles are what
        // the redrawn pane must match.
        TEditorPane fresh;
        fresh.setUtf8(true);
        fresh.setText(pane.text());
        TProblemIndicators::Ensure(&fresh)->SetProblems(ProblemsOfText(fresh, far));
        EXPECT_EQ(SquiggleMap(pane), SquiggleMap(fresh)) << edit.What;
    }
    EXPECT_FALSE(SquiggleMap(pane).join(u'\n').contains(u"far away")) << "gone with the text it was on";
}

TEST(ProblemModel, MissingFilesComeLastCountApartAndCanBeLeftOut)
{
    App();
    TProblemModel model;
    // The tester checks the model's signals and indexes after each change and stops the test at
    // the first inconsistency.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto missing = [](int line) {
        return Make(TProblemSeverity::Error, QStringLiteral("No file matches the source %1").arg(line), line,
                    8, 12, TProblemOrigin::Checker, {}, TProblemKind::MissingFile);
    };
    const auto text = [](int line, TProblemSeverity severity = TProblemSeverity::Error) {
        return Make(severity, QStringLiteral("Mistake %1").arg(line), line, 0, 0);
    };
    const TProblem compiled =
        Make(TProblemSeverity::Error, QStringLiteral("Compile"), 9, 0, 0, TProblemOrigin::Compiler);
    const auto messages = [&model] {
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.data(model.index(row, TProblemModel::ColMessage)).toString() + u'@' +
                         model.data(model.index(row, TProblemModel::ColLine)).toString();
        return shown.join(u' ');
    };

    // Rows come as compiler problems first, then text problems, then missing files, each shown
    // with its line plus one. ErrorCount is 2, the compiler error and "Mistake 1", because missing
    // files are counted apart.
    model.SetProblems({text(1), missing(2), text(3, TProblemSeverity::Warning), missing(4)}, {compiled});
    EXPECT_EQ(messages(), QStringLiteral("Compile (compiler)@10 Mistake 1@2 Mistake 3@4 "
                                         "No file matches the source 2@3 No file matches the source 4@5"));
    EXPECT_EQ(model.ErrorCount(), 2);
    EXPECT_EQ(model.WarningCount(), 1);
    EXPECT_EQ(model.MissingFileCount(), 2);
    // Row 3 is the first missing file; its severity tooltip names the kind as well as the
    // severity.
    EXPECT_EQ(model.data(model.index(3, TProblemModel::ColSeverity), Qt::ToolTipRole).toString(),
              QStringLiteral("Error: missing file"));

    // A line typed above the first mistake moves every row below it: their lines change, no row
    // is taken out.
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    const auto down = [](TProblem p) {
        ++p.Line;
        return p;
    };
    model.SetProblems(
        {down(text(1)), down(missing(2)), down(text(3, TProblemSeverity::Warning)), down(missing(4))},
        {compiled});
    EXPECT_EQ(removed.count(), 0);
    // Every row moved down one line but keeps its place in the list, so no row is removed and a
    // single dataChanged covers them.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(messages(), QStringLiteral("Compile (compiler)@10 Mistake 1@3 Mistake 3@5 "
                                         "No file matches the source 2@4 No file matches the source 4@6"));

    // Left out, the missing files keep their count; new ones stay out until shown again.
    model.SetShowMissingFiles(false);
    EXPECT_EQ(messages(), QStringLiteral("Compile (compiler)@10 Mistake 1@3 Mistake 3@5"));
    EXPECT_EQ(model.MissingFileCount(), 2);
    // While missing files are left out, the new ones are counted (3) but get no rows.
    model.SetProblems({text(1), missing(2), missing(6), missing(7)}, {});
    EXPECT_EQ(messages(), QStringLiteral("Mistake 1@2"));
    EXPECT_EQ(model.MissingFileCount(), 3);
    model.SetShowMissingFiles(true);
    EXPECT_EQ(messages(), QStringLiteral("Mistake 1@2 No file matches the source 2@3 "
                                         "No file matches the source 6@7 No file matches the source 7@8"));
    // Empty lists clear the rows and the missing-file count alike.
    model.SetProblems({}, {});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.MissingFileCount(), 0);
}

TEST(ProblemsDock, TheMissingFilesBoxIsReachedWithTabAndToggledWithSpaceOrEnterEscLeaves)
{
    App();
    TProblemModel model;
    model.SetProblems({Make(TProblemSeverity::Error, QStringLiteral("Mistake"), 0, 0, 0),
                       Make(TProblemSeverity::Error, QStringLiteral("Missing a"), 1, 0, 0,
                            TProblemOrigin::Checker, {}, TProblemKind::MissingFile),
                       Make(TProblemSeverity::Error, QStringLiteral("Missing b"), 2, 0, 0,
                            TProblemOrigin::Checker, {}, TProblemKind::MissingFile)},
                      {});
    TProblemsDock dock(&model);
    dock.show();
    // The window must be active for the key clicks below to reach the widget with focus.
    dock.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dock));
    QCheckBox *box = dock.findChild<QCheckBox *>(QStringLiteral("checkProblemsMissingFiles"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box, dock.MissingFilesBox());
    // The ampersand marks a shortcut letter, so it is removed before comparing. The number is the
    // model's missing-file count.
    EXPECT_EQ(box->text().remove(u'&'), QStringLiteral("Show missing files (2)"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->isEnabled());
    ASSERT_EQ(model.rowCount(), 3);

    QTreeView *view = dock.View();
    view->setFocus();
    QSignalSpy left(&dock, &TProblemsDock::LeaveRequested);
    QTest::keyClick(view, Qt::Key_Tab);
    EXPECT_TRUE(box->hasFocus());
    // Space toggles the box and hides the two missing-file rows, leaving 1. Return and keypad
    // Enter then toggle it again, neither emitting LeaveRequested.
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(model.rowCount(), 1);
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(model.rowCount(), 3);
    QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(left.count(), 0);
    // Escape asks to leave both from the box and, after Shift+Tab goes back, from the list.
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(left.count(), 1);
    QTest::keyClick(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(view->hasFocus());
    QTest::keyClick(view, Qt::Key_Escape);
    EXPECT_EQ(left.count(), 2);

    // No missing file: nothing to show or leave out.
    model.SetProblems({Make(TProblemSeverity::Error, QStringLiteral("Mistake"), 0, 0, 0)}, {});
    EXPECT_EQ(box->text().remove(u'&'), QStringLiteral("Show missing files (0)"));
    // With no missing file the box is disabled and shows a count of 0.
    EXPECT_FALSE(box->isEnabled());
}
