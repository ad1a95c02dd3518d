// The message box expert: the code for every embedding, the result boxes of the dialog, and the
// typing into the Pascal pane with its indentation and caret.

#include "app/MessageBoxExpert.h"
#include "app/MessageService.h"

#include "../TestApplication.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace varnook {
namespace {

using B = TMsgBoxButtons;
using E = TMsgBoxEmbed;
using R = TMsgBoxResult;
using T = TMsgBoxType;

// One row of the generator table: Name becomes the test's suffix, Text is the exact output with
// bare CR line ends, and Column and Line give the caret position relative to the start of the
// inserted text.
struct TCodeCase
{
    const char *Name;
    TMsgBoxOptions Options;
    const char *Text;
    int Column;
    int Line;
};

class MsgBoxCode : public ::testing::TestWithParam<TCodeCase>
{
};

// The texts are compared as std::string so that gtest prints a readable difference.
TEST_P(MsgBoxCode, IsGeneratedExactly)
{
    const TCodeCase &c = GetParam();
    const TMsgBoxCode code = GenerateMsgBoxCode(c.Options);
    EXPECT_EQ(code.Text.toStdString(), std::string(c.Text));
    EXPECT_EQ(code.ColumnOffset, c.Column);
    EXPECT_EQ(code.LineOffset, c.Line);
}

// "it's" checks that a quote inside a quoted line is doubled.
const QStringList kHello = {QStringLiteral("Hello"), QStringLiteral("it's")};
const QStringList kAsk = {QStringLiteral("Continue?")};

// Each quoted message line becomes 'line'+#13#10, so kHello gives 'Hello'+#13#10+'it''s'+#13#10;
// with quoting off the line goes in verbatim, and an empty list gives ''. MessageOnly ignores
// Results, the negative form wraps the test in not (...), and several results use "in [...]".
// Results are listed in a fixed order, whatever order they have in Results: {No, Yes} gives IDYES
// then IDNO. Case rows put the caret on the first branch's semicolon, as in "  IDYES: ;" at column
// 9.
INSTANTIATE_TEST_SUITE_P(
    Expert, MsgBoxCode,
    ::testing::Values(
        TCodeCase{"QuotedLinesMessageOnly",
                  {kHello, true, T::Error, B::Ok, E::MessageOnly, {}},
                  "MsgBox('Hello'+#13#10+'it''s'+#13#10, mbError, MB_OK);\r",
                  0,
                  0},
        TCodeCase{"UnquotedExpression",
                  {{QStringLiteral("sMsg")}, false, T::Information, B::OkCancel, E::MessageOnly, {}},
                  "MsgBox(sMsg+#13#10, mbInformation, MB_OKCANCEL);\r",
                  0,
                  0},
        TCodeCase{"EmptyMessage",
                  {{}, true, T::CriticalError, B::RetryCancel, E::MessageOnly, {}},
                  "MsgBox('', mbCriticalError, MB_RETRYCANCEL);\r",
                  0,
                  0},
        TCodeCase{"ResultsIgnoredForMessageOnly",
                  {kAsk, true, T::Confirmation, B::YesNo, E::MessageOnly, {R::Yes}},
                  "MsgBox('Continue?'+#13#10, mbConfirmation, MB_YESNO);\r",
                  0,
                  0},
        TCodeCase{"IfWithOneResult",
                  {kAsk, true, T::Confirmation, B::YesNo, E::IfStatement, {R::Yes}},
                  "if MsgBox('Continue?'+#13#10, mbConfirmation, MB_YESNO) = IDYES then \rbegin\r  \rend; \r",
                  2,
                  2},
        TCodeCase{
            "NegativeIf",
            {kAsk, true, T::Error, B::OkCancel, E::NegativeIfStatement, {R::Cancel}},
            "if not (MsgBox('Continue?'+#13#10, mbError, MB_OKCANCEL) = IDCANCEL) then \rbegin\r  \rend; \r",
            2,
            2},
        TCodeCase{"NegativeIfWithSeveralResults",
                  {kAsk, true, T::Confirmation, B::YesNoCancel, E::NegativeIfStatement, {R::Yes, R::No}},
                  "if not (MsgBox('Continue?'+#13#10, mbConfirmation, MB_YESNOCANCEL) in [IDYES, IDNO]) then "
                  "\rbegin\r  \rend; \r",
                  2,
                  2},
        TCodeCase{"IfWithSeveralResults",
                  {kAsk, true, T::Confirmation, B::YesNoCancel, E::IfStatement, {R::No, R::Yes}},
                  "if MsgBox('Continue?'+#13#10, mbConfirmation, MB_YESNOCANCEL) in [IDYES, IDNO] then "
                  "\rbegin\r  \rend; \r",
                  2,
                  2},
        TCodeCase{
            "CaseWithTwoResults",
            {kAsk, true, T::Confirmation, B::YesNo, E::CaseStatement, {R::No, R::Yes}},
            "case MsgBox('Continue?'+#13#10, mbConfirmation, MB_YESNO) of \r  IDYES: ;\r  IDNO: ;\rend;\r",
            9,
            1},
        TCodeCase{
            "CaseInResultOrder",
            {kAsk, true, T::Error, B::AbortRetryIgnore, E::CaseStatement, {R::Retry, R::Ignore, R::Abort}},
            "case MsgBox('Continue?'+#13#10, mbError, MB_ABORTRETRYIGNORE) of \r  IDABORT: ;\r"
            "  IDIGNORE: ;\r  IDRETRY: ;\rend;\r",
            11,
            1},
        TCodeCase{"CaseWithOneResult",
                  {{}, true, T::Error, B::Ok, E::CaseStatement, {R::Ok}},
                  "case MsgBox('', mbError, MB_OK) of \r  IDOK: ;\rend;\r",
                  8,
                  1}),
    [](const ::testing::TestParamInfo<TCodeCase> &info) { return std::string(info.param.Name); });

// Key presses as the keyboard sends them.
void Type(QWidget *target, const QString &text)
{
    // Each newline is sent as a Return key with "\r" as its text; every other character is sent
    // with its upper-case code as the key and itself as the text, as a keyboard delivers them.
    for (const QChar c : text) {
        // Qt's letter key codes equal the upper-case code points, so toUpper gives the matching
        // key for either case.
        const int key = c == u'\n' ? int(Qt::Key_Return) : int(c.toUpper().unicode());
        const QString typed = c == u'\n' ? QStringLiteral("\r") : QString(c);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, typed);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, typed);
        // sendEvent delivers at once, so the text is in the widget when Type returns.
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(target, &release);
    }
}

