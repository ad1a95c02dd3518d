// Varnook: an editor for Inno Setup scripts.

#include "app/ApplicationSetup.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// For the tests that run the program itself: types VARNOOK_TEST_KEYS, one character every few
// milliseconds, into whatever has the focus ("\n" is Enter, "\t" Tab), as a user at the
// keyboard would; once a window named VARNOOK_TEST_KEYS_AFTER shows, when that is set.
void TypeTestKeys(QWidget *AWindow)
{
    const QString keys = qEnvironmentVariable("VARNOOK_TEST_KEYS");
    if (keys.isEmpty())
        return;
    auto *timer = new QTimer(AWindow);
    timer->setInterval(20);
    auto next = std::make_shared<qsizetype>(0);
    const QString after = qEnvironmentVariable("VARNOOK_TEST_KEYS_AFTER");
    QObject::connect(timer, &QTimer::timeout, AWindow, [AWindow, timer, keys, next, after] {
        if (*next >= keys.size()) {
            timer->stop();
            return;
        }
        if (!after.isEmpty() && *next == 0) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            if (std::none_of(windows.begin(), windows.end(),
                             [&after](QWidget *w) { return w->isVisible() && w->objectName() == after; }))
                return;
        }
        QWidget *target = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : AWindow;
        if (QWidget *focus = target->focusWidget())
            target = focus;
        const QChar c = keys[*next];
        if (c.isHighSurrogate() && *next + 1 < keys.size()) {
            // A character outside the basic plane comes from an input method, not from a key.
            QInputMethodEvent input;
            input.setCommitString(keys.mid(*next, 2));
            QApplication::sendEvent(target, &input);
            *next += 2;
            return;
        }
        const QString text = c == u'\n' ? QStringLiteral("\r") : QString(c);
        const int key = c == u'\n'           ? int(Qt::Key_Return)
                        : c == u'\t'         ? int(Qt::Key_Tab)
                        : c.unicode() < 0x80 ? int(c.toUpper().unicode())
                                             : 0;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
        ++*next;
    });
    QTimer::singleShot(qEnvironmentVariableIntValue("VARNOOK_TEST_KEYS_DELAY"), timer,
                       [timer] { timer->start(); });
}

} // namespace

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
    if (!silent) {
        QTimer::singleShot(0, &window, &varnook::TfrmMain::OfferRecovery);
        TypeTestKeys(&window);
    }
    return QApplication::exec();
}
