/*
 * Finds the program's per-user data folder and the paths of its files, the temporary folder, and
 * an Inno Setup installation, and formats the program version. TProgramPaths holds the base
 * folders, filled from the environment or given by tests. TProgramFolders derives every path from
 * them on each call. CommonAppData seeds the user folder from the first all-users copy it finds,
 * and InnoSetupDirFromRegistry tries the program's registry store, then a Wine prefix's registry,
 * then the bundled folder. Every returned folder ends with a native separator.
 */
#include "controls/ProgramFolders.h"

#include "platform/IniRegistryStore.h"
#include "platform/WinePrefix.h"
#include "platform/WineRegistry.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <optional>
#include <utility>

#ifndef VARNOOK_VERSION_PATCH
#define VARNOOK_VERSION_PATCH 0
#endif

namespace varnook {

namespace {

const QLatin1String kAppFolder("Varnook");
const QLatin1String kCompilerLibrary("ISCmplr.dll");
// Tried in this order, so an Inno Setup 6 location is preferred over version 5.
const QStringList kInnoSetupKeys = {
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 6_is1"),
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 5_is1"),
};
// Inno Setup is a 32-bit program: in a 64-bit prefix its key is under Wow6432Node.
const QStringList kWineInnoSetupKeys = {
    QStringLiteral("Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 6_is1"),
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 6_is1"),
    QStringLiteral("Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 5_is1"),
    QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 5_is1"),
};
constexpr QStringView kInstallLocation = u"InstallLocation";

// Strips every trailing slash or backslash, then adds one native separator: "/opt/is//" gives
// "/opt/is/", and an empty path or a lone "/" gives "/".
QString WithSeparator(QString path)
{
    while (path.endsWith(u'/') || path.endsWith(u'\\'))
        path.chop(1);
    return QDir::toNativeSeparators(path) + QDir::separator();
}

// Copies every file and folder below from into to; folder links are not followed.
bool CopyTree(const QString &from, const QString &to)
{
    // Any failure returns false at once and may leave part of the tree written; CommonAppData
    // copies into a temporary folder so such leftovers are removed.
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        // The path relative to from is rebuilt under to, so "from/a/b.txt" is written to
        // "to/a/b.txt".
        const QString target = to + u'/' + QDir(from).relativeFilePath(info.filePath());
        if (info.isDir()) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        QFile in(info.filePath());
        QSaveFile out(target);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
            return false;
        // A short write or a failed commit fails the copy; QSaveFile only replaces the target file
        // once commit succeeds.
        if (out.write(in.readAll()) != in.size() || !out.commit())
            return false;
    }
    return true;
}

// The key path must equal the wanted path exactly, while the value name is compared with SameText.
// Only string and expandable-string values count; a missing value gives an empty string.
QString WineInstallLocation(const QList<TWineKey> &keys, const QString &path)
{
    for (const TWineKey &key : keys) {
        if (key.Path != path)
            continue;
        for (const TWineValue &v : key.Values)
            if (SameText(v.Name, kInstallLocation) &&
                (v.Type == TWineValueType::String || v.Type == TWineValueType::ExpandString))
                return v.Text;
    }
    return {};
}

QString ShareFolder(const QString &root)
{
    return QDir::cleanPath(root + u'/' + kAppFolder);
}

bool HoldsCompiler(const QString &dir)
{
    return !QDir(dir).entryList({kCompilerLibrary}, QDir::Files).isEmpty();
}

} // namespace

TProgramPaths TProgramPaths::FromEnvironment()
{
    TProgramPaths p;
    const QStringList data = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The per-user root is left out of the shared list, so CommonAppData never copies the user
    // folder onto itself.
    p.UserDataRoot = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString &dir : data)
        if (dir != p.UserDataRoot)
            p.SharedDataRoots.append(dir);
    p.TempRoot = QDir::tempPath();
    p.WinePrefix = DefaultWinePrefix();
    return p;
}

TProgramFolders::TProgramFolders(TProgramPaths paths, const TRegistryStore *registry)
    : m_paths(std::move(paths)), m_registry(registry)
{
}

