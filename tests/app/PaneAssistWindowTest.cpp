// Completion and help on the word reach every pane of the window through its keys.
#include "MainWindowTestSupport.h"

#include "../TestFiles.h"

#include "editor/IncludeFiles.h"
#include "editor/IncludeTabs.h"
#include "editor/completion/PaneAssist.h"
#include "prefs/Preferences.h"

#include <QDir>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// The tests count on these line numbers: 0 "[Setup]", 1 "AppName=Demo", 2 the #include, 3 blank
// but still in [Setup], 4 "[Code]", 5 "procedure X;", 6 "begin", 7 "end;".
const QByteArray kMain = "[Setup]\r\nAppName=Demo\r\n#include \"Files.iss\"\r\n\r\n[Code]\r\n"
                         "procedure X;\r\nbegin\r\nend;\r\n";
const QByteArray kFiles = "[Files]\r\nSource: a.txt; DestDir: {app}\r\n";

struct TAssistWindowFixture : TWindowFixture
{
    TAssistWindowFixture()
    {
        WriteTestFile(Path("project/Main.iss"), kMain);
        WriteTestFile(Path("project/Files.iss"), kFiles);
        // The help file only has to exist in the compiler directory, because F1 builds its path
        // from there.
        WriteTestFile(Path("compiler/ISetup.chm"), "ITSF");
        // The F1 test compares paths through QDir::cleanPath, so the trailing '/' given here does
        // not matter.
        Window->Preferences()->SetCompilerDir(Path("compiler") + u'/');
        Window->OpenScript(Path("project/Main.iss"));
        Window->show();
        // The window must be active for its key shortcuts to reach the panes.
        QApplication::setActiveWindow(Window.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }
    // Focuses the pane with the caret at the end of the line.
    void CaretAtEnd(QsciScintilla *pane, int line)
    {
        pane->setFocus();
        // The end position of a line lies before its line break, so the caret ends up after the
        // last character, where completion looks for the word.
        pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                            pane->SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
        QCoreApplication::processEvents();
    }
    void Press(QsciScintilla *pane, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(pane, key, modifiers);
        QCoreApplication::processEvents();
    }
};

TPaneAssist *AssistOf(QsciScintilla *pane)
{
    // The result is null when no assist was attached to the pane, which the tests assert before
    // using it.
    return pane->findChild<TPaneAssist *>();
}

TEST(PaneAssistWindow, CtrlSpaceOpensTheListInEveryPane)
{
    TAssistWindowFixture f;
    TfrmMain &w = *f.Window;

    QsciScintilla *script = Pane(w, "SynEditInno");
    script->insertAt(QStringLiteral("\r\nAppV"), 1, int(script->text(1).trimmed().size()));
    f.CaretAtEnd(script, 2);
    f.Press(script, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_NE(AssistOf(script), nullptr);
    // Only the two [Setup] directives that begin with "AppV" are listed, in this order.
    EXPECT_EQ(AssistOf(script)->ListedTexts(),
              (QStringList{QStringLiteral("AppVerName"), QStringLiteral("AppVersion")}));
    // Return accepts the first entry, and a directive is completed with its "="; the script
    // document's line follows the pane at once.
    f.Press(script, Qt::Key_Return);
    EXPECT_EQ(w.Script()->Script()[2], QStringLiteral("AppVerName="));

    w.ShowPage(TPage::Code);
    QCoreApplication::processEvents();
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    pascal->insertAt(QStringLiteral("  ExpandCons\n"), 2, 0);
    f.CaretAtEnd(pascal, 2);
    f.Press(pascal, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_NE(AssistOf(pascal), nullptr);
    EXPECT_TRUE(AssistOf(pascal)->CompletionShown());
    EXPECT_EQ(AssistOf(pascal)->CurrentText(), QStringLiteral("ExpandConstant"));
    // Escape closes the list without inserting anything.
    f.Press(pascal, Qt::Key_Escape);
    EXPECT_FALSE(AssistOf(pascal)->CompletionShown());

    w.ShowPage(TPage::Script);
    // The argument carries the quotes just as the #include line writes it.
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(QStringLiteral("\"Files.iss\"")));
    QCoreApplication::processEvents();
    QsciScintilla *include = w.IncludeTabs()->Includes().Items(0)->SynEdit();
    include->insertAt(QStringLiteral("; Flags: ignorev"), 1, int(include->text(1).trimmed().size()));
    f.CaretAtEnd(include, 1);
    f.Press(include, Qt::Key_Space, Qt::ControlModifier);
    ASSERT_NE(AssistOf(include), nullptr);
    EXPECT_EQ(AssistOf(include)->ListedTexts(), QStringList{QStringLiteral("ignoreversion")});
    // Tab accepts as Return does, and the flag replaces only the typed "ignorev".
    f.Press(include, Qt::Key_Tab);
    EXPECT_EQ(include->text(1).trimmed(),
              QStringLiteral("Source: a.txt; DestDir: {app}; Flags: ignoreversion"));
}

TEST(PaneAssistWindow, TwoLettersOpenTheListAsThePreferenceSays)
{
    TAssistWindowFixture f;
    TfrmMain &w = *f.Window;
    QsciScintilla *script = Pane(w, "SynEditInno");
    f.CaretAtEnd(script, 3);
    w.Preferences()->SetAutoComplete(false);
    QTest::keyClicks(script, QStringLiteral("Di"));
    EXPECT_FALSE(AssistOf(script)->CompletionShown());
    // The Return starts a fresh line, so the next "Di" is a new word of two letters rather than
    // the continuation of "Di".
    QTest::keyClicks(script, QStringLiteral("\r"));
    w.Preferences()->SetAutoComplete(true);
    QTest::keyClicks(script, QStringLiteral("Di"));
    EXPECT_TRUE(AssistOf(script)->CompletionShown());
}

TEST(PaneAssistWindow, F1OnAWordOpensItsHelpPageOtherwiseTheHelpFile)
{
    TAssistWindowFixture f;
    TfrmMain &w = *f.Window;
    QsciScintilla *script = Pane(w, "SynEditInno");
    const QString help = QDir(f.Path("compiler")).filePath(QStringLiteral("ISetup.chm"));
    script->setFocus();
    script->setCursorPosition(1, 3); // in "AppName"
    f.Press(script, Qt::Key_F1);
    // The shell double records one call for each help request.
    ASSERT_EQ(f.Shell.Calls.size(), 1);
    // The comparison starts after the first five characters of the recorded call; the topic is
    // named from the section and directive in lower case, so [Setup] AppName gives
    // "topic_setup_appname.htm".
    EXPECT_EQ(QDir::cleanPath(f.Shell.Calls[0].mid(5)),
              QDir::cleanPath(help) + QStringLiteral("::/topic_setup_appname.htm"));
    script->setCursorPosition(3, 0); // a blank line
    f.Press(script, Qt::Key_F1);
    ASSERT_EQ(f.Shell.Calls.size(), 2);
    // On a blank line there is no word, so only the help file itself is opened.
    EXPECT_EQ(QDir::cleanPath(f.Shell.Calls[1].mid(5)), QDir::cleanPath(help));
}

// Letters beyond ASCII before the caret, in each kind of pane: completion replaces the typed word
// and only it, the call tip and the two-letter start come where they belong, and the hover tip
// reads the word under the mouse.
TEST(PaneAssistWindow, TextBeyondAsciiInEveryPane)
{
    TAssistWindowFixture f;
    TfrmMain &w = *f.Window;
    // The characters take 2, 3 and 4 bytes in UTF-8, and the emoji takes two UTF-16 units, so
    // Scintilla byte positions, QString indexes and character counts all differ before the caret.
    const QString text = QStringLiteral("ä 日本語 😀 Grüße");
    // Pascal lines: in the script pane's [Code] section and in the Pascal pane.
    const auto pascal = [&](QsciScintilla *pane, int line, const char *where) {
        const QString head = QStringLiteral("  s := '%1' + ").arg(text);
        pane->insertAt(head + QStringLiteral("ExpandCons\r\n"), line, 0);
        f.CaretAtEnd(pane, line);
        f.Press(pane, Qt::Key_Space, Qt::ControlModifier);
        ASSERT_EQ(AssistOf(pane)->CurrentText(), QStringLiteral("ExpandConstant")) << where;
        f.Press(pane, Qt::Key_Return);
        QTest::keyClicks(pane, QStringLiteral("("));
        // Typing "(" after the function name must open its call tip.
        EXPECT_TRUE(pane->SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE)) << where;
        QTest::keyClicks(pane, QStringLiteral("'x')"));
        // text(line) keeps the "\r\n"; the line must hold ExpandConstant in place of ExpandCons
        // and nothing else changed.
        EXPECT_EQ(pane->text(line), head + QStringLiteral("ExpandConstant('x')\r\n")) << where;
        // With the default preference, the two letters "Ms" open the list by themselves.
        QTest::keyClicks(pane, QStringLiteral(" + Ms"));
        EXPECT_TRUE(AssistOf(pane)->CompletionShown()) << where;
        f.Press(pane, Qt::Key_Escape);
        // Scintilla positions count bytes, so the hover position is the line start plus the UTF-8
        // size of head and "Expand"; "ä" alone counts 2, which puts the position inside
        // ExpandConstant.
        const long word = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line) +
                          (head + QStringLiteral("Expand")).toUtf8().size();
        EXPECT_TRUE(
            AssistOf(pane)->HoverText(int(word)).startsWith(QStringLiteral("function ExpandConstant")))
            << where << ": " << AssistOf(pane)->HoverText(int(word)).toStdString();
    };
    QsciScintilla *script = Pane(w, "SynEditInno");
    pascal(script, 6, "script pane");
    w.ShowPage(TPage::Code);
    QCoreApplication::processEvents();
    pascal(Pane(w, "SynEditPascal"), 2, "Pascal pane");

