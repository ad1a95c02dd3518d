#pragma once
// The recovery folders of runs that ended without closing: a run takes each one whose lock it can
// get (its owner is gone) and holds that lock while it offers the text, so two runs started
// together never offer the same text twice, and a folder in use by a running instance is left
// alone.

#include "recovery/RecoveryFile.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace varnook {

struct TRecoveredFile
{
    QString File; // the recovery file
    TRecoveryEntry Entry;
};

class TAbandonedRecovery
{
public:
    TAbandonedRecovery(QString AFolder, std::unique_ptr<QLockFile> ALock);
    // Lets the lock go; the folder goes too once no file is left in it.
    ~TAbandonedRecovery();
    TAbandonedRecovery(const TAbandonedRecovery &) = delete;
    TAbandonedRecovery &operator=(const TAbandonedRecovery &) = delete;

    const QString &Folder() const { return FFolder; }
    const QList<TRecoveredFile> &Files() const { return FFiles; }
    // Files that could not be read as recovery files; they stay where they are.
    const QStringList &Unreadable() const { return FUnreadable; }
    // Removes a recovery file once its text was restored or discarded.
    void Forget(const QString &AFile);

private:
    friend std::vector<std::unique_ptr<TAbandonedRecovery>> ClaimAbandonedRecovery(const QString &);
    void ReadFiles();

    QString FFolder;
    std::unique_ptr<QLockFile> FLock;
    QList<TRecoveredFile> FFiles;
    QStringList FUnreadable;
};

// Locks and reads every recovery folder under ARoot whose owner has ended; the oldest text first.
// Reads files: call it off the window's thread.
std::vector<std::unique_ptr<TAbandonedRecovery>> ClaimAbandonedRecovery(const QString &ARoot);

} // namespace varnook
