#pragma once
// Every web address the program opens or asks, in one place.

#include <QString>

namespace varnook {

// The product's web site, with a trailing "/".
inline QString ProductWebSite()
{
    return QStringLiteral("https://varnook.org/");
}
inline QString SocialPageAddress()
{
    return ProductWebSite() + QStringLiteral("facebook_redirect.php");
}
inline QString DonationPageAddress()
{
    return ProductWebSite() + QStringLiteral("donate.html");
}
inline QString VersionHistoryAddress()
{
    return ProductWebSite() + QStringLiteral("history.html");
}
// The knowledge base about Inno Setup extensions.
inline QString IsxKnowledgeBaseAddress()
{
    return QStringLiteral("https://www.vincenzo.net/isxkb/");
}

// Whether VARNOOK_UPDATE_SERVICE may replace the update service's address: in a debug build
// only, so that tests can point the program at a local server. In a release build the
// environment cannot send the update check elsewhere.
inline constexpr bool UpdateServiceMayBeReplaced()
{
#if defined(QT_NO_DEBUG)
    return false;
#else
    return true;
#endif
}

// The update service's base address, with a trailing "/": AReplacement when it is given and
// AMayBeReplaced allows it, else the product's web site.
inline QString UpdateServiceAddressFrom(const QString &AReplacement, bool AMayBeReplaced)
{
    QString base = AMayBeReplaced ? AReplacement : QString();
    if (base.isEmpty())
        base = ProductWebSite();
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

inline QString UpdateServiceAddress()
{
    return UpdateServiceAddressFrom(qEnvironmentVariable("VARNOOK_UPDATE_SERVICE"),
                                    UpdateServiceMayBeReplaced());
}

} // namespace varnook
