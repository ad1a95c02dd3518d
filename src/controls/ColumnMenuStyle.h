#pragma once
// Draws a description beside each item's text at a fixed offset, in a menu of fixed width. Qt's
// own second column (text after a tab) sits after the widest text of the menu and widens it by
// the longest description, which made a menu of constants over a thousand pixels wide.

#include <QHash>
#include <QProxyStyle>

class QMenu;

namespace varnook {

class TColumnMenuStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // The style belongs to the menu and is freed with it.
    static TColumnMenuStyle *Apply(QMenu *menu, int descriptionOffset, int menuWidth);
    // The description drawn beside the item whose menu text is itemText.
    void SetDescription(const QString &itemText, const QString &description);
    QString Description(const QString &itemText) const { return m_descriptions.value(itemText); }

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget = nullptr) const override;

    int DescriptionOffset() const { return m_offset; }
    int MenuWidth() const { return m_width; }

private:
    TColumnMenuStyle(int descriptionOffset, int menuWidth);

    int m_offset;
    int m_width;
    QHash<QString, QString> m_descriptions;
};

} // namespace varnook
