/*
 * Turns argv into a TCommandLine. Each call builds a TParser that registers the program's options
 * along with Qt's window options, which are hidden from help so the parser accepts them.
 * ParseCommandLine handles help and version first, then gathers compile switches from both the
 * option form and the slash-word positionals, and accepts at most one script and one switch.
 * CommandLineUsage rewrites the parser's usage line and appends the exit codes.
 * PrintCommandLineAnswer prints the help, version or error text and returns the matching exit
 * code.
 */
#include "app/CommandLine.h"

#include "controls/ProgramFolders.h"

#include <QCommandLineParser>

#include <cstdio>

namespace varnook {

namespace {

// Compile switches are stored and passed on in this exact case, whatever case the user typed.
const QString CompileSwitch = QStringLiteral("/compile");
const QString CompileTestSwitch = QStringLiteral("/compiletest");

// ParseCommandLine and CommandLineUsage each build their own parser, so both see the same option
// set.
struct TParser
{
    QCommandLineParser Parser;
    // Keeping the options as members lets isSet be asked with the option object rather than a name
    // string.
    QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the version and exit.")};
    QCommandLineOption Compile{QStringLiteral("compile"),
                               QStringLiteral("Compile the script without showing a window, then exit. "
                                              "The same as /compile.")};
    QCommandLineOption CompileTest{QStringLiteral("compile-test"),
                                   QStringLiteral("Open the script, compile it and run the setup it made. "
                                                  "The same as /compiletest.")};

