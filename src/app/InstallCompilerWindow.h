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
        No32Bit
    };

    // AScript is the installer script, ATargetDir the folder the compiler goes into.
    TfrmInstallCompiler(const QString &AScript, const QString &ATargetDir, QWidget *parent = nullptr);
    ~TfrmInstallCompiler() override;

    // The program that asks for the root password (pkexec); empty runs without one, and the
    // window shows the terminal command when root is needed. pkexec from PATH by default.
    void SetRootProgram(const QString &AProgram) { FRootProgram = AProgram; }

    void Start(bool AEmulate = false);
    void Cancel();

    TState State() const { return FState; }
    QString TargetDir() const { return FTargetDir; }
    // What to type in a terminal where no password program is there.
    QString TerminalCommand() const;

signals:
    // The script ended well: the compiler is in ATargetDir.
    void Installed(const QString &ATargetDir);

protected:
    void reject() override;

private:
    void ReadOutput();
    void TakeLine(const QString &ALine);
    void Finished(int AExitCode, QProcess::ExitStatus AStatus);
    void Ended(TState AState, const QString &AText);
    void KillGroup(int ASignal);

    QString FScript;
    QString FTargetDir;
    QString FRootProgram;
    QStringList FArguments;
    TState FState = TState::Idle;
    bool FCancelling = false;
    bool FEmulate = false;
    bool FSawNeedsRoot = false;
    QByteArray FPending; // output after the last full line
    QProcess *FProcess = nullptr;
    QProgressBar *FProgress = nullptr;
    QLabel *FStatus = nullptr;
    QPlainTextEdit *FLog = nullptr;
    QPushButton *FEmulator = nullptr;
    QPushButton *FCancel = nullptr;
    QPushButton *FClose = nullptr;
};

} // namespace varnook
