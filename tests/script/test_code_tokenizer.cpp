// The [code] tokenizer TSynInnoCodeSyn.

#include "script/CodeTokenizer.h"
#include "script/KeywordTable.h"

#include "TokenizeSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace varnook;
using namespace Qt::StringLiterals;

namespace {

using C = TSynInnoCodeSyn;
// Moves a plain Pascal kind into the combined numbering, past the three added kinds and
// tkSynPasSyn.
constexpr int Pas(int pascalKind)
{
    return pascalKind + C::PascalKindOffset;
}

// Kinds 0 to 2 name the additions, and kinds from PascalKindOffset up index the Pascal list by
// position. Any other number, tkSynPasSyn included, prints "?".
std::string KindName(int kind)
{
    static const char *const added[] = {"constant", "directive", "event"};
    static const char *const pascal[] = {"asm",    "comment", "ident",   "key",   "null", "number", "space",
                                         "string", "symbol",  "unknown", "float", "hex",  "direc",  "char"};
    if (kind >= 0 && kind < 3)
        return added[kind];
    if (kind >= C::PascalKindOffset && kind < C::TokenKindCount)
        return std::string("pas.") + pascal[kind - C::PascalKindOffset];
    return "?";
}

std::string Show(const test::TTokens &tokens)
{
    return test::ShowTokens(tokens, KindName);
}

// Adds one rule to the shared checks: no token may be reported as tkSynPasSyn or as Pascal's null
// kind. Each Pascal token must appear under its own kind.
test::TTokens Tokenize(TSynInnoCodeSyn &syn, const QString &line, int range = 0, int *rangeAfter = nullptr)
{
    test::TTokens tokens = test::Tokenize(syn, line, range, rangeAfter);
    for (const auto &token : tokens) {
        EXPECT_NE(token.first, int(C::tkSynPasSyn));
        EXPECT_NE(token.first, Pas(TSynPasSyn::tkNull));
    }
    return tokens;
}

using Case = test::TLineCase;

} // namespace

TEST(CodeTokenizer, KindNumbering)
{
    // The three additions take 0 to 2 and tkSynPasSyn takes 3. A Pascal keyword then reports tkKey
    // + 4, while GetCodeTokenID still says the token came from the Pascal tokenizer.
    EXPECT_EQ(C::tkConstant, 0);
    EXPECT_EQ(C::tkDirective, 1);
    EXPECT_EQ(C::tkEventFunction, 2);
    EXPECT_EQ(C::tkSynPasSyn, 3);
    TSynInnoCodeSyn syn;
    syn.SetLine(u"begin", 0);
    EXPECT_EQ(syn.GetTokenKind(), TSynPasSyn::tkKey + 4);
    EXPECT_EQ(syn.GetCodeTokenID(), C::tkSynPasSyn);
}

