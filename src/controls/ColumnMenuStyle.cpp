/*
 * A proxy style for one menu that gives every non-separator item a fixed width. After the base
 * style has drawn an item, it draws a stored description in the item's row at a fixed offset from
 * the row's left edge. Descriptions are looked up by item text, so items with the same text share
 * one.
 */
#include "controls/ColumnMenuStyle.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

namespace varnook {

TColumnMenuStyle::TColumnMenuStyle(int descriptionOffset, int menuWidth)
    : QProxyStyle(QApplication::style()->name()), m_offset(descriptionOffset), m_width(menuWidth)
{
}

TColumnMenuStyle *TColumnMenuStyle::Apply(QMenu *menu, int descriptionOffset, int menuWidth)
{
    auto *style = new TColumnMenuStyle(descriptionOffset, menuWidth);
    style->setParent(menu);
    menu->setStyle(style);
    return style;
}

void TColumnMenuStyle::SetDescription(const QString &itemText, const QString &description)
{
    m_descriptions.insert(itemText, description);
}

void TColumnMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                   const QWidget *widget) const
{
    // The base draws the item first, and the description is painted over its row afterwards.
    QProxyStyle::drawControl(element, option, painter, widget);
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item || !m_descriptions.contains(item->text))
        return;

    const QRect row = item->rect;
    const int left = row.left() + m_offset;
    // The description stops 8 pixels before the row's right edge; a row from 0 to 399 with offset
    // 200 leaves 191 pixels, and longer text is cut with an ellipsis.
    const int room = qMax(0, row.right() - left - 8);
    const QString description =
        item->fontMetrics.elidedText(m_descriptions.value(item->text), Qt::ElideRight, room);
    const bool selected = item->state & State_Selected;
    const bool enabled = item->state & State_Enabled;
    painter->save();
    // The pen color follows the item's state, so the description matches the item text when
    // highlighted or disabled.
    painter->setPen(item->palette.color(enabled ? QPalette::Normal : QPalette::Disabled,
                                        selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRect(left, row.top(), room, row.height()),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, description);
    painter->restore();
}

QSize TColumnMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                         const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem) {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        // Separators keep the base size; every other item gets the fixed width whatever its text.
        if (item && item->menuItemType != QStyleOptionMenuItem::Separator)
            result.setWidth(m_width);
    }
    return result;
}

} // namespace varnook