// Records the last icon, text and buttons it was asked to show and answers Ok, so the dialog's
// Test preview can be checked without a real box.
class TScriptedMessages final : public IMessageService
{
public:
    QMessageBox::StandardButton Show(TMsgIcon AIcon, const QString &AText,
                                     QMessageBox::StandardButtons AButtons) override
    {
        Icon = AIcon;
        Text = AText;
        Buttons = AButtons;
        return QMessageBox::Ok;
    }
    TMsgIcon Icon = TMsgIcon::Information;
    QString Text;
    QMessageBox::StandardButtons Buttons;
};

// Members are built in declaration order, so the application exists before the dialog is
// constructed.
struct MsgBoxDialog : ::testing::Test
{
    template <typename W> W *Find(const char *name)
    {
        return dialog.findChild<W *>(QString::fromLatin1(name));
    }
    QApplication &app = test::TestApplication(); // before any widget
    TfrmExpertMsgBox dialog;
};

TEST_F(MsgBoxDialog, StartsWithErrorOkMessageOnlyAndNoResults)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Message Box"));
    EXPECT_TRUE(Find<QCheckBox>("CheckBox1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("RadioButton3")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("rbOk")->isChecked());
    // The doubled ampersand is how Qt shows a literal "&" instead of marking a shortcut letter.
    EXPECT_EQ(Find<QRadioButton>("rbAbortRetryIgnore")->text(), QStringLiteral("Abort, Retry && Ignore"));
    EXPECT_EQ(Find<QComboBox>("lbEmbed")->currentText(), QStringLiteral("Message Only"));
    for (const char *name : {"cbResultOk", "cbResultCancel", "cbResultAbort", "cbResultIgnore",
                             "cbResultRetry", "cbResultYes", "cbResultNo"}) {
        EXPECT_FALSE(Find<QCheckBox>(name)->isEnabled()) << name;
        EXPECT_FALSE(Find<QCheckBox>(name)->isChecked()) << name;
    }
}

TEST_F(MsgBoxDialog, ResultBoxesFollowTheButtonsAndTheEmbedding)
{
    // The combo's index is the TMsgBoxEmbed value.
    Find<QComboBox>("lbEmbed")->setCurrentIndex(int(E::IfStatement));
    Find<QRadioButton>("rbYesNoCancel")->click();
    // Yes, No and Cancel buttons enable exactly the three results those buttons can return.
    const QList<const char *> enabled = {"cbResultCancel", "cbResultYes", "cbResultNo"};
    for (const char *name : {"cbResultOk", "cbResultCancel", "cbResultAbort", "cbResultIgnore",
                             "cbResultRetry", "cbResultYes", "cbResultNo"})
        EXPECT_EQ(Find<QCheckBox>(name)->isEnabled(), enabled.contains(name)) << name;

    // Outside a case statement one result only.
    Find<QCheckBox>("cbResultYes")->click();
    Find<QCheckBox>("cbResultCancel")->click();
    // Under an if embedding, ticking a second result unticks the first, so only Cancel remains.
    EXPECT_FALSE(Find<QCheckBox>("cbResultYes")->isChecked());
    EXPECT_EQ(dialog.Options().Results, QList<R>{R::Cancel});

    // A result the new buttons cannot return is disabled and no longer counts.
    Find<QRadioButton>("rbOk")->click();
    // Ok-only buttons cannot return Cancel, so its box is disabled and dropped from Results; with
    // no result left, Ok is disabled.
    EXPECT_FALSE(Find<QCheckBox>("cbResultCancel")->isEnabled());
    EXPECT_TRUE(dialog.Options().Results.isEmpty());
    EXPECT_FALSE(dialog.OkButton()->isEnabled());

    // A case statement takes several.
    Find<QComboBox>("lbEmbed")->setCurrentIndex(int(E::CaseStatement));
    Find<QRadioButton>("rbYesNo")->click();
    Find<QCheckBox>("cbResultYes")->click();
    Find<QCheckBox>("cbResultNo")->click();
    // A case statement keeps every ticked result, in the order ticked.
    EXPECT_EQ(dialog.Options().Results, (QList<R>{R::Yes, R::No}));

    Find<QComboBox>("lbEmbed")->setCurrentIndex(int(E::MessageOnly));
    // Going back to MessageOnly disables every result box and empties Results.
    EXPECT_FALSE(Find<QCheckBox>("cbResultYes")->isEnabled());
    EXPECT_TRUE(dialog.Options().Results.isEmpty());
}

TEST_F(MsgBoxDialog, IfAndCaseStatementsNeedAResultBeforeOk)
{
    auto *ok = Find<QPushButton>("btnOk");
    auto *hint = Find<QLabel>("lblNeedResult");
    // The dialog is shown because isVisible on the hint label is true only inside a visible
    // window.
    dialog.show();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_FALSE(hint->isVisible());
    for (const E embed : {E::IfStatement, E::NegativeIfStatement, E::CaseStatement}) {
        // Each pass starts from MessageOnly with OkCancel buttons, so nothing ticked in the
        // previous pass carries over.
        Find<QComboBox>("lbEmbed")->setCurrentIndex(int(E::MessageOnly));
        Find<QRadioButton>("rbOkCancel")->click();
        Find<QComboBox>("lbEmbed")->setCurrentIndex(int(embed));
        EXPECT_FALSE(ok->isEnabled()) << int(embed);
        EXPECT_TRUE(hint->isVisible());
        // Enter presses the default button, which waits for a result.
        QTest::keyClick(Find<QComboBox>("lbEmbed"), Qt::Key_Return);
        // Enter is ignored while Ok is disabled, so the dialog stays open.
        EXPECT_TRUE(dialog.isVisible());
        Find<QCheckBox>("cbResultCancel")->click();
        EXPECT_TRUE(ok->isEnabled());
        EXPECT_FALSE(hint->isVisible());
        // Buttons that cannot return the ticked result leave nothing to test.
        Find<QRadioButton>("rbYesNo")->click();
        // YesNo cannot return the ticked Cancel, so Ok turns off again.
        EXPECT_FALSE(ok->isEnabled());
        Find<QCheckBox>("cbResultNo")->click();
        EXPECT_TRUE(ok->isEnabled());
        Find<QCheckBox>("cbResultNo")->click();
        EXPECT_FALSE(ok->isEnabled());
        // Cancel is unticked so that the next pass starts with no result.
        Find<QCheckBox>("cbResultCancel")->setChecked(false);
    }
    Find<QComboBox>("lbEmbed")->setCurrentIndex(int(E::MessageOnly));
    EXPECT_TRUE(ok->isEnabled());
}

TEST_F(MsgBoxDialog, TypedMessageAndOkGiveTheCode)
{
    dialog.show();
    // With the default Error type, Ok buttons and MessageOnly, the two typed lines give the code
    // expected below.
    Type(Find<QPlainTextEdit>("Memo1"), QStringLiteral("Hello\nit's"));
    Find<QPushButton>("btnOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Code().Text, QStringLiteral("MsgBox('Hello'+#13#10+'it''s'+#13#10, mbError, MB_OK);\r"));
}

TEST_F(MsgBoxDialog, TestButtonPreviewsTheMessageAsTyped)
{
    TScriptedMessages messages;
    dialog.SetMessages(&messages);
    Find<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Retry 'now'?"));
    // The preview icon follows the type button: here RadioButton4 gives TMsgIcon::Error and,
    // below, RadioButton3 gives TMsgIcon::Warning.
    Find<QRadioButton>("RadioButton4")->click();
    Find<QRadioButton>("rbRetryCancel")->click();
    Find<QPushButton>("btnTest")->click();
    // The preview shows the quotes as typed, not doubled as in the generated code.
    EXPECT_EQ(messages.Text, QStringLiteral("Retry 'now'?"));
    EXPECT_EQ(messages.Icon, TMsgIcon::Error);
    // RetryCancel becomes two standard buttons.
    EXPECT_EQ(messages.Buttons, QMessageBox::Retry | QMessageBox::Cancel);
    Find<QRadioButton>("RadioButton3")->click();
    Find<QPushButton>("btnTest")->click();
    EXPECT_EQ(messages.Icon, TMsgIcon::Warning);
}

struct TypingIntoPane : ::testing::Test
{
    // Windows line ends turn each inserted CR into CRLF.
    TypingIntoPane() { pane.setEolMode(QsciScintilla::EolWindows); }
    void Start(const QString &text, int line, int column)
    {
        pane.setText(text);
        pane.setCursorPosition(line, column);
    }
    QApplication &app = test::TestApplication(); // before any widget
    QsciScintilla pane;
};

TEST_F(TypingIntoPane, MessageOnlyLandsAtTheCaretWithALineBreak)
{
    Start(QStringLiteral("begin\r\n  \r\nend;"), 1, 2);
    // The lambda supplies the code in place of the dialog.
    RunMessageBoxExpert(&pane, nullptr, [] {
        return GenerateMsgBoxCode({kHello, true, T::Error, B::Ok, E::MessageOnly, {}});
    });
    EXPECT_EQ(pane.text(),
              QStringLiteral("begin\r\n  MsgBox('Hello'+#13#10+'it''s'+#13#10, mbError, MB_OK);\r\n  "
                             "\r\nend;"));
}

TEST_F(TypingIntoPane, IfStatementPutsTheCaretInsideTheBlock)
{
    Start(QStringLiteral("begin\r\n  \r\nend;"), 1, 2);
    RunMessageBoxExpert(&pane, nullptr, [] {
        return GenerateMsgBoxCode({kAsk, true, T::Confirmation, B::YesNo, E::IfStatement, {R::Yes}});
    });
    // text(line) includes the line end.
    EXPECT_EQ(pane.text(1),
              QStringLiteral("  if MsgBox('Continue?'+#13#10, mbConfirmation, MB_YESNO) = IDYES "
                             "then \r\n"));
    EXPECT_EQ(pane.text(2), QStringLiteral("  begin\r\n"));
    int line = 0;
    int column = 0;
    pane.getCursorPosition(&line, &column);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(column, 4);
    EXPECT_EQ(pane.text(3), QStringLiteral("    \r\n"));
}

TEST_F(TypingIntoPane, CaseStatementPutsTheCaretBeforeTheFirstSemicolon)
{
    Start(QString(), 0, 0);
    RunMessageBoxExpert(&pane, nullptr, [] {
        return GenerateMsgBoxCode({kAsk, true, T::Confirmation, B::YesNo, E::CaseStatement, {R::Yes, R::No}});
    });
    EXPECT_EQ(pane.text(), QStringLiteral("case MsgBox('Continue?'+#13#10, mbConfirmation, MB_YESNO) of \r\n"
                                          "  IDYES: ;\r\n  IDNO: ;\r\nend;\r\n"));
    int line = 0;
    int column = 0;
    pane.getCursorPosition(&line, &column);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(pane.text(line).mid(column, 1), QStringLiteral(";"));
    EXPECT_EQ(column, 9);
}

TEST_F(TypingIntoPane, CancelTypesNothing)
{
    Start(QStringLiteral("x"), 0, 1);
    // An empty code counts as cancelled: nothing is typed and no undo step is recorded.
    RunMessageBoxExpert(&pane, nullptr, [] { return TMsgBoxCode{}; });
    EXPECT_EQ(pane.text(), QStringLiteral("x"));
    EXPECT_FALSE(pane.isUndoAvailable());
}

TEST_F(TypingIntoPane, CancelInTheRealDialogTypesNothing)
{
    Start(QStringLiteral("x"), 0, 1);
    // The real dialog is cancelled from inside its modal loop by a zero-delay timer.
    QTimer::singleShot(0, [] {
        if (auto *dialog = qobject_cast<TfrmExpertMsgBox *>(QApplication::activeModalWidget()))
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    // With no code source given, the real dialog runs modally until the timer's lambda cancels it.
    RunMessageBoxExpert(&pane, nullptr);
    EXPECT_EQ(pane.text(), QStringLiteral("x"));
}

TEST_F(TypingIntoPane, NewLinesTakeTheStartIndentationAndABackspaceRemovesOneCharacter)
{
    Start(QStringLiteral("\t  x"), 0, 4);
    // The start indent is a tab and two spaces, and every CR repeats it; the \b then removes one
    // space from the third line. The final \n adds nothing, so only CR starts a new line.
    TypeTextIntoEditor(&pane, QStringLiteral("a\rb\r\bc\n"));
    EXPECT_EQ(pane.text(), QStringLiteral("\t  xa\r\n\t  b\r\n\t c"));
}

TEST_F(TypingIntoPane, CaseBranchesStayAtOneDepthOnAnIndentedLine)
{
    Start(QStringLiteral("begin\r\n    \r\nend;"), 1, 4);
    RunMessageBoxExpert(&pane, nullptr, [] {
        return GenerateMsgBoxCode({kAsk, true, T::Error, B::OkCancel, E::CaseStatement, {R::Ok, R::Cancel}});
    });
    // The branches sit at the start indent of four plus the code's own two, so they are six deep
    // and one level inside "case".
    EXPECT_EQ(pane.text(),
              QStringLiteral("begin\r\n    case MsgBox('Continue?'+#13#10, mbError, MB_OKCANCEL) of \r\n"
                             "      IDOK: ;\r\n      IDCANCEL: ;\r\n    end;\r\n    \r\nend;"));
    int line = 0;
    int column = 0;
    pane.getCursorPosition(&line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 4 + 8);
}

TEST_F(TypingIntoPane, IsOneUndoStep)
{
    Start(QStringLiteral("keep"), 0, 4);
    TypeTextIntoEditor(&pane, QStringLiteral(" one\rtwo\r"));
    ASSERT_NE(pane.text(), QStringLiteral("keep"));
    // Several typed line breaks still make a single undo step.
    pane.undo();
    EXPECT_EQ(pane.text(), QStringLiteral("keep"));
}

TEST_F(TypingIntoPane, SelectsTheFirstPlaceholder)
{
    Start(QStringLiteral("  "), 0, 2);
    TypeTextIntoEditor(&pane, QStringLiteral("x :=\r<value> + <other>;"));
    // After typing, the first <...> placeholder is selected so that it can be typed over.
    EXPECT_EQ(pane.selectedText(), QStringLiteral("<value>"));
}

} // namespace
} // namespace varnook
