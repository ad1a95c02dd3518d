/*
 * Implements the shared reads and writes of an entry dialog over its list of entries. The
 * common-value methods build on IsCommonProperty, which compares each entry's written text with
 * the first entry's. The delimited-word methods count words per entry in one pass, and write
 * changes back through each entry's own add and remove calls. A caller reads the states with
 * CommonDelimitedStates and applies one changed box with SetDelimitedProperty.
 */
#include "dialogs/EntryRecords.h"

#include "script/TextHelpers.h"
#include "script/TextUtils.h"

namespace varnook {

bool TEntryRecords::IsCommonProperty(QStringView AName) const
{
    // With zero or one entry there is nothing to disagree with.
    if (m_items.size() < 2)
        return true;
    const QString first = m_items.first()->ParamText(AName);
    for (qsizetype i = 1; i < m_items.size(); ++i)
        if (m_items[i]->ParamText(AName) != first)
            return false;
    return true;
}

QString TEntryRecords::GetCommonValue(QStringView AName) const
{
    if (m_items.isEmpty() || !IsCommonProperty(AName))
        return {};
    return m_items.first()->ParamText(AName);
}

QString TEntryRecords::GetCommonPlainValue(QStringView AName) const
{
    return UnquoteValue(GetCommonValue(AName));
}

void TEntryRecords::SetCommonValue(QStringView AName, const QString &AValue)
{
    if (AValue.isEmpty() && !IsCommonProperty(AName))
        return;
    for (TInnoSectionListItem *item : std::as_const(m_items))
        item->SetParam(AName, AValue);
}

QList<TInnoPropertyState> TEntryRecords::CommonDelimitedStates(QStringView AName,
                                                               const QStringList &AWords) const
{
    const qsizetype n = AWords.size();
    // holders[w] counts the entries whose value holds AWords[w]. found marks the words seen in the
    // current entry and is cleared for each entry, so a word repeated in one value ("main main")
    // counts that entry once.
    QList<int> holders(n, 0);
    QList<bool> found(n);
    for (const TInnoSectionListItem *item : m_items) {
        const QString value = item->ParamText(AName);
        found.fill(false);
        if (!value.isEmpty()) {
            // Written values may carry quotes ("main help"); the words are what counts.
            const QStringView plain =
                QStringView(value).startsWith(u'"') && value.size() >= 2 && value.endsWith(u'"')
                    ? QStringView(value).mid(1, value.size() - 2)
                    : QStringView(value);
            // Each piece is compared with every word, ignoring case, so one entry costs pieces
            // times words comparisons.
            for (QStringView word : plain.tokenize(u' ')) {
                for (qsizetype w = 0; w < n; ++w)
                    if (!found[w] && SameText(word, AWords[w]))
                        found[w] = true;
            }
        }
        for (qsizetype w = 0; w < n; ++w)
            if (found[w])
                ++holders[w];
    }
    QList<TInnoPropertyState> states;
    states.reserve(n);
    // Example: entries "main help" and "main" with the words main, help and x give holders 2, 1
    // and 0, so psSelected, psBoth and psUnselected. With no entries every word is psBoth.
    for (qsizetype w = 0; w < n; ++w) {
        if (m_items.isEmpty())
            states.append(TInnoPropertyState::psBoth);
        else if (holders[w] == m_items.size())
            states.append(TInnoPropertyState::psSelected);
        else if (holders[w] == 0)
            states.append(TInnoPropertyState::psUnselected);
        else
            states.append(TInnoPropertyState::psBoth);
    }
    return states;
}

void TEntryRecords::SetDelimitedProperty(QStringView AName, const QString &AWord, TInnoPropertyState AState)
{
    if (AState == TInnoPropertyState::psBoth)
        return;
    for (TInnoSectionListItem *item : std::as_const(m_items)) {
        // Entries that are not a TInnoCommonSectionItem are passed over and keep their value.
        auto *common = dynamic_cast<TInnoCommonSectionItem *>(item);
        if (!common)
            continue;
        const QString written = common->ParamText(AName);
        if (written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"')) {
            // Adding to "a b" would give "a b" c: spell the words out unquoted first.
            const QStringList words = UnquoteValue(written).split(u' ', Qt::SkipEmptyParts);
            // The value is cleared and rebuilt word by word, so the add or remove below works on
            // plain words.
            common->SetParam(AName, QString());
            for (const QString &word : words)
                common->AddDelimitedProperty(AName, word, u" ");
        }
        if (AState == TInnoPropertyState::psSelected)
            common->AddDelimitedProperty(AName, AWord, u" ");
        else
            common->RemoveDelimitedProperty(AName, AWord, u" ");
    }
}

} // namespace varnook