TEST(CodeTokenizer, TableOfLines)
{
    using P = TSynPasSyn;
    // Event names match whole words in any case, so a prefix, suffix or digit breaks the match.
    // "{#...}" is a constant even when unclosed, and each "#number" is its own directive, while
    // "#$0D" splits into "#" and a hex token. Inside strings, "{$ }" directives and // comments,
    // nothing is added. Nonzero ranges stand for a comment or assembler block carried over from
    // the line before.
    const std::vector<Case> cases = {
        // Edge cases that matter.
        {u"function InitializeWizard(): Boolean;"_s,
         {{Pas(P::tkKey), u"function"_s},
          {Pas(P::tkSpace), u" "_s},
          {C::tkEventFunction, u"InitializeWizard"_s},
          {Pas(P::tkSymbol), u"("_s},
          {Pas(P::tkSymbol), u")"_s},
          {Pas(P::tkSymbol), u":"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkIdentifier), u"Boolean"_s},
          {Pas(P::tkSymbol), u";"_s}}},
        {u"procedure initializewizard;"_s,
         {{Pas(P::tkKey), u"procedure"_s},
          {Pas(P::tkSpace), u" "_s},
          {C::tkEventFunction, u"initializewizard"_s},
          {Pas(P::tkSymbol), u";"_s}}},
        {u"InitializeWizardEx InitializeWizard2 MyInitializeWizard"_s,
         {{Pas(P::tkIdentifier), u"InitializeWizardEx"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkIdentifier), u"InitializeWizard2"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkIdentifier), u"MyInitializeWizard"_s}}},
        {u"x := {#MyValue};"_s,
         {{Pas(P::tkIdentifier), u"x"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkSymbol), u":="_s},
          {Pas(P::tkSpace), u" "_s},
          {C::tkConstant, u"{#MyValue}"_s},
          {Pas(P::tkSymbol), u";"_s}}},
        {u"{ comment #1 }"_s, {{Pas(P::tkComment), u"{ comment #1 }"_s}}},
        {u"S := #13#10;"_s,
         {{Pas(P::tkIdentifier), u"S"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkSymbol), u":="_s},
          {Pas(P::tkSpace), u" "_s},
          {C::tkDirective, u"#13"_s},
          {C::tkDirective, u"#10"_s},
          {Pas(P::tkSymbol), u";"_s}}},
        {u"#define X 1"_s,
         {{C::tkDirective, u"#define"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkIdentifier), u"X"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkNumber), u"1"_s}}},
        {u"#$0D"_s, {{C::tkDirective, u"#"_s}, {Pas(P::tkHex), u"$0D"_s}}},
        {u"{#open"_s, {{C::tkConstant, u"{#open"_s}}},
        {u"'{#InString}'"_s, {{Pas(P::tkString), u"'{#InString}'"_s}}},
        {u"{$IFDEF X}"_s, {{Pas(P::tkDirec), u"{$IFDEF X}"_s}}},
        {u"// NextButtonClick"_s, {{Pas(P::tkComment), u"// NextButtonClick"_s}}},
        {u"CURSTEPCHANGED(ssInstall)"_s,
         {{C::tkEventFunction, u"CURSTEPCHANGED"_s},
          {Pas(P::tkSymbol), u"("_s},
          {Pas(P::tkIdentifier), u"ssInstall"_s},
          {Pas(P::tkSymbol), u")"_s}}},
        // A brace comment that continues from the line before: the additions still apply to the
        // first token of the line, then the comment goes on.
        {u"InitializeWizard still comment } x"_s,
         {{C::tkEventFunction, u"InitializeWizard"_s},
          {Pas(P::tkComment), u" still comment }"_s},
          {Pas(P::tkSpace), u" "_s},
          {Pas(P::tkIdentifier), u"x"_s}},
         P::rsBor,
         0},
        {u"{#x} more"_s, {{C::tkConstant, u"{#x}"_s}, {Pas(P::tkComment), u" more"_s}}, P::rsBor, P::rsBor},
        {u"#if *)"_s, {{C::tkDirective, u"#if"_s}, {Pas(P::tkComment), u" *)"_s}}, P::rsAnsi, 0},
        {u"not an event }"_s, {{Pas(P::tkComment), u"not an event }"_s}}, P::rsBor, 0},
        {u"{ starts"_s, {{Pas(P::tkComment), u"{ starts"_s}}, 0, P::rsBor},
        // Event function names in an assembler block are still event functions.
        {u"NeedRestart mov"_s,
         {{C::tkEventFunction, u"NeedRestart"_s}, {Pas(P::tkSpace), u" "_s}, {Pas(P::tkAsm), u"mov"_s}},
         P::cxAsm,
         P::cxAsm},
    };
    // One tokenizer serves every case, so each SetLine must start afresh from the case's range,
    // whatever the previous line left.
    TSynInnoCodeSyn syn;
    for (const Case &c : cases) {
        // Starts at -1 so that a tokenizer which never reports its final range fails the check.
        int after = -1;
        EXPECT_EQ(Show(Tokenize(syn, c.Line, c.RangeBefore, &after)), Show(c.Tokens)) << c.Line.toStdString();
        EXPECT_EQ(after, c.RangeAfter) << c.Line.toStdString();
    }
}

