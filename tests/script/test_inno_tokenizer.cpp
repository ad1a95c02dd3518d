// The Inno script tokenizer TSynInnoSyn.

#include "script/InnoTokenizer.h"
#include "script/KeywordTable.h"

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

using K = TSynInnoSyn::TtkTokenKind;

// Maps a token kind number to a short label for failure messages. The array must follow the
// numbering pinned in TokenKindOrder. Any value outside 0..TokenKindCount-1 gives "?" instead of
// reading past the array.
const char *KindName(int kind)
{
    static const char *const names[] = {"comment", "constant", "ident",   "key",     "keyOrParam",
                                        "null",    "number",   "param",   "section", "space",
                                        "string",  "symbol",   "unknown", "ispp",    "directive"};
    return kind >= 0 && kind < TSynInnoSyn::TokenKindCount ? names[kind] : "?";
}

// Renders a token list as text through test::ShowTokens with these labels, so a failing case
// prints both token sequences in readable form.
std::string Show(const test::TTokens &tokens)
{
    return test::ShowTokens(tokens, KindName);
}

// Tokenizes one line, checking the token rule on the way: tokens are non-empty, start where the
// previous ended and cover the line.
test::TTokens Tokenize(TSynInnoSyn &syn, const QString &line)
{
    return test::Tokenize(syn, line);
}

// One table row: an input line and its complete expected token list, each entry a kind number and
// the exact token text. Tokenize checks that the tokens cover the line, so the list must span
// every character.
struct Case
{
    QString Line;
    std::vector<std::pair<int, QString>> Tokens;
};

} // namespace

// Pins the number of every kind. KindName indexes its label array by this number, so reordering
// the enum would mislabel every failure message and break comparisons with plain int kinds.
TEST(InnoTokenizer, TokenKindOrder)
{
    EXPECT_EQ(TSynInnoSyn::tkComment, 0);
    EXPECT_EQ(TSynInnoSyn::tkConstant, 1);
    EXPECT_EQ(TSynInnoSyn::tkIdentifier, 2);
    EXPECT_EQ(TSynInnoSyn::tkKey, 3);
    EXPECT_EQ(TSynInnoSyn::tkKeyOrParameter, 4);
    EXPECT_EQ(TSynInnoSyn::tkNull, 5);
    EXPECT_EQ(TSynInnoSyn::tkNumber, 6);
    EXPECT_EQ(TSynInnoSyn::tkParameter, 7);
    EXPECT_EQ(TSynInnoSyn::tkSection, 8);
    EXPECT_EQ(TSynInnoSyn::tkSpace, 9);
    EXPECT_EQ(TSynInnoSyn::tkString, 10);
    EXPECT_EQ(TSynInnoSyn::tkSymbol, 11);
    EXPECT_EQ(TSynInnoSyn::tkUnknown, 12);
    EXPECT_EQ(TSynInnoSyn::tkISPP, 13);
    EXPECT_EQ(TSynInnoSyn::tkCompilerDirective, 14);
}

