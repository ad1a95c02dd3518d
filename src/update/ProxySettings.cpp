/*
 * Builds the proxy settings from the stored preferences and applies them to a network manager,
 * either as an HTTP proxy or as an explicit no-proxy setting.
 */
#include "update/ProxySettings.h"

#include "prefs/Preferences.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace varnook {

TProxySettings TProxySettings::FromPreferences(const TInnoPreferences &APrefs)
{
    TProxySettings proxy;
    // Trimmed, so a server name of only spaces means no proxy.
    proxy.Server = APrefs.ProxyServer().trimmed();
    proxy.Port = APrefs.ProxyPort();
    proxy.Username = APrefs.ProxyUsername();
    proxy.Password = APrefs.ProxyPassword();
    proxy.BasicAuth = APrefs.ProxyBasicAuth();
    return proxy;
}

void ApplyProxy(QNetworkAccessManager &AManager, const TProxySettings &AProxy)
{
    if (AProxy.Server.isEmpty()) {
        // An explicit NoProxy sends requests straight out instead of through any application-wide
        // proxy.
        AManager.setProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    QNetworkProxy proxy(QNetworkProxy::HttpProxy, AProxy.Server,
                        quint16(AProxy.Port > 0 ? AProxy.Port : 8080));
    if (AProxy.BasicAuth) {
        proxy.setUser(AProxy.Username);
        proxy.setPassword(AProxy.Password);
    }
    AManager.setProxy(proxy);
}

} // namespace varnook
