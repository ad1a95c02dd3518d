/*
 * Maps between Windows and host paths inside a Wine prefix, and presents the prefix's registry
 * files as a TRegistryStore that only reads. Path mapping goes through the prefix's dosdevices
 * entries. WinePathToHost resolves one drive letter to its canonical target. HostPathToWine scans
 * every drive entry and picks the one whose target is the longest match. Each registry read picks
 * system.reg or user.reg through RegistryFile and scans that file again through wine::ReadKeys or
 * wine::KeyExists. It then filters the values of the first returned key by name and type, and
 * nothing is kept between calls.
 */
#include "platform/WinePrefix.h"

#include "platform/WineRegistry.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

namespace varnook {

namespace {

// Only the first key is searched, because each caller asks ReadKeys for one path. Names are
// compared with SameText and the first match wins. An empty list or an unmatched name gives
// nullptr.
const TWineValue *FindValue(const QList<TWineKey> &keys, QStringView name)
{
    if (keys.isEmpty())
        return nullptr;
    for (const TWineValue &v : keys.first().Values)
        if (SameText(v.Name, name))
            return &v;
    return nullptr;
}

} // namespace

QString DefaultWinePrefix()
{
    const QString env = qEnvironmentVariable("WINEPREFIX");
    // An empty WINEPREFIX counts as unset, since qEnvironmentVariable returns an empty string for
    // both cases.
    return env.isEmpty() ? QDir::homePath() + QStringLiteral("/.wine") : env;
}

QString WinePathToHost(const QString &prefix, QStringView windowsPath)
{
    // Only drive-letter paths map. Anything shorter than two characters, or without a colon as its
    // second character, gives an empty result.
    if (prefix.isEmpty() || windowsPath.size() < 2 || windowsPath[1] != u':')
        return {};
    // The letter is folded so that "D:" and "d:" both look up the lower-case name dosdevices/d:.
    const QChar letter = AsciiLower(windowsPath[0]);
    if (letter < u'a' || letter > u'z')
        return {};
    QString base;
    // isDir follows the device entry, and canonicalFilePath resolves it to a real directory. Only
    // C: falls back to drive_c when that entry is missing.
    const QFileInfo device(prefix + QStringLiteral("/dosdevices/") + letter + u':');
    if (device.isDir())
        base = device.canonicalFilePath();
    else if (letter == u'c' && QFileInfo(prefix + QStringLiteral("/drive_c")).isDir())
        base = prefix + QStringLiteral("/drive_c");
    if (base.isEmpty())
        return {};
    // Worked case: with C: resolving to /p/drive_c, "C:\Program Files\X" gives rest "\Program
    // Files\X", then "/Program Files/X". cleanPath turns /p/drive_c//Program Files/X into
    // /p/drive_c/Program Files/X.
    QString rest = windowsPath.mid(2).toString();
    rest.replace(u'\\', u'/');
    return QDir::cleanPath(base + u'/' + rest);
}

QString HostPathToWine(const QString &prefix, const QString &hostPath)
{
    // This is read before any cleaning, because cleanPath and canonicalFilePath drop the trailing
    // slash that asks for the folder form.
    const bool folderForm = hostPath.endsWith(u'/');
    const QFileInfo info(hostPath);
    // Existing paths are resolved through links so they compare with the canonical device targets.
    // Missing paths are only made absolute and cleaned.
    QString path = info.exists() ? info.canonicalFilePath() : QDir::cleanPath(info.absoluteFilePath());
    // The default is Z: at the root. It is used when no prefix is given or when no device holds
    // the path.
    QChar letter = u'z';
    QString base = QStringLiteral("/");
    if (!prefix.isEmpty()) {
        const QFileInfoList devices = QDir(prefix + QStringLiteral("/dosdevices"))
                                          .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
        qsizetype bestLength = -1;
        for (const QFileInfo &device : devices) {
            const QString name = device.fileName();
            // Only entries of one letter and a colon count; every other entry in dosdevices is
            // skipped.
            if (name.size() != 2 || name[1] != u':' || !name[0].isLetter())
                continue;
            const QString target = device.canonicalFilePath();
            // Only a strictly longer target can replace the current best. So the deepest mount
            // wins, and among equal lengths the first one listed wins.
            if (target.isEmpty() || target.size() <= bestLength)
                continue;
            // A target of / holds every path. The '/' suffix stops /home/a from claiming /home/ab.
            const bool holds = path == target || target == u'/' || path.startsWith(target + u'/');
            if (holds) {
                bestLength = target.size();
                letter = AsciiLower(name[0]);
                base = target;
            }
        }
    }
    // Worked case: path /home/u/f.txt with d: resolving to /home/u gives rest /f.txt, then \f.txt,
    // then D:\f.txt. A root base keeps the whole path, so /etc becomes Z:\etc.
    QString rest = path.mid(base == u'/' ? 0 : base.size());
    rest.replace(u'/', u'\\');
    if (!rest.startsWith(u'\\'))
        rest.prepend(u'\\');
    if (folderForm && !rest.endsWith(u'\\'))
        rest += u'\\';
    return QString(letter.toUpper()) + u':' + rest;
}

TWineRegistryStore::TWineRegistryStore(QString prefix) : m_prefix(std::move(prefix)) {}

QString TWineRegistryStore::RegistryFile(TRegistryRoot root) const
{
    // LocalMachine reads system.reg, and every other root reads user.reg.
    return m_prefix + (root == TRegistryRoot::LocalMachine ? QStringLiteral("/system.reg")
                                                           : QStringLiteral("/user.reg"));
}

bool TWineRegistryStore::KeyExists(TRegistryRoot root, QStringView key) const
{
    return wine::KeyExists(RegistryFile(root), key);
}

QStringList TWineRegistryStore::ValueNames(TRegistryRoot root, QStringView key) const
{
    QStringList names;
    // One pass over the file, asking for this key only. Values come back in file order, and only
    // from the key's first section.
    const QList<TWineKey> keys = wine::ReadKeys(RegistryFile(root), {key.toString()});
    if (!keys.isEmpty())
        for (const TWineValue &v : keys.first().Values)
            names.append(v.Name);
    return names;
}

std::optional<QString> TWineRegistryStore::ReadString(TRegistryRoot root, QStringView key,
                                                      QStringView name) const
{
    const QList<TWineKey> keys = wine::ReadKeys(RegistryFile(root), {key.toString()});
    const TWineValue *v = FindValue(keys, name);
    // Plain and str(2) values are both returned as their decoded text, with nothing expanded.
    if (!v || (v->Type != TWineValueType::String && v->Type != TWineValueType::ExpandString))
        return std::nullopt;
    return v->Text;
}

std::optional<int> TWineRegistryStore::ReadInteger(TRegistryRoot root, QStringView key,
                                                   QStringView name) const
{
    const QList<TWineKey> keys = wine::ReadKeys(RegistryFile(root), {key.toString()});
    const TWineValue *v = FindValue(keys, name);
    if (!v || v->Type != TWineValueType::Dword)
        return std::nullopt;
    // The dword is held unsigned, and int() wraps anything above 0x7FFFFFFF to a negative number:
    // 0xFFFFFFFF reads as -1.
    return int(v->Number);
}

} // namespace varnook
