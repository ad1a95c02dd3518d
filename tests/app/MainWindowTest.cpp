/*
 * Drives the main window end to end through TWindowFixture, which each test builds fresh with its
 * own folder, message answers and save dialog. Tests write script files, then act through
 * OpenScript, ShowPage, actions and events sent to the window or its panes. They check the script
 * document, the pane text, the files on disk and the message texts the fixture recorded. Answers
 * to questions are queued in f.Messages.Answers before the step that asks, and f.Dialogs.SaveName
 * supplies the path a save dialog returns. Many steps turn the event loop, because the window
 * brings the document and command states up to date only after events run.
 */
#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "prefs/Preferences.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenu>
#include <QWheelEvent>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

const QByteArray kScript =
    "[Setup]\r\nAppName=My Program\r\n\r\n[Files]\r\nSource: a.txt; DestDir: {app}\r\n";

TEST(MainWindow, OpensEditsAndSaves)
{
    TWindowFixture f;
    WriteTestFile(f.Path("a.iss"), kScript);
    f.Window->OpenScript(f.Path("a.iss"));
    TfrmMain &w = *f.Window;
    EXPECT_FALSE(w.Script()->Changed());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Varnook 0.1.0.0000 - a.iss"));
    EXPECT_EQ(w.Preferences()->RecentFiles().value(0), f.Path("a.iss"));

    QsciScintilla *pane = Pane(w, "SynEditInno");
    pane->setCursorPosition(1, 18);
    pane->insert(QStringLiteral(" X"));
    EXPECT_TRUE(w.Script()->Changed());
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=My Program X"));
    // A whole line is inserted before the Source line at row 4 and pushes it down. The document
    // then holds 6 lines: the final CRLF adds no empty line to the count.
    pane->setCursorPosition(4, 0);
    pane->insert(QStringLiteral("Source: b.txt; DestDir: {app}\r\n"));
    EXPECT_EQ(w.Script()->Script().Count(), 6);
    // The second status panel reports the unsaved state.
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text(), QStringLiteral("Modified"));

    // Saving writes CRLF endings and the new line order, and it shows no message.
    Act(w, "actSave")->trigger();
    EXPECT_FALSE(w.Script()->Changed());
    EXPECT_EQ(ReadTestFile(f.Path("a.iss")),
              QByteArray("[Setup]\r\nAppName=My Program X\r\n\r\n[Files]\r\nSource: b.txt; DestDir: {app}\r\n"
                         "Source: a.txt; DestDir: {app}\r\n"));
    EXPECT_TRUE(f.Messages.Texts.isEmpty());
}

// Edits the pane in many shapes and then requires the document's lines to equal the pane text
// split on CRLF.
TEST(MainWindow, TypingKeepsTheDocumentEqualToThePane)
{
    TWindowFixture f;
    QsciScintilla *pane = Pane(*f.Window, "SynEditInno");
    // The pieces include bare line breaks and a multi-line block. Each is followed by Flush, so
    // the document is brought up to date piece by piece.
    const char *const edits[] = {"[Setup]", "\r\n", "AppName=x", "\r\n\r\n", "[Code]\r\nbegin\r\nend."};
    for (const char *edit : edits) {
        pane->append(QString::fromLatin1(edit));
        Flush();
    }
    pane->setSelection(1, 0, 3, 2); // across three lines
    pane->removeSelectedText();
    pane->undo();
    pane->setCursorPosition(0, 3);
    pane->insert(QString::fromUtf8("é\r\n"));
    // A final CRLF would leave an empty last piece, which the document does not hold as a line, so
    // that piece is dropped.
    QStringList expected = pane->text().split(QStringLiteral("\r\n"));
    if (expected.last().isEmpty())
        expected.removeLast();
    EXPECT_EQ(f.Window->Script()->Script().Lines(), expected);
}

