/*
 * Builds a multi-column menu out of owner-painted entries, one TLookupMenuItem per QAction. Each
 * item reads its caption to choose red text or a separator line, paints itself, and triggers its
 * action on a click or on Enter, Return, Space or Select. Navigation keys are ignored by the item,
 * so they pass up to its parent TLookupMenuColumns. That parent lays out one vertical column per
 * action list, with sunken bars between columns, and keeps the items in m_items by column and row.
 * It moves the focus among enabled entries in reading order, or sideways to the neighbouring
 * column.
 */
#include "controls/LookupMenuItem.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QStyleOption>

namespace varnook {

namespace {
// Space kept free left of the text, which starts at ImageColumn + TextLeft, 12 pixels in; sizeHint
// also adds twice this value on the right.
constexpr int ImageColumn = 8;
constexpr int TextLeft = 4;
constexpr int TextTop = 2;
// A separator entry is 7 pixels tall, with its line drawn 3 pixels down.
constexpr int SeparatorHeight = 7;
constexpr int SeparatorTop = 3;
// A caption starting with this prefix is painted red, and DisplayText strips the prefix, so
// "RED|Error" shows as "Error".
const QString RedMarker = QStringLiteral("RED|");

// These keys are handled by TLookupMenuColumns::Move; an item ignores them so that they propagate
// to its parent columns widget.
bool MovesBetweenEntries(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        return false;
    }
}
} // namespace

TLookupMenuItem::TLookupMenuItem(QAction *action, const QString &caption, QWidget *parent)
    : QAbstractButton(parent), m_action(action), m_caption(caption)
{
    // Makes entering and leaving the widget repaint it, so the highlight that paintEvent derives
    // from underMouse follows the mouse.
    setAttribute(Qt::WA_Hover);
    // Separators take no focus and stay disabled, and Usable and FocusItem skip them through
    // isEnabled.
    setFocusPolicy(IsSeparator() ? Qt::NoFocus : Qt::StrongFocus);
    setEnabled(action->isEnabled() && !IsSeparator());
    // No setText: an "&" in an item is text, not a shortcut.
    setAccessibleName(DisplayText());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // A mouse click runs the action; the keyboard triggers it directly in keyPressEvent.
    connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
}

bool TLookupMenuItem::IsRed() const
{
    return m_caption.startsWith(RedMarker);
}

bool TLookupMenuItem::IsSeparator() const
{
    // Only a caption of exactly one dash is a separator; "--" or " -" is shown as text.
    return m_caption == QLatin1String("-");
}

QString TLookupMenuItem::DisplayText() const
{
    return IsRed() ? m_caption.mid(RedMarker.size()) : m_caption;
}

QSize TLookupMenuItem::sizeHint() const
{
    // Example: text 60 pixels wide in a font 14 pixels high gives 8 + 8 + 60 + 16 = 92 by 14 + 4 =
    // 18.
    if (IsSeparator())
        return {ImageColumn + 2 * TextLeft, SeparatorHeight};
    const QFontMetrics metrics(font());
    return {ImageColumn + 2 * TextLeft + metrics.horizontalAdvance(DisplayText()) + 2 * ImageColumn,
            metrics.height() + 2 * TextTop};
}

void TLookupMenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Both hover and focus highlight an entry; a disabled entry, separators included, is never
    // highlighted.
    const bool selected = isEnabled() && (underMouse() || hasFocus());
    painter.fillRect(rect(), palette().color(selected ? QPalette::Highlight : QPalette::Window));
    if (IsSeparator()) {
        painter.setPen(QColor(Qt::lightGray));
        painter.drawLine(0, SeparatorTop, width(), SeparatorTop);
        return;
    }
    QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   selected ? QPalette::HighlightedText : QPalette::WindowText);
    // Red applies only on the plain background: highlighted or disabled red entries keep the
    // palette colour chosen above.
    if (IsRed() && !selected && isEnabled())
        color = Qt::red;
    painter.setPen(color);
    const QRect textRect = rect().adjusted(ImageColumn + TextLeft, TextTop, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, DisplayText());
}

void TLookupMenuItem::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Select:
        // Accepted even when disabled, so these keys go no further up to the columns or the menu.
        event->accept();
        if (isEnabled())
            m_action->trigger();
        return;
    default:
        if (MovesBetweenEntries(event->key()))
            event->ignore(); // the columns move the focus
        else
            QAbstractButton::keyPressEvent(event);
    }
}

