#include "editor/EditingCommands.h"

#include "editor/BulkPaneEdit.h"
#include "editor/TextSearch.h"

#include "EditorTestSupport.h"

#include <QRegularExpression>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

struct TPaneFixture
{
    TPaneFixture(const char *text)
    {
        Pane.setUtf8(true);
        Pane.setEolMode(QsciScintilla::EolWindows);
        Pane.setText(QString::fromUtf8(text));
    }
    QString Text() const { return Pane.text(); }
    QApplication &Application = App(); // before the pane
    QsciScintilla Pane;
};

TEST(CommentToggle, Cases)
{
    const struct
    {
        const char *Name;
        const char *Text;
        int FromLine, FromIndex, ToLine, ToIndex; // no selection when FromLine < 0: caret at ToLine
        bool Script;
        const char *After;
    } cases[] = {
        {"files line gets ;", "[Files]\nSource: a\n[Code]\nbegin\n", -1, 0, 1, 3, true,
         "[Files]\n;Source: a\n[Code]\nbegin\n"},
        {"code line gets //", "[Files]\nSource: a\n[Code]\nbegin\n", -1, 0, 3, 0, true,
         "[Files]\nSource: a\n[Code]\n//begin\n"},
        {"uncomment with a blank line between", "//a\n\n//b\n", 0, 0, 2, 3, false, "a\n\nb\n"},
        {"blank lines stay when commenting", "a\n  \nb\n", 0, 0, 2, 1, false, "//a\n  \n//b\n"},
        {"an indented marker does not count", "  //a\n", -1, 0, 0, 0, false, "//  //a\n"},
        {"selection ending in column 1 leaves its line", "l1\nl2\nl3\nl4\nl5\nl6\nl7\nl8\nl9\n", 4, 0, 7, 0,
         false, "l1\nl2\nl3\nl4\n//l5\n//l6\n//l7\nl8\nl9\n"},
        {"mixed lines get commented", "//a\nb\n", 0, 0, 1, 1, false, "////a\n//b\n"},
        {"only the first marker goes", "//a // b\n", -1, 0, 0, 0, false, "a // b\n"},
        {"marker case must match", "[Files]\n;x\n", -1, 0, 1, 0, true, "[Files]\nx\n"},
    };
    for (const auto &c : cases) {
        TPaneFixture f(c.Text);
        if (c.FromLine < 0)
            f.Pane.setCursorPosition(c.ToLine, c.ToIndex);
        else
            f.Pane.setSelection(c.FromLine, c.FromIndex, c.ToLine, c.ToIndex);
        ToggleComment(&f.Pane, c.Script ? TCommentStyle::Script : TCommentStyle::Pascal);
        EXPECT_EQ(f.Text(), QString::fromUtf8(c.After)) << c.Name;
        // One step of the pane undoes it.
        f.Pane.undo();
        EXPECT_EQ(f.Text(), QString::fromUtf8(c.Text)) << c.Name;
    }
}

// Toggling twice gives the lines back, whatever sections, headers, preprocessor and blank lines the
// block holds; the first toggle comments every line a header does not turn into a comment.
TEST(CommentToggle, TwiceGivesBackTheLines)
{
    const char *const script = "; head\n"
                               "[Setup]\n"
                               "AppName=ä 日本語 😀\n"
                               "#define X 1\n"
                               "\n"
                               "[Code]\n"
                               "#if X\n"
                               "procedure A;\n"
                               "begin end;\n"
                               "#endif\n"
                               "  \n"
                               "[code] ; second\n"
                               "var B: Integer;\n"
                               ";\n"
                               "[Files]\n"
                               "Source: a; DestDir: {app}\n"
                               ";Source: b\n"
                               "  [Run]\n"
                               "Filename: x\n";
    const struct
    {
        const char *Name;
        int FromLine, ToLine;  // whole lines; ToLine is left out (the selection ends in its column 1)
        const char *FirstLine; // the first line after one toggle, when it matters
    } blocks[] = {
        {"the [Code] header and the code below", 5, 9, ";[Code]"},
        {"from [Setup] into [Code]", 2, 9, ";AppName=ä 日本語 😀"},
        {"code lines only", 6, 10, "//#if X"},
        {"a preprocessor line in [Setup]", 3, 4, ";#define X 1"},
        {"a blank line and the second [Code] header", 10, 13, "  "},
        {"a [Code] line that is a lone semicolon", 13, 14, "//;"},
        {"out of [Code] into [Files] with a comment line", 12, 17, "//var B: Integer;"},
        {"an indented header", 17, 19, ";  [Run]"},
        {"everything", 0, 19, ";; head"},
    };
    for (const auto &b : blocks) {
        for (const TCommentStyle style : {TCommentStyle::Script, TCommentStyle::Pascal}) {
            TPaneFixture f(script);
            f.Pane.setSelection(b.FromLine, 0, b.ToLine, 0);
            ToggleComment(&f.Pane, style);
            if (style == TCommentStyle::Script) {
                EXPECT_EQ(f.Pane.text(b.FromLine), QString::fromUtf8(b.FirstLine) + u'\n') << b.Name;
            }
            const QString once = f.Text();
            f.Pane.setSelection(b.FromLine, 0, b.ToLine, 0);
            ToggleComment(&f.Pane, style);
            EXPECT_EQ(f.Text(), QString::fromUtf8(script))
                << b.Name << (style == TCommentStyle::Script ? "" : " //");
            // A third toggle comments as the first did.
            f.Pane.setSelection(b.FromLine, 0, b.ToLine, 0);
            ToggleComment(&f.Pane, style);
            EXPECT_EQ(f.Text(), once) << b.Name;
        }
    }
}

