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
#include <QStandardPaths>
#include <QVBoxLayout>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace varnook {

namespace {

constexpr auto kScriptName = "install-inno-setup";

// Quotes an argument for a POSIX shell, so the shown command can be pasted as it stands.
QString ShellQuoted(const QString &AText)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./=+-]+$"));
    if (plain.match(AText).hasMatch())
        return AText;
    QString quoted = AText;
    quoted.replace(u'\'', QLatin1String("'\\''"));
    return u'\'' + quoted + u'\'';
}

} // namespace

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
    : QDialog(parent), FScript(AScript), FTargetDir(ATargetDir),
      FRootProgram(QStandardPaths::findExecutable(QStringLiteral("pkexec")))
{
    setObjectName(QStringLiteral("frmInstallCompiler"));
    setWindowTitle(QStringLiteral("Install Inno Setup"));
    while (FTargetDir.size() > 1 && FTargetDir.endsWith(u'/'))
        FTargetDir.chop(1);

    auto *layout = new QVBoxLayout(this);
    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("lblInstallStatus"));
    FStatus->setWordWrap(true);
    FStatus->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(FStatus);

    FProgress = new QProgressBar(this);
    FProgress->setObjectName(QStringLiteral("pbInstall"));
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
    FCancel = buttons->addButton(QDialogButtonBox::Cancel);
    FCancel->setObjectName(QStringLiteral("btnInstallCancel"));
    FClose = buttons->addButton(QDialogButtonBox::Close);
    FClose->setObjectName(QStringLiteral("btnInstallClose"));
    FClose->hide();
    layout->addWidget(buttons);
    connect(FEmulator, &QPushButton::clicked, this, [this] { Start(true); });
    connect(FCancel, &QPushButton::clicked, this, &TfrmInstallCompiler::Cancel);
    connect(FClose, &QPushButton::clicked, this, &QDialog::accept);
}

TfrmInstallCompiler::~TfrmInstallCompiler()
{
    if (FProcess && FProcess->state() != QProcess::NotRunning) {
        // The script cleans its staging folder on TERM; waiting lets it.
        FProcess->disconnect(this);
        KillGroup(SIGTERM);
        if (!FProcess->waitForFinished(10000))
            KillGroup(SIGKILL);
        FProcess->waitForFinished(1000);
    }
}

QString TfrmInstallCompiler::TerminalCommand() const
{
    QStringList parts{ShellQuoted(FScript), QStringLiteral("--dir"), ShellQuoted(FTargetDir)};
    if (FEmulate)
        parts << QStringLiteral("--emulate-32bit");
    return parts.join(u' ');
}

void TfrmInstallCompiler::Start(bool AEmulate)
{
    if (FState == TState::Running)
        return;
    FEmulate = AEmulate;
    FSawNeedsRoot = false;
    FCancelling = false;
    FPending.clear();
    FArguments = {QStringLiteral("--progress"), QStringLiteral("--dir"), FTargetDir};
    if (!FRootProgram.isEmpty())
        FArguments << QStringLiteral("--sudo") << FRootProgram;
    if (AEmulate)
        FArguments << QStringLiteral("--emulate-32bit");

    delete FProcess;
    FProcess = new QProcess(this);
    FProcess->setProcessChannelMode(QProcess::MergedChannels);
    // A group of its own, so Cancel reaches the download or package tool the script waits on
    // as well: bash runs its cleanup only once that child has ended.
    FProcess->setChildProcessModifier([] { ::setpgid(0, 0); });
    connect(FProcess, &QProcess::readyReadStandardOutput, this, &TfrmInstallCompiler::ReadOutput);
    connect(FProcess, &QProcess::finished, this, &TfrmInstallCompiler::Finished);
    connect(FProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError AError) {
        if (AError == QProcess::FailedToStart)
            Ended(TState::Failed, QStringLiteral("The installer %1 could not be started: %2")
                                      .arg(QDir::toNativeSeparators(FScript), FProcess->errorString()));
    });

    FState = TState::Running;
    FEmulator->hide();
    FClose->hide();
    FCancel->show();
    FCancel->setEnabled(true);
    FProgress->setRange(0, 0); // busy until the script names its first step
    FStatus->setText(
        AEmulate
            ? QStringLiteral("Setting up the emulator route...")
            : QStringLiteral("Installing Inno Setup into %1...").arg(QDir::toNativeSeparators(FTargetDir)));
    QStringList shown{ShellQuoted(FScript)};
    for (const QString &argument : std::as_const(FArguments))
        shown << ShellQuoted(argument);
    FLog->appendPlainText(QStringLiteral("$ ") + shown.join(u' '));
    FProcess->start(QStringLiteral("/bin/bash"), QStringList{FScript} + FArguments);
}

