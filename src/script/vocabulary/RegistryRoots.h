#pragma once
// The registry roots a [Registry] Root (and a {reg:} constant) takes in Inno Setup 6.4: the five
// Windows roots and HKA, which follows the install mode, each also with a 32 or 64 suffix for
// one view of the registry.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

namespace varnook {

struct TRegistryRootDef
{
    const char *Short; // as the compiler reads it
    const char *Long;  // the Windows name; "" for HKA, which has none
};

namespace vocabulary {

// HKA first: the root 6.x scripts use most.
std::span<const TRegistryRootDef> RegistryRoots();
// The base root of ARoot ignoring case, with or without its 32/64 suffix; null when the
// compiler would refuse it.
const TRegistryRootDef *RegistryRoot(QStringView ARoot);
// Every Root value the compiler takes: each base root, then its 32 and 64 forms.
QStringList RegistryRootWords();

} // namespace vocabulary

} // namespace varnook