// Once the [Code] header is commented out its lines read as lines of the section above; the
// header still tells their marker, so they are uncommented rather than given a ";" in front.
TEST(CommentToggle, ACommentedCodeHeaderStillRulesTheLinesBelowIt)
{
    TPaneFixture f("[Setup]\n;[Code]\n//begin\n;x=1\n");
    f.Pane.setSelection(1, 0, 3, 0);
    ToggleComment(&f.Pane, TCommentStyle::Script);
    EXPECT_EQ(f.Text(), QStringLiteral("[Setup]\n[Code]\nbegin\n;x=1\n"));
    // A line of the section that does not carry its own marker makes the block a commented one.
    TPaneFixture g("[Setup]\n;[Code]\n;begin\n");
    g.Pane.setSelection(1, 0, 3, 0);
    ToggleComment(&g.Pane, TCommentStyle::Script);
    EXPECT_EQ(g.Text(), QStringLiteral("[Setup]\n;;[Code]\n;;begin\n"));
}

// Characters beyond ASCII before the selection's ends: the selection comes back at the same
// characters, and un-indent takes white space outside ASCII too.
TEST(CommentToggle, LinesBeyondAscii)
{
    TPaneFixture f("😀 a\n日本語 b\n\u3000\u3000ä\n");
    f.Pane.setSelection(0, 1, 1, 3);
    ToggleComment(&f.Pane, TCommentStyle::Pascal);
    EXPECT_EQ(f.Text(), QString::fromUtf8("//😀 a\n//日本語 b\n\u3000\u3000ä\n"));
    int l1, i1, l2, i2;
    f.Pane.getSelection(&l1, &i1, &l2, &i2);
    EXPECT_EQ(QList<int>({l1, i1, l2, i2}), QList<int>({0, 1, 1, 3}));
    f.Pane.setSelection(2, 0, 2, 1);
    BlockUnindent(&f.Pane, 2);
    EXPECT_EQ(f.Text(), QString::fromUtf8("//😀 a\n//日本語 b\nä\n"));
}

// Select All and a toggle of many lines: one change, so the selection-change signal (which the
// window's Paste state listens to) comes a few times, not once a line.
TEST(CommentToggle, ManyLinesAreOneChange)
{
    QByteArray text;
    for (int i = 0; i < 3000; ++i)
        text += "line " + QByteArray::number(i) + "\n";
    TPaneFixture f(text.constData());
    for (const auto &[name, command] :
         std::initializer_list<std::pair<const char *, std::function<void(QsciScintilla *)>>>{
             {"comment", [](QsciScintilla *p) { ToggleComment(p, TCommentStyle::Script); }},
             {"uncomment", [](QsciScintilla *p) { ToggleComment(p, TCommentStyle::Script); }},
             {"indent", [](QsciScintilla *p) { BlockIndent(p, 4); }},
             {"un-indent", [](QsciScintilla *p) { BlockUnindent(p, 4); }}}) {
        f.Pane.selectAll();
        QSignalSpy selection(&f.Pane, &QsciScintilla::selectionChanged);
        int modified = 0;
        const QMetaObject::Connection counter =
            QObject::connect(&f.Pane, &QsciScintillaBase::SCN_MODIFIED, [&modified] { ++modified; });
        command(&f.Pane);
        QObject::disconnect(counter);
        EXPECT_LE(selection.count(), 4) << name;
        EXPECT_LE(modified, 4) << name;
        int l1, i1, l2, i2;
        f.Pane.getSelection(&l1, &i1, &l2, &i2);
        EXPECT_EQ(QList<int>({l1, i1, l2, i2}), QList<int>({0, 0, 3000, 0}))
            << name << ": still all selected";
    }
    EXPECT_EQ(f.Text(), QString::fromUtf8(text));
    f.Pane.undo(); // each command is one step
    EXPECT_TRUE(f.Text().startsWith(QStringLiteral("    line 0\n")));
}

TEST(CommentToggle, RestoresTheSelectionOrMovesTheCaretDown)
{
    TPaneFixture f("a\nb\nc\n");
    f.Pane.setSelection(0, 1, 1, 1);
    ToggleComment(&f.Pane, TCommentStyle::Pascal);
    int l1, i1, l2, i2;
    f.Pane.getSelection(&l1, &i1, &l2, &i2);
    EXPECT_EQ(QList<int>({l1, i1, l2, i2}), QList<int>({0, 1, 1, 1}));

    f.Pane.setCursorPosition(2, 1);
    ToggleComment(&f.Pane, TCommentStyle::Pascal);
    EXPECT_EQ(f.Text(), QStringLiteral("//a\n//b\n//c\n"));
    f.Pane.getCursorPosition(&l1, &i1);
    EXPECT_EQ(l1, 3);
}

