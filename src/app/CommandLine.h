#pragma once
// The program's command line: a script to open, how to compile it, and the answers that end the
// program before any window (help, version, a mistyped switch).

#include <QString>
#include <QStringList>

namespace varnook {

// How the program ends or carries on after reading its command line.
enum class TCommandLineAction
{
    Run,     // open the main window
    Help,    // print the usage, exit 0
    Version, // print the version, exit 0
    Error,   // print the mistake and the usage, exit 2
};

// The exit codes, as --help and the manual page list them.
inline constexpr int ExitSuccess = 0; // done; with a compile switch: the setup was written
inline constexpr int ExitCompileFailed = 1;
inline constexpr int ExitUsage = 2; // a mistaken command line, or no script to compile

struct TCommandLine
{
    TCommandLineAction Action = TCommandLineAction::Run;
    QString Script;      // empty when none is named
    QString CompileMode; // empty, "/compile" or "/compiletest"
    QString Error;       // what is wrong, for Action == Error

    // The arguments the main window reads: the script first, then its compile switch.
    QStringList WindowArguments() const;
};

// AArguments includes the program name first, as argv does. Compile switches go before or after
// the script, as "/compile" and "/compiletest" (any case) or "--compile" and "--compile-test".
// Qt's own window options (-style, -platform, ...) are let through for QApplication.
TCommandLine ParseCommandLine(const QStringList &AArguments);

// The --help text, with the exit codes.
QString CommandLineUsage();

// Prints the answer of a command line that ends the program and returns its exit code.
int PrintCommandLineAnswer(const TCommandLine &ACommandLine);

} // namespace varnook