TEST(MainWindow, SaveQuestion)
{
    // Answer is the reply to the save question. SaveName says whether the save dialog returns a
    // path. Closes and Saved are the expected results: the close is accepted, and saved.iss
    // exists.
    struct Case
    {
        QMessageBox::StandardButton Answer;
        bool SaveName;
        bool Closes;
        bool Saved;
    } cases[] = {
        {QMessageBox::Cancel, true, false, false},
        {QMessageBox::No, true, true, false},
        {QMessageBox::Yes, true, true, true},
        {QMessageBox::Yes, false, false, false}, // untitled: the save dialog is cancelled
    };
    for (const Case &c : cases) {
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        Pane(w, "SynEditInno")->insert(QStringLiteral("[Setup]\r\nAppName=x"));
        f.Messages.Answers = {c.Answer};
        f.Dialogs.SaveName = c.SaveName ? f.Path("saved.iss") : QString();
        // A QCloseEvent starts out accepted, so the Cancel and failed-save cases pass only if the
        // window ignores it.
        QCloseEvent close;
        QApplication::sendEvent(&w, &close);
        EXPECT_EQ(close.isAccepted(), c.Closes) << int(c.Answer);
        EXPECT_EQ(QFileInfo::exists(f.Path("saved.iss")), c.Saved);
        // Every case shows exactly one message, the question. A Yes whose save dialog is cancelled
        // adds no second message.
        ASSERT_EQ(f.Messages.Texts.size(), 1);
        // An untitled script lists an empty name.
        EXPECT_EQ(f.Messages.Texts[0],
                  QStringLiteral("The current script files have changed...\n\n\n\nWould you "
                                 "like to save this script first?"));
    }
}

// Checks how the Pascal pane and the [Code] sections stay in step.
TEST(MainWindow, PascalPaneRoundTrip)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    QsciScintilla *pascal = Pane(w, "SynEditPascal");

    // No [Code]: switching pages changes nothing; typed code lands in a new section.
    WriteTestFile(f.Path("a.iss"), "[Setup]\r\nAppName=x\r\n");
    w.OpenScript(f.Path("a.iss"));
    w.ShowPage(TPage::Code);
    w.ShowPage(TPage::Script);
    EXPECT_EQ(w.Script()->Script().Lines(), QStringList({"[Setup]", "AppName=x"}));
    // Showing the code page and going back must not rewrite or flag the script.
    EXPECT_FALSE(w.Script()->Changed()) << "looking is not changing";
    w.ShowPage(TPage::Code);
    pascal->setText(QStringLiteral("begin\r\nend.  \r\n\r\n"));
    EXPECT_TRUE(w.Script()->Changed());
    w.ShowPage(TPage::Script);
    // The typed code lands in a new lowercase "[code]" section after an empty line. The two
    // trailing spaces after "end." are gone, and the trailing blank lines end up as one empty last
    // line.
    EXPECT_EQ(w.Script()->Script().Lines(),
              QStringList({"[Setup]", "AppName=x", "", "[code]", "begin", "end.", ""}));
    EXPECT_EQ(Pane(w, "SynEditInno")->text(), w.Script()->Script().Text());

    // Two [Code] sections with a section between them: the pane shows both bodies, and the
    // merge puts the whole text under the first header.
    WriteTestFile(f.Path("b.iss"),
                  "  [CODE] ; main\r\nA\r\n[Setup]\r\nX=1\r\n[Code]\r\nB\r\n[Files]\r\nSource: s\r\n");
    // The earlier edit left the script changed, so opening another file asks to save first. No
    // discards the edit.
    f.Messages.Answers = {QMessageBox::No};
    w.OpenScript(f.Path("b.iss"));
    w.ShowPage(TPage::Code);
    // The header matches with leading spaces, a trailing comment and any letter case. The bodies
    // of both sections are joined.
    EXPECT_EQ(pascal->text(), QStringLiteral("A\r\nB"));
    pascal->append(QStringLiteral("\r\nC"));
    w.ShowPage(TPage::Script);
    // Writing back puts all of the pane text, followed by an empty line, under the first header.
    // The second "[Code]" header stays, now with no body.
    EXPECT_EQ(w.Script()->Script().Lines(), QStringList({"  [CODE] ; main", "A", "B", "C", "", "[Setup]",
                                                         "X=1", "[Code]", "[Files]", "Source: s"}));

    // Typed code is saved when the window closes with Yes.
    w.ShowPage(TPage::Code);
    pascal->append(QStringLiteral("\r\nD"));
    f.Messages.Answers = {QMessageBox::Yes};
    QCloseEvent close;
    QApplication::sendEvent(&w, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(ReadTestFile(f.Path("b.iss")).contains("C\r\nD\r\n"));
}

