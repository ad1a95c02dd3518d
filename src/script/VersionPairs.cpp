#include "script/VersionPairs.h"

namespace varnook {

void SplitVersionPair(QStringView AValue, QString &AWindows, QString &AWindowsNT)
{
    if (AValue.isEmpty())
        return;
    const qsizetype comma = AValue.indexOf(u',');
    if (comma < 0) {
        AWindowsNT = AValue.toString();
        return;
    }
    AWindows = AValue.left(comma).toString();
    AWindowsNT = AValue.mid(comma + 1).toString();
}

bool IsZeroVersion(QStringView AVersion)
{
    const QStringView v = AVersion.trimmed();
    if (v.isEmpty() || !v.front().isDigit())
        return false;
    for (const QChar c : v)
        if (c != u'0' && c != u'.')
            return false;
    return true;
}

QString JoinVersionPair(const QString &AWindows, const QString &AWindowsNT)
{
    const QString windows = AWindows.trimmed();
    const QString nt = AWindowsNT.trimmed();
    // An empty side is refused by the compiler: without a Windows version only the NT one is written.
    if (windows.isEmpty() || IsZeroVersion(windows))
        return nt;
    return windows + u',' + nt;
}

} // namespace varnook
