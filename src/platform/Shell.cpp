/*
 * Starts targets without a command interpreter. ShellCommandFor sorts an already expanded target
 * into web address, Windows image, executable or document. OpenThroughShell and
 * RunThroughShellAndWait expand environment names and sort the target, then either hand it to the
 * desktop opener or start the program. OpenHelpFile chooses between the desktop viewer and Wine's
 * hh.exe for compiled help, asking xdg-mime whether a handler is registered.
 */
#include "platform/Shell.h"

#include "platform/WinePrefix.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace varnook {

namespace {

constexpr int kEventInterval = 10; // ms between event rounds while waiting for a program
// Time limit in ms for the xdg-mime query to start and, separately, to finish.
constexpr int kQueryTimeout = 2000;

bool IsWebAddress(const QString &target)
{
    const QUrl url(target);
    // A scheme longer than one letter keeps a drive path such as "C:\x" (scheme "c") from counting
    // as an address; only http, https and mailto qualify.
    return url.isValid() && !url.isLocalFile() && url.scheme().size() > 1 &&
           (url.scheme() == u"http" || url.scheme() == u"https" || url.scheme() == u"mailto");
}

QString DesktopOpener()
{
#if defined(Q_OS_WIN)
    return QStringLiteral("explorer");
#else
    return QStringLiteral("xdg-open");
#endif
}

// Whether the desktop has an application for the file's type.
bool HasDesktopHandler(const QString &fileName)
{
#if defined(Q_OS_WIN)
    Q_UNUSED(fileName);
    return true;
#else
    // xdg-mime prints the default application for the file's MIME type, or nothing when none is
    // set.
    const QString mime = QMimeDatabase().mimeTypeForFile(fileName).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
    if (!query.waitForStarted(kQueryTimeout) || !query.waitForFinished(kQueryTimeout)) {
        // A query that does not answer in time is killed and reaped, and counts as no handler.
        query.kill();
        query.waitForFinished(kQueryTimeout);
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
#endif
}

} // namespace

bool IsWindowsImage(const QString &AFileName)
{
    QFile file(AFileName);
    // Windows program images begin with the bytes "MZ"; an unreadable or shorter file gives false.
    return file.open(QIODevice::ReadOnly) && file.read(2) == "MZ";
}

QString ExpandEnvironment(const QString &ATarget)
{
    static const QRegularExpression names(QStringLiteral(
        R"(%([A-Za-z_][A-Za-z0-9_]*)%|\$\{([A-Za-z_][A-Za-z0-9_]*)\}|\$([A-Za-z_][A-Za-z0-9_]*))"));
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString result;
    qsizetype last = 0;
    for (auto it = names.globalMatch(ATarget); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        QString name = m.captured(1);
        // Only one alternative matched, so the first non-empty group is the name.
        if (name.isEmpty())
            name = m.captured(2);
        if (name.isEmpty())
            name = m.captured(3);
        result += QStringView(ATarget).mid(last, m.capturedStart() - last);
        // Example: with HOME=/h, "$HOME/x %NOPE%" becomes "/h/x %NOPE%"; an unknown name keeps its
        // whole matched text.
        result += env.contains(name) ? env.value(name) : m.captured(0);
        last = m.capturedEnd();
    }
    result += QStringView(ATarget).mid(last);
    return result;
}

QString WineProgram()
{
    return QStandardPaths::findExecutable(QStringLiteral("wine"));
}

TShellCommand ShellCommandFor(const QString &ATarget, const QStringList &AParameters)
{
    using TKind = TShellCommand::TKind;
    if (IsWebAddress(ATarget))
        return {TKind::Desktop, ATarget, {}};
    const QFileInfo info(ATarget);
    if (info.isFile()) {
#if !defined(Q_OS_WIN)
        // Checked before executability, so a Windows image with the executable bit still goes to
        // Wine.
        if (IsWindowsImage(ATarget))
            return {TKind::Wine, WineProgram(), QStringList{info.absoluteFilePath()} + AParameters};
#endif
        if (info.isExecutable())
            return {TKind::Program, info.absoluteFilePath(), AParameters};
    }
    // Anything else, including a path that does not exist or a file that is not executable, goes
    // to the desktop opener as given.
    return {TKind::Desktop, ATarget, {}};
}

bool OpenThroughShell(const QString &ATarget, const QStringList &AParameters)
{
    const TShellCommand command = ShellCommandFor(ExpandEnvironment(ATarget), AParameters);
    // The program is empty when the target is a Windows image and Wine was not found.
    if (command.Program.isEmpty())
        return false;
    if (command.Kind == TShellCommand::TKind::Desktop)
        return QProcess::startDetached(DesktopOpener(), {command.Program});
    return QProcess::startDetached(command.Program, command.Arguments, QFileInfo(ATarget).absolutePath());
}

bool RunThroughShellAndWait(const QString &ATarget, const QStringList &AParameters)
{
    const TShellCommand command = ShellCommandFor(ExpandEnvironment(ATarget), AParameters);
    if (command.Program.isEmpty())
        return false;
    if (command.Kind == TShellCommand::TKind::Desktop)
        return QProcess::startDetached(DesktopOpener(), {command.Program});
    QProcess process;
    process.setWorkingDirectory(QFileInfo(ATarget).absolutePath());
    // All three streams go to the null device, so the child cannot block on a full pipe or wait
    // for input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(command.Program, command.Arguments);
    // -1 waits without limit until the start succeeds or fails.
    if (!process.waitForStarted(-1))
        return false;
    // Polls every kEventInterval ms and runs events between polls; the result is true whatever the
    // exit code.
    while (!process.waitForFinished(kEventInterval))
        QCoreApplication::processEvents();
    return true;
}

QString HelpTopicArgument(const QString &AFileName, const QString &ATopic)
{
    // Example: "a.chm" with "setup.htm" gives "a.chm::/setup.htm"; an empty topic gives the file
    // name alone.
    return ATopic.isEmpty() ? AFileName : AFileName + QStringLiteral("::/") + ATopic;
}

bool OpenHelpFile(const QString &AFileName, const QString &AWinePrefix, const QString &ATopic)
{
    if (!QFileInfo(AFileName).isFile())
        return false;
#if !defined(Q_OS_WIN)
    // Only hh.exe opens a page of the file: a topic goes there even when the desktop has a viewer.
    const bool chm = AFileName.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive);
    // A compiled help file goes to hh.exe when a page is asked for, or when the desktop has no
    // viewer for it.
    if (chm && (!ATopic.isEmpty() || !HasDesktopHandler(AFileName))) {
        // hh.exe reads its command line by Windows rules: a double quote in the path would cut it.
        if (AFileName.contains(u'"'))
            return false;
        const QString wine = WineProgram();
        // Without Wine, a page request falls back to the desktop viewer if one exists and loses
        // the page; otherwise nothing opens.
        if (wine.isEmpty())
            return !ATopic.isEmpty() && HasDesktopHandler(AFileName)
                       ? QProcess::startDetached(DesktopOpener(), {AFileName}) // the file, without its page
                       : false;
        QProcess process;
        process.setProgram(wine);
        // hh.exe is given the path produced by HostPathToWine for the prefix, with the topic
        // appended when there is one.
        process.setArguments(
            {QStringLiteral("hh.exe"), HelpTopicArgument(HostPathToWine(AWinePrefix, AFileName), ATopic)});
        // An empty prefix leaves the inherited environment unchanged.
        if (!AWinePrefix.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("WINEPREFIX"), AWinePrefix);
            process.setProcessEnvironment(env);
        }
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // The member startDetached uses the program, arguments, environment and output files set
        // on this object.
        return process.startDetached();
    }
#else
    Q_UNUSED(AWinePrefix);
    // On Windows only a page request in a compiled help file goes to hh.exe.
    if (!ATopic.isEmpty() && AFileName.endsWith(QLatin1String(".chm"), Qt::CaseInsensitive))
        return QProcess::startDetached(QStringLiteral("hh.exe"), {HelpTopicArgument(AFileName, ATopic)});
#endif
    // Reached for files that are not compiled help, and for compiled help the desktop can open
    // without a page.
    return QProcess::startDetached(DesktopOpener(), {AFileName});
}

} // namespace varnook
