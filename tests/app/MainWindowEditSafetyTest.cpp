// Edits survive page switches, New and the page commands run through the window's actions.

#include "MainWindowTestSupport.h"
#include "TypeText.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "pages/SectionPage.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// A [Code] line is appended in the Pascal pane and the panel button that is already active is
// clicked again. The pane must still hold the line afterwards, and Save must write it, so a second
// click on the active panel must not replace the pane with the script's older [Code] text.
TEST(MainWindowEditSafety, ReselectingThePascalPanelKeepsTypedCode)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    WriteTestFile(f.Path("a.iss"), "[Setup]\r\nAppName=x\r\n\r\n[Code]\r\nprocedure A;\r\nbegin\r\nend;\r\n");
    w.OpenScript(f.Path("a.iss"));
    w.findChild<QToolButton *>(QStringLiteral("optPanel12"))->click();
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    // The new line goes in on the pane's last line, so it lands after the procedure and no other
    // line moves.
    pascal->setCursorPosition(pascal->lines() - 1, 4);
    pascal->insert(QStringLiteral("\r\n// typed"));
    // Flush() runs between the edit and the click so the window has handled the insertion before
    // the panel is chosen again.
    Flush();
    // The focus may be anywhere: the click alone must take the typed code in.
    w.findChild<QToolButton *>(QStringLiteral("optPanel12"))->click();
    Flush();
    EXPECT_TRUE(pascal->text().contains(QStringLiteral("// typed")));
    Act(w, "actSave")->trigger();
    EXPECT_TRUE(ReadTestFile(f.Path("a.iss")).contains("// typed"));
}

// Visiting the Code page and coming back must not mark a script as changed. New must then leave an
// untitled, unchanged script with an empty Pascal pane, so the close question has nothing to ask
// about.
TEST(MainWindowEditSafety, NewAfterAScriptWithCodeIsNotModified)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    WriteTestFile(f.Path("a.iss"), "[Code]\r\nprocedure A;\r\nbegin\r\nend;\r\n");
    w.OpenScript(f.Path("a.iss"));
    w.ShowPage(TPage::Code);
    Flush();
    w.ShowPage(TPage::Script);
    Flush();
    // This is an ASSERT because a change raised by the page visit alone would make New ask about
    // saving, and the steps below would then test something else.
    ASSERT_FALSE(w.Script()->Changed());
    Act(w, "actNewProject")->trigger();
    Flush();
    EXPECT_FALSE(w.Script()->Changed());
    EXPECT_TRUE(Pane(w, "SynEditPascal")->text().isEmpty());
    // QuerySaveChanges returning true lets a close go on. f.Messages.Texts collects the text of
    // each message box shown through the fixture, so an empty list means no box appeared.
    EXPECT_TRUE(w.QuerySaveChanges());
    EXPECT_TRUE(f.Messages.Texts.isEmpty()) << "closing asks nothing about an empty untitled script";
}

