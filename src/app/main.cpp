// Varnook: an editor for Inno Setup scripts.

#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Varnook"));
    QApplication::setApplicationDisplayName(QStringLiteral("Varnook"));
    QApplication::setApplicationVersion(QStringLiteral(VARNOOK_VERSION));

    varnook::TMainWindowServices services;
    services.Arguments = QApplication::arguments().mid(1);
    const bool silent = services.Arguments.size() >= 2 &&
                        services.Arguments[1].compare(QLatin1String("/compile"), Qt::CaseInsensitive) == 0;
    varnook::TfrmMain window(std::move(services));
    if (silent)
        window.FirstShow(); // the silent compile shows no window
    else
        window.show();
    if (window.CommandLineExitCode() >= 0 && silent)
        return window.CommandLineExitCode();
    return QApplication::exec();
}
