#pragma once
// TSynInnoSyn, the Inno script tokenizer: section headers, directive and parameter
// names, flag words, constants such as "{app}", strings, numbers, comments, preprocessor
// directives and compiler directives. Not case-sensitive. No line-spanning state: every line is
// tokenized on its own (GetRange is always 0).

#include "script/Highlighter.h"

namespace varnook {

// The word lists, comma-separated.
extern const char *const InnoKeyWords;        // 168 words, tkKey
extern const char *const InnoParamWords;      // 91 words, tkParameter
extern const char *const InnoKeyOrParamWords; // 1 word, tkKeyOrParameter

class TSynInnoSyn final : public TSynCustomHighlighter
{
public:
    enum TtkTokenKind : int
    {
        tkComment,
        tkConstant,
        tkIdentifier,
        tkKey,
        tkKeyOrParameter,
        tkNull,
        tkNumber,
        tkParameter,
        tkSection,
        tkSpace,
        tkString,
        tkSymbol,
        tkUnknown,
        tkISPP,
        tkCompilerDirective,
    };
    static constexpr int TokenKindCount = tkCompilerDirective + 1;

    TSynInnoSyn();

    void SetLine(QStringView line, int range) override;
    void Next() override;
    bool GetEol() const override { return fTokenID == tkNull; }
    int GetTokenPos() const override { return int(fTokenPos); }
    QStringView GetToken() const override { return fLine.sliced(fTokenPos, Run - fTokenPos); }
    int GetTokenKind() const override { return fTokenID; }
    TtkTokenKind GetTokenID() const { return fTokenID; }
    const THighlightAttribute *GetTokenAttribute() const override { return fKindAttributes[fTokenID]; }

    QString GetLanguageName() const override;
    QString GetFriendlyLanguageName() const override;
    QString GetDefaultFilter() const override;
    QString GetSampleSource() const override;

    // The kind a word of the word lists gives (tkKey, tkParameter, tkKeyOrParameter), or
    // tkIdentifier when it is in none of them; ignores case.
    static TtkTokenKind IdentKind(QStringView word);

    // Published properties.
    THighlightAttribute *CommentAttri() { return &fCommentAttri; }
    THighlightAttribute *IdentifierAttri() { return &fIdentifierAttri; }
    THighlightAttribute *InvalidAttri() { return &fInvalidAttri; }
    THighlightAttribute *KeyAttri() { return &fKeyAttri; }
    THighlightAttribute *NumberAttri() { return &fNumberAttri; }
    THighlightAttribute *SpaceAttri() { return &fSpaceAttri; }
    THighlightAttribute *StringAttri() { return &fStringAttri; }
    THighlightAttribute *ConstantAttri() { return &fConstantAttri; }
    THighlightAttribute *SymbolAttri() { return &fSymbolAttri; }
    THighlightAttribute *ISPP() { return &fISPPAttri; }
    THighlightAttribute *CompilerDirective() { return &fCompilerDirectiveAttri; }
    THighlightAttribute *ParameterAttri() { return &fParameterAttri; }
    THighlightAttribute *SectionAttri() { return &fSectionAttri; }

private:
    void ConstantProc();
    void SemiColonProc();
    void IdentProc();

    // Created in this order; the colour file and the editor rely on it.
    THighlightAttribute fCommentAttri;
    THighlightAttribute fIdentifierAttri;
    THighlightAttribute fInvalidAttri;
    THighlightAttribute fKeyAttri;
    THighlightAttribute fNumberAttri;
    THighlightAttribute fSpaceAttri;
    THighlightAttribute fStringAttri;
    THighlightAttribute fConstantAttri;
    THighlightAttribute fSymbolAttri;
    THighlightAttribute fISPPAttri;
    THighlightAttribute fCompilerDirectiveAttri;
    THighlightAttribute fParameterAttri;
    THighlightAttribute fSectionAttri;
    const THighlightAttribute *fKindAttributes[TokenKindCount] = {};

    QStringView fLine;
    qsizetype Run = 0;
    qsizetype fTokenPos = 0;
    TtkTokenKind fTokenID = tkNull;
};

// The look of the script editor's instance (main window), set before its colour file loads:
// constants red without style, comments olive, identifiers black, keys blue without style,
// numbers black, parameters maroon without style, sections black, strings in the editor's
// default colour; the other attributes keep their defaults.
void ApplyScriptEditorLook(TSynInnoSyn &syn);

} // namespace varnook