// Covers the question raised when the open file changes on disk, and the rule that declining it is
// remembered.
TEST(MainWindow, ReloadsAScriptChangedOutside)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    WriteTestFile(f.Path("a.iss"), kScript);
    w.OpenScript(f.Path("a.iss"));
    WriteTestFile(f.Path("a.iss"), "[Setup]\r\nAppName=Changed\r\n");
    QFile file(f.Path("a.iss"));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // The modification time is moved 10 seconds ahead, so the change shows even when the rewrite
    // falls within the same time stamp as the open.
    file.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime);
    file.close();

    // No keeps the loaded text in the document.
    f.Messages.Answers = {QMessageBox::No};
    w.CheckFilesChangedOutside();
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=My Program"));
    w.CheckFilesChangedOutside();
    ASSERT_EQ(f.Messages.Texts.size(), 1) << "a declined reload is not asked again for the same file";

    // Changed once more, it is offered again.
    WriteTestFile(f.Path("a.iss"), "[Setup]\r\nAppName=Changed again\r\n");
    f.Messages.Answers = {QMessageBox::Yes};
    // The second rewrite gives the file a different time again, so the question returns. Yes
    // reloads the document and the pane.
    w.CheckFilesChangedOutside();
    ASSERT_EQ(f.Messages.Texts.size(), 2);
    EXPECT_EQ(f.Messages.Texts[1],
              QStringLiteral("The \"a.iss\" has been modified outside of Varnook...\n\nWould "
                             "you like to reload the file?"));
    EXPECT_EQ(w.Script()->Script()[1], QStringLiteral("AppName=Changed again"));
    EXPECT_EQ(Pane(w, "SynEditInno")->text(), QStringLiteral("[Setup]\r\nAppName=Changed again\r\n"));
    EXPECT_FALSE(w.Script()->Changed()) << "the script is the file again";
}

// Opens a.iss and then b.iss, so the recent menu holds two entries with the most recent first.
TEST(MainWindow, RecentScriptsAndMissingOnes)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    for (const char *name : {"a.iss", "b.iss"}) {
        WriteTestFile(f.Path(name), kScript);
        w.OpenScript(f.Path(name));
    }
    QMenu *recent = w.findChild<QMenu *>(QStringLiteral("menuRecent"));
    ASSERT_EQ(recent->actions().size(), 2);
    EXPECT_EQ(recent->actions()[0]->toolTip(), f.Path("b.iss"));
    QFile::remove(f.Path("a.iss"));
    // The entry at index 1 is a.iss, which no longer exists on disk.
    recent->actions()[1]->trigger();
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_EQ(f.Messages.Texts[0], QStringLiteral("Unable to load project...\n\n") + f.Path("a.iss") +
                                       QStringLiteral("\n\nFile not found."));
    // The failed open leaves b.iss loaded, and it keeps the missing file in the recent list.
    EXPECT_EQ(w.Script()->Filename(), f.Path("b.iss"));
    EXPECT_EQ(w.Preferences()->RecentFiles().size(), 2) << "the list is not changed";
}

TEST(MainWindow, BinaryFilesAreRefused)
{
    TWindowFixture f;
    WriteTestFile(f.Path("a.iss"), kScript);
    f.Window->OpenScript(f.Path("a.iss"));
    // The size 12 is passed explicitly so that the embedded zero bytes stay in the content.
    WriteTestFile(f.Path("prog.iss"), QByteArray("MZ\0\0\x90\0binary", 12));
    f.Window->OpenScript(f.Path("prog.iss"));
    // The refused file does not replace the script already open.
    EXPECT_EQ(f.Window->Script()->Filename(), f.Path("a.iss"));
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_TRUE(f.Messages.Texts[0].startsWith(QStringLiteral("Unable to load project...")));
}

