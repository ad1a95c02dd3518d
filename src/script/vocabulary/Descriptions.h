#pragma once
// One-line descriptions of what the words of a script do: [Setup] directives, the parameters of
// the entry sections and the words of their word-list parameters, and the sections themselves.
// Accepted values and defaults come from SetupDirectives and SectionVocabulary; these texts only
// say what a word is for. Look-ups ignore ASCII case and give an empty string for unknown words.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace varnook::vocabulary {

// The sections a script may hold, [Setup] first.
QStringList ScriptSectionNames();
QString SectionDescription(QStringView ASection);
QString DirectiveDescription(QStringView ADirective);
// A parameter of an entry section; a description shared by several sections is found for each.
QString ParameterDescription(QStringView ASection, QStringView AParam);
// A word of Flags, Attribs, Type, ValueType or CopyMode in ASection.
QString WordDescription(QStringView ASection, QStringView AParam, QStringView AWord);

} // namespace varnook::vocabulary
