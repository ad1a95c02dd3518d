/*
 * Finds the main window as the first top-level widget implementing IMainWindow.
 */
#include "controls/MainWindowServices.h"

#include <QApplication>
#include <QWidget>

namespace varnook {

IMainWindow *FindMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *main = dynamic_cast<IMainWindow *>(w))
            return main;
    return nullptr;
}

} // namespace varnook
