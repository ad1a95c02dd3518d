/*
 * Runs QtKeychain jobs synchronously under one service name. Available asks the session bus
 * whether a secret service or KWallet daemon owns its name or can be started on demand. Write,
 * Read and Remove each build a job and run it through Run, in a local event loop bounded by the
 * time-out. They read the job's error and data only when the job finished.
 */
#include "platform/Keychain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

#include <memory>
#include <utility>

namespace varnook {

namespace {

// Each bus query waits at most one second, which keeps Available quick.
constexpr int kBusTimeoutMs = 1000;

QDBusMessage CallBus(const QDBusConnection &bus, const QString &method, const QVariantList &args = {})
{
    QDBusMessage msg = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
                                                      QStringLiteral("/org/freedesktop/DBus"),
                                                      QStringLiteral("org.freedesktop.DBus"), method);
    msg.setArguments(args);
    // QDBus::Block waits for the reply without running the event loop.
    return bus.call(msg, QDBus::Block, kBusTimeoutMs);
}

// Runs a job to its end or the time-out. A job still running is left to delete itself when it
// finishes: its callbacks may still reach it.
bool RunJob(QKeychain::Job *job, int timeoutMs)
{
    // Auto-delete is turned off so the job outlives its finished signal and its error and data can
    // still be read; the caller's unique_ptr owns it meanwhile.
    job->setAutoDelete(false);
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool finished = false;
    QObject::connect(job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    job->start();
    timer.start(timeoutMs);
    // If the job finished during start, quit has already been called and would not end a later
    // exec, so the loop is skipped.
    if (!finished)
        loop.exec();
    if (!finished) {
        // The job is still running, so it is left to free itself when it ends, because its signals
        // may still arrive.
        job->setAutoDelete(true);
        return false;
    }
    return true;
}

// Runs the job; a job that timed out is released to delete itself.
template <typename Job> bool Run(std::unique_ptr<Job> &job, int timeoutMs)
{
    if (RunJob(job.get(), timeoutMs))
        return true;
    (void)job.release();
    return false;
}

} // namespace

TQtKeychain::TQtKeychain(QString service, int timeoutMs)
    : m_service(std::move(service)), m_timeoutMs(timeoutMs)
{
}

bool TQtKeychain::Available()
{
    // Without an application there is no event loop for the jobs to wait in.
    if (!QCoreApplication::instance())
        return false;
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    const QStringList names = {QStringLiteral("org.freedesktop.secrets"), QStringLiteral("org.kde.kwalletd6"),
                               QStringLiteral("org.kde.kwalletd5")};
    for (const QString &name : names) {
        const QDBusMessage reply = CallBus(bus, QStringLiteral("NameHasOwner"), {name});
        if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().value(0).toBool())
            return true;
    }
    // A service that is not running yet may still be one the bus can start.
    const QDBusMessage reply = CallBus(bus, QStringLiteral("ListActivatableNames"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return false;
    const QStringList activatable = reply.arguments().value(0).toStringList();
    for (const QString &name : names)
        if (activatable.contains(name))
            return true;
    return false;
}

bool TQtKeychain::Write(const QString &entry, const QString &secret)
{
    auto job = std::make_unique<QKeychain::WritePasswordJob>(m_service);
    job->setKey(entry);
    job->setTextData(secret);
    return Run(job, m_timeoutMs) && job->error() == QKeychain::NoError;
}

std::optional<QString> TQtKeychain::Read(const QString &entry)
{
    auto job = std::make_unique<QKeychain::ReadPasswordJob>(m_service);
    job->setKey(entry);
    if (!Run(job, m_timeoutMs) || job->error() != QKeychain::NoError)
        return std::nullopt;
    return job->textData();
}

bool TQtKeychain::Remove(const QString &entry)
{
    auto job = std::make_unique<QKeychain::DeletePasswordJob>(m_service);
    job->setKey(entry);
    if (!Run(job, m_timeoutMs))
        return false;
    // Removing an entry that is not there counts as success.
    return job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
}

} // namespace varnook