QString TProgramFolders::CommonAppData() const
{
    const QString user = ShareFolder(m_paths.UserDataRoot);
    if (!QFileInfo(user).isDir()) {
        // Only the first shared root that holds a Varnook folder is tried; the loop breaks after
        // it whether or not the copy succeeded.
        for (const QString &root : m_paths.SharedDataRoots) {
            const QString shared = ShareFolder(root);
            if (!QFileInfo(shared).isDir())
                continue;
            // Copied beside the target and renamed at the end, so a broken copy is not
            // taken for the user's folder on the next start.
            QDir().mkpath(QFileInfo(user).absolutePath());
            QTemporaryDir staging(user + QStringLiteral(".copy-XXXXXX"));
            // On success the rename moves the staging folder into place, and auto-removal is
            // turned off since that folder is now the user's; on failure the QTemporaryDir deletes
            // the partial copy.
            if (staging.isValid() && CopyTree(shared, staging.path()) && QDir().rename(staging.path(), user))
                staging.setAutoRemove(false);
            break;
        }
    }
    // An empty folder is created when no shared copy exists or the copy failed.
    if (!QFileInfo(user).isDir())
        QDir().mkpath(user);
    return WithSeparator(user);
}

QString TProgramFolders::TempDir() const
{
    return WithSeparator(m_paths.TempRoot);
}

QString TProgramFolders::SettingsFile() const
{
    return CommonAppData() + QStringLiteral("settings.ini");
}

QString TProgramFolders::FormsFile() const
{
    return CommonAppData() + QStringLiteral("forms.ini");
}

QString TProgramFolders::HighlightInnoFile() const
{
    return CommonAppData() + QStringLiteral("highlight_inno.ini");
}

QString TProgramFolders::HighlightPasFile() const
{
    return CommonAppData() + QStringLiteral("highlight_pas.ini");
}

QString TProgramFolders::RegistryFile() const
{
    return CommonAppData() + QStringLiteral("registry.ini");
}

QString TProgramFolders::SecretKeyFile() const
{
    return CommonAppData() + QStringLiteral("secret.key");
}

QString TProgramFolders::BundledInnoSetupDir() const
{
    return CommonAppData() + QStringLiteral("innosetup") + QDir::separator();
}

QString TProgramFolders::InnoSetupDirFromRegistry() const
{
    // When no store was given, a registry store over RegistryFile() is built here and lives until
    // the function returns.
    std::optional<TIniRegistryStore> ownStore;
    const TRegistryStore *store = m_registry;
    if (!store)
        store = &ownStore.emplace(RegistryFile());
    for (const QString &key : kInnoSetupKeys) {
        const std::optional<QString> dir =
            store->ReadString(TRegistryRoot::LocalMachine, key, kInstallLocation);
        // An empty InstallLocation counts as absent, and the next key is tried.
        if (dir && !dir->isEmpty())
            return WithSeparator(*dir);
    }

    if (!m_paths.WinePrefix.isEmpty()) {
        const TWineRegistryStore wine(m_paths.WinePrefix);
        // One pass over a file that can be large; the keys come back in file order.
        const QList<TWineKey> found =
            wine::ReadKeys(wine.RegistryFile(TRegistryRoot::LocalMachine), kWineInnoSetupKeys);
        // The found keys are searched in kWineInnoSetupKeys order, not file order, so the 6
        // entries under Wow6432Node come first. A location is used only when it maps to an
        // existing host folder.
        for (const QString &key : kWineInnoSetupKeys) {
            const QString dir = WineInstallLocation(found, key);
            const QString host = dir.isEmpty() ? QString() : WinePathToHost(m_paths.WinePrefix, dir);
            if (!host.isEmpty() && QFileInfo(host).isDir())
                return WithSeparator(host);
        }
    }

    // The bundled folder is returned only when it holds the compiler library; otherwise the result
    // is a lone separator, which callers can test for.
    QString bundled = BundledInnoSetupDir();
    if (HoldsCompiler(bundled))
        return bundled;
    return QString(QDir::separator());
}

int AppBuild()
{
    // The CMake version has three fields; its last one doubles as the build number.
    return VARNOOK_VERSION_PATCH;
}

QString AppVersionText()
{
    // Example: version 0.1.7 gives "0.1.7.0007", since the build number is the patch field padded
    // with zeros to four digits.
    return QStringLiteral("%1.%2.%3.%4")
        .arg(VARNOOK_VERSION_MAJOR)
        .arg(VARNOOK_VERSION_MINOR)
        .arg(VARNOOK_VERSION_PATCH)
        .arg(AppBuild(), 4, 10, QLatin1Char('0'));
}

} // namespace varnook
