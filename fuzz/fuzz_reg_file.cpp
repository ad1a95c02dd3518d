// Registry export bytes: either refused whole (an error and nothing else) or entries whose lines
// read back as the same [Registry] entries, each with a root Inno Setup knows.

#include "script/Entries.h"
#include "script/RegFile.h"

#include <QByteArray>
#include <QStringList>

#include <cstdlib>

using namespace varnook;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const TRegFileImport result = ParseRegData(bytes);
    if (!result.Error.isEmpty()) {
        if (!result.Entries.empty() || result.SkippedLines != 0)
            std::abort();
        return 0;
    }
    if (result.SkippedLines < 0)
        std::abort();
    static const QStringList roots = {"HKCR", "HKCU", "HKLM", "HKU", "HKCC"};
    for (const TItemPtr &item : result.Entries) {
        const auto *entry = dynamic_cast<const TInnoScriptRegistryEntry *>(item.get());
        if (!entry || !roots.contains(entry->Root()) || entry->SubKey().isEmpty() ||
            entry->ValueType().isEmpty())
            std::abort();
        const QString line = entry->AsText();
        if (line.contains(u'\r') || line.contains(u'\n'))
            std::abort();
        TInnoScriptRegistryEntry reread;
        reread.SetAsText(line);
        if (reread.SubKey() != entry->SubKey() || reread.ValueName() != entry->ValueName() ||
            reread.ValueData() != entry->ValueData() || reread.ValueType() != entry->ValueType() ||
            reread.Flags() != entry->Flags())
            std::abort();
    }
    return 0;
}
