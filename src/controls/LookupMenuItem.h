#pragma once
// One entry of a lookup combo's item menu, painted the way the combo wants: a "RED|" caption in
// red, a "-" caption as a thin line. The menu places these in columns, which QMenu cannot do.

#include <QAbstractButton>

class QAction;

namespace varnook {

class TLookupMenuItem : public QAbstractButton
{
    Q_OBJECT
public:
    // caption: the item string as the combo stores it, without its record id.
    TLookupMenuItem(QAction *action, const QString &caption, QWidget *parent = nullptr);

    QAction *Action() const { return m_action; }
    bool IsRed() const;
    bool IsSeparator() const;
    QString DisplayText() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter and Space choose the item; arrows go to the columns around it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    QAction *m_action;
    QString m_caption;
};

// The item menu's columns of entries, with the keys of a menu: the arrows move between the
// entries (Left and Right to the neighbouring column), Home and End to the first and last,
// Enter or Space chooses; Esc falls through to the menu, which closes.
class TLookupMenuColumns : public QWidget
{
    Q_OBJECT
public:
    TLookupMenuColumns(const QList<QList<QAction *>> &columns, QWidget *parent = nullptr);

    // The entry shown for an action, or null.
    TLookupMenuItem *Item(const QAction *action) const;
    // Puts the focus on the entry with this display text, else on the first entry that can be chosen.
    void FocusItem(const QString &displayText);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Move(int key);
    bool Usable(int column, int row) const;

    QList<QList<TLookupMenuItem *>> m_items;
};

} // namespace varnook
