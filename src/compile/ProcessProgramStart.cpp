/*
 * Runs compile-action programs with QProcess. CommandFor turns a program and its kind into the
 * real command, adding Wine or a script's interpreter off Windows. RunCaptured runs that command
 * with merged output, decodes it in chunks, collects it and streams each chunk to a handler.
 * RunShell runs a program with its output discarded, or opens a document detached. Both wait for a
 * started program to end and report failures as texts.
 */
#include "compile/ProgramStart.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringDecoder>

namespace varnook {
namespace {

// Upper bound of bytes read at a time; each decoded piece goes to AOnChunk separately.
constexpr qint64 kChunkSize = 2400;

struct TCommand
{
    QString Program;
    QStringList Arguments;
    QString Error;
};

// The real command for a program: Windows programs through Wine, scripts without the execute
// bit through the interpreter their "#!" line names.
TCommand CommandFor(const QString &AProgram, TProgramKind AKind, const QStringList &AArguments)
{
#if !defined(Q_OS_WIN)
    // Wine gets the Windows program as its first argument, ahead of the program's own arguments.
    if (AKind == TProgramKind::WindowsConsole || AKind == TProgramKind::WindowsGui) {
        const QString wine = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (wine.isEmpty())
            return {{},
                    {},
                    QStringLiteral("Wine is not installed, so the Windows program \"%1\" cannot run.")
                        .arg(AProgram)};
        return {wine, QStringList{AProgram} + AArguments, {}};
    }
    // A script without the execute bit cannot be started directly, so its first line picks the
    // interpreter; for "#!/usr/bin/env python3" the command becomes /usr/bin/env with python3, the
    // script, then AArguments.
    if (AKind == TProgramKind::NativeProgram && !QFileInfo(AProgram).isExecutable()) {
        QFile file(AProgram);
        if (file.open(QIODevice::ReadOnly)) {
            const QString line = QString::fromLocal8Bit(file.readLine()).mid(2).trimmed();
            // Like the kernel: the interpreter and at most one argument.
            const qsizetype space = line.indexOf(u' ');
            QStringList arguments;
            if (space > 0)
                arguments.append(line.mid(space + 1).trimmed());
            arguments << AProgram << AArguments;
            // An empty first line falls through to starting the file itself.
            if (!line.isEmpty())
                return {space > 0 ? line.left(space) : line, arguments, {}};
        }
    }
#endif
    // On Windows AKind is not used, and the program starts as given.
    Q_UNUSED(AKind);
    return {AProgram, AArguments, {}};
}

} // namespace

TCapturedRun TProcessProgramStart::RunCaptured(const QString &AProgram, TProgramKind AKind,
                                               const QStringList &AArguments, const ChunkHandler &AOnChunk)
{
    TCapturedRun run;
    const TCommand command = CommandFor(AProgram, AKind, AArguments);
    if (!command.Error.isEmpty()) {
        run.Error = command.Error;
        return run;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The program runs in its own folder, so relative paths it uses resolve there.
    process.setWorkingDirectory(QFileInfo(AProgram).absolutePath());
    process.start(command.Program, command.Arguments);
    // -1 waits with no time limit.
    if (!process.waitForStarted(-1)) {
        run.Error = QStringLiteral("Could not start \"%1\": %2").arg(AProgram, process.errorString());
        return run;
    }
    // A program that reads its input gets the end of it at once rather than waiting for ever.
    process.closeWriteChannel();
    // The decoder keeps state, so a multibyte character split between two reads is completed on
    // the next read; a read holding only such a fragment decodes to nothing and is skipped.
    QStringDecoder decoder(QStringDecoder::System);
    const auto drain = [&] {
        while (process.bytesAvailable() > 0) {
            const QString text = decoder(process.read(kChunkSize));
            if (text.isEmpty())
                continue;
            run.Output += text;
            if (AOnChunk)
                AOnChunk(text);
        }
    };
    // waitForReadyRead returns false once the process has closed its output or failed, which ends
    // the loop.
    while (process.waitForReadyRead(-1))
        drain();
    process.waitForFinished(-1);
    // Picks up whatever arrived between the last ready signal and the end.
    drain();
    // A read failure is reported through PipeError, with the output gathered so far and ExitCode
    // left at -1.
    if (process.error() == QProcess::ReadError) {
        run.PipeError = true;
        return run;
    }
    if (process.exitStatus() == QProcess::CrashExit) {
        run.Error = QStringLiteral("\"%1\" ended abnormally.").arg(AProgram);
        return run;
    }
    run.ExitCode = process.exitCode();
    return run;
}

QString TProcessProgramStart::RunShell(const QString &AProgram, TProgramKind AKind,
                                       const QStringList &AArguments, bool AMinimized)
{
    Q_UNUSED(AMinimized); // a desktop-independent way to start minimized does not exist here
    // Documents go to the desktop opener and are not waited for.
    if (AKind == TProgramKind::Document) {
#if defined(Q_OS_WIN)
        const QString opener = QStringLiteral("explorer");
#else
        const QString opener = QStringLiteral("xdg-open");
#endif
        if (!QProcess::startDetached(opener, {AProgram}))
            return QStringLiteral("Could not open \"%1\" with %2.").arg(AProgram, opener);
        return {};
    }
    const TCommand command = CommandFor(AProgram, AKind, AArguments);
    if (!command.Error.isEmpty())
        return command.Error;
    QProcess process;
    // Output is discarded; the call still blocks until the program ends.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(command.Program, command.Arguments);
    if (!process.waitForStarted(-1))
        return QStringLiteral("Could not start \"%1\": %2").arg(AProgram, process.errorString());
    process.closeWriteChannel();
    process.waitForFinished(-1);
    return {};
}

} // namespace varnook
