#pragma once
// The application object's names and icon, set once before the main window is made.

#include <QIcon>

namespace varnook {

// Names the application "Varnook" with its version and gives it its icon. No display name is
// set: Qt would append it to every window title on Linux, and the titles are exactly what the
// windows set.
void SetUpApplication();

// Varnook's own icon, drawn in packaging/varnook.svg and rendered at the usual sizes.
QIcon ProgramIcon();

} // namespace varnook
