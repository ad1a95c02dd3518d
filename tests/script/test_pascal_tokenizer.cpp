// The Pascal tokenizer TSynPasSyn that the [code] tokenizer builds on.

#include "script/KeywordTable.h"
#include "script/PascalTokenizer.h"

#include "TokenizeSupport.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <string>
#include <utility>
#include <vector>

using namespace varnook;
using namespace Qt::StringLiterals;

namespace {

using P = TSynPasSyn;

// Maps a kind number to a label in TSynPasSyn's enum order. Values outside 0..TokenKindCount-1
// give "?".
const char *KindName(int kind)
{
    static const char *const names[] = {"asm",    "comment", "ident",   "key",   "null", "number", "space",
                                        "string", "symbol",  "unknown", "float", "hex",  "direc",  "char"};
    return kind >= 0 && kind < TSynPasSyn::TokenKindCount ? names[kind] : "?";
}

// Renders tokens as readable text, so the table comparisons print both sequences on failure.
std::string Show(const test::TTokens &tokens)
{
    return test::ShowTokens(tokens, KindName);
}

// The line starts in `range`, and when `rangeAfter` is given it receives the range left at the end
// of the line. This is how the tests follow comments and contexts across lines.
test::TTokens Tokenize(TSynPasSyn &syn, const QString &line, int range = 0, int *rangeAfter = nullptr)
{
    return test::Tokenize(syn, line, range, rangeAfter);
}

using Case = test::TLineCase;

} // namespace