TEST(CodeTokenizer, EventFunctions)
{
    // Exactly 21 event names, and the tokenizer's list matches that count.
    const auto names = SplitWordList(EventFunctions);
    ASSERT_EQ(names.size(), 21u);
    TSynInnoCodeSyn syn;
    ASSERT_EQ(syn.EventFunctionsList().size(), 21);
    // Names are stored lower-cased, so the lookup compares lowered text.
    for (const QString &n : syn.EventFunctionsList())
        EXPECT_EQ(n, n.toLower());
    EXPECT_TRUE(syn.EventFunctionsList().contains(u"initializeuninstallprogressform"_s));
    for (std::string_view w : names) {
        const QString name = QString::fromLatin1(w.data(), qsizetype(w.size()));
        EXPECT_TRUE(syn.IsEventFunction(name)) << w;
        EXPECT_TRUE(syn.IsEventFunction(name.toUpper())) << w;
        // The name minus its last letter must not match, which rules out prefix matching.
        EXPECT_FALSE(syn.IsEventFunction(name.left(name.size() - 1))) << w;
        // A line holding only the name must open with an event token that carries the event
        // attribute.
        syn.SetLine(name, 0);
        EXPECT_EQ(syn.GetTokenKind(), C::tkEventFunction) << w;
        EXPECT_EQ(syn.GetTokenAttribute(), syn.EventFunctionAttri());
    }
}

TEST(CodeTokenizer, CommentAcrossLines)
{
    const QStringList lines = {u"procedure CurStepChanged(CurStep: TSetupStep); { note:"_s,
                               u"  this {#is still the note"_s, u"  up to here } begin (* and"_s,
                               u"  PrepareToInstall *)"_s, u"end;"_s};
    const int expected[] = {TSynPasSyn::rsBor, TSynPasSyn::rsBor, TSynPasSyn::rsAnsi, 0, 0};
    TSynInnoCodeSyn syn;
    int range = 0;
    for (int i = 0; i < lines.size(); ++i) {
        const auto tokens = Tokenize(syn, lines[i], range, &range);
        EXPECT_EQ(range, expected[i]) << i;
        if (i == 1) { // inside the comment, a "{#" is not at a token start
            EXPECT_EQ(tokens.size(), 1u);
        }
    }
}

TEST(CodeTokenizer, Attributes)
{
    TSynInnoCodeSyn syn;
    EXPECT_EQ(syn.ConstantAttri()->StorageName(), u"Constant"_s);
    EXPECT_EQ(syn.ConstantAttri()->DisplayName(), u"Constant"_s);
    EXPECT_EQ(syn.ConstantAttri()->Foreground(), RGBToColor(0, 128, 255));
    EXPECT_EQ(syn.DirectiveAttri()->StorageName(), u"Directive"_s);
    EXPECT_EQ(syn.DirectiveAttri()->DisplayName(), u"Inno Setup Preprocessor"_s);
    EXPECT_EQ(syn.DirectiveAttri()->Foreground(), RGBToColor(0, 128, 255));
    EXPECT_EQ(syn.EventFunctionAttri()->StorageName(), u"Event function"_s);
    EXPECT_EQ(syn.EventFunctionAttri()->DisplayName(), u"Event function"_s);
    EXPECT_EQ(syn.EventFunctionAttri()->Style(), fsBold);
    EXPECT_EQ(syn.EventFunctionAttri()->Foreground(), clNone);
    EXPECT_EQ(syn.DirecAttri()->StorageName(), u"Preprocessor"_s);

    // Fifteen attributes, whose storage names must differ ignoring case and come out in
    // case-insensitive order.
    ASSERT_EQ(syn.AttrCount(), 15);
    std::set<QString> names;
    QStringList order;
    for (const THighlightAttribute *a : syn.Attributes()) {
        names.insert(a->StorageName().toLower());
        order << a->StorageName();
    }
    EXPECT_EQ(names.size(), 15u); // all distinct in highlight_pas.ini
    QStringList sorted = order;
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(order, sorted);

    // A constant then a directive. Once the line ends, no attribute is reported.
    syn.SetLine(u"{#a}#b", 0);
    EXPECT_EQ(syn.GetTokenAttribute(), syn.ConstantAttri());
    syn.Next();
    EXPECT_EQ(syn.GetTokenAttribute(), syn.DirectiveAttri());
    syn.Next();
    EXPECT_TRUE(syn.GetEol());
    EXPECT_EQ(syn.GetTokenAttribute(), nullptr);
}

