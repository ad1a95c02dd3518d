/*
 * A combo box of colours: each entry's colour lives in ColorRole, and the last entry, "Custom...",
 * carries a flag in CustomPromptRole instead. Every selection passes through IndexChanged, which
 * emits ColorChanged only when the canonical colour differs from the one shown before; SetColor
 * suppresses this through m_silent. Activating "Custom..." runs the prompt. The chosen colour is
 * then selected, with a new entry added when it is not listed. On cancel, the previous entry is
 * silently restored. Colours are compared through Canonical, so two encodings of one system colour
 * match the same entry.
 */
#include "prefs/dialog/ColorList.h"

#include "editor/EditorColors.h"
#include "prefs/Preferences.h"

#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

#include <cstdint>

namespace varnook {

namespace {

constexpr int ColorRole = Qt::UserRole;
constexpr int CustomPromptRole = Qt::UserRole + 1;

struct TNamedColor
{
    TColor Color;
    const char *Name;
};

// The window colour in the form the preferences store it.
constexpr TColor kWindowColor = TInnoPreferences::WindowColor;
constexpr TColor kWindowTextColor = TColor(0xFF000008u);

constexpr TNamedColor kColors[] = {
    {clBlack, "Black"}, {clMaroon, "Maroon"},     {clGreen, "Green"},
    {clOlive, "Olive"}, {clNavy, "Navy"},         {clPurple, "Purple"},
    {clTeal, "Teal"},   {clGray, "Gray"},         {clSilver, "Silver"},
    {clRed, "Red"},     {clLime, "Lime"},         {clYellow, "Yellow"},
    {clBlue, "Blue"},   {clFuchsia, "Fuchsia"},   {clAqua, "Aqua"},
    {clWhite, "White"}, {kWindowColor, "Window"}, {kWindowTextColor, "Window Text"},
};

// System colours come as 0x800000nn and as 0xFF0000nn; both name the same colour.
TColor Canonical(TColor c)
{
    // Both clDefault and clNone then match the "Default" entry.
    if (c == clDefault)
        return clNone;
    // Palette-relative and palette-index flags name the same colour.
    const std::uint32_t high = std::uint32_t(c) & 0xFF000000u;
    // For example, 0x02FF0000 becomes 0x00FF0000.
    if (high == 0x01000000u || high == 0x02000000u)
        return TColor(std::uint32_t(c) & 0x00FFFFFFu);
    // For example, 0x80000005 becomes 0xFF000005, so both forms compare equal.
    if ((std::uint32_t(c) & 0xFF000000u) == 0x80000000u)
        return TColor((std::uint32_t(c) & 0x00FFFFFFu) | 0xFF000000u);
    return c;
}

// Draws a 16×12 outlined box filled with the colour. A colour that ToQColor cannot turn into a
// valid QColor gets an empty box crossed by a diagonal line.
QIcon Swatch(TColor c)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    const QColor fill = ToQColor(c, QColor());
    if (fill.isValid())
        painter.setBrush(fill);
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    if (!fill.isValid())
        painter.drawLine(0, pixmap.height() - 1, pixmap.width() - 1, 0);
    return QIcon(pixmap);
}

std::optional<TColor> AskForColor(QWidget *parent, TColor current)
{
    // Cancelling gives an invalid QColor and so an empty result. Only red, green and blue are kept
    // from the choice.
    const QColor chosen = QColorDialog::getColor(ToQColor(current, Qt::white), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return RGBToColor(chosen.red(), chosen.green(), chosen.blue());
}

} // namespace

TColorList::TColorList(bool withDefault, QWidget *parent) : QComboBox(parent), m_prompt(AskForColor)
{
    if (withDefault)
        addItem(Swatch(clNone), QStringLiteral("Default"), QVariant::fromValue(clNone));
    for (const TNamedColor &named : kColors)
        addItem(Swatch(named.Color), QString::fromLatin1(named.Name), QVariant::fromValue(named.Color));
    addItem(QStringLiteral("Custom..."));
    setItemData(count() - 1, true, CustomPromptRole);
    // Nothing is shown until SetColor runs. Because the signals are connected below, filling the
    // list and this reset emit nothing.
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &TColorList::ItemActivated);
    connect(this, &QComboBox::currentIndexChanged, this, &TColorList::IndexChanged);
}