// The range packs an open comment state (rsBor for '{', rsAnsi for '(*', rsDirective and
// rsDirectiveAnsi for '{$' and '(*$') ORed with a context (cxAsm, cxProperty, cxExports). A
// closing mark ends only its own kind: "*) }" under rsBor runs to '}', and "(*)" stays open
// because its '*' cannot also close it.
TEST(PascalTokenizer, TableOfLines)
{
    // Worked rows: "1.5e-3" is one float, but "3e" is a number then an identifier, since an
    // exponent needs a digit. "4.x" and "1..10" keep '.' and '..' as symbols. "&begin" makes a
    // keyword an identifier. A lone '#', "#$" and '$' are still char and hex tokens. Inside asm,
    // words are tkAsm until "end". A property context ends at ';', so the trailing "read" is an
    // identifier.
    const std::vector<Case> cases = {
        {u"begin end;"_s,
         {{P::tkKey, u"begin"_s}, {P::tkSpace, u" "_s}, {P::tkKey, u"end"_s}, {P::tkSymbol, u";"_s}}},
        {u"BEGIN Result String"_s,
         {{P::tkKey, u"BEGIN"_s},
          {P::tkSpace, u" "_s},
          {P::tkIdentifier, u"Result"_s},
          {P::tkSpace, u" "_s},
          {P::tkKey, u"String"_s}}},
        {u"x:=1.5e-3+$FF+#13#$0a+'it''s'+10;"_s,
         {{P::tkIdentifier, u"x"_s},
          {P::tkSymbol, u":="_s},
          {P::tkFloat, u"1.5e-3"_s},
          {P::tkSymbol, u"+"_s},
          {P::tkHex, u"$FF"_s},
          {P::tkSymbol, u"+"_s},
          {P::tkChar, u"#13"_s},
          {P::tkChar, u"#$0a"_s},
          {P::tkSymbol, u"+"_s},
          {P::tkString, u"'it''s'"_s},
          {P::tkSymbol, u"+"_s},
          {P::tkNumber, u"10"_s},
          {P::tkSymbol, u";"_s}}},
        {u"1..10"_s, {{P::tkNumber, u"1"_s}, {P::tkSymbol, u".."_s}, {P::tkNumber, u"10"_s}}},
        {u"1e5 1E+5 2.0 3e 4.x"_s,
         {{P::tkFloat, u"1e5"_s},
          {P::tkSpace, u" "_s},
          {P::tkFloat, u"1E+5"_s},
          {P::tkSpace, u" "_s},
          {P::tkFloat, u"2.0"_s},
          {P::tkSpace, u" "_s},
          {P::tkNumber, u"3"_s},
          {P::tkIdentifier, u"e"_s},
          {P::tkSpace, u" "_s},
          {P::tkNumber, u"4"_s},
          {P::tkSymbol, u"."_s},
          {P::tkIdentifier, u"x"_s}}},
        {u"a<>b<=c>=d<e>f"_s,
         {{P::tkIdentifier, u"a"_s},
          {P::tkSymbol, u"<>"_s},
          {P::tkIdentifier, u"b"_s},
          {P::tkSymbol, u"<="_s},
          {P::tkIdentifier, u"c"_s},
          {P::tkSymbol, u">="_s},
          {P::tkIdentifier, u"d"_s},
          {P::tkSymbol, u"<"_s},
          {P::tkIdentifier, u"e"_s},
          {P::tkSymbol, u">"_s},
          {P::tkIdentifier, u"f"_s}}},
        {u"a[(.1.)]^@"_s,
         {{P::tkIdentifier, u"a"_s},
          {P::tkSymbol, u"["_s},
          {P::tkSymbol, u"(."_s},
          {P::tkNumber, u"1"_s},
          {P::tkSymbol, u".)"_s},
          {P::tkSymbol, u"]"_s},
          {P::tkSymbol, u"^"_s},
          {P::tkSymbol, u"@"_s}}},
        {u"&begin & \"x\" }"_s,
         {{P::tkIdentifier, u"&begin"_s},
          {P::tkSpace, u" "_s},
          {P::tkUnknown, u"&"_s},
          {P::tkSpace, u" "_s},
          {P::tkUnknown, u"\""_s},
          {P::tkIdentifier, u"x"_s},
          {P::tkUnknown, u"\""_s},
          {P::tkSpace, u" "_s},
          {P::tkUnknown, u"}"_s}}},
        {u"'open"_s, {{P::tkString, u"'open"_s}}},
        {u"''''"_s, {{P::tkString, u"''''"_s}}},
        {u"# #$ $"_s,
         {{P::tkChar, u"#"_s},
          {P::tkSpace, u" "_s},
          {P::tkChar, u"#$"_s},
          {P::tkSpace, u" "_s},
          {P::tkHex, u"$"_s}}},
        // Comments and directives on one line.
        {u"{ c } x"_s, {{P::tkComment, u"{ c }"_s}, {P::tkSpace, u" "_s}, {P::tkIdentifier, u"x"_s}}},
        {u"(* c *)x"_s, {{P::tkComment, u"(* c *)"_s}, {P::tkIdentifier, u"x"_s}}},
        {u"a // b { c"_s, {{P::tkIdentifier, u"a"_s}, {P::tkSpace, u" "_s}, {P::tkComment, u"// b { c"_s}}},
        {u"{$IFDEF X}{$ENDIF}"_s, {{P::tkDirec, u"{$IFDEF X}"_s}, {P::tkDirec, u"{$ENDIF}"_s}}},
        {u"(*$R+*)(**)"_s, {{P::tkDirec, u"(*$R+*)"_s}, {P::tkComment, u"(**)"_s}}},
        {u"a/b*c"_s,
         {{P::tkIdentifier, u"a"_s},
          {P::tkSymbol, u"/"_s},
          {P::tkIdentifier, u"b"_s},
          {P::tkSymbol, u"*"_s},
          {P::tkIdentifier, u"c"_s}}},
        // Comments that continue on the next line.
        {u"x { open"_s,
         {{P::tkIdentifier, u"x"_s}, {P::tkSpace, u" "_s}, {P::tkComment, u"{ open"_s}},
         0,
         P::rsBor},
        {u"still } y"_s,
         {{P::tkComment, u"still }"_s}, {P::tkSpace, u" "_s}, {P::tkIdentifier, u"y"_s}},
         P::rsBor,
         0},
        {u"still *) no"_s,
         {{P::tkComment, u"still *)"_s}, {P::tkSpace, u" "_s}, {P::tkIdentifier, u"no"_s}},
         P::rsAnsi,
         0},
        {u"(*)"_s, {{P::tkComment, u"(*)"_s}}, 0, P::rsAnsi},
        {u"*) }"_s, {{P::tkComment, u"*) }"_s}}, P::rsBor, 0},
        {u"} *)"_s, {{P::tkComment, u"} *)"_s}}, P::rsAnsi, 0},
        {u"{$IFDEF"_s, {{P::tkDirec, u"{$IFDEF"_s}}, 0, P::rsDirective},
        {u" X}"_s, {{P::tkDirec, u" X}"_s}}, P::rsDirective, 0},
        {u"(*$R"_s, {{P::tkDirec, u"(*$R"_s}}, 0, P::rsDirectiveAnsi},
        {u"+*)"_s, {{P::tkDirec, u"+*)"_s}}, P::rsDirectiveAnsi, 0},
        {u"}"_s, {{P::tkComment, u"}"_s}}, P::rsBor, 0},
        {u"begin { a } { b"_s,
         {{P::tkKey, u"begin"_s},
          {P::tkSpace, u" "_s},
          {P::tkComment, u"{ a }"_s},
          {P::tkSpace, u" "_s},
          {P::tkComment, u"{ b"_s}},
         0,
         P::rsBor},
        // Assembler blocks.
        {u"asm mov eax, 1 end;"_s,
         {{P::tkKey, u"asm"_s},
          {P::tkSpace, u" "_s},
          {P::tkAsm, u"mov"_s},
          {P::tkSpace, u" "_s},
          {P::tkAsm, u"eax"_s},
          {P::tkAsm, u","_s},
          {P::tkSpace, u" "_s},
          {P::tkAsm, u"1"_s},
          {P::tkSpace, u" "_s},
          {P::tkKey, u"end"_s},
          {P::tkSymbol, u";"_s}}},
        {u"asm"_s, {{P::tkKey, u"asm"_s}}, 0, P::cxAsm},
        {u"  push begin { c"_s,
         {{P::tkSpace, u"  "_s},
          {P::tkAsm, u"push"_s},
          {P::tkSpace, u" "_s},
          {P::tkAsm, u"begin"_s},
          {P::tkSpace, u" "_s},
          {P::tkComment, u"{ c"_s}},
         P::cxAsm,
         P::cxAsm | P::rsBor},
        {u"} END"_s,
         {{P::tkComment, u"}"_s}, {P::tkSpace, u" "_s}, {P::tkKey, u"END"_s}},
         P::cxAsm | P::rsBor,
         0},
        // Words reserved in a property declaration or an exports clause only.
        {u"property X: Integer read FX write SetX default 0; read"_s,
         {{P::tkKey, u"property"_s},  {P::tkSpace, u" "_s},         {P::tkIdentifier, u"X"_s},
          {P::tkSymbol, u":"_s},      {P::tkSpace, u" "_s},         {P::tkIdentifier, u"Integer"_s},
          {P::tkSpace, u" "_s},       {P::tkKey, u"read"_s},        {P::tkSpace, u" "_s},
          {P::tkIdentifier, u"FX"_s}, {P::tkSpace, u" "_s},         {P::tkKey, u"write"_s},
          {P::tkSpace, u" "_s},       {P::tkIdentifier, u"SetX"_s}, {P::tkSpace, u" "_s},
          {P::tkKey, u"default"_s},   {P::tkSpace, u" "_s},         {P::tkNumber, u"0"_s},
          {P::tkSymbol, u";"_s},      {P::tkSpace, u" "_s},         {P::tkIdentifier, u"read"_s}}},
        {u"property Y: Integer"_s,
         {{P::tkKey, u"property"_s},
          {P::tkSpace, u" "_s},
          {P::tkIdentifier, u"Y"_s},
          {P::tkSymbol, u":"_s},
          {P::tkSpace, u" "_s},
          {P::tkIdentifier, u"Integer"_s}},
         0,
         P::cxProperty},
        {u"  read FY;"_s,
         {{P::tkSpace, u"  "_s},
          {P::tkKey, u"read"_s},
          {P::tkSpace, u" "_s},
          {P::tkIdentifier, u"FY"_s},
          {P::tkSymbol, u";"_s}},
         P::cxProperty,
         0},
        {u"exports F name 'G' index 2 read;"_s,
         {{P::tkKey, u"exports"_s},
          {P::tkSpace, u" "_s},
          {P::tkIdentifier, u"F"_s},
          {P::tkSpace, u" "_s},
          {P::tkKey, u"name"_s},
          {P::tkSpace, u" "_s},
          {P::tkString, u"'G'"_s},
          {P::tkSpace, u" "_s},
          {P::tkKey, u"index"_s},
          {P::tkSpace, u" "_s},
          {P::tkNumber, u"2"_s},
          {P::tkSpace, u" "_s},
          {P::tkIdentifier, u"read"_s},
          {P::tkSymbol, u";"_s}}},
        {u"name index"_s,
         {{P::tkIdentifier, u"name"_s}, {P::tkSpace, u" "_s}, {P::tkIdentifier, u"index"_s}}},
        // Characters outside ASCII, control characters.
        {u"ä\U0001F600"_s, {{P::tkUnknown, u"ä"_s}, {P::tkUnknown, u"\U0001F600"_s}}},
        {u"a\r\nb"_s, {{P::tkIdentifier, u"a"_s}, {P::tkSpace, u"\r\n"_s}, {P::tkIdentifier, u"b"_s}}},
    };
    // `after` starts at -1, so a Tokenize that never writes the end range fails the second check.
    TSynPasSyn syn;
    for (const Case &c : cases) {
        int after = -1;
        EXPECT_EQ(Show(Tokenize(syn, c.Line, c.RangeBefore, &after)), Show(c.Tokens)) << c.Line.toStdString();
        EXPECT_EQ(after, c.RangeAfter) << c.Line.toStdString();
    }
}

