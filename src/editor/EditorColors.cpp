/*
 * Turns TColor values into QColor through ColorToRgb, giving the caller's fallback when it yields
 * no RGB.
 */
#include "editor/EditorColors.h"

#include <cstdint>

namespace varnook {

QColor ToQColor(TColor c, const QColor &fallback)
{
    // Only the top byte changes: 0xFF000005 becomes 0x80000005.
    if ((std::uint32_t(c) & 0xFF000000u) == 0xFF000000u)
        c = TColor((std::uint32_t(c) & 0x00FFFFFFu) | 0x80000000u);
    const std::optional<TRgb> rgb = ColorToRgb(c);
    return rgb ? QColor(rgb->r, rgb->g, rgb->b) : fallback;
}

} // namespace varnook
