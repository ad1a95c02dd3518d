#pragma once
// A Wine prefix seen from the host: its registry, read-only, and its drive letters.

#include "platform/RegistryStore.h"

namespace varnook {

// WINEPREFIX when set, otherwise ~/.wine.
QString DefaultWinePrefix();

// The host path of a Windows path inside the prefix ("C:\Program Files\X" becomes
// "<prefix>/drive_c/Program Files/X"), through the prefix's "dosdevices/<letter>:" links;
// C: falls back to "drive_c". Empty when the path has no drive letter or the drive is unknown.
QString WinePathToHost(const QString &prefix, QStringView windowsPath);

// The Windows form of a host path for programs in the prefix: the drive whose "dosdevices" link
// holds the longest part of the path, else Z:, which Wine maps to the root. A trailing "/"
// becomes a trailing "\\".
QString HostPathToWine(const QString &prefix, const QString &hostPath);

// The registry of a Wine prefix. Reads only: every write fails.
class TWineRegistryStore final : public TRegistryStore
{
public:
    explicit TWineRegistryStore(QString prefix);

    QString Prefix() const { return m_prefix; }
    QString RegistryFile(TRegistryRoot root) const;

    bool KeyExists(TRegistryRoot root, QStringView key) const override;
    QStringList ValueNames(TRegistryRoot root, QStringView key) const override;
    std::optional<QString> ReadString(TRegistryRoot root, QStringView key, QStringView name) const override;
    std::optional<int> ReadInteger(TRegistryRoot root, QStringView key, QStringView name) const override;

    bool WriteString(TRegistryRoot, QStringView, QStringView, const QString &) override { return false; }
    bool WriteInteger(TRegistryRoot, QStringView, QStringView, int) override { return false; }
    bool DeleteValue(TRegistryRoot, QStringView, QStringView) override { return false; }
    bool DeleteKey(TRegistryRoot, QStringView) override { return false; }

private:
    QString m_prefix;
};

} // namespace varnook
