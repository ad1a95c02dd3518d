/*
 * Builds a lexer around one [code] tokenizer styled like the script pane, and styles each line
 * through it.
 */
#include "prefs/dialog/CodeSampleLexer.h"

namespace varnook {

TCodeSampleLexer::TCodeSampleLexer(QObject *parent) : TTokenizerLexer(parent)
{
    ApplyScriptEditorLook(m_code);
    AddTokenizer(m_code);
}

int TCodeSampleLexer::StyleLine(QStringView line, int state)
{
    return RunTokenizer(m_code, line, state);
}

} // namespace varnook
