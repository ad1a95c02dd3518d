/*
 * Runs the bash installer script in a window, showing its steps, its log and how it ended. Run
 * builds the arguments for one of four modes and starts the script in its own process group,
 * handing it pkexec for root steps when that exists. The script's standard output carries one-line
 * messages (PROGRESS, CANCEL, DONE, EMULATOR, NEEDS-ROOT) that TakeChannelLine turns into window
 * state, while standard error goes to the log only. Finished drains both channels and picks one
 * ending in a fixed order, and Ended sets the final text and buttons. Cancelling sends TERM to the
 * group only while the script's last CANCEL line allows it.
 */
#include "app/InstallCompilerWindow.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace varnook {

namespace {

constexpr auto kScriptName = "install-inno-setup";
// By its absolute path: a pkexec earlier on PATH would be handed the root part.
constexpr auto kPkexec = "/usr/bin/pkexec";

// Quotes an argument for a POSIX shell, so the shown command can be pasted as it stands.
QString ShellQuoted(const QString &AText)
{
    // Plain text is shown as it stands; anything else is wrapped in single quotes, so "/opt/my
    // dir" becomes '/opt/my dir'.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./=+-]+$"));
    if (plain.match(AText).hasMatch())
        return AText;
    QString quoted = AText;
    // Each single quote closes the quoting, adds an escaped quote and reopens it: "it's" becomes
    // 'it'\''s'.
    quoted.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

// Looks beside the installed program ("../lib/varnook") first, then in the source tree when built
// with VARNOOK_SOURCE_DIR; the first existing file is returned with its path cleaned, and empty
// when none is found.
QString FindInstallerScript()
{
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QString programDir = QCoreApplication::applicationDirPath();
        candidates << programDir + QStringLiteral("/../lib/varnook/") + QLatin1String(kScriptName);
    }
#if defined(VARNOOK_SOURCE_DIR)
    candidates << QStringLiteral(VARNOOK_SOURCE_DIR "/scripts/") + QLatin1String(kScriptName);
#endif
    for (const QString &path : std::as_const(candidates)) {
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(path);
    }
    return {};
}

TfrmInstallCompiler::TfrmInstallCompiler(const QString &AScript, const QString &ATargetDir, QWidget *parent)
    : QDialog(parent), FScript(AScript), FTargetDir(ATargetDir)
{
    // Left empty when pkexec cannot be run; Run then passes no "--sudo", and a root step can only
    // end in the NeedsRoot text.
    if (QFileInfo(QLatin1String(kPkexec)).isExecutable())
        FRootProgram = QLatin1String(kPkexec);
    setObjectName(QStringLiteral("frmInstallCompiler"));
    setWindowTitle(QStringLiteral("Install Inno Setup"));
    // Trailing slashes are cut but a lone "/" is kept: "/opt/inno//" becomes "/opt/inno".
    while (FTargetDir.size() > 1 && FTargetDir.endsWith(u'/'))
        FTargetDir.chop(1);

    auto *layout = new QVBoxLayout(this);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("lblInstallStatus"));
    // Step names and paths come from the script and the user: never read as markup.
    FStatus->setTextFormat(Qt::PlainText);
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FStatus);

    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("pbInstall"));
    // An empty bar until a run starts; a range of 0..0 later means busy.
    FProgress->setRange(0, 1);
    FProgress->setValue(0);
    layout->addWidget(FProgress);

    FLog = new QPlainTextEdit(this);
    FLog->setObjectName(QStringLiteral("memInstallLog"));
    FLog->setReadOnly(true);
    FLog->setLineWrapMode(QPlainTextEdit::NoWrap);
    FLog->setMinimumSize(560, 240);
    layout->addWidget(FLog, 1);

    auto *buttons = new QDialogButtonBox(this);
    FEmulator = buttons->addButton(QStringLiteral("Use the emulator (slow)"), QDialogButtonBox::ActionRole);
    FEmulator->setObjectName(QStringLiteral("btnInstallEmulator"));
    FEmulator->hide();
    FRemoveEmulator =
        buttons->addButton(QStringLiteral("Undo the emulator route"), QDialogButtonBox::ActionRole);
    FRemoveEmulator->setObjectName(QStringLiteral("btnInstallRemoveEmulator"));
    FRemoveEmulator->hide();
    FCancel = buttons->addButton(QDialogButtonBox::Cancel);
    FCancel->setObjectName(QStringLiteral("btnInstallCancel"));
    FClose = buttons->addButton(QDialogButtonBox::Close);
    FClose->setObjectName(QStringLiteral("btnInstallClose"));
    FClose->hide();
    layout->addWidget(buttons);
    connect(FEmulator, &QPushButton::clicked, this,
            [this] { Run(FEmulatorState == u"disabled" ? TMode::EnableEmulatorEntry : TMode::Emulate); });
    connect(FRemoveEmulator, &QPushButton::clicked, this, &TfrmInstallCompiler::StartRemoveEmulator);
    connect(FCancel, &QPushButton::clicked, this, &TfrmInstallCompiler::Cancel);
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmInstallCompiler::~TfrmInstallCompiler()
{
    // Disconnected first so no finished signal reaches a window being destroyed; the group gets
    // TERM, ten seconds to clean up, then KILL and one more second.
    if (FProcess && FProcess->state() != QProcess::NotRunning) {
        // The script cleans its staging folder on TERM; waiting lets it. A part running as root
        // cannot be signalled from here and finishes on its own.
        FProcess->disconnect(this);
        KillGroup(SIGTERM);
        if (!FProcess->waitForFinished(10000))
            KillGroup(SIGKILL);
        FProcess->waitForFinished(1000);
    }
}

