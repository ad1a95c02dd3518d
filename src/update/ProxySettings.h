#pragma once
// The HTTP proxy of the update check and download, from the preferences.

#include <QString>

class QNetworkAccessManager;

namespace varnook {

class TInnoPreferences;

struct TProxySettings
{
    QString Server; // empty: no proxy
    int Port = 0;
    QString Username;
    QString Password;
    bool BasicAuth = false; // send the user name and password to the proxy

    static TProxySettings FromPreferences(const TInnoPreferences &APrefs);
};

// Sends the manager's requests through the proxy, or straight when none is set.
void ApplyProxy(QNetworkAccessManager &AManager, const TProxySettings &AProxy);

} // namespace varnook
