#pragma once
// Where Inno Setup 6.4's help file (ISetup.chm) explains a word of a script: the name of the
// topic page inside the file, for "file.chm::/topic.htm". Empty when no page covers the word.

#include <QString>
#include <QStringView>

namespace varnook::vocabulary {

QString SectionHelpTopic(QStringView ASection);
// A [Setup] directive 6.4 knows; the [Setup] page for obsolete ones without a page of their own.
QString DirectiveHelpTopic(QStringView ADirective);
// A parameter of an entry section: the shared parameters have pages of their own, the others are
// explained on their section's page.
QString ParameterHelpTopic(QStringView ASection, QStringView AParam);
QString ConstantsHelpTopic();
// A support function or an event function of [Code].
QString CodeFunctionHelpTopic(QStringView AName);

} // namespace varnook::vocabulary
