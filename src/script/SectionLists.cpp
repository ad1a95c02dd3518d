#include "script/SectionLists.h"

#include "script/IniFile.h"
#include "script/TextUtils.h"

#include <algorithm>

namespace varnook {

void TInnoScriptLanguages::PopulateNames(QStringList &AStrings)
{
    Refresh();
    AStrings.clear();
    for (int i = 0; i < Count(); ++i)
        AStrings.append(Items(i)->Name());
}

void TInnoScriptFiles::PopulateDestFiles(QList<TDestFile> &AStrings)
{
    Refresh();
    AStrings.clear();
    for (int i = 0; i < Count(); ++i) {
        TInnoScriptFile *file = Items(i);
        const QString name = file->DestName().isEmpty() ? file->FileName() : file->DestName();
        AStrings.append({file->DestDir() + u'\\' + name, file});
    }
}

void TInnoScriptIniEntries::Import(const QString &AFile, std::vector<TItemPtr> &AList)
{
    TIniFile ini;
    if (!ini.LoadFromFile(AFile))
        return;
    for (const QString &section : ini.ReadSections()) {
        for (const QString &key : ini.ReadSection(section)) {
            auto entry = std::make_unique<TInnoScriptIniEntry>();
            entry->SetFilename(AFile);
            entry->SetSection(section);
            entry->SetKey(key);
            entry->SetStringValue(ini.ReadString(section, key));
            AList.push_back(std::move(entry));
        }
    }
}

void TInnoScriptIniEntries::PopulateFilenames(QStringList &AFilenames) const
{
    AFilenames.clear();
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->Filename();
        const bool known = std::any_of(AFilenames.cbegin(), AFilenames.cend(),
                                       [&](const QString &n) { return SameText(n, name); });
        if (!known)
            AFilenames.append(name);
    }
    std::sort(AFilenames.begin(), AFilenames.end(), [](const QString &a, const QString &b) {
        return AsciiLowerCase(a) < AsciiLowerCase(b);
    });
}

} // namespace varnook
