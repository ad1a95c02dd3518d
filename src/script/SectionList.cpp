/*
 * Keeps a lazily parsed list of the entries of one script section, each linked to its line through
 * the script's per-line object slot. Refresh drops the entries and marks a parse as pending.
 * EnsureParsed, called from the accessors, then runs Parse on first use: it extracts the section,
 * lets the subclass's AcceptsLine choose lines, and links each new entry to its line. An entry's
 * change comes back through ItemChanged, which writes the entry's text to its linked line.
 * m_parsedGeneration records the script generation the entries match, and it is reset whenever
 * order or text may diverge, which forces the next Refresh to parse again.
 */
#include "script/SectionList.h"

#include <algorithm>

namespace varnook {

TInnoSectionList::~TInnoSectionList()
{
    // Unlinks every line before the entries are freed.
    Clear();
}

int TInnoSectionList::IndexOf(const TInnoSectionListItem *AItem) const
{
    EnsureParsed();
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == AItem)
            return int(i);
    return -1;
}

void TInnoSectionList::Clear()
{
    // After Clear the list stays empty, with no parse pending, until the next Refresh.
    m_parsedGeneration.reset();
    m_parsePending = false;
    m_startLine = -1;
    if (m_script && !m_items.empty()) {
        // No line may keep a link to an entry that is about to be freed.
        m_script->BeginUpdate();
        for (const TItemPtr &item : m_items) {
            // The entry is looked up by pointer, with its recorded line passed along, so a link is
            // cleared wherever it now sits.
            const int line = m_script->IndexOfObject(item.get(), item->Line());
            if (line >= 0)
                m_script->SetObjects(line, nullptr);
        }
        m_script->EndUpdate();
    }
    m_items.clear();
}

bool TInnoSectionList::IsUpToDate() const
{
    // A generation mismatch covers any edit made since the parse. The loop then checks that every
    // entry is still linked at the line it recorded.
    if (!m_script || !m_parsedGeneration || *m_parsedGeneration != m_script->Generation())
        return false;
    for (const TItemPtr &item : m_items) {
        const int line = item->Line();
        if (line < 0 || line >= m_script->Count() || m_script->Objects(line) != item.get())
            return false;
    }
    return true;
}

void TInnoSectionList::Refresh()
{
    // The text is as it was parsed and every entry still holds its line: parsing again would
    // give the same entries, so only what a fresh parse resets is reset.
    if (!m_parsePending && IsUpToDate()) {
        for (const TItemPtr &item : m_items)
            item->SetSelected(false);
        // The reuse path touches the script just as the parsing path does.
        if (!m_items.empty())
            m_script->Touch();
        return;
    }
    Clear();
    // A list without a script never parses and stays empty.
    m_parsePending = m_script != nullptr;
    // The parse links the section's lines later, quietly; the change it stands for is now.
    if (m_parsePending && SectionPresent())
        m_script->Touch();
}

bool TInnoSectionList::SectionPresent() const
{
    const QString header = GetSectionHeader();
    for (int line : m_script->HeaderLines())
        if (StartsText(header, TrimLeftView(m_script->Strings(line))))
            return true;
    return false;
}

void TInnoSectionList::Parse()
{
    // The pending flag is cleared first, because ParseItems calls AddItem, which calls
    // EnsureParsed; leaving it set would re-enter Parse.
    m_parsePending = false;
    m_script->BeginQuietLinks();
    TNumberedLines lines;
    m_startLine = SectionStrings(GetSectionHeader(), lines);
    ParseItems(lines);
    // The generation is read after every line is linked, so it describes the linked state.
    m_parsedGeneration = m_script->Generation();
    m_script->EndQuietLinks();
}

int TInnoSectionList::SectionStrings(QStringView ASection, TNumberedLines &AStrings) const
{
    // Returns -1 when no script is attached.
    return m_script ? ExtractSection(ASection, *m_script, AStrings) : -1;
}

void TInnoSectionList::ParseItems(const TNumberedLines &ALines)
{
    for (const TNumberedLine &line : ALines) {
        if (!AcceptsLine(line.Text))
            continue;
        TInnoSectionListItem *item = AddItem(line.Line - 1);
        item->SetAsText(line.Text);
        m_script->SetObjects(line.Line - 1, item);
    }
}

void TInnoSectionList::Adopt(TInnoSectionListItem *AItem)
{
    // The list owns each entry in m_items, so the captured this stays valid for as long as the
    // entry belongs to it.
    AItem->SetOnChange([this](TInnoSectionListItem *sender) { ItemChanged(sender); });
}

TInnoSectionListItem *TInnoSectionList::AddItem(int ALine)
{
    // A pending parse runs first, so an added entry is appended after the parsed ones instead of
    // being wiped out by a later parse.
    EnsureParsed();
    TItemPtr item = CreateItem();
    item->SetLine(ALine);
    Adopt(item.get());
    m_items.push_back(std::move(item));
    return m_items.back().get();
}

void TInnoSectionList::ItemChanged(TInnoSectionListItem *Sender)
{
    if (!m_script)
        return;
    const int line = m_script->IndexOfObject(Sender, Sender->Line());
    if (line >= 0) {
        // An unset generation compares unequal, so an entry changed after a reset does not restore
        // the up-to-date state.
        const bool wasCurrent = m_parsedGeneration == m_script->Generation();
        m_script->SetStrings(line, Sender->AsText());
        // The entry and its line agree again, so the rest of the list is still as parsed.
        if (wasCurrent)
            m_parsedGeneration = m_script->Generation();
    } else {
        // An unlinked entry cannot reach the text, so the entries no longer match it and the next
        // Refresh parses again.
        m_parsedGeneration.reset();
    }
}

