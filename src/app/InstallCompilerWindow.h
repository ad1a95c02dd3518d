#pragma once
// "Install Inno Setup": runs scripts/install-inno-setup under the program, so the program and the
// command line install the compiler the same way, and shows its steps and output.

#include <QDialog>
#include <QProcess>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace varnook {

// The installer script beside the program: lib/varnook/ of an installed program, or the source
// tree's scripts/ for a build tree. Empty when neither is there.
QString FindInstallerScript();

class TfrmInstallCompiler : public QDialog
{
    Q_OBJECT
public:
    enum class TState
    {
        Idle,
        Running,
        Succeeded,
        Failed,
        Cancelled,
        NeedsRoot,
        No32Bit,
        EmulatorRemoved
    };

    // AScript is the installer script, ATargetDir the folder the compiler goes into.
    TfrmInstallCompiler(const QString &AScript, const QString &ATargetDir, QWidget *parent = nullptr);
    ~TfrmInstallCompiler() override;

    // The program that asks for the administrator password, by its absolute path; /usr/bin/pkexec
    // when it is there. Empty runs without one, and the window shows the terminal command when
    // root is needed.
    void SetRootProgram(const QString &AProgram) { FRootProgram = AProgram; }

    // AEmulate sets up the emulator route where 32-bit programs cannot run.
    void Start(bool AEmulate = false);
    // Takes the emulator route away again.
    void StartRemoveEmulator();
    // Stops the installer where that is safe; ignored during a step that cannot be stopped.
    void Cancel();

    TState State() const { return FState; }
    QString TargetDir() const { return FTargetDir; }
    // False while the installer runs a step that cannot be stopped (as root, or the folder swap).
    bool CanCancel() const { return FState == TState::Running && FCancelAllowed && !FCancelling; }
    // What to type in a terminal where no password program is there.
    QString TerminalCommand() const;

signals:
    // The script ended well: the compiler is in ATargetDir.
    void Installed(const QString &ATargetDir);

protected:
    void reject() override;

private:
    enum class TMode
    {
        Install,
        Emulate,
        EnableEmulatorEntry,
        RemoveEmulator
    };
    void Run(TMode AMode);
    void ReadChannel();
    void ReadLog();
    void TakeChannelLine(const QString &ALine);
    void TakeLogText(const QByteArray &AText);
    void Finished(int AExitCode, QProcess::ExitStatus AStatus);
    void Ended(TState AState, const QString &AText);
    void KillGroup(int ASignal);
    void UpdateCancel();
    // What this run left in place: packages, the compiler folder, the emulator route.
    QString DoneText() const;
    QString CancelledText() const;
    QString No32BitText() const;

    QString FScript;
    QString FTargetDir;
    QString FRootProgram;
    QStringList FArguments;
    TMode FMode = TMode::Install;
    TState FState = TState::Idle;
    bool FCancelling = false;
    bool FCancelAllowed = true;
    bool FSawNeedsRoot = false;
    // Reported by the script on its channel during the current run.
    QString FStep;         // the step begun last
    QString FDonePackages; // installed as root
    bool FDoneCompiler = false;
    bool FDoneEmulator = false;
    QString FEmulatorState;     // on, failed, disabled, removed; empty when not reported
    bool FEmulatorOn = false;   // in place after any run of this window
    QByteArray FPendingChannel; // output after the last full line
    QByteArray FPendingLog;
    QProcess *FProcess = nullptr;
    QProgressBar *FProgress = nullptr;
    QLabel *FStatus = nullptr;
    QPlainTextEdit *FLog = nullptr;
    QPushButton *FEmulator = nullptr;
    QPushButton *FRemoveEmulator = nullptr;
    QPushButton *FCancel = nullptr;
    QPushButton *FClose = nullptr;
};

} // namespace varnook