// Chains the lines: each one starts in the range the previous line ended in, the way an editor
// would walk a file.
TEST(PascalTokenizer, RangeAcrossLines)
{
    const QStringList lines = {u"procedure A; { starts"_s, u"  goes on"_s, u"  ends } begin (* again"_s,
                               u"*) {$IFDEF"_s, u"X} end;"_s};
    // One end range per line: the '{' comment stays open over two lines, then "(* again" opens an
    // Ansi comment. That comment closes on the fourth line, where an open {$ directive starts. The
    // last line closes the directive and ends at 0.
    const int expected[] = {P::rsBor, P::rsBor, P::rsAnsi, P::rsDirective, 0};
    TSynPasSyn syn;
    int range = 0;
    for (int i = 0; i < lines.size(); ++i) {
        Tokenize(syn, lines[i], range, &range);
        EXPECT_EQ(range, expected[i]) << i;
    }
}

// Invalid ranges, negative or too large, count as 0. "x }" then starts with an identifier rather
// than inside a comment, and GetRange reads 0 afterwards.
TEST(PascalTokenizer, InvalidRangeCountsAsZero)
{
    TSynPasSyn syn;
    for (int bad : {-1, 5, 7, 1 << 5, 0x7FFFFFFF}) {
        EXPECT_FALSE(syn.IsValidRange(bad));
        syn.SetLine(u"x }", bad);
        EXPECT_EQ(syn.GetTokenKind(), P::tkIdentifier);
        EXPECT_EQ(syn.GetRange(), 0);
    }
    // Every comment state 0..4 combined with any of the four contexts must be accepted, so the
    // valid set is these packed values.
    for (int comment = 0; comment <= 4; ++comment)
        for (int context : {P::cxNone, P::cxAsm, P::cxProperty, P::cxExports})
            EXPECT_TRUE(syn.IsValidRange(comment | context));
}

