/*
 * Saves a package into a new folder under AParent that only the current user can enter, creating
 * the file there afresh. The name is checked first. On Unix, mkdtemp makes the folder, and
 * SaveInto reopens it by descriptor, checks that it is a directory owned by the effective user and
 * sets it to 0700. SaveInto then creates the file with openat, refusing existing names and links,
 * and writes, syncs and closes it; on failure the folder is removed. Elsewhere QTemporaryDir and
 * QFile with NewOnly do the same job, and the folder is kept only on success.
 */
#include "update/PrivatePackageFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnook {

namespace {

// Both mkdtemp and QTemporaryDir replace the trailing XXXXXX with unique characters.
const QString kFolderTemplate = QStringLiteral("Varnook-update-XXXXXX");

#if defined(Q_OS_UNIX)

// Reads errno, so it must be called straight after the failing call. In SaveInto the message is
// built before the descriptors' destructors call close.
QString SystemError(const QString &AWhat)
{
    return AWhat + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Closes a descriptor when it goes out of scope.
class TDescriptor
{
public:
    // Takes ownership of AFd; a negative value owns nothing.
    explicit TDescriptor(int AFd) : m_fd(AFd) {}
    ~TDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TDescriptor(const TDescriptor &) = delete;
    TDescriptor &operator=(const TDescriptor &) = delete;
    int Get() const { return m_fd; }
    bool Close()
    {
        // Ownership is dropped before closing so that the destructor cannot close the same
        // descriptor a second time.
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

bool WriteAll(int AFd, const QByteArray &AData)
{
    qsizetype done = 0;
    while (done < AData.size()) {
        const ssize_t n = ::write(AFd, AData.constData() + done, size_t(AData.size() - done));
        // A write cut short by a signal is retried. A write that returns 0 counts as a failure, so
        // the loop cannot spin without progress.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Everything through descriptors of the folder just made: nothing on the way can be redirected
// by a name another account controls.
QString SaveInto(const QByteArray &AFolder, const QString &AName, const QByteArray &AData)
{
    // O_NOFOLLOW makes the open fail if the final name is a symbolic link, and O_DIRECTORY makes
    // it fail if the name is not a directory.
    TDescriptor folder(::open(AFolder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.Get() < 0)
        return SystemError(QFile::decodeName(AFolder));
    // fstat on the descriptor checks the very object that was opened, not whatever the name may
    // point to later.
    struct stat info = {};
    // mkdtemp makes it 0700 less the umask; the owner needs every one of those rights, others none.
    if (::fstat(folder.Get(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() ||
        ::fchmod(folder.Get(), S_IRWXU) != 0)
        return SystemError(QFile::decodeName(AFolder));
    const QByteArray name = QFile::encodeName(AName);
    // O_CREAT with O_EXCL fails if the name already exists; the file gets owner read and write,
    // less the umask.
    TDescriptor file(::openat(folder.Get(), name.constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (file.Get() < 0)
        return SystemError(QDir(QFile::decodeName(AFolder)).filePath(AName));
    // fsync comes before close so the data is on disk before the path is returned, and the result
    // of close is checked as well.
    if (!WriteAll(file.Get(), AData) || ::fsync(file.Get()) != 0 || !file.Close())
        return SystemError(QDir(QFile::decodeName(AFolder)).filePath(AName));
    return {};
}

#endif

} // namespace

TPrivatePackageFile SavePackagePrivately(const QString &AParent, const QString &AName,
                                         const QByteArray &AData)
{
    TPrivatePackageFile result;
    // Rejects separators and the dot names, so the file can only be created directly inside the
    // new folder.
    if (AName.isEmpty() || AName.contains(u'/') || AName.contains(u'\\') || AName == u"." || AName == u"..") {
        result.Error = QStringLiteral("Not a plain file name: %1").arg(AName);
        return result;
    }
#if defined(Q_OS_UNIX)
    QByteArray folder = QFile::encodeName(QDir(AParent).filePath(kFolderTemplate));
    // mkdtemp rewrites the X's in place, which is why the folder path is a writable byte array.
    if (!::mkdtemp(folder.data())) {
        result.Error = SystemError(QStringLiteral("Cannot make a private folder in %1").arg(AParent));
        return result;
    }
    const QString folderPath = QFile::decodeName(folder);
    result.Error = SaveInto(folder, AName, AData);
    if (!result.Error.isEmpty()) {
        // Removes the folder along with any partly written file.
        QDir(folderPath).removeRecursively();
        return result;
    }
    result.Path = QDir(folderPath).filePath(AName);
#else
    QTemporaryDir folder(QDir(AParent).filePath(kFolderTemplate));
    if (!folder.isValid()) {
        result.Error =
            QStringLiteral("Cannot make a private folder in %1: %2").arg(AParent, folder.errorString());
        return result;
    }
    // file is declared after folder, so on a failed return it is closed before the QTemporaryDir
    // destructor removes the folder.
    QFile file(folder.filePath(AName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || file.write(AData) != AData.size() ||
        !file.flush()) {
        result.Error = file.fileName() + QStringLiteral(": ") + file.errorString();
        return result;
    }
    file.close();
    // Only a complete write turns off auto-removal; every earlier return lets the folder be
    // deleted.
    folder.setAutoRemove(false);
    result.Path = file.fileName();
#endif
    return result;
}

} // namespace varnook
