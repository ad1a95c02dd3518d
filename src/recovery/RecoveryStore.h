#pragma once
// The recovery folder of this run: "<root>/<id>/" beside a lock file "<root>/<id>.lock" that the
// run holds while it lives, so another run can tell a folder whose owner is gone (killed, crashed,
// the power cut) from one in use. The lock is taken before the folder exists, so a folder seen
// without a lock always belongs to a run that has ended.
//
// Writes run on a thread of their own, one after the other; a write still waiting when a newer
// one of the same file arrives is dropped. Removing is done at once: it waits for a write that is
// running and cancels those still waiting, so a text the user declined is never written again.

#include "recovery/RecoveryFile.h"

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

class QLockFile;
class QThreadPool;

namespace varnook {

class TRecoveryStore
{
public:
    // ARoot: the private folder all runs keep their recovery folders in. Nothing is created until
    // the first write.
    explicit TRecoveryStore(QString ARoot);
    // Waits for the writes; leaves the files (Close removes them).
    ~TRecoveryStore();
    TRecoveryStore(const TRecoveryStore &) = delete;
    TRecoveryStore &operator=(const TRecoveryStore &) = delete;

    const QString &Root() const { return FRoot; }
    // This run's folder; empty until the first write made it.
    QString Folder() const;

    // Writes the text of the snapshot as the file of AKey, off the calling thread.
    void Write(const QString &AKey, TRecoverySnapshot ASnapshot);
    // Removes the file of AKey now; writes of it still waiting are dropped.
    void Remove(const QString &AKey);
    // A clean end: every file, the folder and the lock go. Later writes are ignored.
    void Close();
    // Returns once the writes handed over so far are done.
    void WaitForWrites();
    // The reason the last write failed, empty when it succeeded.
    QString LastError() const;

    // The file a key is stored in: a name made only of safe characters.
    static QString FileNameOfKey(const QString &AKey);

private:
    void RunWrite(const QString &AKey, quint64 ASequence, TRecoverySnapshot ASnapshot);
    bool EnsureFolder(QString *AError);

    QString FRoot;
    std::unique_ptr<QThreadPool> FWriter;
    mutable QMutex FMutex;           // guards everything below; held while a file is written
    QHash<QString, quint64> FLatest; // per key, the sequence number of the newest write or removal
    quint64 FSequence = 0;
    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    QString FLastError;
    bool FClosed = false;
};

// Makes AFolder (and its parents) with access for the owner only, and narrows it when it exists.
bool MakePrivateFolder(const QString &AFolder, QString *AError = nullptr);

} // namespace varnook