// Checks that Ctrl with the mouse wheel changes the font size within its limits and saves the new
// size.
TEST(MainWindow, CtrlWheelFontSizeStaysWithinLimitsAndIsSaved)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.Preferences()->SetFontSize(20);
    // At 20, one notch up (120) leaves the size unchanged, so 20 is the upper limit.
    w.ChangeFontSizeByWheel(120);
    EXPECT_EQ(w.Preferences()->FontSize(), 20);
    w.Preferences()->SetFontSize(7);
    // From 7, two notches down give 6 rather than 5, so 6 is the lower limit. The new size is
    // written to the settings file at once.
    w.ChangeFontSizeByWheel(-120);
    w.ChangeFontSizeByWheel(-120);
    EXPECT_EQ(w.Preferences()->FontSize(), 6);
    EXPECT_TRUE(ReadTestFile(w.Folders().SettingsFile()).contains("font_size=6"));

    // A wheel turn with Ctrl over a pane goes to the font size.
    QsciScintilla *pane = Pane(w, "SynEditInno");
    // The angle delta (0, 120) is one notch up, with Ctrl held. The event goes to the viewport,
    // where the scroll area receives wheel input, and it takes the size from 6 to 7.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(pane->viewport(), &wheel);
    EXPECT_EQ(w.Preferences()->FontSize(), 7);
}

TEST(MainWindow, StatusBarAndCommandStates)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    QsciScintilla *pane = Pane(w, "SynEditInno");
    QStringList lines;
    for (int i = 0; i < 15; ++i)
        lines << QStringLiteral("line %1").arg(i);
    pane->setText(lines.join(QStringLiteral("\r\n")));
    pane->setCursorPosition(11, 4);
    w.RefreshStatusBar();
    EXPECT_EQ(w.findChild<QLabel *>(QStringLiteral("StatusPanel0"))->text(), QStringLiteral("12:   5"));

    pane->setSelection(0, 0, 0, 4);
    EXPECT_TRUE(Act(w, "actCut")->isEnabled());
    pane->setSelection(0, 0, 0, 0);
    EXPECT_FALSE(Act(w, "actCopy")->isEnabled());
    // After the clipboard is emptied, the states are recomputed explicitly before Paste is read.
    QApplication::clipboard()->clear();
    w.RefreshActionStates();
    EXPECT_FALSE(Act(w, "actPaste")->isEnabled());
    pane->insert(QStringLiteral("typed"));
    Flush(); // the commands follow once the event loop turns, as after a keystroke
    EXPECT_TRUE(Act(w, "actScriptUndo")->isEnabled());
    // Undo through the command changes both the pane and the document, and it turns Redo on.
    Act(w, "actScriptUndo")->trigger();
    EXPECT_TRUE(Act(w, "actScriptRedo")->isEnabled());
    EXPECT_EQ(w.Script()->Script()[0], QStringLiteral("line 0")) << "undo reaches the document too";
    // Commands that belong to later parts of the program are present but disabled.
    EXPECT_FALSE(Act(w, "actExpertMessageBox")->isEnabled());
    // Compile is on for the script page, with Ctrl+F9 as its key.
    EXPECT_TRUE(Act(w, "actCompile")->isEnabled());
    EXPECT_EQ(Act(w, "actCompile")->shortcut(), QKeySequence(QStringLiteral("Ctrl+F9")));
}

TEST(MainWindow, PageMenuFollowsThePage)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    QMenu *popup = w.findChild<QMenu *>(QStringLiteral("popupGrid"));
    // The popup menu holds the code page's items. Submenus are listed by caption, and other
    // actions by object name.
    w.ShowPage(TPage::Code);
    Flush();
    QStringList names;
    for (QAction *a : popup->actions())
        names << (a->isSeparator() ? QStringLiteral("-") : a->menu() ? a->text() : a->objectName());
    EXPECT_EQ(names, QStringList({"actCut", "actCopy", "actPaste", "-", "actSelectAll", "-", "actGotoLine",
                                  "-", "actInsertGuid", "-", "Indenting...", "Code Experts...", "-",
                                  "actCommentUnComment", "-", "actEditorOptions", "-",
                                  "actCodeSyntaxHighlighting"}));
    EXPECT_EQ(w.findChild<QMenu *>(QStringLiteral("menuDynamic"))->title(),
              QStringLiteral("Pascal Scripting"));
}