// Directive words such as stdcall, external, forward and override are keywords. Result, Integer
// and Boolean are not, and neither are read, name and index, which are keys only in property or
// exports contexts.
TEST(PascalTokenizer, Keywords)
{
    for (const char *w :
         {"and",       "array",    "begin",     "class",   "constructor", "div",  "downto", "except",
          "finally",   "function", "inherited", "mod",     "nil",         "not",  "of",     "or",
          "procedure", "program",  "record",    "repeat",  "shl",         "shr",  "string", "then",
          "try",       "until",    "uses",      "var",     "while",       "with", "xor",    "stdcall",
          "external",  "out",      "forward",   "override"})
        EXPECT_TRUE(TSynPasSyn::IsKeyword(QString::fromLatin1(w))) << w;
    for (const char *w : {"Result", "Integer", "Boolean", "read", "name", "index", "MsgBox", "x"})
        EXPECT_FALSE(TSynPasSyn::IsKeyword(QString::fromLatin1(w))) << w;
    EXPECT_TRUE(TSynPasSyn::IsKeyword(u"BeGiN"));
}

TEST(PascalTokenizer, Attributes)
{
    TSynPasSyn syn;
    QStringList names;
    // Attributes() enumerates in storage-name order, shown by the alphabetical list it must match.
    for (const THighlightAttribute *a : syn.Attributes())
        names << a->StorageName();
    EXPECT_EQ(names, (QStringList{u"Assembler"_s, u"Char"_s, u"Comment"_s, u"Float"_s, u"Hex"_s,
                                  u"Identifier"_s, u"Number"_s, u"Preprocessor"_s, u"ReservedWord"_s,
                                  u"Space"_s, u"String"_s, u"Symbol"_s}));
    EXPECT_EQ(syn.KeyAttri()->DisplayName(), u"Reserved Word"_s);
    EXPECT_EQ(syn.KeyAttri()->Style(), fsBold);
    EXPECT_EQ(syn.CommentAttri()->Style(), fsItalic);
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_COMMENT), syn.CommentAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_KEYWORD), syn.KeyAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_WHITESPACE), syn.SpaceAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(99), nullptr);

    // "?" falls back to the identifier attribute. A number with a '.' gets the float attribute,
    // and a leading '$' or '#' gets hex or char.
    const std::pair<const char *, THighlightAttribute *> cases[] = {
        {"{c}", syn.CommentAttri()}, {"{$X}", syn.DirecAttri()}, {"x", syn.IdentifierAttri()},
        {"end", syn.KeyAttri()},     {"1", syn.NumberAttri()},   {"1.5", syn.FloatAttri()},
        {"$1", syn.HexAttri()},      {" ", syn.SpaceAttri()},    {"'s'", syn.StringAttri()},
        {"#1", syn.CharAttri()},     {";", syn.SymbolAttri()},   {"?", syn.IdentifierAttri()},
    };
    for (const auto &[line, attr] : cases) {
        syn.SetLine(QString::fromUtf8(line), 0);
        EXPECT_EQ(syn.GetTokenAttribute(), attr) << line;
    }
    // Starting in the asm context, a plain word takes the assembler attribute instead of the
    // identifier one.
    syn.SetLine(u"x", P::cxAsm);
    EXPECT_EQ(syn.GetTokenAttribute(), syn.AsmAttri());
}

// ApplyPascalPaneLook recolours comments, directives, keys, numbers and strings. It also drops
// italic from comments.
TEST(PascalTokenizer, PaneLook)
{
    TSynPasSyn syn;
    ApplyPascalPaneLook(syn);
    EXPECT_EQ(syn.CommentAttri()->Foreground(), clGreen);
    EXPECT_FALSE(syn.CommentAttri()->Italic());
    EXPECT_EQ(syn.DirecAttri()->Foreground(), RGBToColor(0, 128, 255));
    EXPECT_EQ(syn.KeyAttri()->Foreground(), clRed);
    EXPECT_EQ(syn.NumberAttri()->Foreground(), clBlue);
    EXPECT_EQ(syn.StringAttri()->Foreground(), clFuchsia);
}

// The sample, tokenized line by line with the range carried over, must keep the token rule and
// leave no comment or context open at the end.
TEST(PascalTokenizer, SampleKeepsTheTokenRule)
{
    TSynPasSyn syn;
    int range = 0;
    for (const QString &line : syn.GetSampleSource().split(u"\r\n"_s))
        Tokenize(syn, line, range, &range);
    EXPECT_EQ(range, 0);
}