// The command a user can paste into a terminal, without Run's "--progress" and "--sudo"; for
// example Emulate with target "/opt/inno" gives "<script> --dir /opt/inno --emulate-32bit".
QString TfrmInstallCompiler::TerminalCommand() const
{
    QStringList parts{ShellQuoted(FScript)};
    if (FMode == TMode::RemoveEmulator)
        return (parts << QStringLiteral("--remove-emulator")).join(u' ');
    parts << QStringLiteral("--dir") << ShellQuoted(FTargetDir);
    if (FMode == TMode::Emulate || FMode == TMode::EnableEmulatorEntry)
        parts << QStringLiteral("--emulate-32bit");
    if (FMode == TMode::EnableEmulatorEntry)
        parts << QStringLiteral("--enable-emulator-entry");
    return parts.join(u' ');
}

void TfrmInstallCompiler::Start(bool AEmulate)
{
    Run(AEmulate ? TMode::Emulate : TMode::Install);
}

void TfrmInstallCompiler::StartRemoveEmulator()
{
    Run(TMode::RemoveEmulator);
}

// Ignored while a run is going. Every per-run field is reset, but FEmulatorOn is kept, so a route
// set up by an earlier run still shows its Undo button.
void TfrmInstallCompiler::Run(TMode AMode)
{
    if (FState == TState::Running)
        return;
    FMode = AMode;
    FSawNeedsRoot = false;
    FCancelling = false;
    FCancelAllowed = true;
    FStep.clear();
    FDonePackages.clear();
    FDoneCompiler = false;
    FDoneEmulator = false;
    FEmulatorState.clear();
    FPendingChannel.clear();
    FPendingLog.clear();
    // For example Install into "/opt/inno" with pkexec present gives "--progress --dir /opt/inno
    // --sudo /usr/bin/pkexec".
    FArguments = {QStringLiteral("--progress")};
    if (AMode == TMode::RemoveEmulator)
        FArguments << QStringLiteral("--remove-emulator");
    else
        FArguments << QStringLiteral("--dir") << FTargetDir;
    if (!FRootProgram.isEmpty())
        FArguments << QStringLiteral("--sudo") << FRootProgram;
    if (AMode == TMode::Emulate || AMode == TMode::EnableEmulatorEntry)
        FArguments << QStringLiteral("--emulate-32bit");
    if (AMode == TMode::EnableEmulatorEntry)
        FArguments << QStringLiteral("--enable-emulator-entry");

    // The process of an earlier run has ended by now; deleting it drops its connections before the
    // new one is made.
    delete FProcess;
    FProcess = new QProcess(this);
    // Standard output is the script's own channel; whatever its tools print arrives on standard
    // error and goes into the log only.
    FProcess->setProcessChannelMode(QProcess::SeparateChannels);
    // A group of its own, so Cancel reaches the download or package tool the script waits on
    // as well: bash runs its cleanup only once that child has ended.
    FProcess->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(FProcess, &QProcess::readyReadStandardOutput, this, &TfrmInstallCompiler::ReadChannel);
    connect(FProcess, &QProcess::readyReadStandardError, this, &TfrmInstallCompiler::ReadLog);
    connect(FProcess, &QProcess::finished, this, &TfrmInstallCompiler::Finished);
    // Only a failure to start is handled here, as such a process never emits finished.
    connect(FProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError AError) {
        if (AError == QProcess::FailedToStart)
            Ended(TState::Failed, QStringLiteral("The installer %1 could not be started: %2")
                                      .arg(QDir::toNativeSeparators(FScript), FProcess->errorString()));
    });

    FState = TState::Running;
    FEmulator->hide();
    FRemoveEmulator->hide();
    FClose->hide();
    FCancel->show();
    UpdateCancel();
    FProgress->setRange(0, 0); // busy until the script names its first step
    switch (AMode) {
    case TMode::Install:
        FStatus->setText(
            QStringLiteral("Installing Inno Setup into %1...").arg(QDir::toNativeSeparators(FTargetDir)));
        break;
    case TMode::Emulate:
    case TMode::EnableEmulatorEntry:
        FStatus->setText(QStringLiteral("Setting up the emulator route..."));
        break;
    case TMode::RemoveEmulator:
        FStatus->setText(QStringLiteral("Removing the emulator route..."));
        break;
    }
    // The log's first line shows the full command shell-quoted, e.g. "$
    // /usr/lib/varnook/install-inno-setup --progress --dir /opt/inno".
    QStringList shown{ShellQuoted(FScript)};
    for (const QString &argument : std::as_const(FArguments))
        shown << ShellQuoted(argument);
    FLog->appendPlainText(QStringLiteral("$ ") + shown.join(u' '));
    // Run through /bin/bash, so the script file needs no execute permission.
    FProcess->start(QStringLiteral("/bin/bash"), QStringList{FScript} + FArguments);
}

