#pragma once
// The modal window that runs one compile job, shows its reports, turns its markers into commands
// (run the setup, open its folder, find the error) and writes the compile log when it closes.

#include <QDialog>
#include <QPointer>

#include <functional>

class QAction;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace varnook {

class IMainWindow;
class IMessageService;
class TCompileThread;
class TInnoScript;
struct TCompileServices;

// Starts the built setup program or opens a folder without waiting; tests replace it.
using TShellOpen = std::function<void(const QString &APath)>;
void OpenWithDesktop(const QString &APath);
// The compiler's error message as one line, without the column line a [Code] error starts with.
QString ErrorMessageText(const QString &AText);

class TfrmCompiling : public QDialog
{
    Q_OBJECT
public:
    TfrmCompiling(TInnoScript &AScript, IMessageService &AMessages,
                  std::function<TCompileServices()> AServices, QWidget *parent = nullptr);
    ~TfrmCompiling() override;

    bool CloseOnComplete() const { return FCloseOnComplete; }
    void SetCloseOnComplete(bool on) { FCloseOnComplete = on; }
    // With close on complete: whether a compile that did not succeed closes the window too. Off,
    // the window stays with its error, so it is seen and nothing runs after it.
    void SetCloseOnFailure(bool on) { FCloseOnFailure = on; }
    void SetMainWindow(IMainWindow *AMain) { FMain = AMain; }
    void SetShellOpen(TShellOpen AOpen) { FShellOpen = std::move(AOpen); }
    void SetFormsFile(const QString &AFile) { FFormsFile = AFile; }
    // Milliseconds to wait after the finish marker, so the finish lines precede the job's end.
    void SetFinishPause(int AMilliseconds) { FFinishPause = AMilliseconds; }

    // Handles one report of the job, as the job's progress callback does.
    void CompileProgress(const QString &AMsg, int AProgress, int AMax);
    void WriteLog();

    const QString &ExeFilename() const { return FExeFilename; }
    bool ErrorFound() const { return FErrorFound; }
    int ErrorLine() const { return FErrorLine; }
    int ErrorColumn() const { return FErrorColumn; }
    // The file the compiler's error is in; empty for the main script.
    const QString &ErrorFile() const { return FErrorFile; }
    // The first line of the compiler's error message.
    const QString &ErrorMessage() const { return FErrorMessage; }
    QString MemoText() const;
    bool JobRunning() const { return FJobRunning; }
    // The job ended with its finish marker and no error: there is a setup to run.
    bool Succeeded() const { return FFinished && !FErrorFound && !FJobRunning; }

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void StartJob();
    void JobEnded();
    void ScrollToEnd();
    void Append(const QString &AText);
    void AppendLine(const QString &ALine);
    void SetButtonAction(QPushButton *AButton, QAction *AAction);

    TInnoScript &FScript;
    IMessageService &FMessages;
    std::function<TCompileServices()> FServices;
    IMainWindow *FMain = nullptr;
    TShellOpen FShellOpen = OpenWithDesktop;
    QString FFormsFile;
    bool FCloseOnComplete = false;
    bool FCloseOnFailure = false;
    bool FErrorFound = false;
    bool FFinished = false;
    bool FStarted = false;
    bool FJobRunning = false;
    int FCloseRequested = -1; // the result of a close asked for while the job ran
    int FErrorLine = 0;
    int FErrorColumn = 0;
    bool FInErrorReport = false; // between the error report's heading and its marker
    QString FErrorFile;
    QString FErrorMessage;
    int FFinishPause = 1000;
    int FMemoLines = 0;
    QString FExeFilename;
    QPointer<TCompileThread> FCompileThread;

    QLabel *lblMainTitle = nullptr;
    QLabel *lblSubTitle = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *Button2 = nullptr;
    QPushButton *Button3 = nullptr;
    QAction *actAbort = nullptr;
    QAction *actClose = nullptr;
    QAction *actRunSetup = nullptr;
    QAction *actOpenFolder = nullptr;
    QAction *actFindError = nullptr;
};

} // namespace varnook
