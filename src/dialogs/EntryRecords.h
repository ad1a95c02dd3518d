#pragma once
// The entries an entry dialog edits: one or several live entries of the document, or one new
// entry. The list does not own them. Its operations are those of a section list, made to run
// once over many thousand entries.

#include "script/CommonSectionItems.h"

#include <QList>
#include <QStringList>

namespace varnook {

class TEntryRecords
{
public:
    TEntryRecords() = default;
    explicit TEntryRecords(QList<TInnoSectionListItem *> AItems) : m_items(std::move(AItems)) {}

    int Count() const { return int(m_items.size()); }
    TInnoSectionListItem *Items(int i) const { return m_items.at(i); }
    const QList<TInnoSectionListItem *> &List() const { return m_items; }
    void Append(TInnoSectionListItem *AItem) { m_items.append(AItem); }

    // True when every entry has the same written value (two without it agree).
    bool IsCommonProperty(QStringView AName) const;
    // The written value common to all entries, quotes included; empty when they differ.
    QString GetCommonValue(QStringView AName) const;
    // The plain value common to all entries: one pair of quotes stripped, inner ones undoubled.
    QString GetCommonPlainValue(QStringView AName) const;
    // An empty value over entries that differ changes nothing; otherwise every entry gets it.
    void SetCommonValue(QStringView AName, const QString &AValue);

    // The state of each word of a blank-separated parameter across the entries, in one pass:
    // in all, in none, or mixed. Words match ignoring case; a quoted value counts by its words.
    QList<TInnoPropertyState> CommonDelimitedStates(QStringView AName, const QStringList &AWords) const;
    // Adds (psSelected) or removes (psUnselected) the word on every entry; psBoth leaves them.
    void SetDelimitedProperty(QStringView AName, const QString &AWord, TInnoPropertyState AState);

private:
    QList<TInnoSectionListItem *> m_items;
};

} // namespace varnook