// The rows trace how entry lines split. A word before ':' is a key, and a word after a key's colon
// may be a parameter. A ';' between entries is tkUnknown, not a comment. Only a ';' at the start
// of the line, after optional blanks, opens a comment, while a ';' after an ISPP directive such as
// "#define A" also starts one.
TEST(InnoTokenizer, TableOfLines)
{
    // Worked rows: "AppName=My Program" gives a key, then the rest of the line from '=' as one
    // string. "Key=a;b" shows the string ends just after the first ';' ("=a;"). "{{app}" shows
    // doubled braces as one unknown token. "{code:GetDir|{app}}x" keeps nested braces in one
    // constant. "[Files" at line start is still a section, but "  [Setup]" indented is not.
    // "123abc" splits into number and identifier.
    const std::vector<Case> cases = {
        // Edge cases that matter.
        {u"Source: Readme.txt; DestDir: {app}; Flags: isreadme"_s,
         {{K::tkKey, u"Source"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"Readme"_s},
          {K::tkUnknown, u"."_s},
          {K::tkIdentifier, u"txt"_s},
          {K::tkUnknown, u";"_s},
          {K::tkSpace, u" "_s},
          {K::tkKey, u"DestDir"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkConstant, u"{app}"_s},
          {K::tkUnknown, u";"_s},
          {K::tkSpace, u" "_s},
          {K::tkKey, u"Flags"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkParameter, u"isreadme"_s}}},
        {u"AppName=My Program"_s, {{K::tkKey, u"AppName"_s}, {K::tkString, u"=My Program"_s}}},
        {u"; a comment; with Source: x"_s, {{K::tkComment, u"; a comment; with Source: x"_s}}},
        {u" \t; indented comment"_s, {{K::tkSpace, u" \t"_s}, {K::tkComment, u"; indented comment"_s}}},
        {u"Name: a ; b"_s,
         {{K::tkKey, u"Name"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"a"_s},
          {K::tkSpace, u" "_s},
          {K::tkUnknown, u";"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"b"_s}}},
        {u"Name: {#MyApp}"_s,
         {{K::tkKey, u"Name"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkConstant, u"{"_s},
          {K::tkISPP, u"#MyApp"_s},
          {K::tkConstant, u"}"_s}}},
        {u"{code:GetDir|{app}}x"_s, {{K::tkConstant, u"{code:GetDir|{app}}"_s}, {K::tkIdentifier, u"x"_s}}},
        {u"{{app}"_s, {{K::tkUnknown, u"{{"_s}, {K::tkIdentifier, u"app"_s}, {K::tkConstant, u"}"_s}}},
        {u"ValueType: string; ValueName: x"_s,
         {{K::tkKey, u"ValueType"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkParameter, u"string"_s},
          {K::tkUnknown, u";"_s},
          {K::tkSpace, u" "_s},
          {K::tkKey, u"ValueName"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"x"_s}}},
        {u"String: \"v\""_s,
         {{K::tkKey, u"String"_s}, {K::tkSymbol, u":"_s}, {K::tkSpace, u" "_s}, {K::tkString, u"\"v\""_s}}},
        {u"STRING \t :"_s, {{K::tkKey, u"STRING"_s}, {K::tkSpace, u" \t "_s}, {K::tkSymbol, u":"_s}}},
        {u"string"_s, {{K::tkParameter, u"string"_s}}},
        {u"  [Setup]"_s,
         {{K::tkSpace, u"  "_s},
          {K::tkUnknown, u"["_s},
          {K::tkIdentifier, u"Setup"_s},
          {K::tkUnknown, u"]"_s}}},
        {u"/* open comment"_s, {{K::tkComment, u"/* open comment"_s}}},
        // Sections.
        {u"[Setup]"_s, {{K::tkSection, u"[Setup]"_s}}},
        {u"[Files"_s, {{K::tkSection, u"[Files"_s}}},
        {u"["_s, {{K::tkSection, u"["_s}}},
        {u"[Files] ; x"_s,
         {{K::tkSection, u"[Files]"_s},
          {K::tkSpace, u" "_s},
          {K::tkUnknown, u";"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"x"_s}}},
        // Comments.
        {u"a /* b */ c"_s,
         {{K::tkIdentifier, u"a"_s},
          {K::tkSpace, u" "_s},
          {K::tkComment, u"/* b */"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"c"_s}}},
        {u"/*/ x"_s, {{K::tkComment, u"/*/ x"_s}}},
        {u"a/b"_s, {{K::tkIdentifier, u"a"_s}, {K::tkSymbol, u"/"_s}, {K::tkIdentifier, u"b"_s}}},
        {u"#define A ; c"_s,
         {{K::tkISPP, u"#define"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"A"_s},
          {K::tkSpace, u" "_s},
          {K::tkComment, u"; c"_s}}},
        {u" #if ; x"_s,
         {{K::tkSpace, u" "_s},
          {K::tkISPP, u"#if"_s},
          {K::tkSpace, u" "_s},
          {K::tkUnknown, u";"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"x"_s}}},
        {u"# if"_s, {{K::tkISPP, u"#"_s}, {K::tkSpace, u" "_s}, {K::tkIdentifier, u"if"_s}}},
        {u"#x_y"_s, {{K::tkISPP, u"#x"_s}, {K::tkIdentifier, u"_y"_s}}},
        // Strings.
        {u"\"a\"\"b\" c"_s,
         {{K::tkString, u"\"a\"\"b\""_s}, {K::tkSpace, u" "_s}, {K::tkIdentifier, u"c"_s}}},
        {u"\"open"_s, {{K::tkString, u"\"open"_s}}},
        {u"\"\""_s, {{K::tkString, u"\"\""_s}}},
        {u"\"a\"\""_s, {{K::tkString, u"\"a\"\""_s}}},
        {u"Key=a;b"_s, {{K::tkKey, u"Key"_s}, {K::tkString, u"=a;"_s}, {K::tkIdentifier, u"b"_s}}},
        {u"DefaultDirName={pf}\\My App"_s,
         {{K::tkKey, u"DefaultDirName"_s},
          {K::tkString, u"="_s},
          {K::tkConstant, u"{pf}"_s},
          {K::tkUnknown, u"\\"_s},
          {K::tkIdentifier, u"My"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"App"_s}}},
        // Numbers, symbols, constants.
        {u"123abc 32bit"_s,
         {{K::tkNumber, u"123"_s},
          {K::tkIdentifier, u"abc"_s},
          {K::tkSpace, u" "_s},
          {K::tkNumber, u"32"_s},
          {K::tkIdentifier, u"bit"_s}}},
        {u"(a,b)"_s,
         {{K::tkSymbol, u"("_s},
          {K::tkIdentifier, u"a"_s},
          {K::tkSymbol, u","_s},
          {K::tkIdentifier, u"b"_s},
          {K::tkSymbol, u")"_s}}},
        {u"}"_s, {{K::tkConstant, u"}"_s}}},
        {u"{"_s, {{K::tkConstant, u"{"_s}}},
        {u"{app"_s, {{K::tkConstant, u"{app"_s}}},
        {u"{app#x}"_s, {{K::tkConstant, u"{app"_s}, {K::tkISPP, u"#x"_s}, {K::tkConstant, u"}"_s}}},
        {u"{$IFDEF X} y"_s,
         {{K::tkCompilerDirective, u"{$IFDEF X}"_s}, {K::tkSpace, u" "_s}, {K::tkIdentifier, u"y"_s}}},
        {u"{a{{b}c}"_s, {{K::tkConstant, u"{a{{b}"_s}, {K::tkIdentifier, u"c"_s}, {K::tkConstant, u"}"_s}}},
        // Words: case does not matter, unknown words are identifiers.
        {u"FLAGS: IgnoreVersion IGNOREVERSION hklm Unknown_1"_s,
         {{K::tkKey, u"FLAGS"_s},
          {K::tkSymbol, u":"_s},
          {K::tkSpace, u" "_s},
          {K::tkParameter, u"IgnoreVersion"_s},
          {K::tkSpace, u" "_s},
          {K::tkParameter, u"IGNOREVERSION"_s},
          {K::tkSpace, u" "_s},
          {K::tkParameter, u"hklm"_s},
          {K::tkSpace, u" "_s},
          {K::tkIdentifier, u"Unknown_1"_s}}},
        // Line breaks and other control characters; characters outside ASCII.
        {u"a\r\nb\nc\r\rd"_s,
         {{K::tkIdentifier, u"a"_s},
          {K::tkSpace, u"\r\n"_s},
          {K::tkIdentifier, u"b"_s},
          {K::tkSpace, u"\n"_s},
          {K::tkIdentifier, u"c"_s},
          {K::tkSpace, u"\r"_s},
          {K::tkSpace, u"\r"_s},
          {K::tkIdentifier, u"d"_s}}},
        {QStringLiteral("\t\x01 \r x"),
         {{K::tkSpace, QStringLiteral("\t\x01 \r ")}, {K::tkIdentifier, u"x"_s}}},
        {QString(QChar(0)) + u"a"_s, {{K::tkSpace, QString(QChar(0))}, {K::tkIdentifier, u"a"_s}}},
        {u"Grö\U0001F600e"_s,
         {{K::tkIdentifier, u"Gr"_s},
          {K::tkUnknown, u"ö"_s},
          {K::tkUnknown, u"\U0001F600"_s},
          {K::tkIdentifier, u"e"_s}}},
        {u"\xD800x"_s, {{K::tkUnknown, u"\xD800"_s}, {K::tkIdentifier, u"x"_s}}},
    };
    TSynInnoSyn syn;
    // Compares the rendered strings and streams the raw line as UTF-8, so a failing row can be
    // found in the table.
    for (const Case &c : cases)
        EXPECT_EQ(Show(Tokenize(syn, c.Line)), Show(c.Tokens)) << c.Line.toStdString();
}

