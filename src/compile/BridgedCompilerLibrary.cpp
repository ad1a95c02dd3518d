/*
 * Runs the Inno Setup compiler library inside a helper program under Wine, and talks to it in
 * protocol lines over the helper's standard input and output. Start launches the helper with the
 * library path and waits for a ready line carrying the protocol version, the character set and two
 * version texts. It gives up on a timeout, a cancel, a fail message or a mismatch. CompileScript
 * sends the source path, the options, every script line and a compile request in one write. It
 * then turns each message the helper sends into a compiler callback and writes that callback's
 * answer back, until a result arrives or the helper stops. ReadMessage and Write poll in short
 * steps, so cancels and deadlines are seen, and stderr is kept as a short tail for error texts.
 */
#include "compile/BridgedCompilerLibrary.h"

#include "compile/CompInt.h"
#include "compile/ProgramStart.h"
#include "iscbridge/BridgeProtocol.h"
#include "platform/WinePrefix.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <optional>
#include <string>

namespace varnook {
namespace {

// The step of every wait on the pipe, so cancels and deadlines are noticed within about this time
// plus whatever the poll callback takes.
constexpr int kPollMs = 50;
// Bounds both the stderr tail that is kept and any unfinished stderr line being held.
constexpr qsizetype kErrorTailBytes = 4096;

// The protocol's fields are UTF-8 text, and toStdString encodes to UTF-8.
std::string Utf8(const QString &AText)
{
    return AText.toStdString();
}

QString FromUtf8(const std::string &AText)
{
    return QString::fromStdString(AText);
}

void AppendMessage(QByteArray &AOut, std::string_view AWord, const std::vector<std::string_view> &AFields)
{
    const std::string message = iscbridge::Message(AWord, AFields);
    AOut.append(message.data(), qsizetype(message.size()));
}

iscbridge::ParsedMessage ParseLine(const QByteArray &ALine)
{
    return iscbridge::ParseMessage(std::string_view(ALine.constData(), size_t(ALine.size())));
}

// A path the compiler reports, in the host's form when Wine maps it.
QString HostForm(const QString &APrefix, const QString &APath)
{
    // An empty answer means the path could not be mapped, so the compiler's own form is kept.
    const QString host = WinePathToHost(APrefix, APath);
    return host.isEmpty() ? APath : host;
}

} // namespace

TBridgedCompilerLibrary::TBridgedCompilerLibrary(TBridgeLaunch ALaunch) : m_launch(std::move(ALaunch)) {}

// Stopping here keeps the helper process from outliving the object.
TBridgedCompilerLibrary::~TBridgedCompilerLibrary()
{
    Stop();
}

// Returns null on any failure and fills *AError when it is given. *ALibraryRefused is set only
// when the helper itself answered with a fail message. It is not set when Wine could not start,
// when the wait ended, or when the helper spoke another protocol.
std::unique_ptr<TBridgedCompilerLibrary> TBridgedCompilerLibrary::Start(const TBridgeLaunch &ALaunch,
                                                                        const QString &ALibraryFile,
                                                                        QString *AError,
                                                                        bool *ALibraryRefused)
{
    std::unique_ptr<TBridgedCompilerLibrary> lib(new TBridgedCompilerLibrary(ALaunch));
    lib->m_process = std::make_unique<QProcess>();
    QProcess &process = *lib->m_process;
    // WINEDEBUG and WINEDLLOVERRIDES are added only when absent, so settings already in the
    // environment win.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Quiet Wine, and no offer to download .NET or a browser engine on a first start.
    if (!environment.contains(QStringLiteral("WINEDEBUG")))
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    if (!environment.contains(QStringLiteral("WINEDLLOVERRIDES")))
        environment.insert(QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("mscoree,mshtml="));
    // An empty prefix leaves WINEPREFIX as the environment has it.
    if (!ALaunch.Prefix.isEmpty())
        environment.insert(QStringLiteral("WINEPREFIX"), ALaunch.Prefix);
    process.setProcessEnvironment(environment);
    process.setProgram(ALaunch.Wine);
    // Wine runs the helper, and the library path is passed in the form Wine uses.
    process.setArguments({ALaunch.Helper, HostPathToWine(ALaunch.Prefix, ALibraryFile)});
    if (ALaunch.Report) {
        ALaunch.Report(QStringLiteral("Starting the Inno Setup compiler under Wine..."));
        if (!ALaunch.Prefix.isEmpty() && !WinePrefixIsPrepared(ALaunch.Prefix))
            ALaunch.Report(
                QStringLiteral("This first start prepares the Wine prefix %1, which can take a few "
                               "minutes.")
                    .arg(QDir::toNativeSeparators(ALaunch.Prefix)));
    }
    // Said before the wait when the kernel's binfmt_misc entry is visible here; otherwise once the
    // started helper is seen to run inside qemu.
    bool emulationSaid = false;
    const auto sayEmulated = [&] {
        emulationSaid = true;
        if (ALaunch.Report)
            ALaunch.Report(QStringLiteral("The 32-bit compiler runs in the qemu emulator here: slowly.\n"
                                          "Its start can take minutes, each compile about a minute more."));
    };
    // The binfmt entry for i386 matters only to the 32-bit helper.
    if (QFileInfo(ALaunch.Helper).fileName() == BridgeHelperName(kPeMachineI386) && X86RunsUnderQemu())
        sayEmulated();
    process.start();
    if (!process.waitForStarted()) {
        if (AError)
            *AError =
                QStringLiteral("Wine (%1) could not be started: %2").arg(ALaunch.Wine, process.errorString());
        return nullptr;
    }

    // This deadline counts from after the process has started. The poll can only lengthen it: with
    // an emulated start allowance of 600000 and 50 s left, the remaining time becomes 600 s.
    QDeadlineTimer deadline(ALaunch.StartTimeoutMs);
    QElapsedTimer waited;
    waited.start();
    qint64 nextNote = ALaunch.StillStartingMs;
    bool cancelled = false;
    QByteArray line;
    const TWait wait = lib->ReadMessage(line, [&] {
        if (!emulationSaid && ProcessRunsUnderQemu(process.processId())) {
            sayEmulated();
            if (deadline.remainingTime() < ALaunch.EmulatedStartTimeoutMs)
                deadline.setRemainingTime(ALaunch.EmulatedStartTimeoutMs);
        }
        if (ALaunch.Report) {
            lib->ReadErrorOutput(ALaunch.Report);
            if (ALaunch.StillStartingMs > 0 && waited.elapsed() >= nextNote) {
                ALaunch.Report(QStringLiteral("Still starting the compiler (%1 s so far)...")
                                   .arg(waited.elapsed() / 1000));
                // Rounds up to the next multiple, so a slow poll never gives two notes in a row.
                // With StillStartingMs 20000 and 41500 elapsed, the next note comes at 60000.
                nextNote = (waited.elapsed() / ALaunch.StillStartingMs + 1) * ALaunch.StillStartingMs;
            }
        }
        cancelled = ALaunch.CancelRequested && ALaunch.CancelRequested();
        return !cancelled && !deadline.hasExpired();
    });
    // A cancel is reported first, then a timeout, and otherwise the helper's end with its exit
    // code and stderr.
    if (wait != TWait::Line) {
        if (AError) {
            if (cancelled)
                *AError = QStringLiteral("Compile cancelled.");
            else if (wait == TWait::TimedOut)
                *AError = QStringLiteral("The compiler helper did not start within %1 seconds.")
                              .arg(waited.elapsed() / 1000);
            else
                *AError = lib->EndedText();
        }
        return nullptr;
    }
    const iscbridge::ParsedMessage message = ParseLine(line);
    if (message.Word == iscbridge::kFail) {
        if (ALibraryRefused)
            *ALibraryRefused = true;
        if (AError)
            *AError = message.Fields.empty() ? lib->EndedText() : FromUtf8(message.Fields.front());
        return nullptr;
    }
    // The handshake needs "ready" with exactly four fields, the first being the protocol version
    // number as decimal text.
    if (message.Word != iscbridge::kReady || message.Fields.size() != 4 ||
        message.Fields[0] != std::to_string(iscbridge::kProtocolVersion)) {
        if (AError)
            *AError = QStringLiteral("The compiler helper %1 does not belong to this version of the program.")
                          .arg(ALaunch.Helper);
        return nullptr;
    }
    // Only "W" marks the Unicode library, and any other text counts as not Unicode.
    lib->m_unicode = message.Fields[1] == "W";
    lib->m_version = {FromUtf8(message.Fields[2]), FromUtf8(message.Fields[3])};
    return lib;
}

// Returns 0 after a success report and 2 after an error report, an abort, a lost helper or an
// unknown message. Otherwise it returns the number on the result line.
int TBridgedCompilerLibrary::CompileScript(const QString &ASourcePath, const QStringList &AOptions,
                                           const TCompilerCallback &ACallback)
{
    constexpr int kFailure = 2; // the library's own code for a failed compile

    // The whole copy goes over first, so the compiler's reads never wait on the pipe.
    QByteArray job;
    AppendMessage(job, iscbridge::kSource, {Utf8(HostPathToWine(m_launch.Prefix, ASourcePath))});
    for (const QString &option : AOptions)
        AppendMessage(job, iscbridge::kOption, {Utf8(option)});
    // Reads the script through the callback one iscbReadScript call at a time, until no line comes
    // back. An abort answer at this stage returns before anything is sent.
    for (;;) {
        TCompilerCallbackData read;
        read.Code = iscbReadScript;
        if (ACallback(read) == iscrRequestAbort)
            return kFailure;
        if (!read.LineRead)
            break;
        AppendMessage(job, iscbridge::kLine, {Utf8(*read.LineRead)});
    }
    // The compile line closes the job, and the helper starts only after everything before it.
    AppendMessage(job, iscbridge::kCompile, {});

    // Passes the helper's unexpected end to the receiver as an error and yields failure.
    const auto reportEnded = [&] {
        TCompilerCallbackData error;
        error.Code = iscbNotifyError;
        error.Text = EndedText();
        ACallback(error);
        return kFailure;
    };
    // A callback of our own lets the receiver see the cancel even when the compiler stops
    // without calling back again.
    const auto reportCancel = [&] {
        TCompilerCallbackData idle;
        idle.Code = iscbNotifyIdle;
        ACallback(idle);
    };
    // If the job cannot be written without a cancel, the helper has ended, so the end is reported.
    // After a cancel, the helper is stopped and only the idle callback is sent.
    if (!Write(job, [this] { return CancelRequested(); })) {
        if (!CancelRequested())
            return reportEnded();
        Stop();
        reportCancel();
        return kFailure;
    }

    bool aborted = false;
    QDeadlineTimer abortDeadline;
    // Set by the compiler's final report: the result the compile has, whatever the helper does next.
    std::optional<int> finalResult;
    QDeadlineTimer finalDeadline;
    // Runs between waits and returns false when waiting should end. After the final report, the
    // wait lasts only until FinalReportGraceMs runs out. After a cancel, one abort line is sent
    // and the wait goes on for AbortGraceMs so the helper can finish by itself.
    const auto poll = [&] {
        ReadErrorOutput(); // kept short, for a failure's report
        if (finalResult)
            return !finalDeadline.hasExpired();
        if (!aborted && CancelRequested()) {
            aborted = true;
            abortDeadline.setRemainingTime(m_launch.AbortGraceMs);
            // Sending the abort gives up too once the grace has run out.
            Write(QByteArrayLiteral("abort\n"), [&] { return abortDeadline.hasExpired(); });
            reportCancel();
        }
        return !aborted || !abortDeadline.hasExpired();
    };
    // The helper stopped answering or ended on its own.
    const auto helperGone = [&] {
        if (finalResult) {
            Stop();
            return *finalResult;
        }
        // After an abort, or while the helper still runs without answering, the helper is stopped
        // quietly. Only a helper that ended on its own gets the ended report.
        if (aborted || m_process->state() == QProcess::Running) {
            Stop(); // it stopped reading, and the abort's grace has run out
            return kFailure;
        }
        return reportEnded();
    };
    for (;;) {
        QByteArray line;
        const TWait wait = ReadMessage(line, poll);
        if (wait != TWait::Line)
            return helperGone();
        const iscbridge::ParsedMessage message = ParseLine(line);
        const auto field = [&](size_t AIndex) {
            return AIndex < message.Fields.size() ? FromUtf8(message.Fields[AIndex]) : QString();
        };
        // A success or error report already seen decides the result over the number sent on the
        // result line.
        if (message.Word == iscbridge::kResult)
            return finalResult.value_or(field(0).toInt());
        TCompilerCallbackData data;
        if (message.Word == iscbridge::kStatus) {
            data.Code = iscbNotifyStatus;
            data.Text = field(0);
        } else if (message.Word == iscbridge::kIdle) {
            data.Code = iscbNotifyIdle;
            // A missing field reads as an empty text, which converts to 0.
            data.CompressProgress = field(0).toUInt();
            data.CompressProgressMax = field(1).toUInt();
        } else if (message.Word == iscbridge::kSuccess) {
            data.Code = iscbNotifySuccess;
            data.Text = HostForm(m_launch.Prefix, field(0));
        } else if (message.Word == iscbridge::kError) {
            data.Code = iscbNotifyError;
            data.ErrorLine = field(0).toInt();
            data.ErrorFilename = field(1).isEmpty() ? QString() : HostForm(m_launch.Prefix, field(1));
            data.Text = field(2);
        } else {
            Stop();
            if (finalResult)
                return *finalResult;
            TCompilerCallbackData error;
            error.Code = iscbNotifyError;
            error.Text = QStringLiteral("The compiler helper sent a message this program does not know: %1")
                             .arg(QString::fromUtf8(line.left(200)));
            ACallback(error);
            return kFailure;
        }
        // Nothing reaches the job after the final report; the helper is only kept going.
        const int answer = finalResult ? int(iscrContinue) : ACallback(data);
        // The first success or error fixes the result at 0 or 2 and starts the final grace.
        if (!finalResult && (data.Code == iscbNotifySuccess || data.Code == iscbNotifyError)) {
            finalResult = data.Code == iscbNotifySuccess ? 0 : kFailure;
            finalDeadline.setRemainingTime(m_launch.FinalReportGraceMs);
        }
        // Each message is answered with one line. If that write fails or the poll calls a stop,
        // the helper counts as gone.
        if (!Write(QByteArray(iscbridge::Message(iscbridge::kAnswer, {std::to_string(answer)}).c_str()),
                   [&] { return !poll(); }))
            return helperGone();
    }
}

// Whole lines are checked before the process state, so lines already buffered are still returned
// after the helper has ended. The line ends with its newline removed. Ended means no whole line is
// left and the process is not running. TimedOut means AOnPoll returned false.
TBridgedCompilerLibrary::TWait TBridgedCompilerLibrary::ReadMessage(QByteArray &ALine,
                                                                    const std::function<bool()> &AOnPoll)
{
    for (;;) {
        if (m_process->canReadLine()) {
            ALine = m_process->readLine();
            ALine.chop(1);
            return TWait::Line;
        }
        if (m_process->state() == QProcess::NotRunning)
            return TWait::Ended;
        if (AOnPoll && !AOnPoll())
            return TWait::TimedOut;
        QElapsedTimer waited;
        waited.start();
        // A closed output with the process still running returns at once: do not spin.
        if (!m_process->waitForReadyRead(kPollMs) && waited.elapsed() < kPollMs / 5)
            m_process->waitForFinished(kPollMs);
    }
}

// True only once every byte has left the buffer. False when the process is not running, the write
// was short, the process ended meanwhile, or AStop said stop.
bool TBridgedCompilerLibrary::Write(const QByteArray &AData, const std::function<bool()> &AStop)
{
    if (m_process->state() != QProcess::Running || m_process->write(AData) != AData.size())
        return false;
    while (m_process->bytesToWrite() > 0) {
        if (m_process->state() != QProcess::Running || (AStop && AStop()))
            return false;
        m_process->waitForBytesWritten(kPollMs);
    }
    return true;
}

bool TBridgedCompilerLibrary::CancelRequested() const
{
    return m_launch.CancelRequested && m_launch.CancelRequested();
}

// Empties stderr on each call, always into the last 4096 bytes of m_errorTail. Only when AOnLine
// is given are whole lines passed on, with an unfinished line held for the next call. Bytes read
// without AOnLine go to the tail alone.
void TBridgedCompilerLibrary::ReadErrorOutput(const std::function<void(const QString &)> &AOnLine)
{
    const QByteArray read = m_process->readAllStandardError();
    if (read.isEmpty())
        return;
    m_errorTail = (m_errorTail + read).right(kErrorTailBytes);
    if (!AOnLine)
        return;
    m_errorPending += read;
    qsizetype start = 0;
    for (qsizetype end; (end = m_errorPending.indexOf('\n', start)) >= 0; start = end + 1) {
        const QString text = QString::fromLocal8Bit(m_errorPending.mid(start, end - start)).trimmed();
        // qemu's notes on the emulated program's signals say nothing to the user.
        if (!text.isEmpty() && !text.startsWith(QLatin1String("qemu:")))
            AOnLine(text);
    }
    // Drops the lines already passed on and keeps any partial line after them.
    m_errorPending.remove(0, start);
    if (m_errorPending.size() > kErrorTailBytes)
        m_errorPending = m_errorPending.right(kErrorTailBytes);
}

QString TBridgedCompilerLibrary::EndedText()
{
    const QString helper = QFileInfo(m_launch.Helper).fileName();
    // The exit code is shown only after a normal exit, since a crash has none worth showing.
    QString text =
        m_process->state() == QProcess::NotRunning && m_process->exitStatus() == QProcess::NormalExit
            ? QStringLiteral("The compiler helper %1 stopped unexpectedly (exit code %2).")
                  .arg(helper)
                  .arg(m_process->exitCode())
            : QStringLiteral("The compiler helper %1 stopped unexpectedly.").arg(helper);
    // Collects the last stderr first, so the tail holds the helper's final words.
    ReadErrorOutput();
    const QString said = QString::fromLocal8Bit(m_errorTail).trimmed();
    if (!said.isEmpty())
        text += QStringLiteral(" Wine said: ") + said;
    if (helper == BridgeHelperName(kPeMachineI386)) {
        // The shell's word when the kernel refuses the 32-bit launcher (exit code 126).
        if (said.contains(QLatin1String("Exec format error")) ||
            (m_process->exitStatus() == QProcess::NormalExit && m_process->exitCode() == 126))
            text += QStringLiteral(" This machine cannot run 32-bit programs, and the Inno Setup compiler is "
                                   "one: it needs a kernel with 32-bit support, or the qemu-user-binfmt "
                                   "package, which runs them slowly.");
        else
            text += QStringLiteral(" Running the 32-bit compiler needs Wine's 32-bit part (wine32), which "
                                   "scripts/install-inno-setup installs.");
    }
    return text;
}

// Closing the write channel first lets the helper see the end of its input and exit. After 2 s it
// is killed, and the code then waits up to 2 s more.
void TBridgedCompilerLibrary::Stop()
{
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    m_process->closeWriteChannel();
    if (!m_process->waitForFinished(2000)) {
        m_process->kill();
        m_process->waitForFinished(2000);
    }
}

// Any machine other than these two gives an empty name, so FindBridgeHelper finds nothing for it.
QString BridgeHelperName(quint16 AMachine)
{
    if (AMachine == kPeMachineI386)
        return QStringLiteral("iscbridge32.exe");
    if (AMachine == kPeMachineAmd64)
        return QStringLiteral("iscbridge64.exe");
    return {};
}

// Looks in the program's folder, then ../lib/varnook beside it, then the build folder when one was
// set at build time. The first existing file wins. Without an application object, only the build
// folder is searched.
QString FindBridgeHelper(quint16 AMachine)
{
    const QString name = BridgeHelperName(AMachine);
    if (name.isEmpty())
        return {};
    QStringList folders;
    if (QCoreApplication::instance()) {
        const QString programDir = QCoreApplication::applicationDirPath();
        folders << programDir << programDir + QStringLiteral("/../lib/varnook");
    }
#if defined(VARNOOK_BRIDGE_BUILD_DIR)
    folders << QStringLiteral(VARNOOK_BRIDGE_BUILD_DIR);
#endif
    for (const QString &folder : std::as_const(folders)) {
        const QString path = QDir(folder).filePath(name);
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

// For amd64 it prefers wine64, first on the PATH and then in the listed folders. Otherwise, and as
// the fallback, it returns the plain wine, which is empty when wine is not found.
QString FindWineProgram(quint16 AMachine)
{
    const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
    if (AMachine == kPeMachineAmd64) {
        QString wine64 = QStandardPaths::findExecutable(QStringLiteral("wine64"));
        // Debian keeps wine64 beside the 32-bit loader, off the PATH, with only wine on it.
        if (wine64.isEmpty() && !wine.isEmpty())
            wine64 = QStandardPaths::findExecutable(
                QStringLiteral("wine64"),
                {QStringLiteral("/usr/lib/wine"), QStringLiteral("/usr/lib64/wine"),
                 QStringLiteral("/opt/wine-stable/bin"), QStringLiteral("/opt/wine-devel/bin"),
                 QStringLiteral("/opt/wine-staging/bin")});
        if (!wine64.isEmpty())
            return wine64;
        // A Wine built for both machines in one (WoW64) has the plain launcher only.
    }
    return wine;
}

bool WinePrefixIsPrepared(const QString &APrefix)
{
    // A prefix counts as prepared once its system.reg exists.
    return QFileInfo::exists(QDir(APrefix).filePath(QStringLiteral("system.reg")));
}

bool ProcessRunsUnderQemu(qint64 AProcessId)
{
    if (AProcessId <= 0)
        return false;
    // The kernel starts an emulated program as the emulator itself, whatever qemu shows inside.
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(AProcessId)).symLinkTarget();
    return QFileInfo(program).fileName().startsWith(QLatin1String("qemu-"));
}

bool X86RunsUnderQemu()
{
    QFile entry(QStringLiteral("/proc/sys/fs/binfmt_misc/qemu-i386"));
    // The entry's text starts with "enabled" only while that handler is turned on, and a missing
    // entry counts as no emulation.
    return entry.open(QIODevice::ReadOnly) && entry.readAll().startsWith("enabled");
}

} // namespace varnook
