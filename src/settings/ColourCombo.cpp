/*
 * Fills a combo box with a swatch and name for each named colour, then a last "Custom..." item
 * with no colour data, and keeps colours as $00BBGGRR numbers converted to and from QColor. A
 * colour with no named entry gets one extra item just before "Custom...", which later unnamed
 * colours overwrite. Choosing "Custom..." runs the picker and then either stores its result
 * through SetValue or goes back to the item selected before.
 */
#include "settings/ColourCombo.h"

#include "settings/SettingsValues.h"

#include <QColor>
#include <QColorDialog>
#include <QPainter>
#include <QPixmap>

namespace varnook {

namespace {
// Qt::UserRole is where addItem's data argument and itemData without a role keep the colour, so
// findData and currentData must read this role.
constexpr int ColourRole = Qt::UserRole;

QColor ToQColor(quint32 AColour)
{
    // The low byte is red: $00FF8000 gives red 0x00, green 0x80 and blue 0xFF. The top byte is
    // ignored.
    return QColor(int(AColour & 0xFF), int((AColour >> 8) & 0xFF), int((AColour >> 16) & 0xFF));
}

quint32 FromQColor(const QColor &AColour)
{
    return quint32(AColour.red()) | (quint32(AColour.green()) << 8) | (quint32(AColour.blue()) << 16);
}

QIcon Swatch(quint32 AColour)
{
    QPixmap pixmap(16, 12);
    pixmap.fill(ToQColor(AColour));
    QPainter painter(&pixmap);
    painter.setPen(Qt::darkGray);
    painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    return QIcon(pixmap);
}

std::optional<quint32> AskColour(quint32 AInitial, QWidget *AParent)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(AInitial), AParent);
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}
} // namespace

TColourCombo::TColourCombo(QWidget *parent) : QComboBox(parent), m_picker(AskColour)
{
    for (const TNamedColour &c : NamedColours())
        addItem(Swatch(c.Value), QLatin1String(c.Name), c.Value);
    addItem(QStringLiteral("Custom..."));
    setCurrentIndex(-1);
    connect(this, &QComboBox::activated, this, &TColourCombo::ItemActivated);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int AIndex) {
        if (AIndex != CustomItemIndex())
            m_lastIndex = AIndex;
    });
}

std::optional<quint32> TColourCombo::Value() const
{
    const QVariant data = currentData(ColourRole);
    if (currentIndex() < 0 || !data.isValid())
        return std::nullopt;
    return data.value<quint32>();
}

int TColourCombo::CustomColourIndex() const
{
    // With 16 named colours, 17 items mean there is no extra entry, and 18 items mean there is one
    // at index 16.
    const int named = int(NamedColours().size());
    return count() > named + 1 ? named : -1;
}

void TColourCombo::SetValue(quint32 AColour)
{
    const int found = findData(AColour, ColourRole);
    if (found >= 0) {
        setCurrentIndex(found);
        return;
    }
    const QString name = ColourToValue(AColour);
    int custom = CustomColourIndex();
    if (custom < 0) {
        custom = int(NamedColours().size());
        insertItem(custom, Swatch(AColour), name, AColour);
    } else {
        setItemIcon(custom, Swatch(AColour));
        setItemText(custom, name);
        setItemData(custom, AColour, ColourRole);
    }
    setCurrentIndex(custom);
}

void TColourCombo::ItemActivated(int AIndex)
{
    if (AIndex != CustomItemIndex())
        return;
    // m_lastIndex still names the item before "Custom..." because the index handler skips that
    // item. A cancel, or an empty picker, goes back to it, or to no selection when it is -1.
    const int previous = m_lastIndex;
    const std::optional<quint32> initial =
        previous >= 0 ? std::optional(itemData(previous).value<quint32>()) : std::nullopt;
    const std::optional<quint32> chosen = m_picker ? m_picker(initial.value_or(0), this) : std::nullopt;
    if (chosen)
        SetValue(*chosen);
    else
        setCurrentIndex(previous);
}

} // namespace varnook
