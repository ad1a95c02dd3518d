#pragma once
// The compile job: runs the pre-compile actions, the compiler library and the post-compile
// actions on its own thread and reports every step as text. Reports reach the receiver on the
// thread that created the job, one at a time; the job waits until each one is handled.

#include "compile/CompilerLibrary.h"
#include "compile/ProgramStart.h"
#include "script/InnoScript.h"

#include <QThread>

#include <atomic>
#include <memory>

namespace varnook {

class TRegistryStore;
struct TCompileAction;

// What the job reaches outside itself.
struct TCompileServices
{
    TCompilerLibraryLoader LoadLibrary = LoadCompilerLibrary;
    const TRegistryStore *Registry = nullptr; // code-signing tools; none without a store
    std::shared_ptr<TProgramStart> ProgramStart = std::make_shared<TProcessProgramStart>();
};

class TCompileThread : public QThread
{
    Q_OBJECT

public:
    explicit TCompileThread(TCompileProgress ACallBack, TCompileServices AServices = {},
                            QObject *AParent = nullptr);
    ~TCompileThread() override;

    bool Cancelled() const { return FCancelled; }
    const QStringList &Script() const { return FScript; }
    QStringList &Script() { return FScript; }
    int Line() const { return FLine; }
    const QString &Filename() const { return FFilename; }
    void SetFilename(const QString &AFilename) { FFilename = AFilename; }
    const QString &InnoSetupDir() const { return FInnoSetupDir; }
    void SetInnoSetupDir(const QString &ADir) { FInnoSetupDir = ADir; }
    const TCompileProgress &OnProgress() const { return FOnProgress; }
    void SetOnProgress(TCompileProgress AProgress) { FOnProgress = std::move(AProgress); }
    TInnoScript *InnoScript() const { return FInnoScript; }
    void SetInnoScript(TInnoScript *AScript) { FInnoScript = AScript; }
    bool Unicode() const { return FUnicode; }
    const QStringList &SignTools() const { return FSignTools; }

    // On by default: the job deletes itself on its creating thread once it has ended.
    bool FreeOnTerminate() const { return m_freeOnTerminate; }
    void SetFreeOnTerminate(bool AFree) { m_freeOnTerminate = AFree; }

    void Cancel() { FCancelled = true; }
    void DoProgress(const QString &AMsg, int AProgress = -1, int AMax = -1);
    // The work; run() calls it on the job's thread.
    void Execute();

protected:
    void run() override
    {
        Execute();
        // The library may own a helper process, which belongs to this thread.
        FDll.reset();
    }

private:
    // Runs AWork on the creating thread and waits for it.
    void OnOwnerThread(const std::function<void()> &AWork);
    void ReadCompileActions(QList<TCompileAction> &APre, QList<TCompileAction> &APost);
    // False when the job must stop.
    bool RunActions(const QList<TCompileAction> &AActions, bool APost);
    bool RunAction(const TCompileAction &AAction);
    void LoadSignTools();
    int CompilerCallback(TCompilerCallbackData &AData);
    void ReportError(const TCompilerCallbackData &AData);

    QString FFilename;
    QString FInnoSetupDir;
    QStringList FScript;
    TInnoScript *FInnoScript = nullptr;
    QStringList FSignTools;
    TCompileProgress FOnProgress;
    std::unique_ptr<ICompilerLibrary> FDll;
    bool FUnicode = true;
    int FLine = 0;
    std::atomic<bool> FCancelled = false;
    TCompileServices m_services;
    bool m_freeOnTerminate = true;
};

// Clears the cancel request and creates the job, not yet started. Start it after connecting to
// its finished signal.
TCompileThread *CreateCompileThread(const QString &AFilename, const QString &AInnoSetupDir,
                                    const QStringList &AScript, TCompileProgress AProgress,
                                    TInnoScript *AInnoScript, TCompileServices AServices = {});
// The document's own compile: its file, compiler folder and lines, reporting through its
// DoCompileProgress.
TCompileThread *CreateCompileJob(TInnoScript &AScript, TCompileServices AServices = {});

// Asks the running job to stop at its next compiler callback; safe from any thread.
void CancelCompile();
bool CompileCancelRequested();

} // namespace varnook
