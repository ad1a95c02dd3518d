/*
 * Runs one compile on a worker thread. Execute loads the compiler library through the services and
 * reads the document's actions on the creating thread. It then runs the pre-compile actions, feeds
 * the script lines to the library through CompilerCallback, and runs the post-compile actions.
 * Every report goes through DoProgress, which blocks until the creating thread has handled it. A
 * process-wide cancel flag, cleared by CreateCompileThread, is checked at each compiler callback,
 * and FCancelled records that the job has stopped.
 */
#include "compile/CompileThread.h"

#include "compile/CompInt.h"
#include "compile/CompileAction.h"
#include "compile/CompileDateTime.h"
#include "compile/SignTools.h"
#include "script/Entries.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace varnook {
namespace {

// The one process-wide cancel request: written by the UI, read by the job at each callback.
std::atomic<bool> g_cancelRequest = false;

// The separator printed around the cancel and error reports.
const QString kRule = QStringLiteral("---------------------");

// Gives the folder of AFilename with a trailing slash, e.g. /home/u/setup.iss gives /home/u/. This
// folder is what the job passes to the library as the source path.
QString SourcePath(const QString &AFilename)
{
    QString dir = QFileInfo(AFilename).absolutePath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

} // namespace

void CancelCompile()
{
    g_cancelRequest = true;
}
bool CompileCancelRequested()
{
    return g_cancelRequest;
}

TCompileThread *CreateCompileThread(const QString &AFilename, const QString &AInnoSetupDir,
                                    const QStringList &AScript, TCompileProgress AProgress,
                                    TInnoScript *AInnoScript, TCompileServices AServices)
{
    // Cleared here so that a cancel left over from an earlier job does not stop this one at its
    // first callback.
    g_cancelRequest = false;
    auto *job = new TCompileThread(std::move(AProgress), std::move(AServices));
    job->SetFilename(AFilename);
    job->SetInnoSetupDir(AInnoSetupDir);
    job->Script() = AScript;
    job->SetInnoScript(AInnoScript);
    return job;
}

TCompileThread *CreateCompileJob(TInnoScript &AScript, TCompileServices AServices)
{
    return CreateCompileThread(
        AScript.Filename(), AScript.InnoSetupDir(), AScript.Script().Lines(),
        [&AScript](const void *Sender, const QString &AMsg, int AProgress, int AMax) {
            AScript.DoCompileProgress(Sender, AMsg, AProgress, AMax);
        },
        &AScript, std::move(AServices));
}

TCompileThread::TCompileThread(TCompileProgress ACallBack, TCompileServices AServices, QObject *AParent)
    : QThread(AParent), FOnProgress(std::move(ACallBack)), m_services(std::move(AServices))
{
    // The job object is the connection context, so deleteLater runs on the thread that owns it,
    // after run() has returned.
    connect(this, &QThread::finished, this, [this] {
        if (m_freeOnTerminate)
            deleteLater();
    });
}

TCompileThread::~TCompileThread()
{
    // Waits for run() to end before the members are destroyed.
    wait();
    FDll.reset();
}

void TCompileThread::OnOwnerThread(const std::function<void()> &AWork)
{
    // A blocking queued call made from the owner thread itself would deadlock, so work already on
    // that thread runs directly.
    if (QThread::currentThread() == thread())
        AWork();
    else
        QMetaObject::invokeMethod(this, AWork, Qt::BlockingQueuedConnection);
}

void TCompileThread::DoProgress(const QString &AMsg, int AProgress, int AMax)
{
    if (!FOnProgress)
        return;
    // Capturing by reference is sound because the call blocks until the receiver has handled the
    // message.
    OnOwnerThread([&] { FOnProgress(this, AMsg, AProgress, AMax); });
}

void TCompileThread::ReadCompileActions(QList<TCompileAction> &APre, QList<TCompileAction> &APost)
{
    if (!FInnoScript)
        return;
    // The document belongs to the creating thread, so it is read there.
    OnOwnerThread([&] {
        TInnoScript &script = *FInnoScript;
        // The saved Changed flag is put back after the refresh, so reading the actions leaves the
        // document's modified state as it was.
        const bool changed = script.Changed();
        script.PreCompileActions().Refresh();
        script.PostCompileActions().Refresh();
        for (int i = 0; i < script.PreCompileActions().Count(); ++i)
            APre.append(ReadCompileAction(script, static_cast<const TInnoScriptBaseCompileAction &>(
                                                      *script.PreCompileActions().Items(i))));
        for (int i = 0; i < script.PostCompileActions().Count(); ++i)
            APost.append(ReadCompileAction(script, static_cast<const TInnoScriptBaseCompileAction &>(
                                                       *script.PostCompileActions().Items(i))));
        script.SetChanged(changed);
    });
}

void TCompileThread::Execute()
{
    QString loadError;
    // Without a loader, loadError stays empty, and that empty text is the only report before the
    // job ends.
    FDll = m_services.LoadLibrary
               ? m_services.LoadLibrary(FInnoSetupDir, &loadError,
                                        [this](const QString &AText) { DoProgress(AText); })
               : nullptr;
    FUnicode = FDll ? FDll->Unicode() : true;
    FCancelled = false;
    FLine = 0;
    if (!FDll) {
        DoProgress(loadError);
        return;
    }

    QList<TCompileAction> pre;
    QList<TCompileAction> post;
    // All actions are read before any of them runs. A failing pre-compile action ends the job
    // before the compiler runs.
    ReadCompileActions(pre, post);
    if (!RunActions(pre, false))
        return;

    const TCompilerVersion version = FDll->GetVersion();
    DoProgress(QStringLiteral("Compile started: ") + CompileNowText());
    DoProgress(QStringLiteral("---"));
    DoProgress(QStringLiteral("Compiling script with ") + version.Title + u' ' + version.Version);
    DoProgress(QStringLiteral("---"));

    LoadSignTools();
    // The return value is not used; the outcome reaches the receiver only through the callback's
    // reports.
    FDll->CompileScript(SourcePath(FFilename), SignToolOptions(FSignTools),
                        [this](TCompilerCallbackData &AData) { return CompilerCallback(AData); });
    // A cancelled compile skips the post-compile actions and the FINISHED line.
    if (FCancelled)
        return;

    if (!RunActions(post, true))
        return;
    DoProgress(QStringLiteral("FINISHED"));
}

bool TCompileThread::RunActions(const QList<TCompileAction> &AActions, bool APost)
{
    if (AActions.isEmpty())
        return true;
    const QString which = APost ? QStringLiteral("post-compile") : QStringLiteral("pre-compile");
    DoProgress(QStringLiteral("Running %1 actions...").arg(which));
    for (const TCompileAction &action : AActions) {
        if (APost)
            DoProgress(QStringLiteral("  ") + action.Name);
        // A failing action leaves out the closing banner, and the caller then stops the job.
        if (!RunAction(action))
            return false;
    }
    DoProgress(QStringLiteral("---"));
    DoProgress(QStringLiteral("--- end of %1 actions ---").arg(which));
    DoProgress(QStringLiteral("---"));
    return true;
}

bool TCompileThread::RunAction(const TCompileAction &AAction)
{
    // Matches runminimized anywhere in the flags, ignoring case, whereas the checks below match
    // whole tokens.
    const bool minimized = AAction.Flags.toLower().contains(QStringLiteral("runminimized"));
    DoProgress(QStringLiteral("  ") + AAction.Program + u' ' + AAction.Arguments);
    const QStringList arguments = SplitActionArguments(AAction.Arguments);

    QString error;
    QString program;
    const bool cmdPrompt = HasActionFlag(AAction.Flags, u"CmdPrompt");
    const std::optional<TProgramKind> kind = ClassifyProgram(AAction.Program, &error, &program);
    // An unrecognised program fails the job unless CmdPrompt is set. With CmdPrompt the error is
    // reported, nothing runs, and the exit code stays -1, which AbortOnError ignores.
    if (!kind && !cmdPrompt) {
        // The job ends here; saying why is the only report left to make.
        DoProgress(error);
        return false;
    }
    int exitCode = -1;
    if (!kind) {
        DoProgress(error);
    } else if (cmdPrompt || *kind == TProgramKind::WindowsGui || *kind == TProgramKind::Document) {
        error = m_services.ProgramStart->RunShell(program, *kind, arguments, minimized);
        if (error.isEmpty())
            exitCode = 0;
        else
            DoProgress(error);
    } else {
        const TCapturedRun run = m_services.ProgramStart->RunCaptured(
            program, *kind, arguments, [this](const QString &AChunk) { DoProgress(AChunk); });
        // A pipe failure stops the job as if it were cancelled, whatever the action's flags say.
        if (run.PipeError) {
            DoProgress(QStringLiteral("Pipe read error, could not execute file"));
            FCancelled = true;
            return false;
        }
        if (run.Error.isEmpty())
            DoProgress(run.Output);
        else
            DoProgress(run.Error);
        exitCode = run.ExitCode;
    }
    DoProgress(QStringLiteral("Process exit code: ") + QString::number(exitCode));
    // Only a positive exit code triggers AbortOnError.
    if (exitCode > 0 && HasActionFlag(AAction.Flags, u"AbortOnError")) {
        FCancelled = true;
        return false;
    }
    return true;
}

void TCompileThread::LoadSignTools()
{
    FSignTools.clear();
    if (m_services.Registry)
        ReadSignTools(*m_services.Registry, FSignTools);
}

int TCompileThread::CompilerCallback(TCompilerCallbackData &AData)
{
    // Once stopped, every later callback asks the compiler to abort again without a new report.
    if (FCancelled)
        return iscrRequestAbort;
    // The shared request is acted on only once: this callback reports the cancel and sets
    // FCancelled, so the check above answers every later callback.
    if (g_cancelRequest) {
        DoProgress(kRule);
        DoProgress(QStringLiteral("Compile cancelled."));
        FCancelled = true;
        return iscrRequestAbort;
    }
    switch (AData.Code) {
    case iscbReadScript:
        // FLine hands out one line per request, in order; once all lines have been read, every
        // further request gets a reset LineRead.
        if (FLine < FScript.size())
            AData.LineRead = FScript.at(FLine++);
        else
            AData.LineRead.reset();
        break;
    case iscbNotifyStatus:
        DoProgress(AData.Text);
        break;
    case iscbNotifyIdle:
        // Only non-zero progress is reported, with both values clamped to INT_MAX, so 3000000000
        // becomes 2147483647.
        if (AData.CompressProgress > 0)
            DoProgress(QString(), int(qMin<quint32>(AData.CompressProgress, INT_MAX)),
                       int(qMin<quint32>(AData.CompressProgressMax, INT_MAX)));
        break;
    case iscbNotifySuccess:
        DoProgress(QStringLiteral("EXE=") + AData.Text);
        DoProgress(QStringLiteral("***"));
        break;
    case iscbNotifyError:
        ReportError(AData);
        break;
    default:
        break;
    }
    return iscrContinue;
}

void TCompileThread::ReportError(const TCompilerCallbackData &AData)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // A trailing line break would leave an empty last item, which is dropped. A message "Bad" plus
    // LF yields one line, rewritten as "Bad" plus CRLF.
    QStringList lines = AData.Text.split(lineBreak);
    if (AData.Text.endsWith(u'\n') || AData.Text.endsWith(u'\r'))
        lines.removeLast();
    QString rewritten;
    for (const QString &line : std::as_const(lines))
        rewritten += line + QStringLiteral("\r\n");
    const QString line = QString::number(AData.ErrorLine);
    DoProgress(kRule);
    DoProgress(QStringLiteral("Compile Error!"));
    if (!AData.ErrorFilename.isEmpty())
        DoProgress(QStringLiteral("File: ") + AData.ErrorFilename);
    DoProgress(QStringLiteral("Line: ") + line);
    DoProgress(QStringLiteral("Error: ") + rewritten);
    // A compact line of the form ERROR|12|first message line, where 12 stands for the line number.
    DoProgress(QStringLiteral("ERROR|") + line + u'|' + (lines.isEmpty() ? QString() : lines.first()));
    DoProgress(kRule);
    DoProgress(AData.Text);
}

} // namespace varnook