TEST(MainWindowEditSafety, LeavingTheScriptPageChangesNoText)
{
    // Four inputs that must survive byte for byte: CRLF with two [Files] entries, one entry
    // followed by blank lines, a last line with no line break, and LF-only line endings.
    const QByteArray scripts[] = {
        "[Setup]\r\nAppName=x\r\n\r\n[Files]\r\nSource: a.txt; DestDir: {app}\r\nSource: b.txt; DestDir: "
        "{app}\r\n",
        "[Setup]\r\nAppName=x\r\n\r\n[Files]\r\nSource: a.txt; DestDir: {app}\r\n\r\n\r\n",
        "[Files]\r\nSource: a.txt; DestDir: {app}\r\nSource: b.txt; DestDir: {app}",
        "[Files]\nSource: a.txt; DestDir: {app}\nSource: b.txt; DestDir: {app}\n",
    };
    // Each script gets its own fixture, so no window state carries over from the previous input.
    for (const QByteArray &script : scripts) {
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        WriteTestFile(f.Path("a.iss"), script);
        w.OpenScript(f.Path("a.iss"));
        const QStringList before = w.Script()->Script().Lines();
        // optPanel2 leaves the script page for the Files page, which parses the [Files] section
        // into its list.
        w.findChild<QToolButton *>(QStringLiteral("optPanel2"))->click();
        Flush();
        // The lines must equal those read at open, so parsing the page may not trim blank lines,
        // reformat entries or add a final line break.
        EXPECT_EQ(w.Script()->Script().Lines(), before) << script.constData();
        EXPECT_FALSE(w.Script()->Changed());
        f.Dialogs.SaveName = f.Path("b.iss");
        Act(w, "actSaveAs")->trigger();
        // Save As writes to b.iss and the bytes must equal the input, including the LF endings of
        // the fourth script and the third script's end without a line break.
        EXPECT_EQ(ReadTestFile(f.Path("b.iss")), script);

        // Move Down swaps the two lines and changes nothing else.
        if (w.Script()->ScriptFiles().Count() < 2)
            continue;
        auto *list = w.findChild<QTableView *>(QStringLiteral("listFiles"));
        // Row 0 is selected as a whole row. setCurrentIndex with NoUpdate then makes it the
        // current row without touching the selection just made.
        list->selectionModel()->select(list->model()->index(0, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
        Flush();
        Act(w, "actMoveDown")->trigger();
        // optPanel1 returns to the script page, so the moved rows are written back into the
        // document before the save.
        w.findChild<QToolButton *>(QStringLiteral("optPanel1"))->click();
        Flush();
        // "@" is a placeholder that none of the scripts contains. The a line becomes "@", the b
        // line becomes the a line, and then "@" becomes the b line. The two entries trade places
        // and every other byte, line endings included, stays the same.
        QByteArray swapped = script;
        swapped.replace("Source: a.txt; DestDir: {app}", "@")
            .replace("Source: b.txt; DestDir: {app}", "Source: a.txt; DestDir: {app}");
        swapped.replace("@", "Source: b.txt; DestDir: {app}");
        // Save, not Save As, now writes b.iss, because Save As above made it the script's file
        // name.
        Act(w, "actSave")->trigger();
        EXPECT_EQ(ReadTestFile(f.Path("b.iss")), swapped);
    }
}

// A script with entries on every list page, two of each where a page can hold them.
const QByteArray kAllPages =
    "[Setup]\r\nAppName=x\r\n"
    "[Dirs]\r\nName: {app}\\d1\r\nName: {app}\\d2\r\n"
    "[Files]\r\nSource: a.txt; DestDir: {app}\r\nSource: b.txt; DestDir: {app}\r\n"
    "[Icons]\r\nName: {group}\\a; Filename: {app}\\a.exe\r\nName: {group}\\b; Filename: {app}\\b.exe\r\n"
    "[INI]\r\nFilename: a.ini; Section: s; Key: k1\r\nFilename: a.ini; Section: s; Key: k2\r\n"
    "[Registry]\r\nRoot: HKCU; Subkey: Software\\A\r\nRoot: HKCU; Subkey: Software\\B\r\n"
    "[Messages]\r\nWelcomeLabel1=Hi\r\nWelcomeLabel2=There\r\n"
    "[CustomMessages]\r\nA=1\r\nB=2\r\n"
    "[Types]\r\nName: full; Description: Full\r\nName: compact; Description: Compact\r\n"
    "[Components]\r\nName: main; Description: Main\r\nName: help; Description: Help\r\n"
    "[Tasks]\r\nName: icon; Description: Icon\r\nName: quick; Description: Quick\r\n"
    "[Languages]\r\nName: en; MessagesFile: compiler:Default.isl\r\nName: de; MessagesFile: "
    "compiler:German.isl\r\n"
    "[InstallDelete]\r\nType: files; Name: {app}\\x\r\n"
    "[Run]\r\nFilename: {app}\\a.exe\r\nFilename: {app}\\b.exe\r\n"
    "[UninstallDelete]\r\nType: files; Name: {app}\\y\r\n"
    "[UninstallRun]\r\nFilename: {app}\\u.exe\r\nFilename: {app}\\v.exe\r\n"
    "[Varnook_PreCompile]\r\nName: pre1\r\nName: pre2\r\n"
    "[Varnook_PostCompile]\r\nName: post1\r\nName: post2\r\n";

// Each list page runs through the window's actions in turn: Move Down and then Move Up, Move Up at
// the top, Find in Script, Copy, Cut, Paste, Select All, and Delete answered No. Row counts and
// the script text are checked after each step that should or should not change them.
TEST(MainWindowEditSafety, EveryPageCommandRunsThroughItsAction)
{
    const std::pair<TPage, const char *> pages[] = {
        {TPage::Files, "listFiles"},
        {TPage::Icons, "listIcons"},
        {TPage::IniFiles, "listIniFiles"},
        {TPage::Registry, "listRegistry"},
        {TPage::Messages, "listMessages"},
        {TPage::CustomMessages, "listCustomMessages"},
        {TPage::Types, "listTypes"},
        {TPage::Components, "listComponents"},
        {TPage::Tasks, "listTasks"},
        {TPage::Languages, "listLanguage"},
        {TPage::InstallActions, "listInstallActions"},
        {TPage::UninstallActions, "listUninstallActions"},
        {TPage::PreCompile, "listPreCompile"},
        {TPage::PostCompile, "listPostCompile"},
    };
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    WriteTestFile(f.Path("a.iss"), kAllPages);
    w.OpenScript(f.Path("a.iss"));
    w.show();
    for (const auto &[page, listName] : pages) {
        SCOPED_TRACE(listName);
        w.ShowPage(page);
        Flush();
        auto *list = w.findChild<QTableView *>(QString::fromLatin1(listName));
        ASSERT_NE(list, nullptr);
        const int rows = list->model()->rowCount();
        // The down-and-up round trip needs a row below the selected one, so every page must show
        // at least two rows from kAllPages.
        ASSERT_GE(rows, 2);
        // ClearAndSelect with Rows on setCurrentIndex makes the given row both the current index
        // and the only selected row.
        auto select = [list](int row) {
            list->selectionModel()->setCurrentIndex(list->model()->index(row, 0),
                                                    QItemSelectionModel::ClearAndSelect |
                                                        QItemSelectionModel::Rows);
            Flush();
        };
        const QString before = w.Script()->Script().Text();
        // Row rows-2 has a row below it. With 2 rows, row 0 moves to row 1 and Move Up brings it
        // back, which restores the text only if the moved row stays current after Move Down.
        select(rows - 2);
        Act(w, "actMoveDown")->trigger();
        Flush();
        Act(w, "actMoveUp")->trigger();
        Flush();
        EXPECT_EQ(w.Script()->Script().Text(), before) << "down and up again restore the text";
        select(0);
        Act(w, "actMoveUp")->trigger(); // at the top: nothing moves
        // Find in Script must switch to the Script page. ShowPage then returns to the list for the
        // clipboard commands.
        Act(w, "actFindInScript")->trigger();
        Flush();
        EXPECT_EQ(w.ActivePage(), TPage::Script);
        w.ShowPage(page);
        Flush();
        select(0);
        // Copy followed by Cut takes row 0 out of the list, so the count drops by one. Paste puts
        // the copied row back, and the count returns to rows.
        Act(w, "actCopy")->trigger();
        Act(w, "actCut")->trigger();
        Flush();
        EXPECT_EQ(list->model()->rowCount(), rows - 1);
        Act(w, "actPaste")->trigger();
        Flush();
        EXPECT_EQ(list->model()->rowCount(), rows);
        Act(w, "actSelectAll")->trigger();
        // Answers queues the reply for the next message box, here the delete confirmation. No must
        // leave every row in place.
        f.Messages.Answers = {QMessageBox::No};
        Act(w, "actDeleteItem")->trigger();
        Flush();
        EXPECT_EQ(list->model()->rowCount(), rows) << "No keeps the rows";
        // The page's own toolbar and menu carry the same actions.
        Act(w, "actMoveDown")->trigger();
        Act(w, "actMoveUp")->trigger();
        Flush();
    }
    // The cut, paste and move commands on the pages have left the script marked as changed.
    EXPECT_TRUE(w.Script()->Changed());
}

} // namespace

namespace {

// The Pascal pane is filled when the file is opened. [Code] text edited later in the script pane
// must survive a save made from a list page and a later MergePascalPane, which must not bring the
// pane's older code back.
TEST(MainWindowEditSafety, SavingFromAnotherPageKeepsCodeEditedInTheScriptPane)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    // This script has LF endings, and the first Save As must reproduce it exactly.
    const QByteArray script = "[Files]\nSource: a.txt; DestDir: {app}\n\n[Code]\nprocedure A;\nbegin\nend;\n";
    WriteTestFile(f.Path("a.iss"), script);
    w.OpenScript(f.Path("a.iss"));

    // Nothing typed anywhere: a save from a list page writes the file as it was read.
    w.ShowPage(TPage::Files);
    Flush();
    f.Dialogs.SaveName = f.Path("same.iss");
    Act(w, "actSaveAs")->trigger();
    EXPECT_EQ(ReadTestFile(f.Path("same.iss")), script);

    // [Code] edited in the script pane; the Pascal pane, filled at open, is older now.
    w.ShowPage(TPage::Script);
    Flush();
    QsciScintilla *pane = Pane(w, "SynEditInno");
    pane->setCursorPosition(5, 5);
    pane->insert(QStringLiteral("\r\n  Log('typed');"));
    Flush();
    w.ShowPage(TPage::Files);
    Flush();
    // Save writes same.iss, the name that Save As gave the script.
    Act(w, "actSave")->trigger();
    EXPECT_TRUE(ReadTestFile(f.Path("same.iss")).contains("Log('typed');"));
    w.MergePascalPane(); // what compiling does first; it must not bring the old code back
    EXPECT_TRUE(w.Script()->Script().Text().contains(QStringLiteral("Log('typed');")));
}

} // namespace

