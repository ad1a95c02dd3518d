#pragma once
// TSynInnoCodeSyn, the [code] tokenizer: the Pascal tokenizer with three additions,
// checked at each token start before the Pascal rules: "#" directives of the preprocessor,
// inline preprocessor references "{#...}" and the names of the Inno Setup event functions.
//
// Token kinds: tkConstant 0, tkDirective 1, tkEventFunction 2 for the additions; a Pascal token
// reports its TSynPasSyn kind plus 4 (PascalKindOffset). The range is the Pascal tokenizer's.

#include "script/PascalTokenizer.h"

#include <QStringList>

namespace varnook {

// The 21 event function names of Inno Setup, comma-separated.
extern const char *const EventFunctions;

class TSynInnoCodeSyn final : public TSynPasSyn
{
public:
    enum TSynInnoCodeSynTokenID : int
    {
        tkConstant,
        tkDirective,
        tkEventFunction,
        tkSynPasSyn
    };
    static constexpr int PascalKindOffset = 4;
    static constexpr int TokenKindCount = PascalKindOffset + TSynPasSyn::TokenKindCount;

    TSynInnoCodeSyn();

    void Next() override;
    bool GetEol() const override { return fCodeTokenID == tkSynPasSyn && TSynPasSyn::GetEol(); }
    int GetTokenKind() const override
    {
        return fCodeTokenID == tkSynPasSyn ? int(fTokenID) + PascalKindOffset : int(fCodeTokenID);
    }
    const THighlightAttribute *GetTokenAttribute() const override;
    TSynInnoCodeSynTokenID GetCodeTokenID() const { return fCodeTokenID; }

    QString GetSampleSource() const override;

    // True when the word, ignoring case, names an event function.
    bool IsEventFunction(QStringView word) const;
    // The event function names, lower-cased (fEventFunctionsList).
    const QStringList &EventFunctionsList() const { return fEventFunctionsList; }

    THighlightAttribute *ConstantAttri() { return &fConstantAttri; }
    THighlightAttribute *DirectiveAttri() { return &fDirectiveAttri; }
    THighlightAttribute *EventFunctionAttri() { return &fEventFunctionAttri; }

private:
    QStringList fEventFunctionsList;
    THighlightAttribute fConstantAttri;
    THighlightAttribute fDirectiveAttri;
    THighlightAttribute fEventFunctionAttri;
    TSynInnoCodeSynTokenID fCodeTokenID = tkSynPasSyn;
};

// The look of the script editor's instance (main window), set before its colour file loads:
// comments olive, the preprocessor directive attribute (0, 128, 255) without background,
// keywords red, numbers blue, strings fuchsia, constants (0, 128, 255) without background,
// event functions bold with the editor's default colours. "Numbers" covers the number, float
// and hex attributes, "strings" the string and character attributes.
void ApplyScriptEditorLook(TSynInnoCodeSyn &syn);

} // namespace varnook
