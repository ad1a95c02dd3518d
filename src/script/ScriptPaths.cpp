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
    return !path.isEmpty() && path.size() <= kMaxPathLength && !path.contains(QChar(u'\0'));
}

QString AbsoluteBase(const QString &baseDir)
{
    if (baseDir.isEmpty())
        return QDir::currentPath();
    if (QDir::isAbsolutePath(baseDir))
        return baseDir;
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
    if (path.size() >= 2 && IsAsciiLetter(path[0]) && path[1] == u':')
        return true;
    return path.startsWith(QLatin1String("\\\\"));
}

// The entry of folder dir whose name equals name ignoring ASCII case; the exact-case name wins,
// otherwise the smallest name, so the choice does not depend on the listing order.
QString FindIgnoringCase(const QString &dir, const QString &name, bool foldersOnly)
{
    const QDir::Filters filters =
        (foldersOnly ? QDir::Dirs : QDir::AllEntries) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    QString best;
    QDirIterator it(dir, filters);
    while (it.hasNext()) {
        it.next();
        const QString entry = it.fileName();
        if (!SameText(entry, name))
            continue;
        if (entry == name)
            return entry;
        if (best.isEmpty() || entry < best)
            best = entry;
    }
    return best;
}

// Walks the cleaned absolute path from the root, keeping each component that exists as written
// and listing the folder only for one that does not.
QString MatchIgnoringCase(const QString &full)
{
    const QStringList parts = full.split(u'/', Qt::SkipEmptyParts);
    QString current;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString &part = parts[i];
        const bool last = i + 1 == parts.size();
        const QString next = current + u'/' + part;
        const QFileInfo info(next);
        if (info.exists() && (last || info.isDir())) {
            current = next;
            continue;
        }
        if (part == u"." || part == u"..")
            return {};
        const QString found =
            FindIgnoringCase(current.isEmpty() ? QStringLiteral("/") : current, part, !last);
        if (found.isEmpty())
            return {};
        current += u'/' + found;
    }
    return current.isEmpty() ? QStringLiteral("/") : current;
}
#endif

} // namespace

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
    if (!IsUsablePath(path))
        return {};
#ifdef Q_OS_WIN
    const QString full = ExpandScriptPath(path, baseDir);
    return QFileInfo::exists(full) ? full : QString();
#else
    if (HasWindowsRoot(path)) {
        // Which host folder a drive stands for is Wine's configuration; do not guess it.
        const QString asWritten = AbsoluteBase(baseDir) + u'/' + path;
        return QFileInfo::exists(asWritten) ? asWritten : QString();
    }
    const QString full = ExpandScriptPath(path, baseDir);
    if (QFileInfo::exists(full))
        return full;
    return MatchIgnoringCase(full);
#endif
}

bool ScriptFileExists(const QString &path, const QString &baseDir)
{
    const QString resolved = ResolveScriptPath(path, baseDir);
    return !resolved.isEmpty() && QFileInfo(resolved).isFile();
}

} // namespace varnook
