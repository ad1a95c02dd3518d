#pragma once
// The constants of Inno Setup 6.4, as its help groups them, with a short description each; the
// old names 6.x still reads (with a warning) and those it refuses are listed too, so a checker can
// name the replacement and the menus can leave them out.

#include <QStringView>

#include <span>

namespace varnook {

enum class TConstantGroup
{
    Directory,
    ShellFolder,
    Auto, // the "common" form in administrative install mode, the "user" form otherwise
    DotNet,
    Other,
    RegistryValue, // only in a [Registry] ValueData
};

enum class TConstantState
{
    Current,
    Renamed, // still read; Replacement is the name to write
    Removed  // unknown to 6.4
};

struct TConstantDef
{
    // With its braces; a constant that takes arguments shows their placeholders, from its first
    // ":" or "|" on ("{cm:MessageName}", "{%NAME|DefaultValue}").
    const char *Text;
    TConstantGroup Group;
    const char *Description;
    TConstantState State = TConstantState::Current;
    const char *Replacement = "";
};

namespace vocabulary {

// All of them, current ones of a group in the help's order.
std::span<const TConstantDef> Constants();
// The name of a constant's text, between the brace and the first argument separator; "{\}" and
// "{%NAME}" are named by their first character. Braces are optional.
QStringView ConstantName(QStringView AText);
// The constant whose name (the text between the braces up to any argument) is AName, ignoring
// case; AName may come with or without braces and arguments. Null when 6.4 never knew it.
const TConstantDef *Constant(QStringView AName);

} // namespace vocabulary

} // namespace varnook
