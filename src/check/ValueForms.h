#pragma once
// Whether a value has the form Inno Setup 6.4 reads for it: Windows versions, file versions,
// numbers, compression, architecture expressions. Each returns an empty string when the value is
// fine, else what is wrong in plain words.

#include "script/vocabulary/SetupDirectives.h"

#include <QString>
#include <QStringView>

namespace varnook {

// MinVersion / OnlyBelowVersion: "6.1", "6.1.7601", "6.1sp1", "0", or the old "win9x,nt" pair.
bool IsWindowsVersion(QStringView AValue);
// Up to four dot-separated numbers, each 0 to 65535.
bool IsFileVersion(QStringView AValue);
// An optional minus sign and digits.
bool IsInteger(QStringView AValue);

// The problem with the value of a [Setup] directive; empty when 6.4 takes it (or the checker
// cannot tell).
QString SetupValueProblem(const TSetupDirective &ADirective, QStringView AValue);

} // namespace varnook
