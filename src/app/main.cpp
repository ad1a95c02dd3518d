// Varnook: an editor for Inno Setup scripts.

#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Read before the application object exists: --help, --version and a mistaken switch answer
    // in a terminal without a display.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const varnook::TCommandLine commandLine = varnook::ParseCommandLine(arguments);
    if (commandLine.Action != varnook::TCommandLineAction::Run)
        return varnook::PrintCommandLineAnswer(commandLine);

    QApplication app(argc, argv);
    varnook::SetUpApplication();

    varnook::TMainWindowServices services;
    services.Arguments = commandLine.WindowArguments();
    const bool silent = commandLine.CompileMode == QLatin1String("/compile");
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
