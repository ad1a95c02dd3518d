#pragma once
// The application object's names, set once before the main window is made.

namespace varnook {

// Names the application "Varnook" with its version. No display name is set: Qt would append it
// to every window title on Linux, and the titles are exactly what the windows set.
void SetUpApplication();

} // namespace varnook
