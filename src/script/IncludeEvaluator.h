#pragma once
// Evaluation of an "#include" argument written as a string expression: single-quoted literals
// joined with "+" and the path functions EvaluateIncludes, AddBackslash, SetupSetting, SourcePath
// and CompilerPath. It can compute a string and nothing else.

#include "script/IncludeContext.h"

#include <QString>

namespace varnook {

// Turns double quotes into single quotes, puts the compiler and script folders in place of
// "{#compilerpath}" and "{#sourcepath}" (ignoring case, also inside literals) and evaluates the
// text as the argument of the one call "EvaluateIncludes(...)". Empty when the text is not
// exactly one expression of that language, so the caller falls back to the text as written.
QString EvaluateIncludesPath(const QString &APath, const IIncludeContext &context);

// Puts the compiler folder in place of every "{#compilerpath}" and the script's folder in place of
// every "{#sourcepath}", ignoring case, each without a trailing separator.
QString ReplaceFolderReferences(const QString &text, const IIncludeContext &context);

} // namespace varnook
