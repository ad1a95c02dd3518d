#include "editor/completion/PaneAssist.h"

#include "editor/EditorPane.h"

#include "EditorTestSupport.h"

#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

struct TAssistFixture
{
    explicit TAssistFixture(bool pascal = false)
    {
        auto *layout = new QVBoxLayout(&Window);
        Pane = new TEditorPane(&Window);
        Pane->setEolMode(QsciScintilla::EolWindows);
        layout->addWidget(Pane);
        Window.resize(800, 600);
        Window.show();
        Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Pane->setFocus();
        Assist = new TPaneAssist(Pane, pascal);
        Assist->SetAutoComplete([this] { return AutoComplete; });
    }
    // Puts the text in the pane with the caret at its end, as if typed there.
    void Start(const QString &text)
    {
        Pane->setText(text);
        Pane->SendScintilla(QsciScintillaBase::SCI_DOCUMENTEND);
        Pane->setModified(false);
    }
    // As Start, with the caret where the text has "|".
    void StartAt(QString text)
    {
        const qsizetype caret = text.indexOf(u'|');
        text.remove(caret, 1);
        Start(text);
        Pane->SendScintilla(QsciScintillaBase::SCI_GOTOPOS,
                            static_cast<unsigned long>(text.left(caret).toUtf8().size()));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Pane, key, modifiers);
        QCoreApplication::processEvents();
    }
    void Type(const QString &text)
    {
        QTest::keyClicks(Pane, text);
        QCoreApplication::processEvents();
    }
    QString LastLine() const { return Pane->text(Pane->lines() - 1); }

    QApplication &Application = App(); // before any widget
    QWidget Window;
    TEditorPane *Pane = nullptr;
    TPaneAssist *Assist = nullptr;
    bool AutoComplete = true;
};

TEST(PaneAssist, CtrlSpaceOpensAndEnterReplacesTheTypedWordInOneUndoStep)
{
    TAssistFixture f;
    f.Start(QStringLiteral("[Files]\r\nSource: a; Flags: ign"));
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(f.Assist->CompletionShown());
    EXPECT_EQ(f.Assist->ListedTexts(), QStringList{QStringLiteral("ignoreversion")});
    f.Press(Qt::Key_Return);
    EXPECT_FALSE(f.Assist->CompletionShown());
    EXPECT_EQ(f.LastLine(), QStringLiteral("Source: a; Flags: ignoreversion"));
    EXPECT_TRUE(f.Pane->isModified());
    f.Type(QStringLiteral(" x")); // the caret stands after the inserted word
    EXPECT_EQ(f.LastLine(), QStringLiteral("Source: a; Flags: ignoreversion x"));
    f.Pane->undo();
    f.Pane->undo();
    f.Pane->undo();
    EXPECT_EQ(f.LastLine(), QStringLiteral("Source: a; Flags: ign"));
    // Back at the save point: the modified flag follows the undo as it does for typing.
    EXPECT_FALSE(f.Pane->isModified());
}

TEST(PaneAssist, DownAndUpMoveTabAcceptsEscapeClosesWithoutChange)
{
    TAssistFixture f;
    f.Start(QStringLiteral("[Setup]\r\nCompr"));
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(f.Assist->ListedTexts(),
              (QStringList{QStringLiteral("Compression"), QStringLiteral("CompressionThreads")}));
    EXPECT_EQ(f.Assist->CurrentText(), QStringLiteral("Compression"));
    f.Press(Qt::Key_Down);
    EXPECT_EQ(f.Assist->CurrentText(), QStringLiteral("CompressionThreads"));
    f.Press(Qt::Key_Up);
    f.Press(Qt::Key_Up); // stays on the first
    EXPECT_EQ(f.Assist->CurrentText(), QStringLiteral("Compression"));
    f.Press(Qt::Key_Escape);
    EXPECT_FALSE(f.Assist->CompletionShown());
    EXPECT_EQ(f.LastLine(), QStringLiteral("Compr"));
    EXPECT_FALSE(f.Pane->isModified());

    f.Press(Qt::Key_Space, Qt::ControlModifier);
    f.Press(Qt::Key_Down);
    f.Press(Qt::Key_Tab);
    EXPECT_EQ(f.LastLine(), QStringLiteral("CompressionThreads="));
    // The caret line's own keys work again once the list is closed.
    f.Press(Qt::Key_Down);
    EXPECT_EQ(f.LastLine(), QStringLiteral("CompressionThreads="));
}

