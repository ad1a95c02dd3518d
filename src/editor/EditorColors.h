#pragma once
// TColor values of the preferences and colour files as QColor.

#include "script/HighlightAttribute.h"

#include <QColor>

namespace varnook {

// The colour c stands for, or fallback for clNone, clDefault and unknown system colours.
// System colours come in both of Delphi's notations: 0x800000nn and 0xFF0000nn (the latter is
// what newer programs write, e.g. -16777211 for the window colour).
QColor ToQColor(TColor c, const QColor &fallback);

} // namespace varnook