// An empty view gives no token at all. GetEol is true at once, the kind reads tkNull, and Next at
// the end leaves the tokenizer at the end instead of moving past it.
TEST(InnoTokenizer, EmptyLineHasNoToken)
{
    TSynInnoSyn syn;
    syn.SetLine(QStringView(), 0);
    EXPECT_TRUE(syn.GetEol());
    EXPECT_EQ(syn.GetTokenKind(), TSynInnoSyn::tkNull);
    syn.Next(); // stays at the end
    EXPECT_TRUE(syn.GetEol());
}

TEST(InnoTokenizer, NoStateAcrossLines)
{
    TSynInnoSyn syn;
    Tokenize(syn, u"/* open"_s);
    EXPECT_EQ(syn.GetRange(), 0);
    // The next line starts fresh, whatever range the caller hands in.
    syn.SetLine(u"Source: x", 12345);
    EXPECT_EQ(syn.GetTokenKind(), TSynInnoSyn::tkKey);
    EXPECT_TRUE(syn.IsValidRange(0));
    EXPECT_FALSE(syn.IsValidRange(1));
}

// The counts pin the size of each word list, so an edit to a table shows here. Each key word must
// be tkKey as written and in upper case, and an identifier with one letter added. So lookup is an
// exact match that ignores case.
TEST(InnoTokenizer, WordLists)
{
    EXPECT_EQ(SplitWordList(InnoKeyWords).size(), 168u);
    EXPECT_EQ(SplitWordList(InnoParamWords).size(), 91u);
    EXPECT_EQ(SplitWordList(InnoKeyOrParamWords).size(), 1u);
    for (std::string_view w : SplitWordList(InnoKeyWords)) {
        const QString word = QString::fromLatin1(w.data(), qsizetype(w.size()));
        EXPECT_EQ(TSynInnoSyn::IdentKind(word), TSynInnoSyn::tkKey) << w;
        EXPECT_EQ(TSynInnoSyn::IdentKind(word.toUpper()), TSynInnoSyn::tkKey) << w;
        EXPECT_EQ(TSynInnoSyn::IdentKind(word + u'x'), TSynInnoSyn::tkIdentifier) << w;
    }
    // Parameter words are also checked in lower case, the other direction from the key check
    // above.
    for (std::string_view w : SplitWordList(InnoParamWords)) {
        const QString word = QString::fromLatin1(w.data(), qsizetype(w.size()));
        EXPECT_EQ(TSynInnoSyn::IdentKind(word), TSynInnoSyn::tkParameter) << w;
        EXPECT_EQ(TSynInnoSyn::IdentKind(word.toLower()), TSynInnoSyn::tkParameter) << w;
    }
    // "String" is the single word in the key-or-parameter list. A prefix of it and the empty
    // string fall back to identifier.
    EXPECT_EQ(TSynInnoSyn::IdentKind(u"String"), TSynInnoSyn::tkKeyOrParameter);
    EXPECT_EQ(TSynInnoSyn::IdentKind(u"strin"), TSynInnoSyn::tkIdentifier);
    EXPECT_EQ(TSynInnoSyn::IdentKind(u""), TSynInnoSyn::tkIdentifier);
    // Every word of the key list shows as a key in an entry line.
    TSynInnoSyn syn;
    // Goes through SetLine, not just IdentKind. With "<word>: x", the first token must be a key
    // exactly as long as the word, so the colon never joins the key.
    for (std::string_view w : SplitWordList(InnoKeyWords)) {
        const QString line = QString::fromLatin1(w.data(), qsizetype(w.size())) + u": x"_s;
        syn.SetLine(line, 0);
        EXPECT_EQ(syn.GetTokenKind(), TSynInnoSyn::tkKey) << w;
        EXPECT_EQ(syn.GetToken().size(), qsizetype(w.size())) << w;
    }
}