TEST(PaneAssist, TypingOnNarrowsTheListAndANonWordCharacterClosesIt)
{
    TAssistFixture f;
    f.Start(QStringLiteral("[Files]\r\nSource: a; Flags: "));
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(f.Assist->CompletionShown());
    EXPECT_GT(f.Assist->ListedTexts().size(), 30);
    f.Type(QStringLiteral("re"));
    ASSERT_TRUE(f.Assist->CompletionShown());
    EXPECT_EQ(f.Assist->ListedTexts().first(), QStringLiteral("recursesubdirs"));
    f.Type(QStringLiteral("g"));
    EXPECT_EQ(f.Assist->ListedTexts(),
              (QStringList{QStringLiteral("regserver"), QStringLiteral("regtypelib")}));
    f.Press(Qt::Key_Backspace);
    EXPECT_EQ(f.Assist->ListedTexts().first(), QStringLiteral("recursesubdirs"));
    f.Type(QStringLiteral("c "));
    EXPECT_FALSE(f.Assist->CompletionShown());
    EXPECT_EQ(f.LastLine(), QStringLiteral("Source: a; Flags: rec "));
    // Nothing valid left: the list closes.
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    f.Type(QStringLiteral("zz"));
    EXPECT_FALSE(f.Assist->CompletionShown());
}

TEST(PaneAssist, TwoTypedLettersOpenTheListOnlyWhenThePreferenceAsks_Tab)
{
    TAssistFixture f;
    f.AutoComplete = false;
    f.Start(QStringLiteral("[Files]\r\nSource: a; "));
    f.Type(QStringLiteral("Fl"));
    EXPECT_FALSE(f.Assist->CompletionShown());

    f.AutoComplete = true;
    f.Start(QStringLiteral("[Files]\r\nSource: a; "));
    f.Type(QStringLiteral("F"));
    EXPECT_FALSE(f.Assist->CompletionShown());
    f.Type(QStringLiteral("l"));
    ASSERT_TRUE(f.Assist->CompletionShown());
    EXPECT_EQ(f.Assist->ListedTexts(), QStringList{QStringLiteral("Flags")});
    f.Press(Qt::Key_Tab);
    EXPECT_EQ(f.LastLine(), QStringLiteral("Source: a; Flags: "));

    // Where nothing is offered, letters stay letters.
    f.Start(QStringLiteral("[Setup]\r\nAppName="));
    f.Type(QStringLiteral("My"));
    EXPECT_FALSE(f.Assist->CompletionShown());
    EXPECT_EQ(f.LastLine(), QStringLiteral("AppName=My"));
}

TEST(PaneAssist, ConstantsAndDeclaredNamesFromThePane)
{
    TAssistFixture f;
    f.Start(
        QStringLiteral("[Components]\r\nName: main; Description: Main\r\nName: help; Description: Help\r\n"
                       "[Files]\r\nSource: a; DestDir: {ap"));
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_EQ(f.Assist->ListedTexts(), QStringList{QStringLiteral("{app}")});
    f.Press(Qt::Key_Return);
    EXPECT_EQ(f.LastLine(), QStringLiteral("Source: a; DestDir: {app}"));
    f.Type(QStringLiteral("; Components: "));
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.Assist->ListedTexts(), (QStringList{QStringLiteral("help"), QStringLiteral("main")}));
}

