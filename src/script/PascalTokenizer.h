#pragma once
// TSynPasSyn, the Pascal tokenizer (in place of the editor component's Pascal highlighter that
// the [code] tokenizer builds on): Object Pascal and Pascal Script. Not case-sensitive.
//
// Tokens: reserved words and directives, identifiers ("&" before a name escapes a reserved
// word), "{ }", "(* *)" and "//" comments, "{$ }" and "(*$ *)" compiler directives, strings in
// single quotes (a doubled quote continues the string; a string ends at the end of the line),
// numbers (integers, and floats with a fraction and/or an exponent), "$" hex numbers, "#13" and
// "#$0D" character codes, symbols (":=", "<=", ">=", "<>", "..", "(.", ".)" as one token),
// spaces and unknown characters. Between "asm" and "end" every token but spaces, comments and
// directives is an assembler token. The words read, write, default, stored, nodefault, index,
// implements, readonly and writeonly are reserved after "property" up to the next ";", the
// words name, index and resident after "exports" up to the next ";".
//
// Range (the state carried into the next line): the low three bits tell an open comment or
// directive (rs*), bits 3 and 4 the context (cx*). Comments, directives and the asm, property
// and exports contexts continue on the next lines.

#include "script/Highlighter.h"

namespace varnook {

// Object Pascal reserved words and directives that are always reserved, comma-separated.
extern const char *const PascalKeyWords;
// Reserved only in a property declaration or an exports clause.
extern const char *const PascalPropertyWords;
extern const char *const PascalExportsWords;

class TSynPasSyn : public TSynCustomHighlighter
{
public:
    enum TtkTokenKind : int
    {
        tkAsm,
        tkComment,
        tkIdentifier,
        tkKey,
        tkNull,
        tkNumber,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkFloat,
        tkHex,
        tkDirec,
        tkChar,
    };
    static constexpr int TokenKindCount = tkChar + 1;

    // Range: open comment (low three bits) ...
    static constexpr int rsNone = 0;
    static constexpr int rsBor = 1;           // inside "{ ... }"
    static constexpr int rsAnsi = 2;          // inside "(* ... *)"
    static constexpr int rsDirective = 3;     // inside "{$ ... }"
    static constexpr int rsDirectiveAnsi = 4; // inside "(*$ ... *)"
    // ... and context (bits 3 and 4).
    static constexpr int cxNone = 0;
    static constexpr int cxAsm = 1 << 3;      // between "asm" and "end"
    static constexpr int cxProperty = 2 << 3; // after "property", up to ";"
    static constexpr int cxExports = 3 << 3;  // after "exports", up to ";"
    static constexpr int RangeCommentMask = 7;
    static constexpr int RangeContextMask = 3 << 3;
    static bool IsValidPasRange(int range)
    {
        return (range & ~(RangeCommentMask | RangeContextMask)) == 0 && (range & RangeCommentMask) <= 4;
    }

    TSynPasSyn();

    void SetLine(QStringView line, int range) override;
    void Next() override;
    bool GetEol() const override { return fTokenID == tkNull; }
    int GetTokenPos() const override { return int(fTokenPos); }
    QStringView GetToken() const override { return fLine.sliced(fTokenPos, Run - fTokenPos); }
    int GetTokenKind() const override { return fTokenID; }
    const THighlightAttribute *GetTokenAttribute() const override { return fKindAttributes[fTokenID]; }
    int GetRange() const override { return fRange; }
    bool IsValidRange(int range) const override { return IsValidPasRange(range); }
    TtkTokenKind GetTokenID() const { return fTokenID; }

    QString GetLanguageName() const override;
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString GetSampleSource() const override;

    // True when the word is always a reserved word of Pascal (ignoring case).
    static bool IsKeyword(QStringView word);

    THighlightAttribute *AsmAttri() { return &fAsmAttri; }
    THighlightAttribute *CommentAttri() { return &fCommentAttri; }
    THighlightAttribute *DirecAttri() { return &fDirecAttri; }
    THighlightAttribute *IdentifierAttri() { return &fIdentifierAttri; }
    THighlightAttribute *KeyAttri() { return &fKeyAttri; }
    THighlightAttribute *NumberAttri() { return &fNumberAttri; }
    THighlightAttribute *FloatAttri() { return &fFloatAttri; }
    THighlightAttribute *HexAttri() { return &fHexAttri; }
    THighlightAttribute *SpaceAttri() { return &fSpaceAttri; }
    THighlightAttribute *StringAttri() { return &fStringAttri; }
    THighlightAttribute *CharAttri() { return &fCharAttri; }
    THighlightAttribute *SymbolAttri() { return &fSymbolAttri; }

protected:
    // Reads the Pascal token at Run (the derived tokenizer calls it for the tokens it leaves to
    // Pascal).
    void PasNext();

    QStringView fLine;
    qsizetype Run = 0;
    qsizetype fTokenPos = 0;
    TtkTokenKind fTokenID = tkNull;
    int fRange = 0;

private:
    void CommentOrDirectiveProc();
    void IdentProc();
    void NumberProc();

    THighlightAttribute fAsmAttri;
    THighlightAttribute fCommentAttri;
    THighlightAttribute fDirecAttri;
    THighlightAttribute fIdentifierAttri;
    THighlightAttribute fKeyAttri;
    THighlightAttribute fNumberAttri;
    THighlightAttribute fFloatAttri;
    THighlightAttribute fHexAttri;
    THighlightAttribute fSpaceAttri;
    THighlightAttribute fStringAttri;
    THighlightAttribute fCharAttri;
    THighlightAttribute fSymbolAttri;
    const THighlightAttribute *fKindAttributes[TokenKindCount] = {};
};

// The designed look of the Pascal Scripting pane's highlighter: comments green and
// not italic, directives (0, 128, 255), keywords red, numbers blue, strings fuchsia. "Numbers"
// covers the number, float and hex attributes, "strings" the string and character attributes.
void ApplyPascalPaneLook(TSynPasSyn &syn);
// Numbers (integers, floats, hex) in one colour and strings (with character codes) in another;
// both editor looks colour them so.
void SetNumberAndStringColors(TSynPasSyn &syn, TColor numbers, TColor strings);

} // namespace varnook