// Recomputes TKeywordTable::Hash on its own. For "X", 'x' maps to 2+23 = 25, so the hash is 25.
// For "a_b9", h goes 2, then 2*7+1 = 15, then 15*7+3 = 108, then 108*7+0 = 756, and 756 & 511 =
// 244.
TEST(InnoTokenizer, KeywordHashIsThePartsHash)
{
    // h := h * 7 + c, c = 1 for "_", 2..27 for letters, 0 otherwise; low 9 bits.
    auto hash = [](const QString &w) {
        unsigned h = 0;
        for (QChar ch : w) {
            // Lowering first makes the hash ignore case, matching the case-insensitive lookup.
            const char16_t c = ch.toLower().unicode();
            h = h * 7 + (c == u'_' ? 1 : (c >= u'a' && c <= u'z') ? 2 + (c - u'a') : 0);
        }
        // The mask keeps values in 0..511. Unsigned arithmetic wraps on long words, and the mask
        // takes the same low bits either way.
        return h & 511;
    };
    // The words cover mixed case, an underscore with a digit, a word long enough to overflow 32
    // bits, and a single letter.
    for (const QString &w : {u"AppName"_s, u"a_b9"_s, u"architecturesinstallin64bitmode"_s, u"X"_s})
        EXPECT_EQ(TKeywordTable::Hash(QStringView(w)), hash(w)) << w.toStdString();
}