TEST(BlockIndent, IndentAndUnindentWithTabWidthFour)
{
    TPaneFixture f("a\n    b\n\tc\n  d\n");
    f.Pane.setSelection(0, 0, 3, 1);
    BlockIndent(&f.Pane, 4);
    EXPECT_EQ(f.Text(), QStringLiteral("    a\n        b\n    \tc\n      d\n"));
    f.Pane.undo();

    f.Pane.setSelection(0, 0, 3, 1);
    BlockUnindent(&f.Pane, 4);
    // Four spaces go; a tab, or fewer spaces, go as all the leading white space.
    EXPECT_EQ(f.Text(), QStringLiteral("a\nb\nc\nd\n"));
    f.Pane.undo();
    EXPECT_EQ(f.Text(), QStringLiteral("a\n    b\n\tc\n  d\n"));
}

// An include or Pascal pane hears of a command, and of its undo and redo, once; the pane's
// notifications are as they were afterwards, and a pane that does not listen hears nothing.
TEST(BulkPaneEdit, AStepIsReportedOnce)
{
    using Sci = QsciScintillaBase;
    const struct
    {
        const char *Name;
        std::function<void(QsciScintilla *)> Step;
        int Changes; // how often textChanged comes: 0 or 1
    } steps[] = {
        {"comment toggle", [](QsciScintilla *p) { ToggleComment(p, TCommentStyle::Pascal); }, 1},
        {"undo", UndoPaneStep, 1},
        {"redo", RedoPaneStep, 1},
        {"redo with nothing to redo", RedoPaneStep, 0},
        {"block indent", [](QsciScintilla *p) { BlockIndent(p, 2); }, 1},
        {"undo of the indent", UndoPaneStep, 1},
        {"Replace All",
         [](QsciScintilla *p) {
             TSearchOptions options;
             options.Text = QStringLiteral("/");
             options.Replacement = QStringLiteral("#");
             options.EntireScope = true;
             ReplaceAllInPane(p, options);
         },
         1},
        {"undo of the Replace All", UndoPaneStep, 1},
        {"un-indent of lines without indent", [](QsciScintilla *p) { BlockUnindent(p, 2); }, 0},
    };
    const unsigned long all = Sci::SC_MODEVENTMASKALL;
    const unsigned long beforeOnly = Sci::SC_MOD_BEFOREINSERT | Sci::SC_MOD_BEFOREDELETE;
    for (const unsigned long mask : {all, beforeOnly}) {
        TPaneFixture f("a\nb\nc\n");
        f.Pane.SendScintilla(Sci::SCI_SETMODEVENTMASK, mask);
        for (const auto &step : steps) {
            f.Pane.setSelection(0, 0, 2, 1);
            QSignalSpy changed(&f.Pane, &QsciScintilla::textChanged);
            step.Step(&f.Pane);
            const bool listens = mask & Sci::SC_MOD_INSERTTEXT;
            EXPECT_EQ(changed.count(), listens ? step.Changes : 0) << step.Name << ", mask " << mask;
            EXPECT_EQ(static_cast<unsigned long>(f.Pane.SendScintilla(Sci::SCI_GETMODEVENTMASK)), mask)
                << step.Name;
        }
        EXPECT_EQ(f.Text(), QStringLiteral("//a\n//b\n//c\n"));
    }
}

TEST(GotoLine, WholeNumbersWithinTheText)
{
    QString text;
    for (int i = 0; i < 50; ++i)
        text += QStringLiteral("line %1\n").arg(i + 1);
    TPaneFixture f(text.toUtf8().constData());
    const struct
    {
        const char *Answer;
        bool Moves;
        int Line; // zero-based caret line after
    } cases[] = {{"10", true, 9},   {" 99999 ", true, 50}, {"0", true, 0},
                 {"abc", false, 0}, {"", false, 0},        {"3.5", false, 0}};
    for (const auto &c : cases) {
        f.Pane.setCursorPosition(0, 0);
        EXPECT_EQ(GotoLine(&f.Pane, QString::fromUtf8(c.Answer)), c.Moves) << c.Answer;
        int line = 0, index = 0;
        f.Pane.getCursorPosition(&line, &index);
        EXPECT_EQ(line, c.Line) << c.Answer;
    }
}

TEST(InsertGuid, RegistryFormReplacingTheSelection)
{
    static const QRegularExpression form(
        QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(form.match(NewGuidText()).hasMatch()) << NewGuidText().toStdString();
    EXPECT_NE(NewGuidText(), NewGuidText());

    TPaneFixture f("AppId=OLD\n");
    f.Pane.setSelection(0, 6, 0, 9);
    InsertGuid(&f.Pane);
    const QString line = f.Pane.text(0).trimmed();
    EXPECT_TRUE(form.match(line.mid(6)).hasMatch()) << line.toStdString();
    EXPECT_EQ(line.size(), 6 + 38);
}

} // namespace
