/*
 * Runs a project checker on a thread of its own. The owner posts requests, and the thread answers
 * each batch with one problem list tagged with a serial. Post appends to a queue under one mutex;
 * the thread wakes, swaps out every queued request, applies them in order, and stores a single
 * result. Take hands that result out once, WaitAnswered blocks until the answered serial is high
 * enough, and Ready fires under the lock after each result. The shared block is held by both the
 * worker and the thread, so a detached thread still has valid state after the worker is gone.
 */
#include "editor/LiveCheckWorker.h"

#include "check/ProjectChecker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace varnook {

namespace {

// Longer than a full check of a long script takes in a sanitizer build.
constexpr auto kStopWait = std::chrono::seconds(10);

} // namespace

// Every field is guarded by Mutex; Wake signals the thread, Answered signals the owner.
struct TLiveCheckWorker::TShared
{
    std::mutex Mutex;
    std::condition_variable Wake;
    std::condition_variable Answered;
    std::deque<TCheckRequest> Queue;
    std::optional<TCheckResult> Result;
    // WaitAnswered succeeds once this is at least the serial asked for, so answering serial 7 also
    // satisfies a wait for 5.
    quint64 AnsweredSerial = 0;
    std::function<void()> Ready;
    bool Stop = false;
    bool Finished = false;
};

TLiveCheckWorker::TLiveCheckWorker(std::function<void()> AReady) : m_shared(std::make_shared<TShared>())
{
    m_shared->Ready = std::move(AReady);
    // The thread captures its own copy of the shared block, not this, so it never touches the
    // worker object.
    m_thread = std::thread([shared = m_shared] { Run(shared); });
}

TLiveCheckWorker::~TLiveCheckWorker()
{
    std::unique_lock lock(m_shared->Mutex);
    m_shared->Stop = true;
    // Ready is checked and called only under this lock, so clearing it here means no call can
    // follow the destructor.
    m_shared->Queue.clear();
    m_shared->Ready = nullptr;
    m_shared->Wake.notify_all();
    // wait_for releases the mutex, letting a check under way publish its result, see Stop and
    // finish; on timeout the thread is detached and keeps the shared block alive.
    if (m_shared->Answered.wait_for(lock, kStopWait, [this] { return m_shared->Finished; })) {
        lock.unlock();
        m_thread.join();
    } else {
        lock.unlock();
        m_thread.detach();
    }
}

void TLiveCheckWorker::Post(TCheckRequest ARequest)
{
    {
        const std::lock_guard lock(m_shared->Mutex);
        m_shared->Queue.push_back(std::move(ARequest));
    }
    // Notified after the lock is released, so the woken thread does not block at once on the
    // mutex.
    m_shared->Wake.notify_one();
}

std::optional<TCheckResult> TLiveCheckWorker::Take()
{
    const std::lock_guard lock(m_shared->Mutex);
    // Leaves Result empty, so a second Take returns nothing until the next result.
    return std::exchange(m_shared->Result, std::nullopt);
}

bool TLiveCheckWorker::WaitAnswered(quint64 ASerial, int ATimeoutMs)
{
    std::unique_lock lock(m_shared->Mutex);
    return m_shared->Answered.wait_for(lock, std::chrono::milliseconds(ATimeoutMs),
                                       [&] { return m_shared->AnsweredSerial >= ASerial; });
}

void TLiveCheckWorker::Run(const std::shared_ptr<TShared> &AShared)
{
    TShared &shared = *AShared;
    {
        // The checker lives and dies on this thread: nothing else ever touches it.
        TProjectChecker checker;
        for (;;) {
            std::deque<TCheckRequest> requests;
            {
                std::unique_lock lock(shared.Mutex);
                // Stop wins over a non-empty queue, so requests still queued at shutdown are never
                // applied.
                shared.Wake.wait(lock, [&] { return shared.Stop || !shared.Queue.empty(); });
                if (shared.Stop)
                    break;
                // The swap empties the shared queue and lets Post go on while the check runs
                // outside the lock.
                requests.swap(shared.Queue);
            }
            // Requests that piled up while the last check ran are taken in together; only the
            // last one's problems are wanted.
            bool refresh = false;
            for (const TCheckRequest &request : requests) {
                if (request.CompilerDir)
                    checker.SetCompilerDir(*request.CompilerDir);
                if (request.MainFile)
                    checker.SetMainFile(*request.MainFile);
                if (request.MainLines)
                    checker.UpdateMain(*request.MainLines);
                for (const QString &path : request.ClosedFiles)
                    checker.CloseFile(path);
                for (const auto &[path, lines] : request.OpenFiles)
                    checker.UpdateOpenFile(path, lines);
                // Asked for by any request in the batch, the disk refresh still runs once.
                refresh = refresh || request.RefreshChangedFiles;
            }
            if (refresh)
                checker.RefreshChangedFiles();
            // requests cannot be empty here: the wait only returns without Stop once the queue has
            // something in it.
            TCheckResult result{requests.back().Serial, checker.Problems()};
            const std::lock_guard lock(shared.Mutex);
            shared.Result = std::move(result);
            shared.AnsweredSerial = requests.back().Serial;
            shared.Answered.notify_all();
            // Under the lock: the worker's owner may be on its way out.
            if (shared.Ready)
                shared.Ready();
        }
    }
    // Reached only after a stop; the checker has already been destroyed at the end of the block
    // above.
    const std::lock_guard lock(shared.Mutex);
    shared.Finished = true;
    shared.Answered.notify_all();
}

} // namespace varnook
