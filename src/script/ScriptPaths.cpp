/*
 * Maps paths written in a script onto the host file system and finds the existing file or folder
 * they name. ExpandScriptPath only joins and cleans strings. ResolveWith adds existence checks,
 * and on non-Windows hosts it falls back to MatchIgnoringCase, which walks the path one component
 * at a time and asks a find callback for a case-insensitive match in each folder. The free
 * ResolveScriptPath lists a folder afresh for every lookup and loads the Wine drive map only when
 * a drive-letter path needs it. TScriptPathResolver caches folder listings and loads the drive map
 * once. Both finders choose through TCaseMatch, so they pick the same entry.
 */
#include "script/ScriptPaths.h"

#include "script/TextUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStringList>

namespace varnook {

namespace {

// Longer than any path Windows accepts; anything beyond is not a path worth a file-system call.
constexpr qsizetype kMaxPathLength = 32767;

bool IsUsablePath(const QString &path)
{
    // ResolveWith returns empty for any of these paths before touching the file system.
    return !path.isEmpty() && path.size() <= kMaxPathLength && !path.contains(QChar(u'\0'));
}

QString AbsoluteBase(const QString &baseDir)
{
    if (baseDir.isEmpty())
        return QDir::currentPath();
    if (QDir::isAbsolutePath(baseDir))
        return baseDir;
    // A relative base is taken against the current folder, so "build" run from "/home/u" gives
    // "/home/u/build". An absolute base is returned without cleaning.
    return QDir::current().absoluteFilePath(baseDir);
}

#ifndef Q_OS_WIN
bool IsAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

// A drive-letter or UNC path: Windows roots that name no host folder here.
bool HasWindowsRoot(const QString &path)
{
    // "C:" alone counts as a drive root, and so does "c:foo". Only ASCII letters qualify, so a
    // non-Latin letter followed by ":" stays a relative name.
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == u':')
        return true;
    return path.startsWith(QLatin1String("\\\\"));
}
#endif

// Picks the entry whose name equals name ignoring ASCII case: the exact-case name wins, otherwise
// the smallest name, so the choice does not depend on the listing order.
class TCaseMatch
{
public:
    // FName is held by reference, so the name must outlive the matcher; both callers keep it on
    // their own stack for the whole lookup.
    explicit TCaseMatch(const QString &name) : FName(name) {}

    // True once the exact-case name was offered; nothing can beat it.
    bool Offer(const QString &entry)
    {
        if (entry == FName) {
            FBest = entry;
            return true;
        }
        // QString's operator< compares UTF-16 code units, and uppercase letters sort first. For
        // the name "readme", offering "Readme" and then "README" keeps "README", because 'E'
        // (0x45) is below 'e' (0x65).
        if (SameText(entry, FName) && (FBest.isEmpty() || entry < FBest))
            FBest = entry;
        return false;
    }

    QString Best() const { return FBest; }

private:
    const QString &FName;
    QString FBest;
};

QDir::Filters ListingFilters(bool foldersOnly)
{
    // Hidden and system entries are listed so they can match too; "." and ".." are never offered.
    return (foldersOnly ? QDir::Dirs : QDir::AllEntries) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
}

// One listing per lookup: cheapest for a single path.
QString FindIgnoringCase(const QString &dir, const QString &name, bool foldersOnly)
{
    TCaseMatch match(name);
    QDirIterator it(dir, ListingFilters(foldersOnly));
    while (it.hasNext()) {
        it.next();
        if (match.Offer(it.fileName()))
            break;
    }
    return match.Best();
}

#ifndef Q_OS_WIN
// Walks the cleaned absolute path from the root, keeping each component that exists as written
// and asking find for one that does not.
template <typename Find> QString MatchIgnoringCase(const QString &full, Find find)
{
    const QStringList parts = full.split(u'/', Qt::SkipEmptyParts);
    QString current;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const bool last = i + 1 == parts.size();
        const QString next = current + u'/' + part;
        const QFileInfo info(next);
        // Every component before the last must be an existing folder, while the last may be a file
        // or a folder.
        if (info.exists() && (last || info.isDir())) {
            current = next;
            continue;
        }
        // A leftover "." or ".." that does not exist gives no result instead of being searched for
        // in a listing.
        if (part == u"." || part == u"..")
            return {};
        // For example, with "/home/u/Setup/app.exe" where only "setup" exists, find("/home/u",
        // "Setup", true) returns "setup", and "app.exe" is then checked under "/home/u/setup".
        const QString found = find(current.isEmpty() ? QStringLiteral("/") : current, part, !last);
        if (found.isEmpty())
            return {};
        current += u'/' + found;
    }
    return current.isEmpty() ? QStringLiteral("/") : current;
}
#endif

