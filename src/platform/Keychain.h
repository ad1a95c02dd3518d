#pragma once
// The desktop's keychain (a secret service or KWallet reached over D-Bus).

#include <QString>

#include <optional>

namespace varnook {

class TKeychain
{
public:
    virtual ~TKeychain() = default;
    // Whether a keychain answers; never waits long.
    virtual bool Available() = 0;
    virtual bool Write(const QString &entry, const QString &secret) = 0;
    virtual std::optional<QString> Read(const QString &entry) = 0;
    virtual bool Remove(const QString &entry) = 0;
};

// QtKeychain under one service name. Needs a running QCoreApplication (its calls wait in a local
// event loop); without one, or without a keychain on the session bus, it is not Available.
class TQtKeychain final : public TKeychain
{
public:
    explicit TQtKeychain(QString service, int timeoutMs = 10000);

    bool Available() override;
    bool Write(const QString &entry, const QString &secret) override;
    std::optional<QString> Read(const QString &entry) override;
    bool Remove(const QString &entry) override;

private:
    QString m_service;
    int m_timeoutMs;
};

} // namespace varnook