TEST(PaneAssist, PascalPaneOffersFunctionsAndShowsTheirParameters)
{
    TAssistFixture f(true);
    f.Start(QStringLiteral("procedure X;\r\nbegin\r\n  MsgB"));
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    ASSERT_TRUE(f.Assist->CompletionShown());
    EXPECT_EQ(f.Assist->CurrentText(), QStringLiteral("MsgBox"));
    f.Press(Qt::Key_Return);
    f.Type(QStringLiteral("("));
    EXPECT_TRUE(Sci(*f.Pane, QsciScintillaBase::SCI_CALLTIPACTIVE));
    f.Type(QStringLiteral("'Hi', mbInformation, MB_OK)"));
    EXPECT_FALSE(Sci(*f.Pane, QsciScintillaBase::SCI_CALLTIPACTIVE));
    EXPECT_EQ(f.LastLine(), QStringLiteral("  MsgBox('Hi', mbInformation, MB_OK)"));
    // No section headers in a pane of Pascal text.
    f.Start(QStringLiteral("[Se"));
    f.Press(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_FALSE(f.Assist->ListedTexts().contains(QStringLiteral("Setup")));
}

TEST(PaneAssist, HoverShowsTheProvidersTextFirstThenTheHelp)
{
    TAssistFixture f;
    f.Start(QStringLiteral("[Setup]\r\nAppName=Demo\r\nDiskSpanning=maybe"));
    const int appName = f.Pane->positionFromLineIndex(1, 2);
    EXPECT_TRUE(f.Assist->HoverText(appName).startsWith(QStringLiteral("AppName: ")))
        << f.Assist->HoverText(appName).toStdString();
    EXPECT_TRUE(f.Assist->HoverText(f.Pane->positionFromLineIndex(1, 10)).isEmpty());
    f.Assist->SetHoverProvider([](int line, int index) {
        return line == 2 && index < 12 ? QStringLiteral("Problem here") : QString();
    });
    const QString both = f.Assist->HoverText(f.Pane->positionFromLineIndex(2, 3));
    EXPECT_TRUE(both.startsWith(QStringLiteral("Problem here\n\nDiskSpanning: "))) << both.toStdString();
    EXPECT_TRUE(f.Assist->HoverText(appName).startsWith(QStringLiteral("AppName: ")));
}

TEST(PaneAssist, RestingTheMouseOnAWordShowsItsTip)
{
    TAssistFixture f;
    f.Start(QStringLiteral("[Files]\r\nSource: a; DestDir: {app}; Flags: ignoreversion"));
    // Off any word: no tip.
    Q_EMIT f.Pane->SCN_DWELLSTART(-1, 10, 10);
    Q_EMIT f.Pane->SCN_DWELLSTART(f.Pane->positionFromLineIndex(1, 8), 10, 10); // the value "a"
    EXPECT_FALSE(QToolTip::isVisible());
    const int flag = f.Pane->positionFromLineIndex(1, 40);
    Q_EMIT f.Pane->SCN_DWELLSTART(flag, 10, 10);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("ignoreversion (Flags): ")))
        << QToolTip::text().toStdString();
    Q_EMIT f.Pane->SCN_DWELLEND(flag, 10, 10);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

TEST(PaneAssist, F1OnAKnownWordOpensItsTopicAndLeavesOtherKeysAlone)
{
    TAssistFixture f;
    QStringList opened;
    f.Assist->SetHelpOpener([&](const QString &topic) {
        opened.append(topic);
        return true;
    });
    f.Start(QStringLiteral("[Setup]\r\nAppName=Demo"));
    f.Pane->setCursorPosition(1, 3);
    f.Press(Qt::Key_F1);
    EXPECT_EQ(opened, QStringList{QStringLiteral("topic_setup_appname.htm")});
    f.Start(QStringLiteral("[Setup]\r\n; nothing here"));
    f.Press(Qt::Key_F1);
    EXPECT_EQ(opened.size(), 1);
}