    w.ShowPage(TPage::Script);
    ASSERT_TRUE(w.IncludeTabs()->OpenIncludeFile(QStringLiteral("\"Files.iss\"")));
    QCoreApplication::processEvents();
    QsciScintilla *include = w.IncludeTabs()->Includes().Items(0)->SynEdit();
    const QString head = QStringLiteral("Source: \"%1.txt\"; ").arg(text);
    include->insertAt(head + QStringLiteral("DestDir: {app}; Fl\r\n"), 2, 0);
    f.CaretAtEnd(include, 2);
    f.Press(include, Qt::Key_Space, Qt::ControlModifier);
    // "Flags" is the only parameter that starts with "Fl".
    ASSERT_EQ(AssistOf(include)->ListedTexts(), QStringList{QStringLiteral("Flags")});
    // Accepting a parameter name adds ": " after it, so the typed flag follows directly.
    f.Press(include, Qt::Key_Return);
    QTest::keyClicks(include, QStringLiteral("ignorev"));
    f.Press(include, Qt::Key_Tab);
    EXPECT_EQ(include->text(2), head + QStringLiteral("DestDir: {app}; Flags: ignoreversion\r\n"));
    // The two letters after "; " open the list on their own, and Components is the selected entry.
    QTest::keyClicks(include, QStringLiteral("; Co"));
    EXPECT_EQ(AssistOf(include)->CurrentText(), QStringLiteral("Components"));
    f.Press(include, Qt::Key_Escape);
    const long destDir =
        include->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, 2) + head.toUtf8().size() + 2;
    EXPECT_TRUE(AssistOf(include)->HoverText(int(destDir)).startsWith(QStringLiteral("DestDir")))
        << AssistOf(include)->HoverText(int(destDir)).toStdString();
}