void TInnoSectionList::MoveItemDown(TInnoSectionListItem *AItem)
{
    const int i = IndexOf(AItem);
    if (i >= 0 && i + 1 < Count()) {
        std::swap(m_items[size_t(i)], m_items[size_t(i) + 1]);
        // The order now differs from the text, so a later Refresh must parse instead of reusing
        // the entries. Moving the last entry does nothing.
        m_parsedGeneration.reset();
    }
}

void TInnoSectionList::ExchangeItems(int i, int j)
{
    EnsureParsed();
    // at() throws for a position outside the list.
    std::swap(m_items.at(size_t(i)), m_items.at(size_t(j)));
    m_parsedGeneration.reset();
}

void TInnoSectionList::Assign(std::vector<TItemPtr> AItems)
{
    // The adopted entries carry no line links and no parse generation, so the next Refresh parses
    // the section again.
    Clear();
    for (TItemPtr &item : AItems) {
        Adopt(item.get());
        m_items.push_back(std::move(item));
    }
}

bool TInnoSectionList::IsCommonProperty(QStringView AName) const
{
    EnsureParsed();
    // An empty or one-entry list counts as common. Raw text is compared, so a quoted value and the
    // same value unquoted differ.
    for (size_t i = 1; i < m_items.size(); ++i)
        if (m_items[i - 1]->ParamText(AName) != m_items[i]->ParamText(AName))
            return false;
    return true;
}

QString TInnoSectionList::GetCommonValue(QStringView AName) const
{
    EnsureParsed();
    // Empty both when there are no entries and when their values differ.
    if (m_items.empty() || !IsCommonProperty(AName))
        return {};
    return m_items.front()->ParamText(AName);
}

void TInnoSectionList::SetCommonValue(QStringView AName, const QString &AValue)
{
    EnsureParsed();
    // Clearing a value is skipped unless every entry shares it. A non-empty value is written to
    // each entry, and each one then rewrites its own line through ItemChanged.
    if (AValue.isEmpty() && !IsCommonProperty(AName))
        return;
    for (const TItemPtr &item : m_items)
        item->SetParam(AName, AValue);
}

void TInnoSectionList::SetIfCommonProperty(QStringView AName, const QString &AValue)
{
    if (IsCommonProperty(AName))
        SetCommonValue(AName, AValue);
}

void TInnoSectionList::PopulateStrings(QStringList &AStrings, QStringView AName, bool AUnique,
                                       Qt::CaseSensitivity ACase) const
{
    EnsureParsed();
    AStrings.clear();
    for (const TItemPtr &item : m_items) {
        // Values are unquoted before being compared. With the default case-insensitive check, "a"
        // and "A" collapse to the first one seen.
        const QString value = UnquoteValue(item->ParamText(AName));
        if (AUnique && AStrings.contains(value, ACase))
            continue;
        AStrings.append(value);
    }
}

bool TInnoCommonSectionList::IsCommonDelimitedProperty(QStringView AName, QStringView AValue,
                                                       QStringView ADelimiter) const
{
    // With no entries this is false, so CommonDelimitedPropertyState reports psBoth.
    if (Count() == 0)
        return false;
    const bool first = Items(0)->HasDelimitedProperty(AName, AValue, ADelimiter);
    for (int i = 1; i < Count(); ++i)
        if (Items(i)->HasDelimitedProperty(AName, AValue, ADelimiter) != first)
            return false;
    return true;
}

TInnoPropertyState TInnoCommonSectionList::CommonDelimitedPropertyState(QStringView AName, QStringView AValue,
                                                                        QStringView ADelimiter) const
{
    // For example, three entries where only two carry the value give psBoth; all three give
    // psSelected.
    if (!IsCommonDelimitedProperty(AName, AValue, ADelimiter))
        return TInnoPropertyState::psBoth;
    return Items(0)->HasDelimitedProperty(AName, AValue, ADelimiter) ? TInnoPropertyState::psSelected
                                                                     : TInnoPropertyState::psUnselected;
}

void TInnoCommonSectionList::AddDelimitedProperty(QStringView AName, const QString &AValue,
                                                  QStringView ADelimiter)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->AddDelimitedProperty(AName, AValue, ADelimiter);
}

void TInnoCommonSectionList::RemoveDelimitedProperty(QStringView AName, QStringView AValue,
                                                     QStringView ADelimiter)
{
    for (int i = 0; i < Count(); ++i)
        Items(i)->RemoveDelimitedProperty(AName, AValue, ADelimiter);
}

void TInnoCommonSectionList::SetDelimitedPoperty(QStringView AName, const QString &AValue,
                                                 QStringView ADelimiter, TInnoPropertyState AState)
{
    switch (AState) {
    case TInnoPropertyState::psSelected:
        AddDelimitedProperty(AName, AValue, ADelimiter);
        break;
    case TInnoPropertyState::psUnselected:
        RemoveDelimitedProperty(AName, AValue, ADelimiter);
        break;
    // psBoth leaves every entry as it is.
    case TInnoPropertyState::psBoth:
        break;
    }
}

} // namespace varnook