template <typename Find, typename Drives>
QString ResolveWith(const QString &path, const QString &baseDir, [[maybe_unused]] Find find,
                    [[maybe_unused]] Drives drives)
{
    if (!IsUsablePath(path))
        return {};
#ifdef Q_OS_WIN
    const QString full = ExpandScriptPath(path, baseDir);
    return QFileInfo::exists(full) ? full : QString();
#else
    QString full;
    if (HasWindowsRoot(path)) {
        // A drive path is first tried as a literal name under the base: base "/p" and "C:\x" give
        // "/p/C:\x".
        const QString asWritten = AbsoluteBase(baseDir) + u'/' + path;
        if (QFileInfo::exists(asWritten))
            return asWritten;
        // Which host folder a drive stands for is the Wine prefix's configuration.
        full = drives().ToHost(path);
        // An empty mapping means no host folder stands for the path, so nothing resolves.
        if (full.isEmpty())
            return {};
        full = QDir::cleanPath(full);
    } else {
        full = ExpandScriptPath(path, baseDir);
    }
    if (QFileInfo::exists(full))
        return full;
    return MatchIgnoringCase(full, find);
#endif
}

bool IsExistingFile(const QString &resolved)
{
    // A resolved folder is rejected here; only a regular file counts.
    return !resolved.isEmpty() && QFileInfo(resolved).isFile();
}

} // namespace

QString WithoutTrailingSeparator(QString folder)
{
    // Only one separator is chopped, so "/opt/app/" becomes "/opt/app"; a lone "/" stays as it is.
    if (folder.size() > 1 && (folder.endsWith(u'\\') || folder.endsWith(u'/')))
        folder.chop(1);
    return folder;
}

QString ScriptPathToHost(const QString &path)
{
#ifdef Q_OS_WIN
    return path;
#else
    QString host = path;
    host.replace(u'\\', u'/');
    return host;
#endif
}

bool IsScriptPathAbsolute(const QString &path)
{
#ifdef Q_OS_WIN
    return QDir::isAbsolutePath(QDir::fromNativeSeparators(path)) || path.startsWith(QLatin1String("\\\\"));
#else
    // A leading "\" counts as absolute because ScriptPathToHost turns it into "/".
    return HasWindowsRoot(path) || path.startsWith(u'/') || path.startsWith(u'\\');
#endif
}

QString ExpandScriptPath(const QString &path, const QString &baseDir)
{
    if (path.isEmpty())
        return {};
#ifdef Q_OS_WIN
    return QDir::toNativeSeparators(QDir::cleanPath(QDir(AbsoluteBase(baseDir)).absoluteFilePath(path)));
#else
    if (HasWindowsRoot(path))
        return path;
    const QString host = ScriptPathToHost(path);
    if (host.startsWith(u'/'))
        return QDir::cleanPath(host);
    return QDir::cleanPath(AbsoluteBase(baseDir) + u'/' + host);
#endif
}

QString ResolveScriptPath(const QString &path, const QString &baseDir)
{
    return ResolveWith(path, baseDir, FindIgnoringCase, [] { return TWineDrives::ForUser(); });
}

bool ScriptFileExists(const QString &path, const QString &baseDir)
{
    return IsExistingFile(ResolveScriptPath(path, baseDir));
}

QString TScriptPathResolver::Resolve(const QString &path, const QString &baseDir)
{
    return ResolveWith(
        path, baseDir,
        [this](const QString &dir, const QString &name, bool foldersOnly) {
            return FindListed(dir, name, foldersOnly);
        },
        [this]() -> const TWineDrives & {
            // The drive map is loaded on the first drive-letter path and then kept for the
            // resolver's lifetime.
            if (!FDrives)
                FDrives = TWineDrives::ForUser();
            return *FDrives;
        });
}

bool TScriptPathResolver::FileExists(const QString &path, const QString &baseDir)
{
    return IsExistingFile(Resolve(path, baseDir));
}

QString TScriptPathResolver::FindListed(const QString &dir, const QString &name, bool foldersOnly)
{
    auto listing = FListings.find(dir);
    if (listing == FListings.end()) {
        // The key is the folder string as passed, so another spelling of the same folder is listed
        // again. Files and folders are always both listed, so one cached listing serves both kinds
        // of lookup.
        listing = FListings.insert(dir, {});
        QDirIterator it(dir, ListingFilters(false));
        while (it.hasNext()) {
            it.next();
            const QString entry = it.fileName();
            (*listing)[AsciiLowerCase(entry)].append({entry, it.fileInfo().isDir()});
        }
    }
    TCaseMatch match(name);
    // Entries are grouped under their ASCII-lowercased name, so only the entries that differ in
    // case are offered. A missing key gives an empty list, and Best() is then empty.
    for (const TListedEntry &entry : listing->value(AsciiLowerCase(name)))
        if ((!foldersOnly || entry.IsFolder) && match.Offer(entry.Name))
            break;
    return match.Best();
}

} // namespace varnook
