#pragma once
// The one QApplication of a widget test process.

#include <QApplication>

namespace varnook::test {

// Lives until the process ends: destroying it among the other static objects at exit crashes.
inline QApplication &TestApplication()
{
    static int argc = 1;
    static char name[] = "varnook_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv);
    return *qApp;
}

} // namespace varnook::test
