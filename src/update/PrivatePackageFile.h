#pragma once
// Saves the verified update package where no other account can reach it. The shared temporary
// folder is open to every user: a name there can be taken first by a symbolic link, or the file
// swapped between writing and starting it. The package instead goes into a folder made for this
// download that only this user can enter, and is created there afresh, never over anything.

#include <QByteArray>
#include <QString>

namespace varnook {

struct TPrivatePackageFile
{
    QString Path;  // the saved package; empty when saving failed
    QString Error; // why it failed
};

// Makes a new folder (mode 0700) under AParent, creates AName in it exclusively (mode 0600,
// without following a link) and writes AData. The folder stays after the call, so that the
// installer can run the package from it; on failure nothing is left behind.
TPrivatePackageFile SavePackagePrivately(const QString &AParent, const QString &AName,
                                         const QByteArray &AData);

} // namespace varnook
