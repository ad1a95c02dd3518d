// The QScintilla lexers over the script tokenizers: styles, the [code] scheme, incremental
// restyling after edits and UTF-8 positions.

#include "EditorTestSupport.h"

#include "editor/EditorPane.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

using namespace varnook;
using namespace varnook::test;
using namespace Qt::StringLiterals;

namespace {

using Sc = QsciScintillaBase;

// Holds a pane with the Inno Script lexer; the lexer is created with the pane as its Qt parent, so
// destroying the pane through the unique_ptr also deletes the lexer.
struct TScriptPane
{
    QApplication &Application = App(); // before the pane
    std::unique_ptr<TEditorPane> Pane = std::make_unique<TEditorPane>();
    // Relies on Pane being declared, and so constructed, before it.
    TInnoScriptLexer *Lexer = new TInnoScriptLexer(Pane.get());

    explicit TScriptPane(const QStringList &lines)
    {
        Pane->setLexer(Lexer);
        Pane->setText(lines.join(u'\n'));
    }
    // Byte position of a UTF-16 index of a line.
    long Pos(int line, int index) const
    {
        // Scintilla positions are byte offsets: the line's start plus the UTF-8 length of the
        // first index characters, so "€x" at index 1 gives start + 3.
        const long start = Sci(*Pane, Sc::SCI_POSITIONFROMLINE, (unsigned long)line);
        return start + Pane->text(line).left(index).toUtf8().size();
    }
    long Pos(int line, const QString &needle) const
    {
        // Uses the first occurrence of the needle in that line.
        const int index = int(Pane->text(line).indexOf(needle));
        EXPECT_GE(index, 0) << needle.toStdString();
        return Pos(line, index);
    }
    QString NameAt(long bytePos) const { return StyleName(*Lexer, StyleAt(*Pane, bytePos)); }
    // The integer the lexer stores for each line, carried into the styling of the next line.
    int LineState(int line) const { return int(Sci(*Pane, Sc::SCI_GETLINESTATE, (unsigned long)line)); }
    // The position up to which Scintilla considers the text styled; the tests use it to measure
    // how far a restyle reached.
    long EndStyled() const { return Sci(*Pane, Sc::SCI_GETENDSTYLED); }
    long LineStart(int line) const { return Sci(*Pane, Sc::SCI_POSITIONFROMLINE, (unsigned long)line); }
};

struct TStyleCase
{
    int Line;
    QString Needle; // the style of its first character
    QString Expected;
};

// Checks, for each case, the style name at the first byte of the needle's first occurrence in its
// line.
void CheckStyles(const TScriptPane &p, std::initializer_list<TStyleCase> cases)
{
    for (const TStyleCase &c : cases)
        EXPECT_EQ(p.NameAt(p.Pos(c.Line, c.Needle)), c.Expected)
            << "line " << c.Line << " at " << c.Needle.toStdString();
}

} // namespace

TEST(TokenizerLexer, StylesScriptAndCodeSection)
{
    TScriptPane p({
        u"[Setup]"_s,                                                 // 0
        u"AppName=My Program"_s,                                      // 1
        u"[Files]"_s,                                                 // 2
        u"Source: \"Readme.txt\"; DestDir: {app}; Flags: isreadme"_s, // 3
        u"[Code]"_s,                                                  // 4
        u"procedure InitializeWizard;"_s,                             // 5
        u"begin"_s,                                                   // 6
        u"  { a comment"_s,                                           // 7
        u"    over lines } x := 1;"_s,                                // 8
        u"end;"_s,                                                    // 9
        u"[Run]"_s,                                                   // 10
        u"Filename: {app}\\x.exe"_s,                                  // 11
    });
    StyleAll(*p.Pane);
    CheckStyles(p, {
                       {0, u"[Setup]"_s, u"inno/Section"_s},
                       {1, u"AppName"_s, u"inno/ReservedWord"_s},
                       {1, u"=My"_s, u"inno/String"_s},
                       {3, u"Source"_s, u"inno/ReservedWord"_s},
                       {3, u"{app}"_s, u"inno/Directive"_s},
                       {3, u"app}"_s, u"inno/Directive"_s},
                       {3, u"isreadme"_s, u"inno/Parameter"_s},
                       {4, u"[Code]"_s, u"inno/Section"_s},
                       {5, u"procedure"_s, u"code/ReservedWord"_s},
                       {5, u"InitializeWizard"_s, u"code/Event function"_s},
                       {6, u"begin"_s, u"code/ReservedWord"_s},
                       {7, u"{"_s, u"code/Comment"_s},
                       {8, u"over"_s, u"code/Comment"_s},
                       {8, u"}"_s, u"code/Comment"_s},
                       {8, u"x :="_s, u"code/Identifier"_s},
                       {9, u"end"_s, u"code/ReservedWord"_s},
                       {10, u"[Run]"_s, u"inno/Section"_s},
                       {11, u"Filename"_s, u"inno/ReservedWord"_s},
                   });
    // Line ends are plain text.
    EXPECT_EQ(StyleAt(*p.Pane, LineEnd(*p.Pane, 6)), TTokenizerLexer::PlainStyle);

    // InCodeBit marks lines in the code section, including the [Code] header itself.
    const int code = TInnoScriptLexer::InCodeBit;
    EXPECT_EQ(p.LineState(3), 0);
    EXPECT_EQ(p.LineState(4), code);
    EXPECT_EQ(p.LineState(7), code | TSynPasSyn::rsBor);
    EXPECT_EQ(p.LineState(8), code);
    EXPECT_EQ(p.LineState(10), 0);
}

