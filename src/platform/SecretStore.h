#pragma once
// Keeps a secret (the proxy password) out of the settings file in clear. The settings file holds
// a marked text instead:
//   "vk1:" + base64(nonce | AES-256-GCM ciphertext | tag)   encrypted with a per-user key file
//   "vk1-keychain:" + entry name                            the secret lives in the keychain
// Any other text is a plain value written by an older program.

#include <QString>

#include <optional>

namespace varnook {

inline constexpr QLatin1StringView kSecretCipherMark("vk1:");
inline constexpr QLatin1StringView kSecretKeychainMark("vk1-keychain:");

// Whether text is in one of the protected forms above.
bool IsProtectedSecret(QStringView text);

class TSecretStore
{
public:
    virtual ~TSecretStore() = default;

    // The text to keep in place of secret, stored under name; nothing (and error set) when the
    // secret cannot be protected. An empty secret gives the empty text.
    virtual std::optional<QString> Protect(const QString &name, const QString &secret,
                                           QString *error = nullptr) = 0;
    // The secret back from a protected text; nothing when it cannot be recovered.
    virtual std::optional<QString> Unprotect(const QString &name, const QString &stored) = 0;
};

} // namespace varnook
