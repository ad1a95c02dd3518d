#pragma once
// The routines of Inno Setup 6.4's Pascal Scripting a [Code] section meets: the support functions
// a script may call, grouped as the help groups them, and the event functions Setup and Uninstall
// call in a script, each with its prototype as the compiler declares it.

#include <QString>
#include <QStringView>

#include <span>

namespace varnook {

enum class TSupportGroup
{
    SetupInfo,
    Exception,
    System,
    String,
    Array,
    Variant,
    FileSystem,
    File,
    FileVersion,
    Registry,
    Ini,
    WizardPages,
    Dialog,
    Com,
    Logging,
    Other,
    Deprecated, // still callable; newer routines do the same job
};

struct TSupportFunctionDef
{
    const char *Name;
    const char *Prototype; // "function ExpandConstant(const S: String): String;"
    TSupportGroup Group;
    const char *Description;
};

struct TEventFunctionDef
{
    const char *Name;
    const char *Prototype;
    const char *Description;
};

namespace vocabulary {

// Every support function, in the help's order.
std::span<const TSupportFunctionDef> SupportFunctions();
// The support function named AName, ignoring case; null for any other name.
const TSupportFunctionDef *SupportFunction(QStringView AName);

// The event functions of 6.4, in the order Setup meets them, then Uninstall's.
std::span<const TEventFunctionDef> EventFunctionDefs();
const TEventFunctionDef *EventFunctionDef(QStringView AName);

// The text between the parentheses of a prototype; empty for a routine without parameters.
QString PrototypeParameters(const char *APrototype);

// The help topic of a support function ("topic_isxfunc_expandconstant.htm").
QString SupportFunctionTopic(const TSupportFunctionDef &AFunction);

} // namespace vocabulary

} // namespace varnook