TEST(MainWindow, ImportsLegacySettingsWithAMessage)
{
    TWindowFixture f;
    // The old [_Varnook] section carries LogFileAppend=0.
    WriteTestFile(f.Path("old.iss"), "[Setup]\r\nAppName=x\r\n[_Varnook]\r\nLogFileAppend=0\r\n");
    f.Window->OpenScript(f.Path("old.iss"));
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_EQ(f.Messages.Texts[0],
              QStringLiteral("Imported [_Varnook] settings into the [Varnook_Settings] script section"));
    // The import marks the script changed, and the value comes out as LogFileOverwrite=true.
    EXPECT_TRUE(f.Window->Script()->Changed());
    EXPECT_TRUE(f.Window->Script()->Script().Text().contains(QStringLiteral("LogFileOverwrite=true")));
}

TEST(MainWindow, CommandLineCompileEndsTheProgram)
{
    // This fixture serves only to make the folder and x.iss before the window that runs the
    // command line is built.
    TWindowFixture seed;
    WriteTestFile(seed.Path("x.iss"), kScript);
    // Standard error is captured before the second window starts, so any log written while it
    // starts up is caught.
    testing::internal::CaptureStderr();
    TWindowFixture f({seed.Path("x.iss"), QStringLiteral("/COMPILE")});
    // Waits up to 60 seconds, running events in 20 ms slices, until the exit code turns
    // non-negative.
    const QDeadlineTimer deadline(60000);
    while (f.Window->CommandLineExitCode() < 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const std::string terminal = testing::internal::GetCapturedStderr();
    // Exit code 1 reports the failed compile, since no compiler can be found here. The script
    // still ends up loaded.
    EXPECT_EQ(f.Window->CommandLineExitCode(), 1)
        << "compiled (here: reported the missing compiler, a failure) and ends";
    EXPECT_NE(terminal.find("No Inno Setup compiler"), std::string::npos)
        << "the failed compile's log reaches the terminal: " << terminal;
    EXPECT_EQ(f.Window->Script()->Filename(), seed.Path("x.iss"));
    // For a script that does not exist, the exit code stays -1 and the window starts normally.
    TWindowFixture missing({seed.Path("none.iss"), QStringLiteral("/compiletest")});
    EXPECT_EQ(missing.Window->CommandLineExitCode(), -1) << "a missing script starts the program normally";
}

} // namespace

namespace {

TEST(MainWindow, SectionPagesRunTheEntryCommands)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    // The Files section holds a comment line, two Source entries, a preprocessor line and a blank
    // line, followed by a Setup section.
    WriteTestFile(
        f.Path("a.iss"),
        "[Files]\r\n; keep\r\nSource: a.txt\r\n#ifdef X\r\nSource: b.txt\r\n\r\n[Setup]\r\nA=1\r\n");
    w.OpenScript(f.Path("a.iss"));
    w.show();
    w.ShowPage(TPage::Files);
    Flush();
    EXPECT_FALSE(w.Script()->Changed()) << "showing a page reads the text only";
    Act(w, "actSelectAll")->trigger();
    Flush();
    ASSERT_TRUE(Act(w, "actDeleteItem")->isEnabled());
    f.Messages.Answers = {QMessageBox::Yes};
    // Everything is selected and Yes answers the delete confirmation. Only the two Source entries
    // are removed; the comment, the directive and the blank line stay.
    Act(w, "actDeleteItem")->trigger();
    EXPECT_EQ(w.Script()->Script().Lines(),
              QStringList({"[Files]", "; keep", "#ifdef X", "", "[Setup]", "A=1"}));
    EXPECT_TRUE(w.Script()->Changed());
    // The script pane shows the change when its page comes back.
    w.ShowPage(TPage::Script);
    EXPECT_EQ(Pane(w, "SynEditInno")->text(), w.Script()->Script().Text());
    // Once the script page is back, the entry command is off again.
    EXPECT_FALSE(Act(w, "actDeleteItem")->isEnabled()) << "entry commands rest on the editor pages";
}

} // namespace
