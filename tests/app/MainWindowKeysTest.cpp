// Keys pressed in the editor panes: the window's commands get their own keys, the panes keep the
// ordinary editing keys.

#include "MainWindowTestSupport.h"

#include "../script/QStringPrinter.h"

#include "script/InnoScript.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

QsciScintilla *ShowPane(TfrmMain &w, TPage page, const char *name)
{
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    w.ShowPage(page);
    QCoreApplication::processEvents();
    auto *pane = w.findChild<QsciScintilla *>(QString::fromLatin1(name));
    pane->setFocus();
    QCoreApplication::processEvents();
    return pane;
}

struct TKey
{
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
};

// Keys the panes bind by default to line and case commands; none of them may change the text.
const TKey kForeignKeys[] = {
    {Qt::Key_L, Qt::ControlModifier},                     // line cut; the window's "Locate line"
    {Qt::Key_L, Qt::ControlModifier | Qt::ShiftModifier}, // line delete
    {Qt::Key_T, Qt::ControlModifier},                     // line transpose
    {Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier}, // line copy
    {Qt::Key_D, Qt::ControlModifier},                     // line duplicate; the message box expert
    {Qt::Key_U, Qt::ControlModifier},                     // lower case
    {Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier}, // upper case; Block Un-indent
};

TEST(MainWindowKeys, PanesDoNotRunTheirOwnCommandsOnTheWindowsKeys)
{
    for (const auto &[page, name] :
         {std::pair{TPage::Script, "SynEditInno"}, std::pair{TPage::Code, "SynEditPascal"}}) {
        TWindowFixture f;
        QsciScintilla *pane = ShowPane(*f.Window, page, name);
        pane->setText(QStringLiteral("alpha\r\nbeta\r\ngamma"));
        pane->setSelection(1, 0, 1, 4);
        const QString before = pane->text();
        for (const TKey &key : kForeignKeys) {
            QTest::keyClick(pane, key.Key, key.Modifiers);
            EXPECT_EQ(pane->text(), before)
                << name << " key " << QKeySequence(key.Key | key.Modifiers).toString().toStdString();
        }
    }
}

TEST(MainWindowKeys, WindowCommandsGetTheirKeysInThePanes)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    QsciScintilla *pane = ShowPane(w, TPage::Script, "SynEditInno");
    QTest::keyClicks(pane, QStringLiteral("abc"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w.Script()->Script()[0], QStringLiteral("abc"));

    QSignalSpy selectAll(Act(w, "actSelectAll"), &QAction::triggered);
    QTest::keyClick(pane, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectAll.count(), 1);
    EXPECT_EQ(pane->selectedText(), QStringLiteral("abc"));

    QSignalSpy undo(Act(w, "actScriptUndo"), &QAction::triggered);
    QTest::keyClick(pane, Qt::Key_Delete); // an ordinary editing key stays with the pane
    QCoreApplication::processEvents();
    EXPECT_EQ(pane->text(), QString());
    QTest::keyClick(pane, Qt::Key_Z, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(undo.count(), 1);
    EXPECT_EQ(pane->text(), QStringLiteral("abc"));
    EXPECT_EQ(w.Script()->Script()[0], QStringLiteral("abc"));

    // Keys that only move the view stay with the pane too.
    pane->setText(QStringLiteral("1\r\n2\r\n3"));
    pane->setCursorPosition(1, 0);
    QTest::keyClick(pane, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(pane, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(pane->text(), QStringLiteral("1\r\n2\r\n3"));
}

} // namespace

TEST(MainWindowKeys, AltWithAMenuLetterLeavesThePaneTextAlone)
{
    // Alt+letter belongs to the menu bar's mnemonics: the pane must not type the letter.
    for (const auto &[page, name] :
         {std::pair{TPage::Script, "SynEditInno"}, std::pair{TPage::Code, "SynEditPascal"}}) {
        TWindowFixture f;
        QsciScintilla *pane = ShowPane(*f.Window, page, name);
        pane->setText(QStringLiteral("alpha"));
        const QString before = pane->text();
        // "Project" has no mnemonic: nothing happens at all.
        QTest::keyClick(pane, Qt::Key_P, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(pane->text(), before) << name;
        EXPECT_EQ(f.Window->menuBar()->activeAction(), nullptr) << name;
        QTest::keyClick(pane, Qt::Key_F, Qt::AltModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(pane->text(), before) << name;
        QAction *open = f.Window->menuBar()->activeAction();
        ASSERT_NE(open, nullptr) << name;
        EXPECT_EQ(open->text(), QStringLiteral("&File")) << name;
        open->menu()->close();
    }
}

TEST(MainWindowKeys, FunctionKeyCommandsReachTheWindowFromThePanes)
{
    for (const auto &[page, name] :
         {std::pair{TPage::Script, "SynEditInno"}, std::pair{TPage::Code, "SynEditPascal"}}) {
        TWindowFixture f;
        QsciScintilla *pane = ShowPane(*f.Window, page, name);
        QAction *compile = Act(*f.Window, "actCompile");
        ASSERT_TRUE(compile->isEnabled()) << name;
        QSignalSpy triggered(compile, &QAction::triggered);
        QTest::keyClick(pane, Qt::Key_F9, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(triggered.count(), 1) << name;
    }
}
