/*
 * Describes each entry section of a script for checking: its parameters, the words its choice and
 * word-list parameters take, pairs of words that may not appear together, and the flags that some
 * parameters and words need. Each kind of data is its own static array, and a TSectionDef row in
 * SectionDefs ties a section's arrays together as spans, so sections can share a whole table or
 * the head of one. Param, Word, WordsOf, Excludes and Section scan these arrays in order, compare
 * with SameWord ignoring case, and return pointers into static storage that stay valid for the
 * program's life. [Setup], [Messages], [CustomMessages], [LangOptions] and [Code] have no
 * TSectionDef; CompilerSections lists all eighteen section names.
 */
#include "script/vocabulary/SectionVocabulary.h"

#include "script/TextUtils.h"
#include "script/vocabulary/WordMatch.h"

namespace varnook {

namespace {

using K = TParamKind;
using S = TWordState;

// The tails most sections share, in the compiler's order.
#define VARNOOK_COMP_TASK_PARAMS                                                                             \
    {"Components", K::Names}, {"Tasks", K::Names}, {"Languages", K::Names}, {"Check", K::Function},          \
        {"BeforeInstall", K::Function}, {"AfterInstall", K::Function}, {"MinVersion", K::Version},           \
    {                                                                                                        \
        "OnlyBelowVersion", K::Version                                                                       \
    }

// Parameters in the compiler's order; the last eight come from VARNOOK_COMP_TASK_PARAMS, which is
// undefined after LanguagesParams so that it stays local to these tables.
const TParamDef FilesParams[] = {
    {"Source", K::Literal, true}, {"DestDir", K::Text, true, "dontcopy"},
    {"DestName", K::Literal},     {"CopyMode", K::Choice},
    {"Attribs", K::Words},        {"Permissions", K::Permissions},
    {"FontInstall", K::Text},     {"Excludes", K::Literal},
    {"ExternalSize", K::Integer}, {"StrongAssemblyName", K::Text},
    {"Flags", K::Words},          VARNOOK_COMP_TASK_PARAMS,
};

// A parameter's words must stand together, because WordsOf returns only the first run of them. The
// obsolete CopyMode rows carry a Flags word of this section as their last field, such as
// ignoreversion for alwaysoverwrite; alwaysskipifsameorolder carries none.
const TWordDef FilesWords[] = {
    {"Attribs", "readonly"},
    {"Attribs", "hidden"},
    {"Attribs", "system"},
    {"Attribs", "notcontentindexed"},
    // Superseded by flags; read with a warning.
    {"CopyMode", "normal", S::Obsolete, "promptifolder"},
    {"CopyMode", "onlyifdoesntexist", S::Obsolete, "onlyifdoesntexist"},
    {"CopyMode", "alwaysoverwrite", S::Obsolete, "ignoreversion"},
    {"CopyMode", "alwaysskipifsameorolder", S::Obsolete, ""},
    {"CopyMode", "dontcopy", S::Obsolete, "dontcopy"},
    {"Flags", "32bit"},
    {"Flags", "64bit"},
    {"Flags", "allowunsafefiles"},
    {"Flags", "comparetimestamp"},
    {"Flags", "confirmoverwrite"},
    {"Flags", "createallsubdirs"},
    {"Flags", "deleteafterinstall"},
    {"Flags", "dontcopy"},
    {"Flags", "dontverifychecksum"},
    {"Flags", "external"},
    {"Flags", "fontisnttruetype"},
    {"Flags", "gacinstall"},
    {"Flags", "ignoreversion"},
    {"Flags", "isreadme"},
    {"Flags", "nocompression"},
    {"Flags", "noencryption"},
    {"Flags", "noregerror"},
    {"Flags", "onlyifdestfileexists"},
    {"Flags", "onlyifdoesntexist"},
    {"Flags", "overwritereadonly"},
    {"Flags", "promptifolder"},
    {"Flags", "recursesubdirs"},
    {"Flags", "regserver"},
    {"Flags", "regtypelib"},
    {"Flags", "replacesameversion"},
    {"Flags", "restartreplace"},
    {"Flags", "setntfscompression"},
    {"Flags", "sharedfile"},
    {"Flags", "sign"},
    {"Flags", "signcheck"},
    {"Flags", "signonce"},
    {"Flags", "skipifsourcedoesntexist"},
    {"Flags", "solidbreak"},
    {"Flags", "sortfilesbyextension"},
    {"Flags", "sortfilesbyname"},
    {"Flags", "touch"},
    {"Flags", "uninsnosharedfileprompt"},
    {"Flags", "uninsremovereadonly"},
    {"Flags", "uninsrestartdelete"},
    {"Flags", "uninsneveruninstall"},
    {"Flags", "unsetntfscompression"},
};

// Excludes checks each pair in both orders, so one row per pair is enough; forbidding every two of
// sign, signonce and signcheck takes three rows.
const TExclusivePair FilesExclusive[] = {
    {"Flags", "32bit", "64bit"},
    {"Flags", "setntfscompression", "unsetntfscompression"},
    {"Flags", "sign", "signonce"},
    {"Flags", "sign", "signcheck"},
    {"Flags", "signonce", "signcheck"},
    // A file deleted after the install cannot be registered, shared, kept on uninstall or
    // replaced on restart.
    {"Flags", "deleteafterinstall", "regserver"},
    {"Flags", "deleteafterinstall", "regtypelib"},
    {"Flags", "deleteafterinstall", "restartreplace"},
    {"Flags", "deleteafterinstall", "sharedfile"},
    {"Flags", "deleteafterinstall", "uninsneveruninstall"},
};

// Each row names a parameter, one of its words, and the flag that word needs; the ExternalSize and
// StrongAssemblyName rows give the parameter alone, with no word.
const TFlagNeed FilesNeeds[] = {
    {"Flags", "dontverifychecksum", "nocompression"},
    {"Flags", "createallsubdirs", "recursesubdirs"},
    {"ExternalSize", "", "external"},
    {"StrongAssemblyName", "", "gacinstall"},
};

const TParamDef DirsParams[] = {
    {"Name", K::Text, true}, {"Attribs", K::Words},    {"Permissions", K::Permissions},
    {"Flags", K::Words},     VARNOOK_COMP_TASK_PARAMS,
};

// The Attribs words repeat those of [Files] in a copy of their own, so changing one list leaves
// the other as it is.
const TWordDef DirsWords[] = {
    {"Attribs", "readonly"},
    {"Attribs", "hidden"},
    {"Attribs", "system"},
    {"Attribs", "notcontentindexed"},
    {"Flags", "deleteafterinstall"},
    {"Flags", "setntfscompression"},
    {"Flags", "uninsalwaysuninstall"},
    {"Flags", "uninsneveruninstall"},
    {"Flags", "unsetntfscompression"},
};

const TExclusivePair DirsExclusive[] = {
    {"Flags", "uninsalwaysuninstall", "uninsneveruninstall"},
    {"Flags", "setntfscompression", "unsetntfscompression"},
};

const TParamDef IconsParams[] = {
    {"Name", K::Text, true},     {"Filename", K::Text, true},
    {"Parameters", K::Text},     {"WorkingDir", K::Text},
    {"HotKey", K::Literal},      {"IconFilename", K::Text},
    {"IconIndex", K::Integer},   {"Comment", K::Text},
    {"AppUserModelID", K::Text}, {"AppUserModelToastActivatorCLSID", K::Literal},
    {"Flags", K::Words},         VARNOOK_COMP_TASK_PARAMS,
};

// foldershortcut stays in the table marked S::Removed, so Word() still finds it and hands back
// that state with it.
const TWordDef IconsWords[] = {
    {"Flags", "closeonexit"},     {"Flags", "createonlyiffileexists"},
    {"Flags", "dontcloseonexit"}, {"Flags", "excludefromshowinnewinstall"},
    {"Flags", "preventpinning"},  {"Flags", "runmaximized"},
    {"Flags", "runminimized"},    {"Flags", "uninsneveruninstall"},
    {"Flags", "useapppaths"},     {"Flags", "foldershortcut", S::Removed},
};

const TParamDef IniParams[] = {
    {"Filename", K::Text, true}, {"Section", K::Text, true}, {"Key", K::Text},
    {"String", K::Text},         {"Flags", K::Words},        VARNOOK_COMP_TASK_PARAMS,
};

const TWordDef IniWords[] = {
    {"Flags", "createkeyifdoesntexist"},
    {"Flags", "uninsdeleteentry"},
    {"Flags", "uninsdeletesection"},
    {"Flags", "uninsdeletesectionifempty"},
};

const TExclusivePair IniExclusive[] = {
    {"Flags", "uninsdeleteentry", "uninsdeletesection"},
    {"Flags", "uninsdeletesection", "uninsdeletesectionifempty"},
};

// Used by both [InstallDelete] and [UninstallDelete] through SectionDefs, as is DeleteWords, so a
// change here affects both sections.
const TParamDef DeleteParams[] = {
    {"Type", K::Choice, true},
    {"Name", K::Text, true},
    VARNOOK_COMP_TASK_PARAMS,
};

const TWordDef DeleteWords[] = {
    {"Type", "files"},
    {"Type", "filesandordirs"},
    {"Type", "dirifempty"},
};

// Root is a choice with no rows in RegistryWords, so WordsOf("Root") on this section gives an
// empty span.
const TParamDef RegistryParams[] = {
    {"Root", K::Choice, true}, {"Subkey", K::Text, true}, {"ValueType", K::Choice},
    {"ValueName", K::Text},    {"ValueData", K::Text},    {"Permissions", K::Permissions},
    {"Flags", K::Words},       VARNOOK_COMP_TASK_PARAMS,
};

// The roots are in RegistryRoots.h: a root takes a 32 or 64 suffix.
const TWordDef RegistryWords[] = {
    {"ValueType", "none"},           {"ValueType", "string"},
    {"ValueType", "expandsz"},       {"ValueType", "multisz"},
    {"ValueType", "dword"},          {"ValueType", "qword"},
    {"ValueType", "binary"},         {"Flags", "createvalueifdoesntexist"},
    {"Flags", "deletekey"},          {"Flags", "deletevalue"},
    {"Flags", "dontcreatekey"},      {"Flags", "noerror"},
    {"Flags", "preservestringtype"}, {"Flags", "uninsclearvalue"},
    {"Flags", "uninsdeletekey"},     {"Flags", "uninsdeletekeyifempty"},
    {"Flags", "uninsdeletevalue"},
};

const TExclusivePair RegistryExclusive[] = {
    {"Flags", "uninsdeletekey", "uninsdeletekeyifempty"},
    {"Flags", "uninsclearvalue", "uninsdeletevalue"},
};

const TParamDef RunParams[] = {
    {"Filename", K::Text, true}, {"Description", K::Text}, {"Parameters", K::Text}, {"WorkingDir", K::Text},
    {"StatusMsg", K::Text},      {"Verb", K::Text},        {"Flags", K::Words},     VARNOOK_COMP_TASK_PARAMS,
};

// Unlike [Run], this section has no Description or StatusMsg parameter and adds RunOnceId.
const TParamDef UninstallRunParams[] = {
    {"Filename", K::Text, true}, {"Parameters", K::Text}, {"WorkingDir", K::Text},  {"RunOnceId", K::Text},
    {"Verb", K::Text},           {"Flags", K::Words},     VARNOOK_COMP_TASK_PARAMS,
};

// The words both sections take come first, so [UninstallRun] can share the head of the list.
const TWordDef RunWords[] = {
    {"Flags", "32bit"},
    {"Flags", "64bit"},
    {"Flags", "dontlogparameters"},
    {"Flags", "hidewizard"},
    {"Flags", "logoutput"},
    {"Flags", "nowait"},
    {"Flags", "runascurrentuser"},
    {"Flags", "runhidden"},
    {"Flags", "runmaximized"},
    {"Flags", "runminimized"},
    {"Flags", "shellexec"},
    {"Flags", "skipifdoesntexist"},
    {"Flags", "waituntilidle"},
    {"Flags", "waituntilterminated"},
    // [Run] only from here on.
    {"Flags", "postinstall"},
    {"Flags", "runasoriginaluser"},
    {"Flags", "skipifnotsilent"},
    {"Flags", "skipifsilent"},
    {"Flags", "unchecked"},
    {"Flags", "showcheckbox", S::Obsolete, "postinstall"},
};
// Counts the RunWords rows above the "[Run] only" marker, 32bit through waituntilterminated. A
// shared word added above the marker must raise it, or [UninstallRun] loses waituntilterminated.
constexpr std::size_t SharedRunWords = 14;

const TExclusivePair RunExclusive[] = {
    {"Flags", "32bit", "64bit"},
    {"Flags", "nowait", "waituntilidle"},
    {"Flags", "nowait", "waituntilterminated"},
    {"Flags", "waituntilidle", "waituntilterminated"},
    // Output is logged only from a program Setup waits for.
    {"Flags", "logoutput", "nowait"},
    {"Flags", "logoutput", "shellexec"},
    {"Flags", "logoutput", "waituntilidle"},
    // [Run] only.
    {"Flags", "runascurrentuser", "runasoriginaluser"},
    {"Flags", "logoutput", "runasoriginaluser"},
};
// Counts the RunExclusive rows above its "[Run] only" marker, up to logoutput with waituntilidle,
// and must change along with them.
constexpr std::size_t SharedRunExclusive = 7;

const TFlagNeed RunNeeds[] = {
    {"Verb", "", "shellexec"},
};

// Tasks takes Components but not Tasks, BeforeInstall or AfterInstall, so its list is written out
// rather than built from the shared tail.
const TParamDef TasksParams[] = {
    {"Name", K::Literal, true},
    {"Description", K::Text, true},
    {"GroupDescription", K::Text},
    {"Components", K::Names},
    {"Flags", K::Words},
    {"Languages", K::Names},
    {"Check", K::Function},
    {"MinVersion", K::Version},
    {"OnlyBelowVersion", K::Version},
};

const TWordDef TasksWords[] = {
    {"Flags", "checkablealone"}, {"Flags", "checkedonce"}, {"Flags", "dontinheritcheck"},
    {"Flags", "exclusive"},      {"Flags", "restart"},     {"Flags", "unchecked"},
};

// Shared by [Tasks] and [Components].
const TExclusivePair InheritExclusive[] = {
    {"Flags", "dontinheritcheck", "exclusive"},
};

const TParamDef TypesParams[] = {
    {"Name", K::Literal, true},       {"Description", K::Text, true}, {"Flags", K::Words},
    {"Languages", K::Names},          {"Check", K::Function},         {"MinVersion", K::Version},
    {"OnlyBelowVersion", K::Version},
};

const TWordDef TypesWords[] = {
    {"Flags", "iscustom"},
};

const TParamDef ComponentsParams[] = {
    {"Name", K::Literal, true},
    {"Description", K::Text, true},
    {"Types", K::NameList},
    {"ExtraDiskSpaceRequired", K::Integer},
    {"Flags", K::Words},
    {"Languages", K::Names},
    {"Check", K::Function},
    {"MinVersion", K::Version},
    {"OnlyBelowVersion", K::Version},
};

const TWordDef ComponentsWords[] = {
    {"Flags", "checkablealone"},
    {"Flags", "disablenouninstallwarning"},
    {"Flags", "dontinheritcheck"},
    {"Flags", "exclusive"},
    {"Flags", "fixed"},
    {"Flags", "restart"},
};

const TParamDef LanguagesParams[] = {
    {"Name", K::Literal, true},     {"MessagesFile", K::Literal, true}, {"LicenseFile", K::Literal},
    {"InfoBeforeFile", K::Literal}, {"InfoAfterFile", K::Literal},
};

#undef VARNOOK_COMP_TASK_PARAMS

// Sections() gives the rows in this order, and row 0, [Types], is what SectionNamed falls back to.
// [UninstallRun] takes the head of the Run word and exclusion tables and shares RunNeeds whole.
const TSectionDef SectionDefs[] = {
    {"Types", TypesParams, TypesWords, {}, {}},
    {"Components", ComponentsParams, ComponentsWords, InheritExclusive, {}},
    {"Tasks", TasksParams, TasksWords, InheritExclusive, {}},
    {"Languages", LanguagesParams, {}, {}, {}},
    {"Dirs", DirsParams, DirsWords, DirsExclusive, {}},
    {"Files", FilesParams, FilesWords, FilesExclusive, FilesNeeds},
    {"Icons", IconsParams, IconsWords, {}, {}},
    {"INI", IniParams, IniWords, IniExclusive, {}},
    {"InstallDelete", DeleteParams, DeleteWords, {}, {}},
    {"UninstallDelete", DeleteParams, DeleteWords, {}, {}},
    {"Registry", RegistryParams, RegistryWords, RegistryExclusive, {}},
    {"Run", RunParams, RunWords, RunExclusive, RunNeeds},
    {"UninstallRun", UninstallRunParams, std::span(RunWords).first(SharedRunWords),
     std::span(RunExclusive).first(SharedRunExclusive), RunNeeds},
};

// Shortens the case-ignoring comparison used by every look-up below.
bool Same(const char *AName, QStringView AText)
{
    return vocabulary::SameWord(AName, AText);
}

} // namespace

// The first parameter whose name matches is returned; null when the section does not take AName.
const TParamDef *TSectionDef::Param(QStringView AName) const
{
    for (const TParamDef &param : Params)
        if (Same(param.Name, AName))
            return &param;
    return nullptr;
}

// Parameter and word must both match, so in [Files] Word("Flags", "dontcopy") and Word("CopyMode",
// "dontcopy") give different rows.
const TWordDef *TSectionDef::Word(QStringView AParam, QStringView AWord) const
{
    for (const TWordDef &word : Words)
        if (Same(word.Param, AParam) && Same(word.Word, AWord))
            return &word;
    return nullptr;
}

// For FilesWords and "CopyMode", first stops at 4 and last at 9, giving five words. A parameter
// with no words leaves first at Words.size(), which gives an empty span.
std::span<const TWordDef> TSectionDef::WordsOf(QStringView AParam) const
{
    // The words of one parameter stand together.
    std::size_t first = 0;
    while (first < Words.size() && !Same(Words[first].Param, AParam))
        ++first;
    std::size_t last = first;
    while (last < Words.size() && Same(Words[last].Param, AParam))
        ++last;
    return Words.subspan(first, last - first);
}

bool TSectionDef::Excludes(QStringView AParam, QStringView AFirst, QStringView ASecond) const
{
    // Matches a pair in either order, so Excludes("Flags", "64bit", "32bit") is true for [Files]
    // although the row lists 32bit first.
    for (const TExclusivePair &pair : Exclusive)
        if (Same(pair.Param, AParam) && ((Same(pair.First, AFirst) && Same(pair.Second, ASecond)) ||
                                         (Same(pair.First, ASecond) && Same(pair.Second, AFirst))))
            return true;
    return false;
}

namespace vocabulary {

std::span<const TSectionDef> Sections()
{
    return SectionDefs;
}

const TSectionDef *Section(QStringView ASection)
{
    // Trims, then strips the brackets only when both are present and trims again, so "[ Files ]"
    // gives "Files" while "[Files" is compared as it stands.
    QStringView name = TrimView(ASection);
    if (name.startsWith(u'[') && name.endsWith(u']'))
        name = TrimView(name.sliced(1, name.size() - 2));
    // Sections without a TSectionDef, such as Setup or Code, give null here even though
    // CompilerSection knows them.
    for (const TSectionDef &section : SectionDefs)
        if (Same(section.Name, name))
            return &section;
    return nullptr;
}

std::span<const char *const> CompilerSections()
{
    static const char *const Names[] = {
        "Setup", "Types",        "Components", "Tasks",          "Languages",       "Dirs",
        "Files", "Icons",        "INI",        "InstallDelete",  "UninstallDelete", "Registry",
        "Run",   "UninstallRun", "Messages",   "CustomMessages", "LangOptions",     "Code",
    };
    return Names;
}

const char *CompilerSection(QStringView ASection)
{
    // Gives the table's own spelling, so "ini" gives "INI"; ASection is neither trimmed nor
    // stripped of brackets here, unlike in Section().
    for (const char *name : CompilerSections())
        if (Same(name, ASection))
            return name;
    return nullptr;
}

const TSectionDef &SectionNamed(const char *ASection)
{
    // Goes through Section(), so brackets and spaces around ASection are handled the same way.
    const TSectionDef *section = Section(QString::fromLatin1(ASection));
    // An unknown name stops debug builds; where Q_ASSERT_X is compiled out, [Types] is returned so
    // that the caller still gets a reference.
    Q_ASSERT_X(section, "vocabulary::SectionNamed", ASection);
    return section ? *section : SectionDefs[0];
}

} // namespace vocabulary

} // namespace varnook