QString TColorList::ColorName(TColor c)
{
    if (c == clNone)
        return QStringLiteral("Default");
    for (const TNamedColor &named : kColors)
        if (Canonical(named.Color) == Canonical(c))
            return QString::fromLatin1(named.Name);
    const QColor q = ToQColor(c, QColor());
    // A colour with no RGB form shows its raw value as "$" followed by eight hex digits.
    return q.isValid() ? q.name(QColor::HexRgb).toUpper()
                       : QStringLiteral("$%1").arg(quint32(c), 8, 16, QChar(u'0'));
}

TColor TColorList::Color() const
{
    const QVariant v = currentData(ColorRole);
    // The "Custom..." entry has no ColorRole data, so it also reads as clNone.
    return v.isValid() ? v.value<TColor>() : clNone;
}

int TColorList::IndexOfColor(TColor c) const
{
    for (int i = 0; i < count(); ++i) {
        const QVariant v = itemData(i, ColorRole);
        if (v.isValid() && Canonical(v.value<TColor>()) == Canonical(c))
            return i;
    }
    return -1;
}

int TColorList::AddCustom(TColor c)
{
    // The new entry's index is returned so the caller can select it.
    const int at = count() - 1; // before "Custom..."
    insertItem(at, Swatch(c), ColorName(c), QVariant::fromValue(c));
    return at;
}

void TColorList::SetColor(TColor c)
{
    // setCurrentIndex emits nothing when the index does not change, so m_shownIndex is also set
    // directly below.
    m_silent = true;
    int index = IndexOfColor(c);
    if (index < 0)
        index = AddCustom(c);
    setCurrentIndex(index);
    m_shownIndex = index;
    m_silent = false;
}

void TColorList::ChooseColor(TColor c)
{
    // This is not silent, so IndexChanged reports ColorChanged when the canonical colour differs.
    int index = IndexOfColor(c);
    if (index < 0)
        index = AddCustom(c);
    setCurrentIndex(index);
}

void TColorList::ItemActivated(int index)
{
    // activated also fires when the same entry is picked again, so "Custom..." prompts every time
    // it is chosen.
    if (!itemData(index, CustomPromptRole).toBool())
        return;
    // IndexChanged skips the "Custom..." entry, so m_shownIndex still names the entry that was
    // shown before it.
    const TColor before = m_shownIndex >= 0 ? itemData(m_shownIndex, ColorRole).value<TColor>() : clNone;
    const std::optional<TColor> chosen = m_prompt ? m_prompt(this, before) : std::nullopt;
    if (chosen) {
        ChooseColor(*chosen);
    } else {
        m_silent = true;
        // This moves the box back from "Custom..." without a signal. When m_shownIndex is -1, the
        // box is left with no selection.
        setCurrentIndex(m_shownIndex);
        m_silent = false;
    }
}

void TColorList::IndexChanged(int index)
{
    // "Custom..." itself is no colour: the prompt that follows decides.
    if (index >= 0 && itemData(index, CustomPromptRole).toBool())
        return;
    const TColor before = m_shownIndex >= 0 ? itemData(m_shownIndex, ColorRole).value<TColor>() : clNone;
    const bool hadOne = m_shownIndex >= 0;
    m_shownIndex = index;
    // A cleared selection (index -1) is recorded but not reported.
    if (m_silent || index < 0)
        return;
    const TColor now = Color();
    // The first colour shown after an empty selection is always reported.
    if (!hadOne || Canonical(now) != Canonical(before))
        Q_EMIT ColorChanged(now);
}

} // namespace varnook
