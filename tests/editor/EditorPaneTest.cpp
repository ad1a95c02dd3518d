// The editor panes: options from the preferences, colour files, keys and the wheel.

#include "EditorTestSupport.h"

#include "editor/EditorPane.h"
#include "platform/SecretStore.h"
#include "prefs/Preferences.h"

#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;
using namespace Qt::StringLiterals;

namespace {

using Sc = QsciScintillaBase;

// Stands in for the platform secret store, so that TInnoPreferences can be built in a test:
// Protect hands back the secret itself as the stored form, and Unprotect returns the stored text
// unchanged.
class TNoSecrets final : public TSecretStore
{
public:
    std::optional<QString> Protect(const QString &, const QString &secret, QString *) override
    {
        return secret;
    }
    std::optional<QString> Unprotect(const QString &, const QString &stored) override { return stored; }
};

// Scintilla's colour value: 0x00BBGGRR.
long SciColor(int r, int g, int b)
{
    // Packs red into the low byte, green into the next and blue into the third, e.g. SciColor(250,
    // 240, 230) is 0xE6F0FA; the expectations compare this with what the SCI_STYLEGET* and
    // SCI_GETCARETLINEBACK queries return.
    return long(r | (g << 8) | (b << 16));
}

// Sends only a press, with no release, and sends it synchronously to the widget, so its effect can
// be checked on the next line; text is the character the key types, which the pane inserts when it
// does not handle the key itself.
void SendKey(QWidget &w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString &text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(&w, &press);
}

void Wheel(QsciScintilla &pane, int delta, Qt::KeyboardModifiers mods)
{
    const QPointF at(20, 20);
    // The event sits at viewport-local (20, 20) with no pixel delta and a vertical angle delta;
    // 120 is one notch of a standard wheel. It goes to the viewport because that widget receives a
    // scroll area's wheel events.
    QWheelEvent ev(at, pane.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(pane.viewport(), &ev);
}

// Each test gets fresh preferences with font Dejavu Sans Mono at size 13, tab width 3, and
// separate background and active-line colours for the script and Pascal panes; the tests then read
// these back through Scintilla queries.
struct TPrefsFixture : ::testing::Test
{
    TNoSecrets secrets;
    // Declared after secrets so that the store it is given by reference is constructed first.
    TInnoPreferences prefs{secrets};

    void SetUp() override
    {
        // Makes sure an application object exists before any pane is created.
        App();
        prefs.SetFontName(u"DejaVu Sans Mono"_s);
        prefs.SetFontSize(13);
        prefs.SetTabIndent(3);
        prefs.SetInnoColorBackground(RGBToColor(250, 240, 230));
        prefs.SetInnoColorActive(RGBToColor(1, 2, 3));
        prefs.SetPascalColorBackground(TInnoPreferences::WindowColor);
        prefs.SetPascalColorActive(RGBToColor(4, 5, 6));
    }
};

} // namespace

using EditorOptions = TPrefsFixture;

TEST_F(EditorOptions, PaneFollowsThePreferences)
{
    struct Case
    {
        bool Pascal;
        bool TabsToSpaces;
        long Paper;
        long Active;
        QString Tab;
    };
    // Covers each combination of pane kind and tabs-to-spaces. The Pascal background is the window
    // colour from the preferences, which these cases expect to read as white; Tab is what one Tab
    // key press leaves in an empty pane, either a tab or three spaces for tab width 3.
    const Case cases[] = {
        {false, false, SciColor(250, 240, 230), SciColor(1, 2, 3), u"\t"_s},
        {false, true, SciColor(250, 240, 230), SciColor(1, 2, 3), u"   "_s},
        {true, false, SciColor(255, 255, 255), SciColor(4, 5, 6), u"\t"_s}, // the system window colour
        {true, true, SciColor(255, 255, 255), SciColor(4, 5, 6), u"   "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "pascal " << c.Pascal << ", tabs to spaces " << c.TabsToSpaces);
        prefs.SetTabsToSpaces(c.TabsToSpaces);
        TEditorPane pane;
        TTokenizerLexer *lexer = nullptr;
        // A bold attribute lets the weight check below show that the pane options keep each
        // attribute's own look rather than flattening every style.
        const THighlightAttribute *bold = nullptr; // a bold attribute of the lexer's designed look
        if (c.Pascal) {
            auto *pas = new TPascalLexer(&pane);
            bold = pas->Pascal().FindAttribute(u"ReservedWord");
            lexer = pas;
        } else {
            auto *script = new TInnoScriptLexer(&pane);
            bold = script->Inno().SectionAttri();
            lexer = script;
        }
        // Without a bold attribute, the weight expectation further down would test nothing.
        ASSERT_TRUE(bold->Bold());
        pane.setLexer(lexer);
        ApplyEditorOptions(&pane, prefs, c.Pascal);

        EXPECT_EQ(Sci(pane, Sc::SCI_GETTABWIDTH), 3);
        EXPECT_FALSE(pane.autoIndent());
        SendKey(pane, Qt::Key_Tab, Qt::NoModifier, u"\t"_s);
        EXPECT_EQ(pane.text(), c.Tab);

        // StyleOf maps the attribute to its Scintilla style number. The loop checks that the
        // default style, the plain style and that bold style all carry the font, the size and the
        // paper colour.
        const int style = lexer->StyleOf(bold);
        for (int s : {int(Sc::STYLE_DEFAULT), int(TTokenizerLexer::PlainStyle), style}) {
            EXPECT_EQ(Sci(pane, Sc::SCI_STYLEGETSIZE, (unsigned long)s), 13) << s;
            // The buffer is zeroed so the font name is terminated whatever Scintilla writes into
            // it.
            char name[128] = {};
            pane.SendScintilla(Sc::SCI_STYLEGETFONT, (unsigned long)s, static_cast<void *>(name));
            EXPECT_STREQ(name, "DejaVu Sans Mono") << s;
            EXPECT_EQ(Sci(pane, Sc::SCI_STYLEGETBACK, (unsigned long)s), c.Paper) << s;
        }
        // QScintilla hands Scintilla the Qt font weight negated.
        EXPECT_EQ(-Sci(pane, Sc::SCI_STYLEGETWEIGHT, (unsigned long)style), long(QFont::Bold));
        // Only the weight of the bold style differs from the plain one, so the font options must
        // not reset the attributes' weights.
        EXPECT_EQ(-Sci(pane, Sc::SCI_STYLEGETWEIGHT, (unsigned long)TTokenizerLexer::PlainStyle),
                  long(QFont::Normal));
        // The active line is highlighted in the colour for this pane kind. Margin 0 shows line
        // numbers and is wider than 8 pixels, and end-at-last-line is off, so the view may scroll
        // past the last line.
        EXPECT_EQ(Sci(pane, Sc::SCI_GETCARETLINEVISIBLE), 1);
        EXPECT_EQ(Sci(pane, Sc::SCI_GETCARETLINEBACK), c.Active);
        EXPECT_EQ(Sci(pane, Sc::SCI_GETMARGINTYPEN, 0), long(Sc::SC_MARGIN_NUMBER));
        EXPECT_GT(Sci(pane, Sc::SCI_GETMARGINWIDTHN, 0), 8);
        EXPECT_EQ(Sci(pane, Sc::SCI_GETENDATLASTLINE), 0);

        // No auto-indent: Enter in an indented line starts the next line at column 1.
        pane.setText(u"    x"_s);
        // The caret goes to the end of "    x"; with auto-indent off, the new line stays empty.
        pane.setCursorPosition(0, 5);
        SendKey(pane, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        EXPECT_EQ(pane.text(1), QString());
    }
}

TEST_F(EditorOptions, HighlighterFilesRecolourThePanes)
{
    QTemporaryDir dir;
    const QString innoFile = dir.filePath(u"highlight_inno.ini"_s);
    const QString pasFile = dir.filePath(u"highlight_pas.ini"_s);
    auto write = [](const QString &path, const QByteArray &text) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    TEditorPane script;
    auto *scriptLexer = new TInnoScriptLexer(&script);
    script.setLexer(scriptLexer);
    ApplyEditorOptions(&script, prefs, false);
    TEditorPane pascal;
    auto *pasLexer = new TPascalLexer(&pascal);
    pascal.setLexer(pasLexer);
    ApplyEditorOptions(&pascal, prefs, true);

    // These are the style numbers of the key attributes of the script's section tokenizer, its
    // [Code] tokenizer and the Pascal pane's tokenizer.
    const int innoKey = scriptLexer->StyleOf(scriptLexer->Inno().KeyAttri());
    const int codeKey = scriptLexer->StyleOf(scriptLexer->Code().KeyAttri());
    const int pasKey = pasLexer->StyleOf(pasLexer->Pascal().KeyAttri());
    const long innoKeyBefore = Sci(script, Sc::SCI_STYLEGETFORE, (unsigned long)innoKey);

    // Missing files keep the designed colours.
    LoadHighlighterFiles(scriptLexer, pasLexer, innoFile, pasFile);
    EXPECT_EQ(Sci(script, Sc::SCI_STYLEGETFORE, (unsigned long)innoKey), innoKeyBefore);
    EXPECT_EQ(Sci(script, Sc::SCI_STYLEGETFORE, (unsigned long)codeKey), SciColor(255, 0, 0)); // designed red

    // The script file uses CRLF and the Pascal file uses LF, so both line endings are read. The
    // values are decimal in the same byte order as SciColor: 255 is red and 65280 is green.
    // Style=2 is expected to come out as italic.
    write(innoFile, "[ReservedWord]\r\nForeground=255\r\nBackground=65280\r\nStyle=2\r\n");
    // 16711680 (0xFF0000) is blue. It recolours the Pascal pane and also the script pane's [Code]
    // tokenizer, as the next checks show.
    write(pasFile, "[ReservedWord]\nForeground=16711680\n[Comment]\nBackground=-16777211\n");
    LoadHighlighterFiles(scriptLexer, pasLexer, innoFile, pasFile);

    EXPECT_EQ(Sci(script, Sc::SCI_STYLEGETFORE, (unsigned long)innoKey), SciColor(255, 0, 0));
    EXPECT_EQ(Sci(script, Sc::SCI_STYLEGETBACK, (unsigned long)innoKey), SciColor(0, 255, 0));
    EXPECT_EQ(Sci(script, Sc::SCI_STYLEGETITALIC, (unsigned long)innoKey), 1);
    EXPECT_EQ(Sci(script, Sc::SCI_STYLEGETFORE, (unsigned long)codeKey), SciColor(0, 0, 255));
    EXPECT_EQ(Sci(pascal, Sc::SCI_STYLEGETFORE, (unsigned long)pasKey), SciColor(0, 0, 255));
    // The Pascal file does not touch the Inno tokenizer, nor the Inno file the Pascal ones.
    EXPECT_EQ(scriptLexer->Inno().CommentAttri()->Background(), clNone);
    EXPECT_EQ(pasLexer->Pascal().KeyAttri()->Background(), clNone);
    // The Pascal comment's background comes from the file, yet its paper is still expected to read
    // as white.
    EXPECT_EQ(Sci(pascal, Sc::SCI_STYLEGETBACK,
                  (unsigned long)pasLexer->StyleOf(pasLexer->Pascal().CommentAttri())),
              SciColor(255, 255, 255));
}

TEST(EditorPane, EnterCopiesTheIndentOfTheLineAbove)
{
    App();
    struct Case
    {
        QString Text;
        int Line, Index; // caret before Enter
        QString NewLine;
        int CaretIndex; // 0-based; the status bar shows it + 1
    };
    // With "  ab" and the caret between a and b, the new line holds the copied indent followed by
    // the rest "b", and the caret is at 2. An empty line above, or a line with no indent, adds
    // nothing.
    const Case cases[] = {
        {u"    x"_s, 0, 5, u"    "_s, 4},        {u"\t  y"_s, 0, 4, u"\t  "_s, 3},
        {u"  ab"_s, 0, 3, u"  b"_s, 2},          // Enter inside the line
        {u"    a\n"_s, 1, 0, QString(), 0},      // after an empty line: no indent
        {u"x\n    "_s, 1, 4, u"    "_s, 4},      // a line of blanks only
        {u"\u00E9\u00E9"_s, 0, 2, QString(), 0}, // no indent, non-ASCII line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        TEditorPane pane;
        pane.SetIndentNewLines(true);
        pane.setText(c.Text);
        pane.setCursorPosition(c.Line, c.Index);
        SendKey(pane, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        int line = 0, index = 0;
        pane.getCursorPosition(&line, &index);
        EXPECT_EQ(line, c.Line + 1);
        EXPECT_EQ(index, c.CaretIndex);
        QString newLine = pane.text(c.Line + 1);
        // text(line) includes the line end, so it is stripped before comparing.
        while (newLine.endsWith(u'\n') || newLine.endsWith(u'\r'))
            newLine.chop(1);
        EXPECT_EQ(newLine, c.NewLine);
        // A single undo restores the text, so the line break and the copied indent must be one
        // undo step.
        pane.undo(); // the line break and its indent are one step
        EXPECT_EQ(pane.text(), c.Text);
    }
    // Panes other than the Pascal pane do not indent.
    TEditorPane plain;
    plain.setText(u"    x"_s);
    plain.setCursorPosition(0, 5);
    SendKey(plain, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    EXPECT_EQ(plain.text(1), QString());
}

TEST(EditorPane, OwnKeysAndCtrlWheelBecomeSignals)
{
    App();
    TEditorPane pane;
    // With 200 lines in a 200-pixel-high pane, the text overflows the view, so a plain wheel step
    // can move firstVisibleLine.
    pane.resize(400, 200);
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << u"line %1"_s.arg(i);
    pane.setText(lines.join(u'\n'));
    const QString text = pane.text();
    int comments = 0, includes = 0;
    QList<int> wheel;
    QObject::connect(&pane, &TEditorPane::CommentToggleRequested, &pane, [&] { ++comments; });
    QObject::connect(&pane, &TEditorPane::OpenIncludeRequested, &pane, [&] { ++includes; });
    QObject::connect(&pane, &TEditorPane::FontSizeWheel, &pane, [&](int delta) { wheel << delta; });

    pane.setCursorPosition(3, 4);
    SendKey(pane, Qt::Key_Slash, Qt::ControlModifier, u"/"_s);
    EXPECT_EQ(comments, 1);
    SendKey(pane, Qt::Key_Slash, Qt::ControlModifier | Qt::KeypadModifier, u"/"_s);
    EXPECT_EQ(comments, 2) << "the keypad's \"/\" too";
    int line = 0, index = 0;
    pane.getCursorPosition(&line, &index);
    EXPECT_EQ(QList<int>({line, index}), QList<int>({3, 4})) << "neither key moves the caret";
    // Ctrl+Return and Ctrl+keypad Enter each raise OpenIncludeRequested. The unchanged text shows
    // that neither inserts a line break.
    SendKey(pane, Qt::Key_Return, Qt::ControlModifier, u"\r"_s);
    SendKey(pane, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, u"\r"_s);
    EXPECT_EQ(includes, 2);
    EXPECT_EQ(pane.text(), text);

    // Ctrl+wheel passes the raw delta on, sign included, and does not scroll.
    Wheel(pane, 120, Qt::ControlModifier);
    Wheel(pane, -120, Qt::ControlModifier);
    ASSERT_EQ(wheel.size(), 2);
    EXPECT_EQ(wheel.at(0), 120);
    EXPECT_EQ(wheel.at(1), -120);
    EXPECT_EQ(pane.firstVisibleLine(), 0);

    Wheel(pane, -120, Qt::NoModifier);
    EXPECT_EQ(wheel.size(), 2);
    EXPECT_GT(pane.firstVisibleLine(), 0) << "a wheel without Ctrl scrolls";
}

TEST(EditorPane, FontSizeStepsStayWithinLimits)
{
    struct Case
    {
        int Current, Delta, Expected;
    };
    // Every non-zero delta moves exactly one point, whatever its size, and the result is kept
    // within 6..20: 19 with +1 gives 20, 20 with +120 stays 20, and a current value of 30 or 3 is
    // clamped to 20 or 6.
    const Case cases[] = {
        {10, 120, 11}, {10, -120, 9}, {20, 120, 20}, {6, -120, 6}, {19, 1, 20},
        {7, -1, 6},    {30, 120, 20}, {3, -120, 6},  {10, 0, 10}, // a sideways wheel changes nothing
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextFontSize(c.Current, c.Delta), c.Expected) << c.Current << " " << c.Delta;
}

TEST(EditorPane, StatusCaretText)
{
    // The column is right-aligned in four characters after the colon: "   5" and "   1".
    EXPECT_EQ(StatusCaretText(12, 5), u"12:   5"_s);
    EXPECT_EQ(StatusCaretText(1, 1), u"1:   1"_s);
}
