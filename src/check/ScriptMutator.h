#pragma once
// Copies of a script with one mistake put in, of the kinds people make while typing: a misspelt
// directive, parameter, flag or constant, a required parameter left out, a bad version, two flags
// that exclude each other. Deterministic, so a test and a compiler run see the same copies.
// Only lines the compiler surely reads are changed: none inside #if blocks, none the
// preprocessor writes or joins.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace varnook {

enum class TMutationKind
{
    MisspeltDirective,
    MisspeltParameter,
    MisspeltFlag,
    MisspeltConstant,
    MissingRequired,
    BadVersion,
    ExclusiveFlags,
};
inline constexpr int MutationKindCount = 7;

struct TMutation
{
    TMutationKind Kind;
    int Line = 0; // 0-based: the line changed
    QStringList Lines;
    QString Description; // "misspelt flag \"ignoreversoin\""
};

// A short name of the kind ("flag", "missing-required") for file names and reports.
QString MutationKindName(TMutationKind AKind);

// The copy of ALines with a mistake of kind AKind on the first line that can take one; nullopt
// when no line can.
std::optional<TMutation> Mutate(const QStringList &ALines, TMutationKind AKind);
// Inno Setup's example scripts as 6.4 reads them: the later versions' wizard style
// "modern dynamic" becomes "modern"; every other line stays.
QStringList WithSixFourForms(QStringList ALines);

// One copy of each kind that can be made.
QList<TMutation> AllMutations(const QStringList &ALines);

} // namespace varnook
