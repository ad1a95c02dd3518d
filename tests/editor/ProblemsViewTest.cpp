// The editor's side of the live checker: squiggles on a pane, the Problems list and its count.

#include "editor/EditorPane.h"
#include "editor/ProblemIndicators.h"
#include "editor/ProblemModel.h"
#include "editor/ProblemsDock.h"

#include "EditorTestSupport.h"

#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

TProblem Make(TProblemSeverity ASeverity, const QString &AMessage, int ALine, int AStart, int AEnd,
              TProblemOrigin AOrigin = TProblemOrigin::Checker, const QString &AFile = {})
{
    TProblem p;
    p.Severity = ASeverity;
    p.Message = AMessage;
    p.File = AFile;
    p.Line = ALine;
    p.StartColumn = AStart;
    p.EndColumn = AEnd;
    p.Origin = AOrigin;
    return p;
}

long ValueAt(const QsciScintilla &pane, int indicator, long pos)
{
    return Sci(pane, QsciScintillaBase::SCI_INDICATORVALUEAT, (unsigned long)indicator, pos);
}

// The characters of a line under an indicator, as a string of '^' and ' ' over the line's text.
QString Underline(const QsciScintilla &pane, int line, int indicator)
{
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
    EXPECT_EQ(ProblemTextAt(&pane, 0, 24), QStringLiteral("Unknown flag\nUnknown flag (compiler)\nOdd flag"));
    // Squiggles and their messages move with the text typed in front of them.
    pane.insertAt(QStringLiteral("; a comment\n"), 0, 0);
    EXPECT_EQ(ProblemTextAt(&pane, 0, 3), QString());
    EXPECT_EQ(ProblemTextAt(&pane, 1, 24).section(u'\n', 0, 0), QStringLiteral("Unknown flag"));
    // A pane that never had problems says nothing.
    TEditorPane other;
    EXPECT_EQ(ProblemTextAt(&other, 0, 0), QString());
}

TEST(ProblemModel, RowsCountsAndTexts)
{
    App();
    TProblemModel model;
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
        int Errors, Warnings;
        const char *Text;
    };
    for (const Case &c : {Case{0, 0, "No problems"}, Case{1, 0, "1 error"}, Case{0, 1, "1 warning"},
                          Case{2, 1, "2 errors, 1 warning"}, Case{1, 3, "1 error, 3 warnings"}})
        EXPECT_EQ(ProblemCountText(c.Errors, c.Warnings), QString::fromLatin1(c.Text))
            << c.Errors << c.Warnings;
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
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(chosen.count(), 0);
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 1);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 2);
    const QRect row0 = view->visualRect(model.index(0, TProblemModel::ColMessage));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row0.center());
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
    model.SetProblems(problems, {});
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(view->currentIndex().row(), 2);
    problems.removeFirst();
    model.SetProblems(problems, {});
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(model.rowCount(), 2);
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
}
