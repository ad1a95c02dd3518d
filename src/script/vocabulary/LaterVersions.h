#pragma once
// Words of Inno Setup versions after 6.4 that 6.4 refuses: [Setup] directives and their words,
// sections, entry parameters and flags. A compiler folder that holds such a version takes them;
// under 6.4 the checker says which version does.

#include <QString>
#include <QStringView>

namespace varnook {

enum class TLaterWordKind
{
    Directive,     // a [Setup] directive
    DirectiveWord, // a word of a [Setup] directive's value (Where: the directive)
    Section,
    Parameter, // an entry parameter (Where: its section)
    Flag,      // a Flags word (Where: its section)
};

struct TLaterWord
{
    TLaterWordKind Kind;
    const char *Where; // the directive or section it belongs to; empty for sections and directives
    const char *Name;
    qint64 Since; // the first version that takes it, packed as the preprocessor's VER
};

namespace vocabulary {

// The later word AName of AKind (in AWhere), ignoring case; null when no later version knows it.
const TLaterWord *LaterWord(TLaterWordKind AKind, QStringView AWhere, QStringView AName);

} // namespace vocabulary

// "6.4.1" for 0x06040100; the build number only when it is not zero.
QString VersionText(qint64 AVersion);

} // namespace varnook
