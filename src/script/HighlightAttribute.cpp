#include "script/HighlightAttribute.h"

#include "script/IniFile.h"

#include <iterator>
#include <utility>

namespace varnook {

namespace {

// Windows' default values of the system colours (COLOR_* indexes 0 to 30).
constexpr TRgb kSystemColors[] = {
    {200, 200, 200}, // 0 scroll bar
    {0, 0, 0},       // 1 background (desktop)
    {153, 180, 209}, // 2 active caption
    {191, 205, 219}, // 3 inactive caption
    {240, 240, 240}, // 4 menu
    {255, 255, 255}, // 5 window
    {100, 100, 100}, // 6 window frame
    {0, 0, 0},       // 7 menu text
    {0, 0, 0},       // 8 window text
    {0, 0, 0},       // 9 caption text
    {180, 180, 180}, // 10 active border
    {244, 247, 252}, // 11 inactive border
    {171, 171, 171}, // 12 application workspace
    {0, 120, 215},   // 13 highlight
    {255, 255, 255}, // 14 highlight text
    {240, 240, 240}, // 15 button face
    {160, 160, 160}, // 16 button shadow
    {109, 109, 109}, // 17 grey text
    {0, 0, 0},       // 18 button text
    {0, 0, 0},       // 19 inactive caption text
    {255, 255, 255}, // 20 button highlight
    {105, 105, 105}, // 21 3D dark shadow
    {227, 227, 227}, // 22 3D light
    {0, 0, 0},       // 23 info text
    {255, 255, 225}, // 24 info background
    {0, 0, 0},       // 25 (unused)
    {0, 102, 204},   // 26 hot light
    {185, 209, 234}, // 27 gradient active caption
    {215, 228, 242}, // 28 gradient inactive caption
    {0, 120, 215},   // 29 menu highlight
    {240, 240, 240}, // 30 menu bar
};

} // namespace

std::optional<TRgb> ColorToRgb(TColor c)
{
    if (IsEditorDefaultColor(c))
        return std::nullopt;
    if (c < 0) {
        const std::uint32_t index = std::uint32_t(c) & 0x00FFFFFFu;
        if ((std::uint32_t(c) & 0xFF000000u) != 0x80000000u || index >= std::size(kSystemColors))
            return std::nullopt;
        return kSystemColors[index];
    }
    // The high byte (palette flags) does not change the colour.
    return TRgb{c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF};
}

THighlightAttribute::THighlightAttribute(QString storageName, QString displayName, TColor foreground,
                                         TColor background, int style)
    : m_storageName(std::move(storageName)), m_displayName(std::move(displayName)), m_foreground(foreground),
      m_background(background), m_style(style & fsAllStyles), m_defaultForeground(foreground),
      m_defaultBackground(background), m_defaultStyle(style & fsAllStyles)
{
}

void THighlightAttribute::ResetToDefaults()
{
    m_foreground = m_defaultForeground;
    m_background = m_defaultBackground;
    m_style = m_defaultStyle;
}

bool THighlightAttribute::IsDefault() const
{
    return m_foreground == m_defaultForeground && m_background == m_defaultBackground &&
           m_style == m_defaultStyle;
}

bool THighlightAttribute::SameLook(const THighlightAttribute &other) const
{
    return m_foreground == other.m_foreground && m_background == other.m_background &&
           m_style == other.m_style;
}

bool THighlightAttribute::LoadFromIni(const TIniFile &ini)
{
    if (ini.ReadSection(m_storageName).isEmpty())
        return false;
    // A value that is not a number leaves the attribute as it is.
    m_background = ini.ReadInteger(m_storageName, u"Background", m_background);
    m_foreground = ini.ReadInteger(m_storageName, u"Foreground", m_foreground);
    SetStyle(ini.ReadInteger(m_storageName, u"Style", m_style));
    return true;
}

void THighlightAttribute::SaveToIni(TIniFile &ini) const
{
    ini.WriteInteger(m_storageName, u"Background", m_background);
    ini.WriteInteger(m_storageName, u"Foreground", m_foreground);
    ini.WriteInteger(m_storageName, u"Style", m_style);
}

} // namespace varnook