void TfrmInstallCompiler::Cancel()
{
    if (FState != TState::Running) {
        QDialog::reject();
        return;
    }
    FCancelling = true;
    FCancel->setEnabled(false);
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
    const qint64 pid = FProcess->processId();
    if (pid > 0)
        ::kill(-static_cast<pid_t>(pid), ASignal);
}

void TfrmInstallCompiler::ReadOutput()
{
    FPending += FProcess->readAllStandardOutput();
    qsizetype end;
    while ((end = FPending.indexOf('\n')) >= 0) {
        TakeLine(QString::fromUtf8(FPending.left(end)));
        FPending.remove(0, end + 1);
    }
}

void TfrmInstallCompiler::TakeLine(const QString &ALine)
{
    static const QRegularExpression progress(QStringLiteral("^PROGRESS (\\d+)/(\\d+) ?(.*)$"));
    const QRegularExpressionMatch match = progress.match(ALine);
    if (match.hasMatch()) {
        const int total = match.captured(2).toInt();
        const int step = match.captured(1).toInt();
        if (total > 0 && step >= 0 && step <= total) {
            // A step is shown as begun: the bar fills as steps end.
            FProgress->setRange(0, total);
            FProgress->setValue(step - 1 < 0 ? 0 : step - 1);
        }
        FStatus->setText(match.captured(3));
        FLog->appendPlainText(QStringLiteral("== ") + match.captured(3));
        return;
    }
    if (ALine.startsWith(QLatin1String("NEEDS-ROOT ")))
        FSawNeedsRoot = true;
    FLog->appendPlainText(ALine);
}

void TfrmInstallCompiler::Finished(int AExitCode, QProcess::ExitStatus AStatus)
{
    ReadOutput();
    if (!FPending.isEmpty()) {
        TakeLine(QString::fromUtf8(FPending));
        FPending.clear();
    }
    if (FCancelling) {
        Ended(TState::Cancelled, QStringLiteral("Cancelled. Nothing was left half-installed; the compiler "
                                                "folder is as it was."));
        return;
    }
    if (AStatus == QProcess::NormalExit && AExitCode == 0) {
        if (FProgress->maximum() == 0)
            FProgress->setRange(0, 1);
        FProgress->setValue(FProgress->maximum());
        Ended(TState::Succeeded,
              QStringLiteral("Inno Setup is installed in %1.").arg(QDir::toNativeSeparators(FTargetDir)));
        emit Installed(FTargetDir);
        return;
    }
    if (AStatus == QProcess::NormalExit && AExitCode == 3) {
        Ended(TState::No32Bit,
              QStringLiteral("This machine cannot run 32-bit programs, and the Inno Setup compiler is one. "
                             "The qemu emulator can run it, slowly: about a minute per compile, minutes "
                             "for the first. Setting it up needs the administrator password."));
        FEmulator->show();
        return;
    }
    if (FSawNeedsRoot) {
        Ended(TState::NeedsRoot,
              QStringLiteral("Installing needs the administrator password, and no program to ask for it "
                             "(pkexec) is installed. Run this in a terminal, then compile again:\n\n%1")
                  .arg(TerminalCommand()));
        return;
    }
    Ended(TState::Failed, QStringLiteral("The installation failed; the log below tells why."));
}

void TfrmInstallCompiler::Ended(TState AState, const QString &AText)
{
    FState = AState;
    if (FProgress->maximum() == 0)
        FProgress->setRange(0, 1);
    FStatus->setText(AText);
    FLog->appendPlainText(AText);
    FCancel->hide();
    FClose->show();
    FClose->setDefault(true);
}

} // namespace varnook
