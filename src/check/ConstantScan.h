#pragma once
// The constants in a value the compiler expands: each "{name...}" is looked up in the
// vocabulary; "{{" is a brace of the text and "{#...}" belongs to the preprocessor.

#include "check/Problem.h"

#include <QStringView>

namespace varnook {

// Appends a problem for each unknown, removed or renamed constant in AValue (the value as
// written in the line, quotes and all), whose first character stands at column AColumn.
void CheckConstants(QStringView AValue, int AColumn, TProblemList &AProblems);

} // namespace varnook
