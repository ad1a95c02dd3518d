#pragma once
// The Tab order of a dialog as a reader goes through it: the fields of each layout row by row,
// left to right, instead of the order the widgets happened to be made in.

#include <QList>

class QLayout;
class QWidget;

namespace varnook {

// The widgets Tab stops at inside AWidget, in the order its layouts place them. A widget that
// takes focus itself ends the descent (a combo's inner edit is its own business); a scroll area
// gives way to the widgets it scrolls, a tab widget to its pages (its bar is made no stop).
QList<QWidget *> FieldsInReadingOrder(QWidget *AWidget);

// Chains AWidgets one after the other in the Tab order.
void ChainTabOrder(const QList<QWidget *> &AWidgets);

// The first of AWidgets that can take the focus (enabled, and shown once its window is), or null.
QWidget *FirstFocusable(const QList<QWidget *> &AWidgets);

} // namespace varnook