    TParser()
    {
        // "-style fusion" as Qt writes its own options; "-h" and "-v" still match their long names.
        Parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        Parser.setApplicationDescription(QStringLiteral("Varnook, an editor for Inno Setup scripts."));
        Parser.addOption(Help);
        Parser.addOption(Version);
        Parser.addOption(Compile);
        Parser.addOption(CompileTest);
        Parser.addPositionalArgument(QStringLiteral("script"), QStringLiteral("The script to open (.iss)."),
                                     QStringLiteral("[script]"));
        Parser.addPositionalArgument(QStringLiteral("/compile"),
                                     QStringLiteral("Before or after the script: as --compile."),
                                     QStringLiteral("[/compile | /compiletest]"));
        Parser.addPositionalArgument(QStringLiteral("/compiletest"),
                                     QStringLiteral("Before or after the script: as --compile-test."));
        // QApplication takes these out of the command line after this parser has read it.
        const char *const qtValueOptions[] = {
            "platform",        "platformpluginpath", "platformtheme", "plugin",
            "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
            "display",         "geometry",           "title",         "name",
            "style",           "stylesheet",         "qmljsdebugger"};
        const char *const qtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
        for (const char *name : qtValueOptions) {
            // A value name makes "-style fusion" take "fusion" as the option's value, instead of
            // leaving it as a second positional that would be read as a script.
            QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
            // HiddenFromHelp keeps Qt's options out of the usage text.
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            Parser.addOption(option);
        }
        for (const char *name : qtFlagOptions) {
            QCommandLineOption option(QString::fromLatin1(name));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            Parser.addOption(option);
        }
    }
};

// Only the Error action carries text; Script and CompileMode stay empty.
TCommandLine Mistake(const QString &AText)
{
    TCommandLine result;
    result.Action = TCommandLineAction::Error;
    result.Error = AText;
    return result;
}

// A compile switch given as a word of its own; a path such as "/compile/x.iss" stays a path.
QString SlashSwitch(const QString &AArgument)
{
    // The comparison covers the whole argument and ignores case. "/COMPILE" becomes "/compile",
    // while "/compile/x.iss" matches neither switch and becomes the script path.
    if (AArgument.compare(CompileSwitch, Qt::CaseInsensitive) == 0)
        return CompileSwitch;
    if (AArgument.compare(CompileTestSwitch, Qt::CaseInsensitive) == 0)
        return CompileTestSwitch;
    return {};
}

} // namespace

// Script "a.iss" with CompileMode "/compile" gives {"a.iss", "/compile"}; an empty script with no
// mode gives an empty list.
QStringList TCommandLine::WindowArguments() const
{
    QStringList result;
    if (!Script.isEmpty())
        result.append(Script);
    if (!CompileMode.isEmpty())
        result.append(CompileMode);
    return result;
}

TCommandLine ParseCommandLine(const QStringList &AArguments)
{
    TParser p;
    // parse fails on an unknown option or on a value option given no value, and the parser's own
    // message becomes the error.
    if (!p.Parser.parse(AArguments))
        return Mistake(p.Parser.errorText());
    TCommandLine result;
    // Help is checked before version, and both come before the script and switch checks, so "-h"
    // succeeds even when other arguments are wrong.
    if (p.Parser.isSet(p.Help)) {
        result.Action = TCommandLineAction::Help;
        return result;
    }
    if (p.Parser.isSet(p.Version)) {
        result.Action = TCommandLineAction::Version;
        return result;
    }
    // Both switch forms go into one list so that any pair is caught: "--compile /compile" counts
    // as two switches and is refused, as is "/compile /compiletest".
    QStringList modes;
    if (p.Parser.isSet(p.Compile))
        modes.append(CompileSwitch);
    if (p.Parser.isSet(p.CompileTest))
        modes.append(CompileTestSwitch);
    // A positional that is not a slash switch is the script; a second one is an error that names
    // both.
    for (const QString &argument : p.Parser.positionalArguments()) {
        const QString mode = SlashSwitch(argument);
        if (!mode.isEmpty())
            modes.append(mode);
        else if (result.Script.isEmpty())
            result.Script = argument;
        else
            return Mistake(
                QStringLiteral("Only one script can be named: %1 and %2.").arg(result.Script, argument));
    }
    if (modes.size() > 1)
        return Mistake(QStringLiteral("Only one compile switch can be given."));
    // A switch without a script is refused with the switch named, for example "/compile needs a
    // script to compile."
    if (!modes.isEmpty()) {
        if (result.Script.isEmpty())
            return Mistake(QStringLiteral("%1 needs a script to compile.").arg(modes.first()));
        result.CompileMode = modes.first();
    }
    return result;
}

QString CommandLineUsage()
{
    TParser p;
    QString text = p.Parser.helpText();
    // The parser names the program by the path it was started with, or not at all before the
    // application object exists: the help names it as a user types it.
    const qsizetype endOfFirstLine = text.indexOf(QLatin1Char('\n'));
    // Only the first line, up to its newline, is replaced; the option list below it stays as the
    // parser wrote it.
    text.replace(0, endOfFirstLine,
                 QStringLiteral("Usage: varnook [options] [script] [/compile | /compiletest]"));
    // The numbers come from the header constants, so the help shows 0, 1 and 2 exactly as the
    // program returns them.
    text += QStringLiteral("\nExit codes:\n"
                           "  %1  Success; with a compile switch, the setup was written.\n"
                           "  %2  The compile failed, or was stopped.\n"
                           "  %3  A mistaken command line, or the script to compile does not exist.\n")
                .arg(ExitSuccess)
                .arg(ExitCompileFailed)
                .arg(ExitUsage);
    return text;
}

int PrintCommandLineAnswer(const TCommandLine &ACommandLine)
{
    switch (ACommandLine.Action) {
    case TCommandLineAction::Help:
        // toLocal8Bit converts the text to the local 8-bit encoding before printing.
        std::fputs(CommandLineUsage().toLocal8Bit().constData(), stdout);
        return ExitSuccess;
    case TCommandLineAction::Version:
        std::fputs(QStringLiteral("Varnook %1\n").arg(AppVersionText()).toLocal8Bit().constData(), stdout);
        return ExitSuccess;
    case TCommandLineAction::Error:
        // An error goes to stderr, followed by a blank line and the full usage.
        std::fputs(QStringLiteral("varnook: %1\n\n%2")
                       .arg(ACommandLine.Error, CommandLineUsage())
                       .toLocal8Bit()
                       .constData(),
                   stderr);
        return ExitUsage;
    // Run prints nothing and falls through to return ExitSuccess.
    case TCommandLineAction::Run:
        break;
    }
    return ExitSuccess;
}

} // namespace varnook