namespace {

// Three [Code] sections, the second and third inside #if/#endif whose lines sit in the bodies of
// other sections: moving [Code] lines under the first header puts an #endif before its #if.
const QStringList kSections = {
    "[Setup]",
    "AppName=Grüße",
    "",
    "[Code]",
    "procedure A;",
    "begin",
    "  Log('ä \U0001F600');",
    "end;",
    "",
    "[Files]",
    "Source: a.txt; DestDir: {app}",
    "#if 1",
    "[Code]",
    "procedure B;",
    "begin",
    "  Log('日本語');",
    "end;",
    "#endif",
    "#if 1",
    "[Code]",
    "procedure C;",
    "begin",
    "end;",
    "#endif",
};
// The document line of each line the Pascal pane shows.
const int kPaneToScript[] = {4, 5, 6, 7, 8, 13, 14, 15, 16, 17, 18, 20, 21, 22, 23};

// The lines are joined with CRLF and a final CRLF is added, then encoded as UTF-8. This gives the
// exact bytes the saved file must hold, non-ASCII lines included.
QByteArray FileOf(const QStringList &lines)
{
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// The test runs nine pane lines with three edit kinds each, giving 27 cases. Each case opens
// kSections in a fresh window and edits the Pascal pane through key events. After returning to the
// script page, the document must equal kSections with only the mapped line inserted, removed or
// changed, and the script pane and saved file must match that result.
TEST(MainWindowEditSafety, APascalEditMovesNoLineOfAnyOtherCodeSection)
{
    enum TKind
    {
        NewLine,
        DeleteLine,
        ChangeLine
    };
    // The start, middle and end of each section as the pane shows them.
    for (const int paneLine : {0, 2, 4, 5, 7, 9, 11, 12, 14}) {
        for (const TKind kind : {NewLine, DeleteLine, ChangeLine}) {
            const std::string what =
                "pane line " + std::to_string(paneLine) + ", edit " + std::to_string(int(kind));
            TWindowFixture f;
            TfrmMain &w = *f.Window;
            WriteTestFile(f.Path("a.iss"), FileOf(kSections));
            w.OpenScript(f.Path("a.iss"));
            w.show();
            // The edits below arrive as key events for the focused pane, so the case stops if the
            // window never becomes active.
            QApplication::setActiveWindow(&w);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
            w.findChild<QToolButton *>(QStringLiteral("optPanel12"))->click();
            Flush();
            QsciScintilla *pascal = Pane(w, "SynEditPascal");
            pascal->setFocus();
            Flush();
            // The pane shows the 15 lines listed in kPaneToScript. The [Code] headers and the
            // lines of the other sections are not shown.
            ASSERT_EQ(pascal->lines(), 15) << what;

            QStringList expected = kSections;
            const int scriptLine = kPaneToScript[paneLine];
            pascal->setCursorPosition(paneLine, 0);
            switch (kind) {
            case NewLine:
                QTest::keyClick(pascal, Qt::Key_End);
                QTest::keyClick(pascal, Qt::Key_Return);
                TypeText(pascal, QStringLiteral("Log('ü');"));
                Flush();
                // The pane may indent the new line, so the expected text is read back from the
                // pane with its line break removed, and only the typed ending is checked.
                expected.insert(scriptLine + 1, pascal->text(paneLine + 1).remove(u'\r').remove(u'\n'));
                ASSERT_TRUE(expected[scriptLine + 1].endsWith(QStringLiteral("Log('ü');"))) << what;
                break;
            case DeleteLine:
                if (paneLine + 1 < pascal->lines()) {
                    // Shift+Down selects the whole line together with its line break, so Delete
                    // removes the line completely.
                    QTest::keyClick(pascal, Qt::Key_Down, Qt::ShiftModifier);
                    QTest::keyClick(pascal, Qt::Key_Delete);
                } else { // the last line has no line break of its own to take with it
                    // Delete clears the selected text, and Backspace then removes the break before
                    // the line, joining it to the previous line.
                    QTest::keyClick(pascal, Qt::Key_End, Qt::ShiftModifier);
                    QTest::keyClick(pascal, Qt::Key_Delete);
                    QTest::keyClick(pascal, Qt::Key_Backspace);
                }
                expected.removeAt(scriptLine);
                break;
            case ChangeLine:
                TypeText(pascal, QStringLiteral("日"));
                // The cursor is at column 0, so the typed character goes in front of the line's
                // old text.
                expected[scriptLine].prepend(QStringLiteral("日"));
                break;
            }
            Flush();
            w.findChild<QToolButton *>(QStringLiteral("optPanel1"))->click();
            Flush();
            EXPECT_EQ(w.Script()->Script().Lines(), expected) << what;
            // The script pane must show exactly the merged document.
            EXPECT_EQ(Pane(w, "SynEditInno")->text(), w.Script()->Script().Text()) << what;
            Act(w, "actSave")->trigger();
            EXPECT_EQ(ReadTestFile(f.Path("a.iss")), FileOf(expected)) << what;
        }
    }
}

} // namespace
