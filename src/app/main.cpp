// Varnook: an editor for Inno Setup scripts.

#include "app/ApplicationSetup.h"
#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    varnook::SetUpApplication();

    varnook::TMainWindowServices services;
    services.Arguments = QApplication::arguments().mid(1);
    const bool silent = services.Arguments.size() >= 2 &&
                        services.Arguments[1].compare(QLatin1String("/compile"), Qt::CaseInsensitive) == 0;
    varnook::TfrmMain window(std::move(services));
    QObject::connect(&window, &varnook::TfrmMain::CommandLineDone, &app, [](int AExitCode) {
        // The window closes next; the compile's outcome, not that close, sets the exit code.
        QApplication::setQuitOnLastWindowClosed(false);
        QApplication::exit(AExitCode);
    });
    if (silent)
        window.FirstShow(); // the silent compile shows no window
    else
        window.show();
    return QApplication::exec();
}