// Letters beyond ASCII before the caret: the pane counts bytes, QScintilla code points and the
// line's text UTF-16 units; every feature must land on the same characters in each kind of pane.
TEST(PaneAssist, TextBeyondAsciiBeforeTheCaret)
{
    for (const char *word : {"ä", "Grüße", "日本語", "😀", "a😀ä日"}) {
        const QString w = QString::fromUtf8(word);
        for (const bool pascal : {false, true}) {
            TAssistFixture f(pascal);
            const std::string where = std::string(word) + (pascal ? " (Pascal pane)" : " (script pane)");
            if (!pascal) {
                // Ctrl+Space and Enter replace the typed word, and only it.
                f.Start(QStringLiteral("[Files]\r\nSource: \"%1\"; Fl").arg(w));
                f.Press(Qt::Key_Space, Qt::ControlModifier);
                ASSERT_EQ(f.Assist->ListedTexts(), QStringList{QStringLiteral("Flags")}) << where;
                f.Press(Qt::Key_Return);
                f.Type(QStringLiteral("ig"));
                EXPECT_EQ(f.LastLine(), QStringLiteral("Source: \"%1\"; Flags: ig").arg(w)) << where;
                // Two typed letters open the list after the word, as after plain text.
                f.Assist->HideCompletion();
                f.Start(QStringLiteral("[Files]\r\nSource: \"%1\"; ").arg(w));
                f.Type(QStringLiteral("De"));
                EXPECT_TRUE(f.Assist->CompletionShown()) << where;
                EXPECT_EQ(f.Assist->CurrentText(), QStringLiteral("DestDir")) << where;
                f.Press(Qt::Key_Tab);
                EXPECT_EQ(f.LastLine(), QStringLiteral("Source: \"%1\"; DestDir: ").arg(w)) << where;
                // Hover on the flag after the word.
                f.Start(QStringLiteral("[Files]\r\nSource: \"%1\"; Flags: ignoreversion").arg(w));
                const long flag = Sci(*f.Pane, QsciScintillaBase::SCI_GETLENGTH) - 3;
                EXPECT_TRUE(
                    f.Assist->HoverText(int(flag)).startsWith(QStringLiteral("ignoreversion (Flags)")))
                    << where << ": " << f.Assist->HoverText(int(flag)).toStdString();
                continue;
            }
            f.Start(QStringLiteral("begin\r\n  s := '%1' + ExpandCons").arg(w));
            f.Press(Qt::Key_Space, Qt::ControlModifier);
            ASSERT_EQ(f.Assist->CurrentText(), QStringLiteral("ExpandConstant")) << where;
            f.Press(Qt::Key_Return);
            EXPECT_EQ(f.LastLine(), QStringLiteral("  s := '%1' + ExpandConstant").arg(w)) << where;
            // The call tip of the function just completed.
            f.Type(QStringLiteral("("));
            EXPECT_TRUE(Sci(*f.Pane, QsciScintillaBase::SCI_CALLTIPACTIVE)) << where;
            f.Type(QStringLiteral("'x');"));
            EXPECT_FALSE(Sci(*f.Pane, QsciScintillaBase::SCI_CALLTIPACTIVE)) << where;
            // Two letters after the word.
            f.Type(QStringLiteral(" Ms"));
            EXPECT_TRUE(f.Assist->CompletionShown()) << where;
            f.Press(Qt::Key_Escape);
            // Hover on the function after the word.
            const long function = Sci(*f.Pane, QsciScintillaBase::SCI_POSITIONFROMLINE, 1) +
                                  QStringLiteral("  s := '%1' + Expand").arg(w).toUtf8().size();
            EXPECT_TRUE(
                f.Assist->HoverText(int(function)).startsWith(QStringLiteral("function ExpandConstant")))
                << where << ": " << f.Assist->HoverText(int(function)).toStdString();
        }
    }
}