TEST(InnoTokenizer, Attributes)
{
    TSynInnoSyn syn;
    // One row of the full default look of an attribute: both names, font style and foreground
    // colour. The background is expected to be clNone for all of them.
    struct Expected
    {
        THighlightAttribute *Attr;
        const char *Storage;
        const char *Display;
        int Style;
        TColor Foreground;
    };
    const Expected expected[] = {
        {syn.CommentAttri(), "Comment", "Comment", fsItalic, RGBToColor(128, 128, 128)},
        {syn.IdentifierAttri(), "Identifier", "Identifier", 0, clNone},
        {syn.InvalidAttri(), "IllegalChar", "Illegal Char", 0, clNone},
        {syn.KeyAttri(), "ReservedWord", "Reserved Word", fsBold, RGBToColor(0, 0, 128)},
        {syn.NumberAttri(), "Number", "Number", 0, RGBToColor(128, 0, 0)},
        {syn.SpaceAttri(), "Space", "Space", 0, clNone},
        {syn.StringAttri(), "String", "String", 0, RGBToColor(0, 0, 255)},
        {syn.ConstantAttri(), "Directive", "Directive", fsBold | fsItalic, RGBToColor(0, 128, 128)},
        {syn.SymbolAttri(), "Symbol", "Symbol", 0, clNone},
        {syn.ISPP(), "ISPP", "Inno Setup Preprocessor", 0, RGBToColor(0, 128, 255)},
        {syn.CompilerDirective(), "CompilerDirective", "Compiler Directive", 0, RGBToColor(0, 128, 0)},
        {syn.ParameterAttri(), "Parameter", "Parameter", fsBold, RGBToColor(128, 128, 0)},
        {syn.SectionAttri(), "Section", "Section", fsBold, RGBToColor(255, 0, 0)},
    };
    // Stops the test if the count differs, since the thirteen rows and the loop over Attribute(i)
    // below both rely on that size.
    ASSERT_EQ(syn.AttrCount(), 13);
    for (const Expected &e : expected) {
        EXPECT_EQ(e.Attr->StorageName(), QLatin1String(e.Storage));
        EXPECT_EQ(e.Attr->DisplayName(), QLatin1String(e.Display));
        EXPECT_EQ(e.Attr->Style(), e.Style) << e.Storage;
        EXPECT_EQ(e.Attr->Foreground(), e.Foreground) << e.Storage;
        EXPECT_EQ(e.Attr->Background(), clNone) << e.Storage;
        // Lookup by storage name must return the same object as the named accessor, not an equal
        // copy.
        EXPECT_EQ(syn.FindAttribute(QString::fromLatin1(e.Storage)), e.Attr);
    }
    // Enumerated in storage-name order.
    QStringList names;
    // Attribute(i) enumerates in case-insensitive storage-name order, running from "Comment" to
    // "Symbol". Display names are not what is sorted.
    for (int i = 0; i < syn.AttrCount(); ++i)
        names << syn.Attribute(i)->StorageName();
    QStringList sorted = names;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, sorted);
    EXPECT_EQ(names.first(), u"Comment"_s);
    EXPECT_EQ(names.last(), u"Symbol"_s);

    // Each generic SYN_ATTR_ id maps to its attribute. Ids outside that set, here 6 and -1, return
    // null.
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_COMMENT), syn.CommentAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_IDENTIFIER), syn.IdentifierAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_KEYWORD), syn.KeyAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_STRING), syn.StringAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_WHITESPACE), syn.SpaceAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(SYN_ATTR_SYMBOL), syn.SymbolAttri());
    EXPECT_EQ(syn.GetDefaultAttribute(6), nullptr);
    EXPECT_EQ(syn.GetDefaultAttribute(-1), nullptr);
}

