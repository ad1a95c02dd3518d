#include "dialogs/InstalledFiles.h"

#include "controls/LookupCombo.h"
#include "script/InnoScript.h"
#include "script/SectionLists.h"

#include <algorithm>

namespace varnook {

QList<TInstalledFile> InstalledFiles(const TInnoScript *AScript)
{
    QList<TInstalledFile> result;
    if (!AScript)
        return result;
    TNumberedLines section;
    if (AScript->SectionStrings(TInnoScriptFile::SectionHeader(), section) < 0)
        return result;
    // The document's own list would replace the entries other views hold; a copy of the few
    // lines of [Files] parses the same way and touches nothing.
    QStringList lines{TInnoScriptFile::SectionHeader()};
    lines.reserve(section.size() + 1);
    for (const TNumberedLine &line : std::as_const(section))
        lines.append(line.Text);
    TScriptLines copy;
    copy.Assign(lines);
    TInnoScriptFiles files(&copy);
    QList<TDestFile> destFiles;
    files.PopulateDestFiles(destFiles);
    result.reserve(destFiles.size());
    for (const TDestFile &file : std::as_const(destFiles))
        result.append({file.Path, file.Entry->Source()});
    return result;
}

QStringList InstalledFilePaths(const TInnoScript *AScript)
{
    const QList<TInstalledFile> files = InstalledFiles(AScript);
    QStringList paths;
    paths.reserve(files.size());
    for (const TInstalledFile &file : files)
        paths.append(file.Path);
    return paths;
}

void OfferItems(TLookupCombo *ALookup, const QStringList &AItems)
{
    // Ten columns of twenty: a menu of many thousand paths would take seconds to build and
    // would not fit any screen.
    ALookup->SetMaxItems(int(std::min<qsizetype>(AItems.size(), kMaxOfferedFiles)));
    ALookup->SetDropDownCount(20);
    ALookup->SetItems(AItems);
}

void OfferInstalledFiles(TLookupCombo *ALookup, const TInnoScript *AScript)
{
    OfferItems(ALookup, InstalledFilePaths(AScript));
}

} // namespace varnook
