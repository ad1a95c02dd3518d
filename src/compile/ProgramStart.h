#pragma once
// Starting the programs of compile actions. The job decides how a program runs; this service
// does the platform's part, so tests can replace it.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace varnook {

enum class TProgramKind
{
    NativeProgram,  // an executable or "#!" script of this system: runs with captured output
    WindowsConsole, // a PE console program: runs captured (under Wine off Windows)
    WindowsGui,     // a PE program with a window
    Document        // anything else: opened with the desktop's handler
};

// How AProgram runs, after finding a bare name on the PATH. None, with AError set, when the
// file cannot be found or read.
std::optional<TProgramKind> ClassifyProgram(const QString &AProgram, QString *AError,
                                            QString *AResolved = nullptr);

// True when the file is a PE image whose subsystem is the console.
bool IsConsoleApplication(const QString &AFileName);

// The machine field of a PE image (kPeMachineI386, kPeMachineAmd64, ...); none for other files.
inline constexpr quint16 kPeMachineI386 = 0x014c;
inline constexpr quint16 kPeMachineAmd64 = 0x8664;
std::optional<quint16> PeMachine(const QString &AFileName);

struct TCapturedRun
{
    int ExitCode = -1;
    QString Output;
    QString Error;          // why the program did not start or did not end normally
    bool PipeError = false; // reading its output failed
};

class TProgramStart
{
public:
    using ChunkHandler = std::function<void(const QString &AChunk)>;

    virtual ~TProgramStart() = default;
    // Runs the program with standard output and error in one pipe, hands every chunk of at most
    // 2,400 bytes to AOnChunk as it arrives, and waits for the end.
    virtual TCapturedRun RunCaptured(const QString &AProgram, TProgramKind AKind,
                                     const QStringList &AArguments, const ChunkHandler &AOnChunk) = 0;
    // Starts the program the way the desktop would; waits for programs, not for documents.
    // Returns why it failed, or an empty text.
    virtual QString RunShell(const QString &AProgram, TProgramKind AKind, const QStringList &AArguments,
                             bool AMinimized) = 0;
};

// QProcess based; Windows programs go through Wine off Windows, documents through xdg-open.
class TProcessProgramStart final : public TProgramStart
{
public:
    TCapturedRun RunCaptured(const QString &AProgram, TProgramKind AKind, const QStringList &AArguments,
                             const ChunkHandler &AOnChunk) override;
    QString RunShell(const QString &AProgram, TProgramKind AKind, const QStringList &AArguments,
                     bool AMinimized) override;
};

} // namespace varnook
