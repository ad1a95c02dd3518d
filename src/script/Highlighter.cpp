/*
 * Keeps the attribute bookkeeping that every tokenizer shares: a list kept sorted by storage name
 * ignoring case, lookup by name, reset, and loading and saving through the in-memory INI file. It
 * also holds a six-slot table that answers the editor's generic requests. Saving first reads the
 * existing file, so its other lines survive, and then writes each attribute's keys over it.
 */
#include "script/Highlighter.h"

#include "script/IniFile.h"

#include <QFileInfo>

#include <algorithm>

namespace varnook {

void TSynCustomHighlighter::AddAttribute(THighlightAttribute *attribute)
{
    // upper_bound puts a new attribute after any with an equal name ignoring case, so duplicates
    // stay in registration order; adding "comment" to [Comment, Keyword] lands between the two.
    const auto at =
        std::upper_bound(fAttributes.begin(), fAttributes.end(), attribute,
                         [](const THighlightAttribute *a, const THighlightAttribute *b) {
                             return a->StorageName().compare(b->StorageName(), Qt::CaseInsensitive) < 0;
                         });
    fAttributes.insert(at, attribute);
}

THighlightAttribute *TSynCustomHighlighter::FindAttribute(QStringView storageName) const
{
    // A linear scan that returns the first match, which for duplicate names is the one registered
    // earliest.
    for (THighlightAttribute *a : fAttributes)
        if (QStringView(a->StorageName()).compare(storageName, Qt::CaseInsensitive) == 0)
            return a;
    return nullptr;
}

void TSynCustomHighlighter::ResetAttributesToDefaults()
{
    for (THighlightAttribute *a : fAttributes)
        a->ResetToDefaults();
}

void TSynCustomHighlighter::LoadFromIni(const TIniFile &ini)
{
    for (THighlightAttribute *a : fAttributes)
        a->LoadFromIni(ini);
}

void TSynCustomHighlighter::SaveToIni(TIniFile &ini) const
{
    for (const THighlightAttribute *a : fAttributes)
        a->SaveToIni(ini);
}

bool TSynCustomHighlighter::LoadFromFile(const QString &fileName)
{
    TIniFile ini;
    if (!ini.LoadFromFile(fileName))
        return false;
    LoadFromIni(ini);
    return true;
}

bool TSynCustomHighlighter::SaveToFile(const QString &fileName, QString *errorString) const
{
    TIniFile ini;
    // TIniFile::LoadFromFile clears itself before opening, so a failed read leaves the object
    // empty and only the attributes get written.
    if (QFileInfo(fileName).isFile())
        ini.LoadFromFile(fileName); // keeps what else the file holds; unreadable means start empty
    SaveToIni(ini);
    return ini.SaveToFile(fileName, errorString);
}

THighlightAttribute *TSynCustomHighlighter::GetDefaultAttribute(int index) const
{
    // Valid indexes are 0 to 5; any other index, or a slot never set (the array starts all null),
    // gives null.
    return (index >= 0 && index <= SYN_ATTR_SYMBOL) ? fDefaultAttributes[index] : nullptr;
}

void TSynCustomHighlighter::SetDefaultAttributes(THighlightAttribute *comment, THighlightAttribute *identifier,
                                                 THighlightAttribute *keyword, THighlightAttribute *string,
                                                 THighlightAttribute *whitespace, THighlightAttribute *symbol)
{
    THighlightAttribute *const defaults[] = {comment, identifier, keyword, string, whitespace, symbol};
    // The six pointers are copied in SYN_ATTR_* order; a null argument makes that request answer
    // null.
    std::copy(std::begin(defaults), std::end(defaults), std::begin(fDefaultAttributes));
}

} // namespace varnook