void TfrmInstallCompiler::UpdateCancel()
{
    FCancel->setEnabled(CanCancel());
    // The tooltip explains a disabled Cancel only when the script's last CANCEL line said "no".
    FCancel->setToolTip(FCancelAllowed
                            ? QString()
                            : QStringLiteral("This step cannot be stopped safely; wait for it to end."));
}

// Once the run ended, Cancel just closes the window. While it runs, the group gets TERM and
// FCancelling is set; the ending itself is decided in Finished.
void TfrmInstallCompiler::Cancel()
{
    if (FState != TState::Running) {
        QDialog::reject();
        return;
    }
    // A step run as root cannot be signalled from here, and a stopped folder swap would leave no
    // compiler: the window waits for such a step instead of claiming it stopped it.
    if (!CanCancel())
        return;
    FCancelling = true;
    UpdateCancel();
    FStatus->setText(QStringLiteral("Cancelling: the installer removes what it has not finished..."));
    KillGroup(SIGTERM);
}

void TfrmInstallCompiler::reject()
{
    // Esc and the title bar's close button cancel a running install instead of leaving it
    // running unseen.
    Cancel();
}

void TfrmInstallCompiler::KillGroup(int ASignal)
{
    if (!FProcess)
        return;
    // The negative pid signals the whole group set up in Run; a pid of 0 (not started) is skipped,
    // as kill(0) would signal this program's own group.
    const qint64 pid = FProcess->processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), ASignal);
}

void TfrmInstallCompiler::ReadChannel()
{
    // Bytes are buffered and only complete lines are taken; a partial line waits for more output
    // or for Finished.
    FPendingChannel += FProcess->readAllStandardOutput();
    qsizetype end;
    while ((end = FPendingChannel.indexOf('\n')) >= 0) {
        TakeChannelLine(QString::fromUtf8(FPendingChannel.left(end)));
        FPendingChannel.remove(0, end + 1);
    }
}

void TfrmInstallCompiler::ReadLog()
{
    FPendingLog += FProcess->readAllStandardError();
    // Everything up to the last newline goes to the log in one piece; the unfinished rest waits.
    const qsizetype end = FPendingLog.lastIndexOf('\n');
    if (end < 0)
        return;
    TakeLogText(FPendingLog.left(end));
    FPendingLog.remove(0, end + 1);
}

void TfrmInstallCompiler::TakeLogText(const QByteArray &AText)
{
    FLog->appendPlainText(QString::fromUtf8(AText));
}

