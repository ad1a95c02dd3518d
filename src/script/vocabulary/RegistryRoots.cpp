/*
 * Answers registry root look-ups against one table, stripping a 32/64 view suffix before comparing
 * and adding both suffixes when listing.
 */
#include "script/vocabulary/RegistryRoots.h"

#include "script/vocabulary/WordMatch.h"

namespace varnook {

namespace {

const TRegistryRootDef RootDefs[] = {
    {"HKA", ""},
    {"HKCR", "HKEY_CLASSES_ROOT"},
    {"HKCU", "HKEY_CURRENT_USER"},
    {"HKLM", "HKEY_LOCAL_MACHINE"},
    {"HKU", "HKEY_USERS"},
    {"HKCC", "HKEY_CURRENT_CONFIG"},
};

} // namespace

namespace vocabulary {

std::span<const TRegistryRootDef> RegistryRoots()
{
    return RootDefs;
}

const TRegistryRootDef *RegistryRoot(QStringView ARoot)
{
    QStringView base = ARoot;
    // The suffix is chopped once, so "HKLM64" and "hka32" find their base root while "HKLM3264"
    // leaves "HKLM32", which matches nothing.
    if (base.endsWith(u"32") || base.endsWith(u"64"))
        base.chop(2);
    for (const TRegistryRootDef &root : RootDefs)
        if (SameWord(root.Short, base))
            return &root;
    return nullptr;
}

QStringList RegistryRootWords()
{
    QStringList words;
    for (const TRegistryRootDef &root : RootDefs) {
        const QString base = QString::fromLatin1(root.Short);
        // Six roots give 18 words in the order HKA, HKA32, HKA64, HKCR, HKCR32, and so on.
        words << base << base + QStringLiteral("32") << base + QStringLiteral("64");
    }
    return words;
}

} // namespace vocabulary

} // namespace varnook
