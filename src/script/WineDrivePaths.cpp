/*
 * Converts paths between the host's form and the drive-letter form a Windows program under Wine
 * sees. A TWineDrives keeps a list of letter and host-folder pairs. The constructor, Map or
 * FromPrefix fill that list; FromPrefix reads the links in a prefix's dosdevices folder. ToScript
 * and ToHost then only read the list. ToScript picks the drive whose folder holds the most of a
 * host path, and ToHost joins a drive's folder with the rest of a drive-form path. On Windows both
 * pass the path through, ToScript with native separators.
 */
#include "script/WineDrivePaths.h"

#include "script/TextUtils.h"

#include <QDir>
#include <QFileInfo>

namespace varnook {

namespace {

// Only A to Z and a to z count, so a non-ASCII letter never starts a drive path or names a drive
// link.
bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// Letters are stored and compared in upper case, so Map and Root agree whatever case a caller or a
// link name uses. Any other character comes back unchanged.
QChar UpperLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') ? QChar(char16_t(u - u'a' + u'A')) : c;
}

} // namespace

// Checks the shape only: "C:", "c:\x" and "C:/x" pass, "C:x" and "CC:" do not. The letter need not
// be mapped.
bool IsDrivePath(const QString &APath)
{
    return APath.size() >= 2 && IsAsciiLetter(APath[0]) && APath[1] == u':' &&
           (APath.size() == 2 || APath[2] == u'\\' || APath[2] == u'/');
}

TWineDrives::TWineDrives()
{
    Map(u'Z', QStringLiteral("/"));
}

TWineDrives TWineDrives::FromPrefix(const QString &APrefix)
{
    TWineDrives drives;
    if (APrefix.isEmpty())
        return drives;
    // Only the entries of the prefix's dosdevices folder are read. A missing folder gives an empty
    // list, which leaves just the Z: default from the constructor.
    const QFileInfoList devices = QDir(APrefix + QStringLiteral("/dosdevices"))
                                      .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QFileInfo &device : devices) {
        const QString name = device.fileName();
        // Keeps only names made of a letter and a colon, such as "c:" or "z:". Longer names such
        // as "c::" or "com1" are skipped.
        if (name.size() != 2 || name[1] != u':' || !IsAsciiLetter(name[0]))
            continue;
        // canonicalFilePath follows the link to its real folder. It is empty when the target does
        // not exist, so such a link maps no drive.
        const QString target = device.canonicalFilePath();
        if (!target.isEmpty())
            drives.Map(name[0], target);
    }
    return drives;
}

TWineDrives TWineDrives::ForUser()
{
    // An unset WINEPREFIX and an empty one both fall back to ~/.wine in the home folder.
    const QString env = qEnvironmentVariable("WINEPREFIX");
    return FromPrefix(env.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : env);
}

void TWineDrives::Map(QChar ALetter, const QString &AHostRoot)
{
    const QChar letter = UpperLetter(ALetter);
    // Cleaning the root is what lets ToScript test prefixes with Root + "/": cleanPath drops a
    // trailing slash, so "/mnt/d/" is stored as "/mnt/d".
    QString root = QDir::cleanPath(AHostRoot);
    // A letter appears at most once. A repeat overwrites its root in place and keeps its position
    // in the list.
    for (TDrive &drive : m_drives)
        if (drive.Letter == letter) {
            drive.Root = root;
            return;
        }
    m_drives.append({letter, root});
}

QString TWineDrives::Root(QChar ALetter) const
{
    const QChar letter = UpperLetter(ALetter);
    for (const TDrive &drive : m_drives)
        if (drive.Letter == letter)
            return drive.Root;
    return {};
}

QString TWineDrives::ToScript(const QString &AHostPath) const
{
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(AHostPath);
#else
    // Empty, drive-form and relative paths are not looked up. Drive-form ones come back unchanged;
    // the others only get backslashes, so "sub/a.txt" becomes "sub\a.txt".
    if (AHostPath.isEmpty() || IsDrivePath(AHostPath) || !AHostPath.startsWith(u'/')) {
        QString same = AHostPath;
        if (!IsDrivePath(same))
            same.replace(u'/', u'\\');
        return same;
    }
    // The trailing slash is noted before cleanPath drops it, so a folder comes back ending in a
    // backslash. "/" alone is excluded because its result already ends in one.
    const bool folderForm = AHostPath.size() > 1 && AHostPath.endsWith(u'/');
    const QString path = QDir::cleanPath(AHostPath);
    const TDrive *best = nullptr;
    for (const TDrive &drive : m_drives) {
        // A "/" root holds every absolute path. Any other root holds the path itself or anything
        // below root + "/", so "/mnt/dx" is not inside "/mnt/d". Example: with Z: at "/" and C: at
        // "/home/me/drive_c", the path "/home/me/drive_c/a" picks the longer C: and gives "C:\a".
        const bool holds = drive.Root == u'/' || path == drive.Root || path.startsWith(drive.Root + u'/');
        // Z: for the root is the fallback: any other drive holding the path is the nearer one.
        if (holds && (!best || drive.Root.size() > best->Root.size() ||
                      (drive.Root.size() == best->Root.size() && drive.Letter < best->Letter)))
            best = &drive;
    }
    // Reached only when no drive holds the path, which means the list has no "/" root.
    if (!best)
        return {};
    // The root drive keeps the whole path. Any other drive cuts its root off, which leaves "" when
    // the path is the root itself; the next steps turn that into "C:\".
    QString rest = best->Root == u'/' ? path : path.mid(best->Root.size());
    rest.replace(u'/', u'\\');
    if (!rest.startsWith(u'\\'))
        rest.prepend(u'\\');
    if (folderForm && !rest.endsWith(u'\\'))
        rest += u'\\';
    return QString(best->Letter) + u':' + rest;
#endif
}

QString TWineDrives::ToHost(const QString &AScriptPath) const
{
#ifdef Q_OS_WIN
    return AScriptPath;
#else
    // Host paths and relative paths give an empty result. So does a drive letter that is not in
    // the list.
    if (!IsDrivePath(AScriptPath))
        return {};
    const QString root = Root(AScriptPath[0]);
    if (root.isEmpty())
        return {};
    // Drops the "X:". "C:" alone leaves an empty rest and maps to the drive's root.
    QString rest = AScriptPath.mid(2);
    rest.replace(u'\\', u'/');
    // A rest of just "\" is the drive root and adds no trailing slash. "C:\x\" keeps its trailing
    // one.
    const bool folderForm = rest.size() > 1 && rest.endsWith(u'/');
    // cleanPath collapses the doubled separator and resolves "." and "..". For example, root "/r"
    // with "C:\a\..\b" gives "/r/b".
    QString host = QDir::cleanPath(root + u'/' + rest);
    if (folderForm && !host.endsWith(u'/'))
        host += u'/';
    return host;
#endif
}

} // namespace varnook
