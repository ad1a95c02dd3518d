#pragma once
// The program's secret store: the keychain when one answers, otherwise the per-user key file.
// Either way the settings file never holds the secret in clear.

#include "platform/FileKeySecretStore.h"
#include "platform/Keychain.h"

#include <memory>

namespace varnook {

class TProtectedSecretStore final : public TSecretStore
{
public:
    // keychain may be null: then only the key file is used.
    TProtectedSecretStore(std::unique_ptr<TKeychain> keychain, QString keyFile);

    std::optional<QString> Protect(const QString &name, const QString &secret,
                                   QString *error = nullptr) override;
    std::optional<QString> Unprotect(const QString &name, const QString &stored) override;

private:
    bool KeychainAvailable();

    std::unique_ptr<TKeychain> m_keychain;
    TFileKeySecretStore m_fileStore;
    std::optional<bool> m_keychainAvailable; // asked once per store
};

// The store for this user: QtKeychain under the service "Varnook" and the given key file.
std::unique_ptr<TSecretStore> CreateUserSecretStore(const QString &keyFile);

} // namespace varnook
