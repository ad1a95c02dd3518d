#include "recovery/RecoveryClaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <algorithm>

namespace varnook {

namespace {

const QString kLockSuffix = QStringLiteral(".lock");

} // namespace

TAbandonedRecovery::TAbandonedRecovery(QString AFolder, std::unique_ptr<QLockFile> ALock)
    : FFolder(std::move(AFolder)), FLock(std::move(ALock))
{
}

TAbandonedRecovery::~TAbandonedRecovery()
{
    // Once every text was restored or discarded the folder goes, with the half-written file a
    // kill in the middle of a write may have left; the lock goes after it, as at a clean end.
    if (FFiles.isEmpty() && FUnreadable.isEmpty())
        QDir(FFolder).removeRecursively();
    FLock.reset();
}

void TAbandonedRecovery::ReadFiles()
{
    const QFileInfoList files = QDir(FFolder).entryInfoList({QStringLiteral("*.recovery")}, QDir::Files);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        TRecoveredFile recovered;
        recovered.File = info.filePath();
        if (!file.open(QIODevice::ReadOnly) || !ParseRecoveryFile(file.readAll(), recovered.Entry)) {
            FUnreadable.append(info.filePath());
            continue;
        }
        FFiles.append(std::move(recovered));
    }
    // The script before its includes, so a restore opens the script first and its includes then.
    std::stable_sort(FFiles.begin(), FFiles.end(), [](const TRecoveredFile &a, const TRecoveredFile &b) {
        return a.Entry.Kind == TRecoveryKind::Script && b.Entry.Kind != TRecoveryKind::Script;
    });
}

void TAbandonedRecovery::Forget(const QString &AFile)
{
    QFile::remove(AFile);
    FFiles.removeIf([&AFile](const TRecoveredFile &f) { return f.File == AFile; });
}

std::vector<std::unique_ptr<TAbandonedRecovery>> ClaimAbandonedRecovery(const QString &ARoot)
{
    std::vector<std::unique_ptr<TAbandonedRecovery>> claimed;
    const QDir root(ARoot);
    if (!root.exists())
        return claimed;
    // Every run's id appears as a lock, a folder or both; either alone is a run that has ended.
    QStringList ids;
    for (const QFileInfo &info :
         root.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden)) {
        QString id = info.fileName();
        if (info.isFile()) {
            if (!id.endsWith(kLockSuffix))
                continue;
            id.chop(kLockSuffix.size());
        } else if (!info.isDir()) {
            continue;
        }
        if (!ids.contains(id))
            ids.append(id);
    }
    for (const QString &id : std::as_const(ids)) {
        auto lock = std::make_unique<QLockFile>(root.filePath(id + kLockSuffix));
        // Its owner's age never makes a lock stale: an instance left open for days still owns its text.
        lock->setStaleLockTime(0);
        if (!lock->tryLock(0))
            continue; // a running instance holds it, or another one is claiming it right now
        auto recovery = std::make_unique<TAbandonedRecovery>(root.filePath(id), std::move(lock));
        recovery->ReadFiles();
        if (recovery->Files().isEmpty() && recovery->Unreadable().isEmpty())
            continue; // nothing to offer: the destructor tidies the folder and the lock away
        claimed.push_back(std::move(recovery));
    }
    std::sort(claimed.begin(), claimed.end(), [](const auto &a, const auto &b) {
        auto oldest = [](const TAbandonedRecovery &r) {
            QDateTime t;
            for (const TRecoveredFile &f : r.Files())
                if (!t.isValid() || f.Entry.Written < t)
                    t = f.Entry.Written;
            return t;
        };
        return oldest(*a) < oldest(*b);
    });
    return claimed;
}

} // namespace varnook
