#pragma once
// What Inno Setup 6.4 accepts in the sections whose entries are split into parameters: each
// section's parameters with their kind and whether the compiler insists on them, the words of its
// word-list parameters (Flags, Attribs) and one-word parameters (Type, ValueType), the pairs of
// flags the compiler refuses together, and the flags a value or another flag cannot do without.
//
// Plain data read from the compiler's own tables and the 6.4 help; the entry dialogs, the checker
// and completion all ask here, so they agree with each other and with the compiler. Every look-up
// ignores ASCII case, as the compiler does.

#include <QStringView>

#include <span>

namespace varnook {

enum class TParamKind
{
    Text,       // free text, constants expanded at install time
    Literal,    // text the compiler reads itself: no constants (a [Files] Source, a name)
    Words,      // blank-separated words of the parameter's own list (Flags, Attribs)
    Choice,     // exactly one word of the parameter's own list (Type, ValueType, Root)
    Integer,    // a whole number (IconIndex, ExternalSize)
    Version,    // a Windows version (MinVersion, OnlyBelowVersion)
    Names,      // names or a boolean expression over them (Components, Tasks, Languages)
    NameList,   // blank-separated names ([Components] Types)
    Function,   // a [Code] call (Check, BeforeInstall, AfterInstall)
    Permissions // blank-separated user-access pairs
};

enum class TWordState
{
    Current,
    Obsolete, // still read, with a warning; Replacement names what to write instead
    Removed   // refused by 6.4; a dialog lets an entry drop it but never add it
};

struct TParamDef
{
    const char *Name;
    TParamKind Kind;
    bool Required = false;
    // A flag that makes a required parameter unnecessary ("dontcopy": a [Files] entry that only
    // puts a file into the setup needs no DestDir).
    const char *NotRequiredWithFlag = "";
};

struct TWordDef
{
    const char *Param; // "Flags", "Attribs", "Type", "ValueType"
    const char *Word;  // as the help spells it
    TWordState State = TWordState::Current;
    const char *Replacement = "";
};

// Two words of one parameter the compiler refuses on one entry.
struct TExclusivePair
{
    const char *Param;
    const char *First;
    const char *Second;
};

// A parameter (Word empty: any value of it) or a word of it that needs a word of Flags.
struct TFlagNeed
{
    const char *Param;
    const char *Word;
    const char *NeededFlag;
};

struct TSectionDef
{
    const char *Name; // without brackets
    std::span<const TParamDef> Params;
    std::span<const TWordDef> Words;
    std::span<const TExclusivePair> Exclusive;
    std::span<const TFlagNeed> Needs;

    const TParamDef *Param(QStringView AName) const;
    const TWordDef *Word(QStringView AParam, QStringView AWord) const;
    // The words of AParam, in the help's order.
    std::span<const TWordDef> WordsOf(QStringView AParam) const;
    bool Excludes(QStringView AParam, QStringView AFirst, QStringView ASecond) const;
};

namespace vocabulary {

// Every section with parameters: Files, Dirs, Icons, INI, InstallDelete, UninstallDelete,
// Registry, Run, UninstallRun, Tasks, Types, Components, Languages.
std::span<const TSectionDef> Sections();
// The section named ASection (with or without brackets); null for sections without parameters
// ([Setup], [Code], [Messages] ...) and for unknown names.
const TSectionDef *Section(QStringView ASection);
// Every section 6.4 reads, with parameters or not ("Setup", "Code", "Messages" ...), without
// brackets; the compiler skips sections of any other name.
std::span<const char *const> CompilerSections();
// The entry of CompilerSections() named ASection (no brackets), ignoring case; null when none.
const char *CompilerSection(QStringView ASection);
// Shorthands for the dialogs, which know their section; Q_ASSERTs that it exists.
const TSectionDef &SectionNamed(const char *ASection);

} // namespace vocabulary

} // namespace varnook