TEST(TokenizerLexer, SchemeHeadersEdgeCases)
{
    TScriptPane p({
        u"  [code] ; indented"_s, // 0
        u"{ open"_s,              // 1
        u"[CODE]"_s,              // 2: a second header inside the section keeps the comment open
        u"still comment }"_s,     // 3
        u"\t[Setup]"_s,           // 4: an indented header ends the section
        u"begin"_s,               // 5
        u"[codex]"_s,             // 6: not a [code] header
        u"begin"_s,               // 7
    });
    StyleAll(*p.Pane);
    CheckStyles(p, {
                       {1, u"open"_s, u"code/Comment"_s},
                       {2, u"[CODE]"_s, u"inno/Section"_s},
                       {3, u"still"_s, u"code/Comment"_s},
                       {3, u"}"_s, u"code/Comment"_s},
                       {4, u"["_s, u"inno/Identifier"_s}, // not in the first column
                       {5, u"begin"_s, u"inno/Identifier"_s},
                       {7, u"begin"_s, u"inno/Identifier"_s},
                   });
}

TEST(TokenizerLexer, EditRestylesOnlyWhileTheCarriedStateChanges)
{
    QStringList lines{u"[Code]"_s};
    for (int i = 1; i <= 30; ++i)
        lines << (i == 20 ? u"b := 2; }"_s : u"a := 1;"_s);
    TScriptPane p(lines);
    StyleAll(*p.Pane);
    ASSERT_EQ(p.NameAt(p.Pos(10, 0)), u"code/Identifier"_s);

    // An edit that keeps the state costs its own line.
    p.Pane->insertAt(u"x"_s, 10, 0);
    StyleTo(*p.Pane, LineEnd(*p.Pane, 10));
    EXPECT_EQ(p.EndStyled(), p.LineStart(11));
    EXPECT_EQ(p.NameAt(p.Pos(10, 0)), u"code/Identifier"_s);

    // Opening a comment restyles the following lines up to where it closes, and no further.
    p.Pane->insertAt(u"{ "_s, 5, 0);
    StyleTo(*p.Pane, LineEnd(*p.Pane, 5));
    EXPECT_EQ(p.EndStyled(), p.LineStart(21));
    for (int line : {5, 6, 12, 19, 20})
        EXPECT_EQ(p.NameAt(p.Pos(line, 0)), u"code/Comment"_s) << line;
    EXPECT_EQ(p.NameAt(p.Pos(20, u"}"_s)), u"code/Comment"_s);
    EXPECT_EQ(p.NameAt(p.Pos(21, 0)), u"code/Identifier"_s);

    // Removing it again restores the lines after it.
    p.Pane->SendScintilla(Sc::SCI_DELETERANGE, (unsigned long)p.LineStart(5), 2L);
    StyleTo(*p.Pane, LineEnd(*p.Pane, 5));
    EXPECT_EQ(p.EndStyled(), p.LineStart(21));
    for (int line : {5, 6, 19, 20})
        EXPECT_EQ(p.NameAt(p.Pos(line, 0)), u"code/Identifier"_s) << line;

    // A new section header typed into the code leaves the scheme for the lines below it.
    p.Pane->insertAt(u"[Run]\n"_s, 25, 0);
    StyleTo(*p.Pane, LineEnd(*p.Pane, 25));
    EXPECT_EQ(p.NameAt(p.Pos(25, 0)), u"inno/Section"_s);
    // A full restyle is needed to reach the lines below the new header.
    StyleAll(*p.Pane);
    EXPECT_EQ(p.NameAt(p.Pos(26, 0)), u"inno/Identifier"_s);
    EXPECT_EQ(p.LineState(31), 0);
}

