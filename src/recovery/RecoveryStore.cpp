#include "recovery/RecoveryStore.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QMutexLocker>
#include <QSaveFile>
#include <QThreadPool>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace varnook {

namespace {

constexpr QFile::Permissions kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// A rename is only safe from a power cut once the folder that holds it is on the disk as well.
void SyncFolder(const QString &AFolder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(AFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(AFolder);
#endif
}

} // namespace

bool MakePrivateFolder(const QString &AFolder, QString *AError)
{
    const QFileInfo info(AFolder);
    if (!info.isDir()) {
        QDir().mkpath(info.absolutePath());
        if (!QDir().mkdir(AFolder, kOwnerOnly) && !QFileInfo(AFolder).isDir()) {
            if (AError)
                *AError = QStringLiteral("The folder could not be made: ") + AFolder;
            return false;
        }
    }
    // A folder left by an older run or made by hand may let others read the text.
    constexpr QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                          QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    if ((QFile::permissions(AFolder) & others) && !QFile::setPermissions(AFolder, kOwnerOnly)) {
        if (AError)
            *AError = QStringLiteral("The folder cannot be closed to other users: ") + AFolder;
        return false;
    }
    return true;
}

TRecoveryStore::TRecoveryStore(QString ARoot)
    : FRoot(std::move(ARoot)), FWriter(std::make_unique<QThreadPool>())
{
    // One writer keeps the writes and removals of a file in the order they were asked for.
    FWriter->setMaxThreadCount(1);
    FWriter->setExpiryTimeout(-1);
}

TRecoveryStore::~TRecoveryStore()
{
    FWriter->waitForDone();
}

QString TRecoveryStore::Folder() const
{
    const QMutexLocker lock(&FMutex);
    return FFolder;
}

QString TRecoveryStore::LastError() const
{
    const QMutexLocker lock(&FMutex);
    return FLastError;
}

QString TRecoveryStore::FileNameOfKey(const QString &AKey)
{
    // Keys hold paths; a hash keeps the name short and free of separators.
    return QString::fromLatin1(
               QCryptographicHash::hash(AKey.toUtf8(), QCryptographicHash::Sha1).toHex().left(20)) +
           QStringLiteral(".recovery");
}

void TRecoveryStore::Write(const QString &AKey, TRecoverySnapshot ASnapshot)
{
    quint64 sequence = 0;
    {
        const QMutexLocker lock(&FMutex);
        if (FClosed)
            return;
        sequence = ++FSequence;
        FLatest.insert(AKey, sequence);
    }
    FWriter->start([this, AKey, sequence, snapshot = std::move(ASnapshot)]() mutable {
        RunWrite(AKey, sequence, std::move(snapshot));
    });
}

void TRecoveryStore::RunWrite(const QString &AKey, quint64 ASequence, TRecoverySnapshot ASnapshot)
{
    {
        const QMutexLocker lock(&FMutex);
        if (FLatest.value(AKey) != ASequence)
            return; // a newer write or a removal came in while this one waited
    }
    // The text is made outside the lock: a removal asked for meanwhile waits only for the write.
    const TRecoveryEntry entry = CompleteSnapshot(ASnapshot);
    // The window's document shares the lines until now: they go before the slow part, so the
    // next keystroke there does not pay for a copy of them.
    ASnapshot = {};
    const QByteArray bytes = FormatRecoveryFile(entry);
    const QMutexLocker lock(&FMutex);
    if (FLatest.value(AKey) != ASequence || FClosed)
        return;
    QString error;
    if (!EnsureFolder(&error)) {
        FLastError = error;
        return;
    }
    const QString path = FFolder + u'/' + FileNameOfKey(AKey);
    QSaveFile file(path);
    // QSaveFile writes to a new file, syncs it to the disk and renames it over the old one: a
    // cut at any moment leaves the previous text or the new one, never half of one.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        FLastError = file.errorString();
        return;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    SyncFolder(FFolder);
    FLastError.clear();
}

bool TRecoveryStore::EnsureFolder(QString *AError)
{
    if (!FFolder.isEmpty() && QFileInfo(FFolder).isDir())
        return true;
    if (!MakePrivateFolder(FRoot, AError))
        return false;
    if (!FLock) {
        const QString id = QString::number(QCoreApplication::applicationPid()) + u'-' +
                           QUuid::createUuid().toString(QUuid::Id128).left(12);
        auto lock = std::make_unique<QLockFile>(FRoot + u'/' + id + QStringLiteral(".lock"));
        lock->setStaleLockTime(0); // only a dead owner makes a lock stale, never its age
        if (!lock->tryLock(0)) {
            if (AError)
                *AError = QStringLiteral("The recovery folder could not be locked in ") + FRoot;
            return false;
        }
        FLock = std::move(lock);
        FFolder = FRoot + u'/' + id;
    }
    if (!MakePrivateFolder(FFolder, AError))
        return false;
    SyncFolder(FRoot);
    return true;
}

void TRecoveryStore::Remove(const QString &AKey)
{
    const QMutexLocker lock(&FMutex);
    FLatest.insert(AKey, ++FSequence); // drops the writes still waiting
    if (!FFolder.isEmpty() && QFile::remove(FFolder + u'/' + FileNameOfKey(AKey)))
        SyncFolder(FFolder);
}

void TRecoveryStore::WaitForWrites()
{
    FWriter->waitForDone();
}

void TRecoveryStore::Close()
{
    {
        const QMutexLocker lock(&FMutex);
        FClosed = true;
    }
    FWriter->waitForDone();
    const QMutexLocker lock(&FMutex);
    if (!FFolder.isEmpty()) {
        QDir(FFolder).removeRecursively();
        SyncFolder(FRoot);
        FFolder.clear();
    }
    // The lock goes last: until then no other run takes the folder for an abandoned one.
    FLock.reset();
}

} // namespace varnook