TEST(CodeTokenizer, ScriptEditorLook)
{
    TSynInnoCodeSyn syn;
    // Sets the script editor's colours. The three additions end up with no background, and the
    // event style stays bold with no foreground.
    ApplyScriptEditorLook(syn);
    EXPECT_EQ(syn.CommentAttri()->Foreground(), clOlive);
    EXPECT_EQ(syn.DirectiveAttri()->Foreground(), RGBToColor(0, 128, 255));
    EXPECT_EQ(syn.DirectiveAttri()->Background(), clNone);
    EXPECT_EQ(syn.KeyAttri()->Foreground(), clRed);
    EXPECT_EQ(syn.NumberAttri()->Foreground(), clBlue);
    EXPECT_EQ(syn.StringAttri()->Foreground(), clFuchsia);
    EXPECT_EQ(syn.ConstantAttri()->Foreground(), RGBToColor(0, 128, 255));
    EXPECT_EQ(syn.ConstantAttri()->Background(), clNone);
    EXPECT_EQ(syn.EventFunctionAttri()->Style(), fsBold);
    EXPECT_EQ(syn.EventFunctionAttri()->Foreground(), clNone);
    EXPECT_EQ(syn.EventFunctionAttri()->Background(), clNone);
}

TEST(CodeTokenizer, ColourFileRoundTrip)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(u"highlight_pas.ini"_s);
    {
        TSynInnoCodeSyn syn;
        syn.EventFunctionAttri()->SetForeground(RGBToColor(1, 2, 3));
        syn.EventFunctionAttri()->SetStyle(fsUnderline);
        syn.DirecAttri()->SetBackground(clYellow);
        syn.DirectiveAttri()->SetForeground(clRed);
        ASSERT_TRUE(syn.SaveToFile(file));
    }
    TSynInnoCodeSyn loaded;
    ASSERT_TRUE(loaded.LoadFromFile(file));
    EXPECT_EQ(loaded.EventFunctionAttri()->Foreground(), RGBToColor(1, 2, 3));
    EXPECT_EQ(loaded.EventFunctionAttri()->Style(), fsUnderline);
    EXPECT_EQ(loaded.DirecAttri()->Background(), clYellow);
    EXPECT_EQ(loaded.DirectiveAttri()->Foreground(), clRed);
    // An attribute left unchanged on save reads back as its default.
    EXPECT_TRUE(loaded.ConstantAttri()->IsDefault());

    // The plain Pascal tokenizer reads the same file (the Pascal pane) and ignores the sections
    // of the additions.
    TSynPasSyn pas;
    ASSERT_TRUE(pas.LoadFromFile(file));
    EXPECT_EQ(pas.DirecAttri()->Background(), clYellow);
    // Keywords were never changed, so they stay at their defaults in the Pascal tokenizer.
    EXPECT_TRUE(pas.KeyAttri()->IsDefault());
}

TEST(CodeTokenizer, SampleKeepsTheTokenRule)
{
    TSynInnoCodeSyn syn;
    int range = 0;
    bool sawEvent = false, sawConstant = false, sawDirective = false;
    // The sample is split on CR LF, with the range handed from each line to the next.
    for (const QString &line : syn.GetSampleSource().split(u"\r\n"_s)) {
        for (const auto &[kind, text] : Tokenize(syn, line, range, &range)) {
            sawEvent |= kind == C::tkEventFunction;
            sawConstant |= kind == C::tkConstant;
            sawDirective |= kind == C::tkDirective;
        }
    }
    EXPECT_TRUE(sawEvent && sawConstant && sawDirective);
    // Ending at range 0 means the sample closes every comment it opens.
    EXPECT_EQ(range, 0);
}
