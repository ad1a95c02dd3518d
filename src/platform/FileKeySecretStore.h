#pragma once
// Secrets encrypted with AES-256-GCM under a random per-user key. The key is a file of 32 random
// bytes readable by its owner only, created on the first secret stored. A key file that other
// accounts can read (or that is not the user's own) is refused when read: what it protected
// cannot be read back, and the next secret stored gets a new key.

#include "platform/SecretStore.h"

namespace varnook {

class TFileKeySecretStore final : public TSecretStore
{
public:
    explicit TFileKeySecretStore(QString keyFile);

    QString KeyFile() const { return m_keyFile; }

    std::optional<QString> Protect(const QString &name, const QString &secret,
                                   QString *error = nullptr) override;
    std::optional<QString> Unprotect(const QString &name, const QString &stored) override;

private:
    QString m_keyFile;
};

} // namespace varnook
