#pragma once
// Hierarchical key/value store in the shape of the Windows registry: keys are backslash paths
// under a root, values are named strings or integers, and names compare ignoring ASCII case.

#include <QString>
#include <QStringList>

#include <optional>

namespace varnook {

enum class TRegistryRoot
{
    CurrentUser,
    LocalMachine
};

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
QString RegistryRootName(TRegistryRoot root);
// The key's segments without empty ones, so "\Software\\X\" and "Software\X" are the same key.
QStringList RegistryKeySegments(QStringView key);

class TRegistryStore
{
public:
    virtual ~TRegistryStore() = default;

    virtual bool KeyExists(TRegistryRoot root, QStringView key) const = 0;
    // Value names of the key in stored order; the default value has the empty name.
    virtual QStringList ValueNames(TRegistryRoot root, QStringView key) const = 0;
    // Absent when the key or value is missing or holds another type.
    virtual std::optional<QString> ReadString(TRegistryRoot root, QStringView key,
                                              QStringView name) const = 0;
    virtual std::optional<int> ReadInteger(TRegistryRoot root, QStringView key, QStringView name) const = 0;

    // Writes create missing keys; false when the store is read-only or cannot be written.
    virtual bool WriteString(TRegistryRoot root, QStringView key, QStringView name, const QString &value) = 0;
    virtual bool WriteInteger(TRegistryRoot root, QStringView key, QStringView name, int value) = 0;
    virtual bool DeleteValue(TRegistryRoot root, QStringView key, QStringView name) = 0;
    // Removes the key with all its values and subkeys.
    virtual bool DeleteKey(TRegistryRoot root, QStringView key) = 0;
};

} // namespace varnook