void TfrmInstallCompiler::TakeChannelLine(const QString &ALine)
{
    static const QRegularExpression progress(QStringLiteral("^PROGRESS (\\d+)/(\\d+) ?(.*)$"));
    const QRegularExpressionMatch match = progress.match(ALine);
    if (match.hasMatch()) {
        // "PROGRESS 3/5 Downloading" sets the bar to 0..5 with value 2; bad counts such as "6/5"
        // leave the bar alone but still show and log the step's name.
        const int total = match.captured(2).toInt();
        const int step = match.captured(1).toInt();
        if (total > 0 && step >= 0 && step <= total) {
            // A step is shown as begun: the bar fills as steps end.
            FProgress->setRange(0, total);
            FProgress->setValue(step - 1 < 0 ? 0 : step - 1);
        }
        FStep = match.captured(3);
        // While cancelling, the status keeps the cancelling text rather than the step's name.
        if (!FCancelling)
            FStatus->setText(FStep);
        FLog->appendPlainText(QStringLiteral("== ") + FStep);
        return;
    }
    if (ALine == u"CANCEL no" || ALine == u"CANCEL yes") {
        FCancelAllowed = ALine.endsWith(u"yes");
        UpdateCancel();
        return;
    }
    if (ALine.startsWith(QLatin1String("DONE packages "))) {
        // "DONE packages a b" keeps "a b" to be named in the ending text.
        FDonePackages = ALine.mid(14);
        return;
    }
    if (ALine.startsWith(QLatin1String("DONE compiler "))) {
        FDoneCompiler = true;
        return;
    }
    if (ALine == u"DONE emulator") {
        FDoneEmulator = true;
        FEmulatorOn = true;
        return;
    }
    if (ALine.startsWith(QLatin1String("EMULATOR "))) {
        // "on", "removed" and "failed" change FEmulatorOn; any other state, such as "disabled", is
        // only stored for No32BitText and the Emulator button.
        FEmulatorState = ALine.mid(9);
        if (FEmulatorState == u"on")
            FEmulatorOn = true;
        else if (FEmulatorState == u"removed" || FEmulatorState == u"failed")
            FEmulatorOn = false;
        return;
    }
    if (ALine == u"NEEDS-ROOT" || ALine.startsWith(QLatin1String("NEEDS-ROOT "))) {
        // Only acted on when the run fails for another reason.
        FSawNeedsRoot = true;
        return;
    }
    // Not a line of the channel: shown, never acted on.
    FLog->appendPlainText(ALine);
}

// Lists what this run left installed, for the cancelled and failed endings; empty when nothing was
// reported.
QString TfrmInstallCompiler::DoneText() const
{
    QStringList parts;
    if (FDoneCompiler)
        parts << QStringLiteral("The Inno Setup compiler was installed in %1 and stays there.")
                     .arg(QDir::toNativeSeparators(FTargetDir));
    if (!FDonePackages.isEmpty())
        parts << QStringLiteral("The packages installed as root (%1) stay installed.").arg(FDonePackages);
    if (FDoneEmulator)
        parts << QStringLiteral(
            "The emulator route stays registered; \"Undo the emulator route\" removes it.");
    return parts.join(u' ');
}

QString TfrmInstallCompiler::CancelledText() const
{
    QStringList parts{QStringLiteral("Cancelled during \"%1\".")
                          .arg(FStep.isEmpty() ? QStringLiteral("the start") : FStep)};
    // The target folder is only said to be unchanged when the compiler was not reported done and
    // the mode had a target at all.
    if (!FDoneCompiler && FMode != TMode::RemoveEmulator)
        parts << QStringLiteral("The unfinished download and copy were removed; %1 is as it was.")
                     .arg(QDir::toNativeSeparators(FTargetDir));
    const QString done = DoneText();
    if (!done.isEmpty())
        parts << done;
    if (FStep.startsWith(QLatin1String("Preparing Wine")))
        parts << QStringLiteral("Wine's folder was not finished; Wine prepares it on the first compile, "
                                "which takes longer then.");
    // Said only when no DONE line arrived during the run.
    if (FDonePackages.isEmpty() && !FDoneCompiler && !FDoneEmulator)
        parts << QStringLiteral("Nothing was installed or changed.");
    return parts.join(u' ');
}

