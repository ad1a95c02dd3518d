/*
 * Protects a secret in the keychain when one answers and falls back to the key-file store
 * otherwise. Unprotect follows the mark at the front of the stored text to decide which store
 * holds the secret. Keychain availability is asked once per store and cached in
 * m_keychainAvailable.
 */
#include "platform/ProtectedSecretStore.h"

#include <utility>

namespace varnook {

TProtectedSecretStore::TProtectedSecretStore(std::unique_ptr<TKeychain> keychain, QString keyFile)
    : m_keychain(std::move(keychain)), m_fileStore(std::move(keyFile))
{
}

bool TProtectedSecretStore::KeychainAvailable()
{
    if (!m_keychain)
        return false;
    // The first answer is kept for the store's lifetime, so the bus is queried at most once.
    if (!m_keychainAvailable)
        m_keychainAvailable = m_keychain->Available();
    return *m_keychainAvailable;
}

std::optional<QString> TProtectedSecretStore::Protect(const QString &name, const QString &secret,
                                                      QString *error)
{
    if (secret.isEmpty()) {
        // A cleared secret must not linger in the keychain.
        if (KeychainAvailable())
            m_keychain->Remove(name);
        return QString();
    }
    if (!KeychainAvailable())
        return m_fileStore.Protect(name, secret, error);
    if (m_keychain->Write(name, secret))
        return kSecretKeychainMark + name;
    // The entry may still hold the password this one replaces: it goes, rather than stay
    // behind in the keychain unused.
    std::optional<QString> stored = m_fileStore.Protect(name, secret, error);
    if (stored)
        m_keychain->Remove(name);
    return stored;
}

std::optional<QString> TProtectedSecretStore::Unprotect(const QString &name, const QString &stored)
{
    if (stored.startsWith(kSecretKeychainMark)) {
        // A keychain mark naming a different entry is refused, as is any keychain text when no
        // keychain answers.
        if (QStringView(stored).mid(kSecretKeychainMark.size()) != name || !KeychainAvailable())
            return std::nullopt;
        return m_keychain->Read(name);
    }
    // Cipher texts and plain texts without a keychain mark go to the key-file store.
    return m_fileStore.Unprotect(name, stored);
}

std::unique_ptr<TSecretStore> CreateUserSecretStore(const QString &keyFile)
{
    return std::make_unique<TProtectedSecretStore>(std::make_unique<TQtKeychain>(QStringLiteral("Varnook")),
                                                   keyFile);
}

} // namespace varnook
