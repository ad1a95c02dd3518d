/*
 * Helpers shared by registry stores: they give the root's name and split a key path into its
 * non-empty segments, which are separated by backslashes.
 */
#include "platform/RegistryStore.h"

namespace varnook {

QString RegistryRootName(TRegistryRoot root)
{
    return root == TRegistryRoot::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                              : QStringLiteral("HKEY_LOCAL_MACHINE");
}

QStringList RegistryKeySegments(QStringView key)
{
    QStringList out;
    for (QStringView part : key.tokenize(u'\\', Qt::SkipEmptyParts))
        out.append(part.toString());
    return out;
}

} // namespace varnook
