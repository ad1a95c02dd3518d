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
        const int last = Pane->lines() - 1;
        Pane->setCursorPosition(last, int(Pane->text(last).toUtf8().size()));
        Pane->setModified(false);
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

TEST(PaneAssist, TwoTypedLettersOpenTheListOnlyWhenThePreferenceAsks)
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
    f.Press(Qt::Key_Return);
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

} // namespace