// After SetLine, GetTokenAttribute reports the first token's attribute. "?" shows unknown
// characters use the identifier attribute. "string" alone is a parameter, but "string:" is a key,
// so a key-or-parameter word is settled by a colon after it.
TEST(InnoTokenizer, TokenAttributes)
{
    TSynInnoSyn syn;
    const std::pair<const char *, THighlightAttribute *> cases[] = {
        {"; c", syn.CommentAttri()},       {"{app}", syn.ConstantAttri()},
        {"abc", syn.IdentifierAttri()},    {"Source", syn.KeyAttri()},
        {"12", syn.NumberAttri()},         {"isreadme", syn.ParameterAttri()},
        {"[Files]", syn.SectionAttri()},   {" ", syn.SpaceAttri()},
        {"\"s\"", syn.StringAttri()},      {":", syn.SymbolAttri()},
        {"?", syn.IdentifierAttri()},      {"#if", syn.ISPP()},
        {"{$X}", syn.CompilerDirective()}, {"string", syn.ParameterAttri()},
        {"string:", syn.KeyAttri()},
    };
    for (const auto &[line, attr] : cases) {
        syn.SetLine(QString::fromUtf8(line), 0);
        EXPECT_EQ(syn.GetTokenAttribute(), attr) << line;
    }
}

