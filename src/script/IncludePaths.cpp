#include "script/IncludePaths.h"

#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "script/IncludeEvaluator.h"
#include "script/ScriptPaths.h"
#include "script/TextUtils.h"

namespace varnook {

namespace {

// The argument of the include directive on the line; false when the line holds none.
bool IncludeArgument(QStringView line, QString &argument)
{
    const QStringView trimmed = TrimView(line);
    if (!StartsText(u"#include ", trimmed))
        return false;
    argument = Trim(trimmed.mid(trimmed.indexOf(u' ') + 1));
    return true;
}

QString ResolveIncludeArgument(QString argument, const IIncludeContext &context)
{
    argument.replace(u'<', u'"');
    argument.replace(u'>', u'"');
    if (argument.startsWith(u'"')) {
        QString path = argument.mid(1);
        if (path.endsWith(u'"'))
            path.chop(1);
        // A folder reference must be put in before the path is made full, or the current folder
        // would end up in front of the script's folder.
        path = ExpandScriptPath(ReplaceFolderReferences(path, context), context.CurrentDir());
        // The quoted path is read as a literal next; an apostrophe in a folder name would end it.
        path.replace(u'\'', QStringLiteral("''"));
        argument = u'"' + path + u'"';
    }
    return ResolveIncludePath(argument, context);
}

} // namespace

QString ResolveIncludePath(const QString &APath, const IIncludeContext &context)
{
    if (ScriptFileExists(APath, context.CurrentDir()))
        return APath;
    const QString result = EvaluateIncludesPath(APath, context);
    return result.isEmpty() ? APath : result;
}

void GetIncludes(const QStringList &scriptLines, const IIncludeContext &context,
                 QList<TIncludeLine> &AIncludes)
{
    AIncludes.clear();
    for (qsizetype i = 0; i < scriptLines.size(); ++i) {
        QString argument;
        if (IncludeArgument(scriptLines[i], argument))
            AIncludes.append({ResolveIncludeArgument(argument, context), int(i)});
    }
}

QString IncludesFileFromLine(const QStringList &scriptLines, const IIncludeContext &context, int ALine)
{
    if (ALine < 1 || ALine > scriptLines.size())
        return {};
    QString argument;
    return IncludeArgument(scriptLines[ALine - 1], argument) ? ResolveIncludeArgument(argument, context)
                                                             : QString();
}

bool ReadIncludeFileBytes(const QString &APath, QByteArray &ABytes, QString &AError, bool &AMissing)
{
    AMissing = false;
    const auto tooLarge = [&] {
        AError = QStringLiteral("it is larger than %1 MB").arg(MaxIncludeFileBytes / (1024 * 1024));
        return false;
    };
#ifdef Q_OS_UNIX
    // Opened without waiting for a writer, then asked what it is: no gap between the question
    // and the read in which the name could be pointed elsewhere.
    const int fd = ::open(QFile::encodeName(APath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        AMissing = errno == ENOENT || errno == ENOTDIR;
        AError =
            AMissing ? QStringLiteral("there is no such file") : QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        AError = S_ISDIR(info.st_mode) ? QStringLiteral("it is a folder")
                                       : QStringLiteral("it is not a regular file");
        ::close(fd);
        return false;
    }
    if (info.st_size > MaxIncludeFileBytes) {
        ::close(fd);
        return tooLarge();
    }
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        AError = file.errorString();
        ::close(fd);
        return false;
    }
#else
    const QFileInfo info(APath);
    if (!info.exists()) {
        AMissing = true;
        AError = QStringLiteral("there is no such file");
        return false;
    }
    if (!info.isFile()) {
        AError = info.isDir() ? QStringLiteral("it is a folder") : QStringLiteral("it is not a regular file");
        return false;
    }
    if (info.size() > MaxIncludeFileBytes)
        return tooLarge();
    QFile file(APath);
    if (!file.open(QIODevice::ReadOnly)) {
        AError = file.errorString();
        return false;
    }
#endif
    // A file that grew since it was asked about is still read no further than the limit.
    ABytes = file.read(MaxIncludeFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        AError = file.errorString();
        return false;
    }
    if (ABytes.size() > MaxIncludeFileBytes)
        return tooLarge();
    return true;
}

} // namespace varnook
