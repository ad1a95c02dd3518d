#pragma once
// Checking one line of a script against what Inno Setup 6.4 reads there, given the section it
// stands in. What the line means for other lines (names, directives, includes) is returned as
// facts; the project checker weighs those across lines and files.

#include "check/LineFacts.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <optional>

namespace varnook {

// Where a line stands: the section (an index into vocabulary::Sections(), or one of the
// special values) and how deep in #if blocks.
struct TLineContext
{
    static constexpr qint16 NoSection = -1; // before the first header
    static constexpr qint16 SetupSection = -2;
    static constexpr qint16 CodeSection = -3;      // Pascal: not checked
    static constexpr qint16 OtherSection = -4;     // known, but not judged ([Messages] ...)
    static constexpr qint16 UnknownSection = -5;   // the compiler skips it
    static constexpr qint16 UncertainSection = -6; // after an #include that may switch sections

    qint16 Section = NoSection;
    qint16 Depth = 0;
    // The line before ends in " \": the preprocessor joins it with this one.
    bool Continues = false;

    friend bool operator==(const TLineContext &, const TLineContext &) = default;
};

// Whether a [Files] Source names an existing file; nullopt when it cannot be told.
using TSourceJudge = std::function<std::optional<bool>(const QString &ASource)>;

// Whether the preprocessor joins ALine with the next line: it ends in a blank and a backslash.
bool ContinuesOnNextLine(QStringView ALine);

// Checks ALine standing in AContext, moves AContext past it and fills AFacts.
void CheckLine(QStringView ALine, TLineContext &AContext, const TSourceJudge &ASourceJudge,
               TLineFacts &AFacts);

} // namespace varnook