// ApplyScriptEditorLook recolours only some attributes. It also drops bold from key and parameter
// and drops bold italic from constant, while comment stays italic and section stays bold. The
// IsDefault checks show the other five attributes keep their defaults.
TEST(InnoTokenizer, ScriptEditorLook)
{
    TSynInnoSyn syn;
    ApplyScriptEditorLook(syn);
    EXPECT_EQ(syn.ConstantAttri()->Foreground(), clRed);
    EXPECT_EQ(syn.ConstantAttri()->Style(), 0);
    EXPECT_EQ(syn.CommentAttri()->Foreground(), clOlive);
    EXPECT_EQ(syn.CommentAttri()->Style(), fsItalic);
    EXPECT_EQ(syn.IdentifierAttri()->Foreground(), clBlack);
    EXPECT_EQ(syn.KeyAttri()->Foreground(), clBlue);
    EXPECT_EQ(syn.KeyAttri()->Style(), 0);
    EXPECT_EQ(syn.NumberAttri()->Foreground(), clBlack);
    EXPECT_EQ(syn.ParameterAttri()->Foreground(), clMaroon);
    EXPECT_EQ(syn.ParameterAttri()->Style(), 0);
    EXPECT_EQ(syn.SectionAttri()->Foreground(), clBlack);
    EXPECT_EQ(syn.SectionAttri()->Style(), fsBold);
    EXPECT_EQ(syn.StringAttri()->Foreground(), clNone);
    // The others keep the defaults.
    EXPECT_TRUE(syn.ISPP()->IsDefault());
    EXPECT_TRUE(syn.CompilerDirective()->IsDefault());
    EXPECT_TRUE(syn.SymbolAttri()->IsDefault());
    EXPECT_TRUE(syn.SpaceAttri()->IsDefault());
    EXPECT_TRUE(syn.InvalidAttri()->IsDefault());
}

// The sample source uses CRLF line ends, which the later tests split on. It also holds both an
// ISPP line and a {$ directive.
TEST(InnoTokenizer, Description)
{
    TSynInnoSyn syn;
    EXPECT_EQ(syn.GetLanguageName(), u"InnoSetupScript"_s);
    EXPECT_EQ(syn.GetFriendlyLanguageName(), u"Inno Setup Script"_s);
    EXPECT_EQ(syn.GetDefaultFilter(), u"Inno Setup Scripts (*.iss)|*.iss"_s);
    const QString sample = syn.GetSampleSource();
    EXPECT_TRUE(sample.startsWith(u"; Script generated by the Inno Setup Script Wizard."));
    EXPECT_TRUE(sample.contains(u"\r\n[Setup]\r\n"));
    EXPECT_TRUE(sample.contains(u"\r\nSource: Readme.txt; DestDir: {app}; Flags: isreadme\r\n"));
    EXPECT_TRUE(sample.contains(u"#include"));
    EXPECT_TRUE(sample.contains(u"{$"));
}

// Checks only the token rule, through Tokenize, without expected kinds. The extra corpus lines add
// a quoted path with backslashes and a nested {cm:...{#...}} constant containing quotes and
// ampersands.
TEST(InnoTokenizer, SampleAndCorpusLinesKeepTheTokenRule)
{
    TSynInnoSyn syn;
    // Splitting on CRLF leaves no '\r' in the lines; the last piece may be empty, which checks the
    // empty-line path.
    for (const QString &line : syn.GetSampleSource().split(u"\r\n"_s))
        Tokenize(syn, line);
    Tokenize(
        syn,
        u"Root: HKLM; Subkey: \"Software\\A\"; ValueType: string; ValueName: \"V\"; Flags: uninsdeletekey"_s);
    Tokenize(
        syn,
        u"Filename: \"{app}\\x.exe\"; Description: \"{cm:LaunchProgram,{#StringChange(MyAppName, '&', '&&')}}\""_s);
}
