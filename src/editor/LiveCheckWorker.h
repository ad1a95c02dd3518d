#pragma once
// The live checker's own thread. The checker reads include files and asks the disk about the
// files the script names; on the window's thread a slow disk, a FIFO or a huge file would freeze
// the editor. The window hands it copies of the lines and takes back what it found.

#include "check/Problem.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <utility>

namespace varnook {

// What changed since the last request; the checker keeps the rest.
struct TCheckRequest
{
    quint64 Serial = 0;
    std::optional<QString> CompilerDir;
    std::optional<QString> MainFile;
    std::optional<QStringList> MainLines;
    QStringList ClosedFiles;                          // include tabs closed
    QList<std::pair<QString, QStringList>> OpenFiles; // include tabs opened or edited
    bool RefreshChangedFiles = false;                 // files on disk may have changed
};

struct TCheckResult
{
    quint64 Serial = 0; // of the last request taken in
    TProblemList Problems;
};

class TLiveCheckWorker
{
public:
    // AReady is called on the worker's thread whenever a result waits to be taken; never after
    // the worker is destroyed.
    explicit TLiveCheckWorker(std::function<void()> AReady);
    // Requests not begun are dropped; a check under way is waited for a while, then left to end
    // on its own (a file that never answers must not keep the program from closing).
    ~TLiveCheckWorker();
    TLiveCheckWorker(const TLiveCheckWorker &) = delete;
    TLiveCheckWorker &operator=(const TLiveCheckWorker &) = delete;

    void Post(TCheckRequest ARequest);
    // The newest result, once; older ones are gone.
    std::optional<TCheckResult> Take();
    // Blocks until the request of this serial (and those before it) is answered; false when the
    // time ran out.
    bool WaitAnswered(quint64 ASerial, int ATimeoutMs);

private:
    struct TShared;
    static void Run(const std::shared_ptr<TShared> &AShared);

    // Shared with the thread, which may outlive the worker.
    std::shared_ptr<TShared> m_shared;
    std::thread m_thread;
};

} // namespace varnook
