#pragma once
// The Windows compiler library run by the iscbridge helper under Wine, for systems that cannot
// load ISCmplr.dll themselves. The helper's protocol is described in iscbridge/BridgeProtocol.h.

#include "compile/CompilerLibrary.h"

#include <QByteArray>

#include <functional>
#include <memory>

class QProcess;

namespace varnook {

struct TBridgeLaunch
{
    QString Wine;   // the wine program
    QString Helper; // iscbridge32.exe or iscbridge64.exe, matching the library
    QString Prefix; // the Wine prefix, for translating paths both ways
    // Polled while the helper works; true sends the abort that stops the compiler.
    std::function<bool()> CancelRequested;
    // Told what the start is doing, before its wait and while it waits: Wine's own notes (such
    // as the creation of its prefix) as they come, and every StillStartingMs that it is still
    // waiting, so a slow start is seen to be one.
    TLoadReport Report;
    int StillStartingMs = 30000;
    // Wine's first start creates its prefix, which takes a while on a slow machine.
    int StartTimeoutMs = 180000;
    // At least this long once the helper is seen to run inside qemu.
    int EmulatedStartTimeoutMs = 15 * 60 * 1000;
    // How long an aborted compile may take to end before the helper is stopped.
    int AbortGraceMs = 10000;
    // How long the helper may take to end the compile once the compiler has made its final
    // report (success or error). Under qemu the 32-bit compiler sometimes hangs or crashes after
    // that report; the report stands, and the helper is stopped.
    int FinalReportGraceMs = 5000;
};

class TBridgedCompilerLibrary final : public ICompilerLibrary
{
public:
    // Starts the helper and waits until it has loaded ALibraryFile (a host path). Null, with
    // AError set, when Wine, the helper or the library fails; ALibraryRefused tells the last
    // case (a library the helper could not load or use) from the others.
    static std::unique_ptr<TBridgedCompilerLibrary> Start(const TBridgeLaunch &ALaunch,
                                                          const QString &ALibraryFile, QString *AError,
                                                          bool *ALibraryRefused = nullptr);
    ~TBridgedCompilerLibrary() override;

    bool Unicode() const override { return m_unicode; }
    TCompilerVersion GetVersion() override { return m_version; }
    // The source path and the paths the compiler reports are translated between the host and
    // the Wine forms. The compiler's final report (success or error) ends the compile: a helper
    // that then lingers or dies is stopped and changes nothing. When the helper ends before that
    // report, the callback receives one error that says so.
    int CompileScript(const QString &ASourcePath, const QStringList &AOptions,
                      const TCompilerCallback &ACallback) override;

private:
    explicit TBridgedCompilerLibrary(TBridgeLaunch ALaunch);

    enum class TWait
    {
        Line,
        Ended,
        TimedOut
    };
    // Waits for the helper's next message, calling AOnPoll about every 50 ms; AOnPoll returning
    // false stops the wait as TimedOut.
    TWait ReadMessage(QByteArray &ALine, const std::function<bool()> &AOnPoll);
    // False when the helper has ended, or when AStop says so before all is written: a helper
    // that stops reading must not hold the compile.
    bool Write(const QByteArray &AData, const std::function<bool()> &AStop = {});
    bool CancelRequested() const;
    // Reads what Wine wrote to its error output so far into the kept tail; hands each whole new
    // line that Wine itself wrote (not the emulator's noise) to AOnLine.
    void ReadErrorOutput(const std::function<void(const QString &)> &AOnLine = {});
    QString EndedText();
    void Stop();

    TBridgeLaunch m_launch;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_errorTail;    // the end of Wine's error output, for the report of a failure
    QByteArray m_errorPending; // an error output line not yet ended
    bool m_unicode = true;
    TCompilerVersion m_version;
};

// The file name of the helper for a library of the given PE machine; empty for a machine no
// helper serves.
QString BridgeHelperName(quint16 AMachine);

// That helper beside the program, in its lib/varnook folder, or in the build tree. Empty when it
// is not there.
QString FindBridgeHelper(quint16 AMachine);

// The wine program that runs a program of the given PE machine: wine64 for x64 (the plain wine
// launcher is a 32-bit program once wine32 is installed, which a machine without 32-bit support
// cannot run), wine for x86. Empty without one.
QString FindWineProgram(quint16 AMachine);

// Whether this machine runs 32-bit x86 programs only through qemu, which is slow, as far as its
// binfmt_misc entries are visible here (not in every container).
bool X86RunsUnderQemu();

// Whether the process runs inside a qemu user-mode emulator.
bool ProcessRunsUnderQemu(qint64 AProcessId);

// Whether Wine has already made APrefix; its first start there prepares it, which is slow.
bool WinePrefixIsPrepared(const QString &APrefix);

} // namespace varnook
