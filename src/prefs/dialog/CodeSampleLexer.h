#pragma once
// The lexer of the [code] highlighter's sample: the [code] tokenizer alone, with the script
// pane's look, so the sample shows what the [Code] lines of the script pane show.

#include "editor/TokenizerLexer.h"

namespace varnook {

class TCodeSampleLexer final : public TTokenizerLexer
{
public:
    explicit TCodeSampleLexer(QObject *parent = nullptr);

    const char *language() const override { return "Inno Setup Code"; }

    TSynInnoCodeSyn &Code() { return m_code; }

protected:
    int StyleLine(QStringView line, int state) override;

private:
    TSynInnoCodeSyn m_code;
};

} // namespace varnook
