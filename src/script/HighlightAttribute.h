#pragma once
// Colour attributes of the syntax tokenizers: a storage name (the section name
// in the colour file), a display name, a foreground and a background colour and a font style.
// Colours are Delphi TColor values (signed 32-bit, 0x00BBGGRR); clNone means "the editor's
// default colour". Qt Core only: the editor adapter turns the values into QColor and QFont.

#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace varnook {

class TIniFile;

// A Delphi TColor: 0x00BBGGRR for a plain colour; negative values name a system colour
// (0x80000000 + index, as clWindow); clNone and clDefault leave the choice to the editor.
using TColor = std::int32_t;

inline constexpr TColor RGBToColor(int r, int g, int b)
{
    return TColor((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}

inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clBlack = RGBToColor(0, 0, 0);
inline constexpr TColor clMaroon = RGBToColor(128, 0, 0);
inline constexpr TColor clGreen = RGBToColor(0, 128, 0);
inline constexpr TColor clOlive = RGBToColor(128, 128, 0);
inline constexpr TColor clNavy = RGBToColor(0, 0, 128);
inline constexpr TColor clPurple = RGBToColor(128, 0, 128);
inline constexpr TColor clTeal = RGBToColor(0, 128, 128);
inline constexpr TColor clGray = RGBToColor(128, 128, 128);
inline constexpr TColor clSilver = RGBToColor(192, 192, 192);
inline constexpr TColor clRed = RGBToColor(255, 0, 0);
inline constexpr TColor clLime = RGBToColor(0, 255, 0);
inline constexpr TColor clYellow = RGBToColor(255, 255, 0);
inline constexpr TColor clBlue = RGBToColor(0, 0, 255);
inline constexpr TColor clFuchsia = RGBToColor(255, 0, 255);
inline constexpr TColor clAqua = RGBToColor(0, 255, 255);
inline constexpr TColor clWhite = RGBToColor(255, 255, 255);
// The system colours the program's files are most likely to hold.
inline constexpr TColor clWindowText = TColor(0x80000008u);
inline constexpr TColor clWindow = TColor(0x80000005u);

struct TRgb
{
    int r = 0;
    int g = 0;
    int b = 0;
    friend bool operator==(const TRgb &, const TRgb &) = default;
};

// True for clNone and clDefault: the editor draws with its own colour.
inline constexpr bool IsEditorDefaultColor(TColor c)
{
    return c == clNone || c == clDefault;
}

// The red, green and blue of a colour. System colours give the usual Windows defaults (an
// unknown system colour gives none); clNone and clDefault give none.
std::optional<TRgb> ColorToRgb(TColor c);

// Font style bit set as stored in the colour file.
enum TFontStyle : int
{
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8
};
inline constexpr int fsAllStyles = fsBold | fsItalic | fsUnderline | fsStrikeOut;

class THighlightAttribute
{
public:
    THighlightAttribute(QString storageName, QString displayName, TColor foreground = clNone,
                        TColor background = clNone, int style = 0);

    const QString &StorageName() const { return m_storageName; }
    const QString &DisplayName() const { return m_displayName; }

    TColor Foreground() const { return m_foreground; }
    void SetForeground(TColor c) { m_foreground = c; }
    TColor Background() const { return m_background; }
    void SetBackground(TColor c) { m_background = c; }
    // The style bit set (TFontStyle); bits outside fsAllStyles are dropped.
    int Style() const { return m_style; }
    void SetStyle(int style) { m_style = style & fsAllStyles; }
    bool Bold() const { return m_style & fsBold; }
    bool Italic() const { return m_style & fsItalic; }
    bool Underline() const { return m_style & fsUnderline; }
    bool StrikeOut() const { return m_style & fsStrikeOut; }

    // The look the attribute is created with.
    TColor DefaultForeground() const { return m_defaultForeground; }
    TColor DefaultBackground() const { return m_defaultBackground; }
    int DefaultStyle() const { return m_defaultStyle; }
    void ResetToDefaults();
    bool IsDefault() const;

    // Reads the keys "Background", "Foreground" and "Style" of the section named by the storage
    // name; only keys present with an integer value change the attribute. True when the section
    // has at least one key.
    bool LoadFromIni(const TIniFile &ini);
    // Writes all three keys.
    void SaveToIni(TIniFile &ini) const;

    // Same colours and style (names not compared).
    bool SameLook(const THighlightAttribute &other) const;

private:
    QString m_storageName;
    QString m_displayName;
    TColor m_foreground;
    TColor m_background;
    int m_style;
    TColor m_defaultForeground;
    TColor m_defaultBackground;
    int m_defaultStyle;
};

} // namespace varnook
