/*
 * Walks a dialog's layouts depth first to list the widgets Tab should stop at, in the order the
 * layouts place them, then chains that list into the Tab order and picks the first field that can
 * take the focus. CollectWidget, CollectItem and CollectLayout call one another: a widget descends
 * into its layout, or into its child widgets when it has none, and a layout hands each item to the
 * widget or sublayout it holds. The walk also changes the focus policy of the scroll areas and tab
 * bars it meets.
 */
#include "dialogs/ReadingOrder.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>

namespace varnook {

namespace {

void CollectLayout(QLayout *ALayout, QList<QWidget *> &AOut);

void CollectWidget(QWidget *AWidget, QList<QWidget *> &AOut)
{
    // A top-level window, such as a dialog a field opens, has a Tab order of its own and is left
    // out.
    if (!AWidget || AWidget->isWindow())
        return;
    if (auto *scroll = qobject_cast<QScrollArea *>(AWidget)) {
        // The boxes in the area are the stops; the area itself would be one more, showing nothing.
        scroll->setFocusPolicy(Qt::NoFocus);
        CollectWidget(scroll->widget(), AOut);
        return;
    }
    if (auto *tabs = qobject_cast<QTabWidget *>(AWidget)) {
        // Ctrl+Tab turns the pages; Tab goes from field to field.
        tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
        for (int i = 0; i < tabs->count(); ++i)
            CollectWidget(tabs->widget(i), AOut);
        return;
    }
    // Both bits of Qt::TabFocus must be set, which StrongFocus and WheelFocus also carry;
    // ClickFocus alone is no stop.
    const bool takesTab = (AWidget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    if (takesTab)
        AOut.append(AWidget);
    // A group box that takes Tab is listed and still descended into, so its fields follow it.
    if (takesTab && !qobject_cast<QGroupBox *>(AWidget))
        return;
    if (AWidget->layout()) {
        CollectLayout(AWidget->layout(), AOut);
        return;
    }
    // Without a layout, the children are taken in QObject child order, the order they were made
    // in.
    for (QObject *child : AWidget->children())
        if (auto *widget = qobject_cast<QWidget *>(child))
            CollectWidget(widget, AOut);
}

void CollectItem(QLayoutItem *AItem, QList<QWidget *> &AOut)
{
    if (!AItem)
        return;
    if (QWidget *widget = AItem->widget())
        CollectWidget(widget, AOut);
    else if (QLayout *layout = AItem->layout())
        CollectLayout(layout, AOut);
}

void CollectLayout(QLayout *ALayout, QList<QWidget *> &AOut)
{
    // Within each row the label comes before its field; a row that spans both columns has only a
    // SpanningRole item, so nothing is listed twice.
    if (auto *form = qobject_cast<QFormLayout *>(ALayout)) {
        for (int row = 0; row < form->rowCount(); ++row) {
            CollectItem(form->itemAt(row, QFormLayout::LabelRole), AOut);
            CollectItem(form->itemAt(row, QFormLayout::FieldRole), AOut);
            CollectItem(form->itemAt(row, QFormLayout::SpanningRole), AOut);
        }
        return;
    }
    if (auto *grid = qobject_cast<QGridLayout *>(ALayout)) {
        struct TCell
        {
            int Row, Column, Index;
        };
        QList<TCell> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.append({row, column, i});
        }
        // Items added at (1,0), (0,1), (0,0) come out as (0,0), (0,1), (1,0); a spanning item
        // sorts by its top-left cell, and the stable sort keeps items in one cell in the order
        // they were added.
        std::stable_sort(cells.begin(), cells.end(), [](const TCell &a, const TCell &b) {
            return a.Row != b.Row ? a.Row < b.Row : a.Column < b.Column;
        });
        for (const TCell &cell : std::as_const(cells))
            CollectItem(grid->itemAt(cell.Index), AOut);
        return;
    }
    for (int i = 0; i < ALayout->count(); ++i)
        CollectItem(ALayout->itemAt(i), AOut);
}

} // namespace

QList<QWidget *> FieldsInReadingOrder(QWidget *AWidget)
{
    QList<QWidget *> fields;
    if (AWidget && AWidget->layout())
        CollectLayout(AWidget->layout(), fields);
    else if (AWidget)
        for (QObject *child : AWidget->children())
            if (auto *widget = qobject_cast<QWidget *>(child))
                CollectWidget(widget, fields);
    return fields;
}

void ChainTabOrder(const QList<QWidget *> &AWidgets)
{
    // Three widgets make two links, A to B and B to C; an empty or one-widget list sets nothing.
    for (qsizetype i = 1; i < AWidgets.size(); ++i)
        QWidget::setTabOrder(AWidgets[i - 1], AWidgets[i]);
}

QWidget *FirstFocusable(const QList<QWidget *> &AWidgets)
{
    for (QWidget *widget : AWidgets)
        // Visible as part of its window, so that a dialog not yet shown has a first field too.
        if (widget->isEnabled() && widget->isVisibleTo(widget->window()))
            return widget;
    return nullptr;
}

} // namespace varnook