TLookupMenuColumns::TLookupMenuColumns(const QList<QList<QAction *>> &columns, QWidget *parent)
    : QWidget(parent)
{
    // No margins or spacing, so entries sit edge to edge and each column's width comes from its
    // widest sizeHint.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (c > 0) {
            auto *bar = new QFrame(this);
            bar->setFrameShape(QFrame::VLine);
            bar->setFrameShadow(QFrame::Sunken);
            row->addWidget(bar);
        }
        auto *column = new QVBoxLayout;
        column->setSpacing(0);
        // m_items mirrors the layout: one list per column, in widget order, which Move and Usable
        // index as [column][row].
        m_items.append(QList<TLookupMenuItem *>());
        for (QAction *action : columns[c]) {
            // The caption is the action's own text, so an action named "-" or "RED|..." becomes a
            // separator or a red entry.
            auto *item = new TLookupMenuItem(action, action->text(), this);
            column->addWidget(item);
            m_items.last().append(item);
        }
        // The stretch keeps a short column's entries at the top instead of spreading them down.
        column->addStretch();
        row->addLayout(column);
    }
}

TLookupMenuItem *TLookupMenuColumns::Item(const QAction *action) const
{
    // Searches every column and returns the first item whose action matches.
    for (const auto &column : m_items)
        for (TLookupMenuItem *item : column)
            if (item->Action() == action)
                return item;
    return nullptr;
}

bool TLookupMenuColumns::Usable(int column, int row) const
{
    // Bounds are checked first, so out-of-range positions from Move's arithmetic simply count as
    // unusable.
    return column >= 0 && column < m_items.size() && row >= 0 && row < m_items[column].size() &&
           m_items[column][row]->isEnabled();
}

void TLookupMenuColumns::FocusItem(const QString &displayText)
{
    TLookupMenuItem *first = nullptr;
    for (const auto &column : m_items)
        for (TLookupMenuItem *item : column) {
            if (!item->isEnabled())
                continue;
            if (!first)
                first = item;
            // An empty text never matches, so only the first enabled entry gets the focus; with
            // duplicate texts, the first in reading order wins.
            if (!displayText.isEmpty() && item->DisplayText() == displayText) {
                item->setFocus(Qt::PopupFocusReason);
                return;
            }
        }
    // If no entry is enabled, the focus is left where it was.
    if (first)
        first->setFocus(Qt::PopupFocusReason);
}

void TLookupMenuColumns::keyPressEvent(QKeyEvent *event)
{
    if (!MovesBetweenEntries(event->key())) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    Move(event->key());
}

void TLookupMenuColumns::Move(int key)
{
    // The entries in reading order: down each column, then on to the next.
    QList<QPoint> order;
    // Stays -1 when no entry holds the focus; Down and Home then reach the first usable entry,
    // while Up and End reach the last.
    int current = -1;
    for (int c = 0; c < m_items.size(); ++c)
        for (int r = 0; r < m_items[c].size(); ++r) {
            if (m_items[c][r]->hasFocus())
                current = int(order.size());
            order.append(QPoint(c, r));
        }
    if (order.isEmpty())
        return;
    auto focus = [this](QPoint at) { m_items[at.x()][at.y()]->setFocus(Qt::PopupFocusReason); };
    // Walks from one entry past from in the given direction and stops at either end without
    // wrapping; disabled entries are skipped.
    auto step = [&](int from, int direction) {
        for (int i = from + direction; i >= 0 && i < order.size(); i += direction)
            if (Usable(order[i].x(), order[i].y())) {
                focus(order[i]);
                return;
            }
    };
    const QPoint at = current >= 0 ? order[current] : QPoint(-1, -1);
    switch (key) {
    case Qt::Key_Down:
    case Qt::Key_Tab:
        step(current, 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_Backtab:
        step(current < 0 ? int(order.size()) : current, -1);
        break;
    case Qt::Key_Home:
        step(-1, 1);
        break;
    case Qt::Key_End:
        step(int(order.size()), -1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // Example: with columns [A,B,C] and [D,E], Right on C tries row min(2,1)=1, so E, or D if
        // E is disabled.
        const int column = at.x() + (key == Qt::Key_Right ? 1 : -1);
        if (current < 0 || column < 0 || column >= m_items.size())
            break;
        // The same row of the next column, or its last entry when that column is shorter.
        for (int r = qMin(at.y(), int(m_items[column].size()) - 1); r >= 0; --r)
            if (Usable(column, r)) {
                focus(QPoint(column, r));
                break;
            }
        break;
    }
    default:
        break;
    }
}

} // namespace varnook