// One of three texts by the script's emulator state: failed, present but switched off, or not set
// up.
QString TfrmInstallCompiler::No32BitText() const
{
    if (FEmulatorState == u"failed")
        return QStringLiteral(
            "This machine cannot run 32-bit programs, and the qemu emulator did not make "
            "Wine's 32-bit part start either, so the emulator route was taken back: nothing "
            "is registered for it. The log below tells more.");
    const QString route =
        QStringLiteral(
            "It registers qemu-i386 with the kernel for every 32-bit program of every user on this "
            "machine, now and after every restart (/etc/binfmt.d/varnook-qemu-i386.conf), and needs the "
            "administrator password. \"Undo the emulator route\" here, or \"%1 --remove-emulator\" in a "
            "terminal, takes it away again.")
            .arg(QFileInfo(FScript).fileName());
    if (FEmulatorState == u"disabled")
        return QStringLiteral(
                   "This machine cannot run 32-bit programs, and the Inno Setup compiler is one. "
                   "A qemu-i386 emulator entry is registered but was switched off; it is left as it "
                   "is unless you switch it on. ") +
               route;
    return QStringLiteral("This machine cannot run 32-bit programs, and the Inno Setup compiler is one. The "
                          "qemu emulator can run it, slowly: about a minute per compile, minutes for the "
                          "first. ") +
           route;
}

void TfrmInstallCompiler::Finished(int AExitCode, QProcess::ExitStatus AStatus)
{
    // Output left in the pipes is read before judging; a last line without a newline is still
    // taken as a line.
    ReadChannel();
    if (!FPendingChannel.isEmpty()) {
        TakeChannelLine(QString::fromUtf8(FPendingChannel));
        FPendingChannel.clear();
    }
    FPendingLog += FProcess->readAllStandardError();
    if (!FPendingLog.isEmpty()) {
        TakeLogText(FPendingLog.endsWith('\n') ? FPendingLog.chopped(1) : FPendingLog);
        FPendingLog.clear();
    }
    const bool succeeded = AStatus == QProcess::NormalExit && AExitCode == 0;
    // A cancel that came during the last step that could not be stopped is too late: the run
    // finished, and saying otherwise would be wrong.
    if (FCancelling && !succeeded) {
        Ended(TState::Cancelled, CancelledText());
        return;
    }
    if (succeeded && FMode == TMode::RemoveEmulator) {
        FEmulatorOn = false;
        Ended(TState::EmulatorRemoved,
              QStringLiteral("The emulator route is removed: 32-bit programs are no longer handed to "
                             "qemu-i386, and the compiler cannot run on this machine without it."));
        return;
    }
    if (succeeded) {
        // No PROGRESS line may have arrived, leaving the bar busy at 0..0; it is given a range so
        // it can show full.
        if (FProgress->maximum() == 0)
            FProgress->setRange(0, 1);
        FProgress->setValue(FProgress->maximum());
        QString text =
            QStringLiteral("Inno Setup is installed in %1.").arg(QDir::toNativeSeparators(FTargetDir));
        if (FEmulatorOn)
            text +=
                QStringLiteral(" Compiles run through the qemu emulator, slowly; \"Undo the emulator route\" "
                               "takes it away again.");
        Ended(TState::Succeeded, text);
        emit Installed(FTargetDir);
        return;
    }
    // Exit code 3 is read as the machine lacking 32-bit support, and the emulator button is
    // offered with the wording for its state.
    if (AStatus == QProcess::NormalExit && AExitCode == 3) {
        Ended(TState::No32Bit, No32BitText());
        if (FEmulatorState == u"disabled")
            FEmulator->setText(QStringLiteral("Switch the emulator on (slow)"));
        else
            FEmulator->setText(QStringLiteral("Use the emulator (slow)"));
        FEmulator->show();
        return;
    }
    // Reached only after a failure in which the script said a root step was needed.
    if (FSawNeedsRoot) {
        Ended(TState::NeedsRoot,
              QStringLiteral("Installing needs the administrator password, and no program to ask for it "
                             "(pkexec) is installed. Run this in a terminal, then compile again:\n\n%1")
                  .arg(TerminalCommand()));
        return;
    }
    QString text = QStringLiteral("The installation failed; the log below tells why.");
    if (const QString done = DoneText(); !done.isEmpty())
        text += u' ' + done;
    Ended(TState::Failed, text);
}

// The single place each ending goes through: a busy bar is stopped, the text goes to both status
// and log, and Close becomes the default button.
void TfrmInstallCompiler::Ended(TState AState, const QString &AText)
{
    FState = AState;
    if (FProgress->maximum() == 0)
        FProgress->setRange(0, 1);
    FStatus->setText(AText);
    FLog->appendPlainText(AText);
    FCancel->hide();
    // Undo is offered while the emulator route is on, except right after a run that removed it.
    FRemoveEmulator->setVisible(FEmulatorOn && AState != TState::EmulatorRemoved);
    FClose->show();
    FClose->setDefault(true);
}

} // namespace varnook