TEST(TokenizerLexer, NonAsciiTextKeepsTokenPositions)
{
    TScriptPane p({
        u"[Files]"_s,
        u"Source: \"\u00DCn\u00EF \u20AC \U0001D11E.txt\"; DestDir: {app}; Flags: isreadme"_s,
        u"[Code]"_s,
        u"  Log('\u00E9t\u00E9 \U0001F600'); begin"_s,
    });
    StyleAll(*p.Pane);
    CheckStyles(p, {
                       {1, u"\"\u00DC"_s, u"inno/String"_s},
                       {1, u"DestDir"_s, u"inno/ReservedWord"_s},
                       {1, u"{app}"_s, u"inno/Directive"_s},
                       {1, u"isreadme"_s, u"inno/Parameter"_s},
                       {3, u"Log"_s, u"code/Identifier"_s},
                       {3, u"begin"_s, u"code/ReservedWord"_s},
                   });
    // Every byte of a multi-byte character carries the token's style.
    for (const QString &ch : {u"\u20AC"_s, u"\U0001D11E"_s}) {
        const long pos = p.Pos(1, ch);
        // The euro sign is 3 UTF-8 bytes and the other character 4, so each loop checks every byte
        // inside the string token.
        for (long b = 0; b < ch.toUtf8().size(); ++b)
            EXPECT_EQ(p.NameAt(pos + b), u"inno/String"_s) << b;
    }
    const long emoji = p.Pos(3, u"\U0001F600"_s);
    // The emoji takes 4 UTF-8 bytes inside the code section's string literal.
    for (long b = 0; b < 4; ++b)
        EXPECT_EQ(p.NameAt(emoji + b), u"code/String"_s) << b;
}

TEST(TokenizerLexer, MalformedUtf8BytesAreStyledOneByOne)
{
    TScriptPane p({u"[Setup]"_s});
    // Bytes that are not UTF-8 (a file read wrongly, a paste of binary data).
    const QByteArray bytes = "\nAppName=\xFF\xE2\x82 x\nDestDir: {app}";
    // Appending raw bytes bypasses the QString conversion, so the invalid bytes reach the document
    // as they are.
    p.Pane->SendScintilla(Sc::SCI_APPENDTEXT, (uintptr_t)bytes.size(), bytes.constData());
    StyleAll(*p.Pane);
    EXPECT_EQ(p.NameAt(p.LineStart(1)), u"inno/ReservedWord"_s);
    // "AppName" is 7 bytes, so the scan starts at the "=" and covers every byte to the line end,
    // the invalid ones included.
    for (long b = p.LineStart(1) + 7; b < LineEnd(*p.Pane, 1); ++b)
        EXPECT_EQ(p.NameAt(b), u"inno/String"_s) << b;
    // "DestDir: " is 9 bytes, so this is the brace that opens {app}.
    EXPECT_EQ(p.NameAt(p.LineStart(2) + 9), u"inno/Directive"_s);
}

TEST(TokenizerLexer, PascalLexerCarriesCommentsAcrossLines)
{
    App();
    TEditorPane pane;
    // Parented to the pane, which owns it.
    auto *lexer = new TPascalLexer(&pane);
    pane.setLexer(lexer);
    pane.setText(u"begin (* one\ntwo *) x := 'a';\n{$R *.res}\nend."_s);
    StyleAll(pane);
    auto name = [&](int line, int index) { return StyleName(*lexer, StyleAt(pane, line, index)); };
    EXPECT_EQ(name(0, 0), u"pas/ReservedWord"_s);
    EXPECT_EQ(name(1, 0), u"pas/Comment"_s);
    // In "two *) x := 'a';" column 7 is the x and column 12 the opening quote.
    EXPECT_EQ(name(1, 7), u"pas/Identifier"_s);
    EXPECT_EQ(name(1, 12), u"pas/String"_s);
    EXPECT_EQ(name(2, 0), u"pas/Preprocessor"_s);
    EXPECT_EQ(name(3, 0), u"pas/ReservedWord"_s);
}

// Each attribute of both highlighters maps to a distinct style above PlainStyle, outside
// Scintilla's predefined range, with a description, and back to the same attribute.
TEST(TokenizerLexer, StylesMapAttributesAndAvoidScintillasOwn)
{
    App();
    TInnoScriptLexer lexer;
    QSet<int> seen;
    for (const TSynCustomHighlighter *t :
         std::initializer_list<const TSynCustomHighlighter *>{&lexer.Inno(), &lexer.Code()}) {
        for (const THighlightAttribute *a : t->Attributes()) {
            const int style = lexer.StyleOf(a);
            ASSERT_GT(style, TTokenizerLexer::PlainStyle) << a->StorageName().toStdString();
            EXPECT_FALSE(style >= Sc::STYLE_DEFAULT && style <= Sc::STYLE_LASTPREDEFINED) << style;
            EXPECT_EQ(lexer.AttributeOf(style), a);
            EXPECT_FALSE(lexer.description(style).isEmpty());
            EXPECT_FALSE(seen.contains(style));
            seen.insert(style);
        }
    }
    // Unknown lookups give -1 and nullptr rather than a style or attribute.
    EXPECT_EQ(lexer.StyleOf(nullptr), -1);
    EXPECT_EQ(lexer.AttributeOf(Sc::STYLE_DEFAULT), nullptr);
}
