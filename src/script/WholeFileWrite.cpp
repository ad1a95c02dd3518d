#include "script/WholeFileWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace varnook {

namespace {

bool Fail(QString *AError, const QString &AReason)
{
    if (AError)
        *AError = AReason;
    return false;
}

bool ReplaceFile(const QString &AFileName, const QByteArray &ABytes, QString *AError)
{
    QSaveFile file(AFileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(ABytes) != ABytes.size() || !file.commit())
        return Fail(AError, file.errorString());
    return true;
}

#ifdef Q_OS_UNIX

QString ErrorText(int AErrno)
{
    return QString::fromLocal8Bit(std::strerror(AErrno));
}

// 0, or the errno of the write that failed; retries interrupted and short writes.
int WriteAllAt(int AFile, const QByteArray &ABytes)
{
    qint64 done = 0;
    while (done < ABytes.size()) {
        const ssize_t written =
            ::pwrite(AFile, ABytes.constData() + done, size_t(ABytes.size() - done), off_t(done));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += written;
    }
    return 0;
}

// The new bytes, complete and on the disk, in a file beside the target: on the same file system,
// so their space there is proven before the target is touched.
bool StageCopy(const QString &ATarget, const QByteArray &ABytes, QTemporaryFile &AStaged, QString *AError)
{
    const QFileInfo target(ATarget);
    AStaged.setFileTemplate(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
    const QString intro = QStringLiteral("The file has more than one name (hard links), so it is written in "
                                         "place; no copy of the new text could be made beside it first, "
                                         "and the file was left as it was: ");
    if (!AStaged.open())
        return Fail(AError, intro + AStaged.errorString());
    if (AStaged.write(ABytes) != ABytes.size() || !AStaged.flush())
        return Fail(AError, intro + AStaged.errorString());
    if (::fsync(AStaged.handle()) != 0)
        return Fail(AError, intro + ErrorText(errno));
    return true;
}

bool WriteInPlace(const QString &ATarget, qint64 AOldSize, const QByteArray &ABytes, QString *AError)
{
    QTemporaryFile staged;
    if (!StageCopy(ATarget, ABytes, staged, AError))
        return false;
    const int file = ::open(QFile::encodeName(ATarget).constData(), O_WRONLY | O_CLOEXEC);
    if (file < 0)
        return Fail(AError, ErrorText(errno));
    const qint64 newSize = ABytes.size();
    if (newSize > AOldSize) {
        // A full disk shows here, while the old bytes are all still there. A file system that
        // cannot reserve space is written without the reservation.
        const int reserved = ::posix_fallocate(file, off_t(AOldSize), off_t(newSize - AOldSize));
        if (reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL) {
            (void)!::ftruncate(file, off_t(AOldSize)); // what the reservation added goes again
            ::close(file);
            return Fail(AError, QStringLiteral("The file has more than one name (hard links), so it is "
                                               "written in place, and the disk has no room for its new "
                                               "length; the file was left as it was: ") +
                                    ErrorText(reserved));
        }
    }
    int failure = WriteAllAt(file, ABytes);
    if (failure == 0 && ::ftruncate(file, off_t(newSize)) != 0)
        failure = errno;
    if (failure == 0 && ::fsync(file) != 0)
        failure = errno;
    if (::close(file) != 0 && failure == 0)
        failure = errno;
    if (failure == 0)
        return true;
    // The whole text stays on the disk, and the message says where.
    staged.setAutoRemove(false);
    return Fail(AError, QStringLiteral("The file has more than one name (hard links), so it was written in "
                                       "place, and writing it failed part way: %1\n\nThe file may now hold "
                                       "part of the old and part of the new text. The whole new text was "
                                       "kept in:\n%2")
                            .arg(ErrorText(failure), staged.fileName()));
}

#endif

} // namespace

bool WriteWholeFile(const QString &AFileName, const QByteArray &ABytes, QString *AError)
{
#ifdef Q_OS_UNIX
    // Through a symbolic link the file and its folder are the link's target's.
    const QString target = QFileInfo(AFileName).canonicalFilePath();
    struct stat info = {};
    if (!target.isEmpty() && ::stat(QFile::encodeName(target).constData(), &info) == 0 &&
        S_ISREG(info.st_mode) && info.st_nlink > 1)
        return WriteInPlace(target, qint64(info.st_size), ABytes, AError);
#endif
    return ReplaceFile(AFileName, ABytes, AError);
}

} // namespace varnook