// A word of Pascal ends a line as often as it starts a routine's name: the list that opens on
// typed letters never opens on a reserved word, and its Enter ends the line unless the user
// chose from the list or typed on after it opened. Tab always takes the current item.
TEST(PaneAssist, EnterEndsTheLineUnlessTheUserChoseFromTheList)
{
    for (const bool pascal : {true, false}) {
        TAssistFixture f(pascal);
        const QString head = pascal ? QString() : QStringLiteral("[Code]\r\n");
        const char *where = pascal ? "Pascal pane" : "[Code] of the script pane";
        f.Start(head + QStringLiteral("begin\r\n  for i := 0 to 9 "));
        f.Type(QStringLiteral("do"));
        EXPECT_FALSE(f.Assist->CompletionShown()) << where;
        f.Press(Qt::Key_Return);
        EXPECT_EQ(f.Pane->text(f.Pane->lines() - 2), QStringLiteral("  for i := 0 to 9 do\r\n")) << where;

        // Opened on two letters: Enter still ends the line.
        f.Start(head + QStringLiteral("begin\r\n  "));
        f.Type(QStringLiteral("Ms"));
        ASSERT_TRUE(f.Assist->CompletionShown()) << where;
        f.Press(Qt::Key_Return);
        EXPECT_FALSE(f.Assist->CompletionShown()) << where;
        EXPECT_EQ(f.Pane->text(f.Pane->lines() - 2), QStringLiteral("  Ms\r\n")) << where;
        // A letter more, or a move in the list, and Enter takes the item.
        f.Start(head + QStringLiteral("begin\r\n  "));
        f.Type(QStringLiteral("Msg"));
        f.Press(Qt::Key_Return);
        EXPECT_EQ(f.LastLine(), QStringLiteral("  MsgBox")) << where;
        f.Start(head + QStringLiteral("begin\r\n  "));
        f.Type(QStringLiteral("Ms"));
        f.Press(Qt::Key_Down);
        const QString chosen = f.Assist->CurrentText();
        f.Press(Qt::Key_Return);
        EXPECT_EQ(f.LastLine(), QStringLiteral("  ") + chosen) << where;
        // Typed on into a reserved word ("fo" opens the list, "for" is Pascal's): Enter ends the line.
        f.Start(head + QStringLiteral("begin\r\n  "));
        f.Type(QStringLiteral("fo"));
        ASSERT_TRUE(f.Assist->CompletionShown()) << where;
        f.Type(QStringLiteral("r"));
        f.Press(Qt::Key_Return);
        EXPECT_EQ(f.Pane->text(f.Pane->lines() - 2), QStringLiteral("  for\r\n")) << where;
        // Tab takes the item.
        f.Start(head + QStringLiteral("begin\r\n  "));
        f.Type(QStringLiteral("Ms"));
        f.Press(Qt::Key_Tab);
        EXPECT_EQ(f.LastLine(), QStringLiteral("  MsgBox")) << where;
        // Asked for with Ctrl+Space, Enter takes it at once.
        f.Start(head + QStringLiteral("begin\r\n  Ms"));
        f.Press(Qt::Key_Space, Qt::ControlModifier);
        f.Press(Qt::Key_Return);
        EXPECT_EQ(f.LastLine(), QStringLiteral("  MsgBox")) << where;
    }
    // The same outside [Code]: two letters and Enter is a line break.
    TAssistFixture f;
    f.Start(QStringLiteral("[Setup]\r\n"));
    f.Type(QStringLiteral("Co"));
    ASSERT_TRUE(f.Assist->CompletionShown());
    f.Press(Qt::Key_Return);
    EXPECT_EQ(f.Pane->text(1), QStringLiteral("Co\r\n"));
}

// Completing with the caret inside a word replaces all of it, and writes no "]", "=", ": " or
// "}" the line already has after it.
TEST(PaneAssist, CompletionInsideAWordReplacesTheWholeWord)
{
    const struct
    {
        const char *Text;  // "|" marks the caret
        const char *After; // "|" marks the caret afterwards
    } cases[] = {
        {"[Fi|]", "[Files]|"},
        {"[Fi|les]", "[Files]|"},
        {"[Fi|", "[Files]|"},
        {"[Setup]\r\nAppNa|me=Demo", "AppName=|Demo"},
        {"[Setup]\r\nAppNa|me = Demo", "AppName =| Demo"},
        {"[Setup]\r\nAppNa|", "AppName=|"},
        {"[Files]\r\nSource: a; Fl|ags: x", "Source: a; Flags: |x"},
        {"[Files]\r\nSource: a; Fl|: x", "Source: a; Flags: |x"},
        {"[Files]\r\nSource: a; Fl|", "Source: a; Flags: |"},
        {"[Files]\r\nSource: a; DestDir: {ap|p}\\x", "Source: a; DestDir: {app}|\\x"},
        {"[Files]\r\nSource: a; DestDir: {ap|}", "Source: a; DestDir: {app}|"},
        {"[Files]\r\nSource: \"日本\"; Flags: ignorev|ersionx", "Source: \"日本\"; Flags: ignoreversion|"},
    };
    for (const auto &c : cases) {
        TAssistFixture f;
        f.StartAt(QString::fromUtf8(c.Text));
        f.Press(Qt::Key_Space, Qt::ControlModifier);
        ASSERT_TRUE(f.Assist->CompletionShown()) << c.Text;
        f.Press(Qt::Key_Return);
        f.Type(QStringLiteral("|"));
        EXPECT_EQ(f.LastLine(), QString::fromUtf8(c.After)) << c.Text;
    }
}

} // namespace