// "do" and Enter at the end of a loop's head, with the two-letter start on as it is by default:
// a line break in both panes that hold Pascal.
TEST(PaneAssistWindow, EnterAfterAReservedWordEndsTheLine)
{
    TAssistWindowFixture f;
    TfrmMain &w = *f.Window;
    // The test needs the two-letter start on, as it is by default.
    ASSERT_TRUE(w.Preferences()->AutoComplete());
    QsciScintilla *script = Pane(w, "SynEditInno");
    f.CaretAtEnd(script, 6); // "begin" of the [Code] section
    QTest::keyClicks(script, QStringLiteral("\r  for i := 0 to 9 do\rx;"));
    // The head must end exactly in "do", so Enter broke the line instead of accepting a completion
    // for "do".
    EXPECT_EQ(w.Script()->Script()[7], QStringLiteral("  for i := 0 to 9 do"));
    // It is trimmed because the new line may carry an automatic indent.
    EXPECT_EQ(w.Script()->Script()[8].trimmed(), QStringLiteral("x;"));

    w.ShowPage(TPage::Code);
    QCoreApplication::processEvents();
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    f.CaretAtEnd(pascal, 1);
    QTest::keyClicks(pascal, QStringLiteral("\r  while True do\ry;"));
    // The pane writes "\r\n" even though only "\r" was typed.
    EXPECT_EQ(pascal->text(2), QStringLiteral("  while True do\r\n"));
    EXPECT_EQ(pascal->text(3).trimmed(), QStringLiteral("y;"));
}

} // namespace
