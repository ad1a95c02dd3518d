#include "controls/LookupMenuItem.h"

#include <QAction>
#include <QPainter>
#include <QStyleOption>

namespace varnook {

namespace {
constexpr int ImageColumn = 8;
constexpr int TextLeft = 4;
constexpr int TextTop = 2;
constexpr int SeparatorHeight = 7;
constexpr int SeparatorTop = 3;
const QString RedMarker = QStringLiteral("RED|");
} // namespace

TLookupMenuItem::TLookupMenuItem(QAction *action, const QString &caption, QWidget *parent)
    : QAbstractButton(parent), m_action(action), m_caption(caption)
{
    setAttribute(Qt::WA_Hover);
    setFocusPolicy(IsSeparator() ? Qt::NoFocus : Qt::StrongFocus);
    setEnabled(action->isEnabled() && !IsSeparator());
    // No setText: an "&" in an item is text, not a shortcut.
    setAccessibleName(DisplayText());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
}

bool TLookupMenuItem::IsRed() const
{
    return m_caption.startsWith(RedMarker);
}

bool TLookupMenuItem::IsSeparator() const
{
    return m_caption == QLatin1String("-");
}

QString TLookupMenuItem::DisplayText() const
{
    return IsRed() ? m_caption.mid(RedMarker.size()) : m_caption;
}

QSize TLookupMenuItem::sizeHint() const
{
    if (IsSeparator())
        return {ImageColumn + 2 * TextLeft, SeparatorHeight};
    const QFontMetrics metrics(font());
    return {ImageColumn + 2 * TextLeft + metrics.horizontalAdvance(DisplayText()) + 2 * ImageColumn,
            metrics.height() + 2 * TextTop};
}

void TLookupMenuItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool selected = isEnabled() && (underMouse() || hasFocus());
    painter.fillRect(rect(), palette().color(selected ? QPalette::Highlight : QPalette::Window));
    if (IsSeparator()) {
        painter.setPen(QColor(Qt::lightGray));
        painter.drawLine(0, SeparatorTop, width(), SeparatorTop);
        return;
    }
    QColor color = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                   selected ? QPalette::HighlightedText : QPalette::WindowText);
    if (IsRed() && !selected && isEnabled())
        color = Qt::red;
    painter.setPen(color);
    const QRect textRect = rect().adjusted(ImageColumn + TextLeft, TextTop, 0, 0);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, DisplayText());
}

} // namespace varnook
