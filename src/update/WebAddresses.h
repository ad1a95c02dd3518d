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

// The update service's base address, with a trailing "/". VARNOOK_UPDATE_SERVICE replaces it,
// so tests can point the program at a local server.
inline QString UpdateServiceAddress()
{
    QString base = qEnvironmentVariable("VARNOOK_UPDATE_SERVICE");
    if (base.isEmpty())
        base = ProductWebSite();
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

} // namespace varnook
