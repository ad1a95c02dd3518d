#pragma once
// Help on the word under the mouse or the caret: what a directive, parameter, flag word, constant
// or [Code] function does, in a line or two, and the page of Inno Setup's help that explains it.

#include <QString>

namespace varnook {

struct TWordHelp
{
    QString Text;  // empty when the word is none the vocabulary knows
    QString Topic; // "topic_setup_appname.htm"; empty when no page covers it
};

// The help for the word at index AIndex of ALine, a line of section ASection (see
// CompletionContextAt for APascalPane).
TWordHelp WordHelpAt(const QString &ALine, int AIndex, const QString &ASection, bool APascalPane = false);

} // namespace varnook
