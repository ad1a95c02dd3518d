#pragma once
// The registry of what the program itself writes, kept as an INI file: one section per key
// ("HKEY_CURRENT_USER\Software\..."), one line per value, "str:" or "dword:" before the data.
// Names and data are percent-escaped where INI syntax would change them. Every call reads the
// file anew and every write saves it at once, as the registry would.

#include "platform/RegistryStore.h"

namespace varnook {

class TIniRegistryStore final : public TRegistryStore
{
public:
    explicit TIniRegistryStore(QString fileName);

    QString FileName() const { return m_fileName; }
    // Text of the last failed write.
    QString LastError() const { return m_lastError; }

    bool KeyExists(TRegistryRoot root, QStringView key) const override;
    QStringList ValueNames(TRegistryRoot root, QStringView key) const override;
    std::optional<QString> ReadString(TRegistryRoot root, QStringView key, QStringView name) const override;
    std::optional<int> ReadInteger(TRegistryRoot root, QStringView key, QStringView name) const override;

    bool WriteString(TRegistryRoot root, QStringView key, QStringView name, const QString &value) override;
    bool WriteInteger(TRegistryRoot root, QStringView key, QStringView name, int value) override;
    bool DeleteValue(TRegistryRoot root, QStringView key, QStringView name) override;
    bool DeleteKey(TRegistryRoot root, QStringView key) override;

private:
    std::optional<QString> ReadRaw(TRegistryRoot root, QStringView key, QStringView name) const;
    bool WriteRaw(TRegistryRoot root, QStringView key, QStringView name, const std::optional<QString> &raw);

    QString m_fileName;
    QString m_lastError;
};

} // namespace varnook
