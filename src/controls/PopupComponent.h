#pragma once
// Which control a shared pop-up menu was opened on. One menu serves many controls, so its
// commands ask the menu, not the focus, which control they act on.

class QMenu;
class QWidget;

namespace varnook {

// Remembers component as the control menu was opened on; null forgets it.
void SetPopupComponent(QMenu *menu, QWidget *component);
// The control menu was last opened on, or null when none was set or it is gone.
QWidget *PopupComponent(const QMenu *menu);

} // namespace varnook
