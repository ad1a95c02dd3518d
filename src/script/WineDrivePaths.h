#pragma once
// The Windows drive form of host paths. The compiler runs under Wine and reads paths the way Wine
// shows the host's files: through drive letters, each a link in the prefix's "dosdevices" folder,
// with Z: standing for the root. A path the program writes into a script is in that form, and a
// path read back from one may be in either form.

#include <QChar>
#include <QList>
#include <QString>

namespace varnook {

class TWineDrives
{
public:
    // Only Z: for the root.
    TWineDrives();
    // The drive links of a prefix; Z: stands for the root unless a link of its own maps it.
    static TWineDrives FromPrefix(const QString &APrefix);
    // The prefix the compiler runs in: WINEPREFIX, or ~/.wine.
    static TWineDrives ForUser();

    // Makes ALetter stand for the host folder AHostRoot (replacing what it stood for).
    void Map(QChar ALetter, const QString &AHostRoot);
    // The host folder of a drive letter, empty when the drive is unknown.
    QString Root(QChar ALetter) const;

    // "Z:\home\me\a.txt" for the absolute host path /home/me/a.txt: the drive whose folder holds
    // the longest part of the path. On Windows the native path itself. A relative path comes back
    // with backslashes and unchanged otherwise.
    QString ToScript(const QString &AHostPath) const;
    // The host path of a drive-form path ("C:\x" or "c:/x"), empty when it is not one or its
    // drive is unknown. On Windows the path itself.
    QString ToHost(const QString &AScriptPath) const;

private:
    struct TDrive
    {
        QChar Letter;
        QString Root;
    };
    QList<TDrive> m_drives;
};

// True for "X:" followed by nothing, "\" or "/".
bool IsDrivePath(const QString &APath);

} // namespace varnook
