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

private:
    QAction *m_action;
    QString m_caption;
};

} // namespace varnook
