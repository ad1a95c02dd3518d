/*
 * Holds the script lines in m_lines beside a parallel m_links list, which every editing method
 * here keeps the same length, plus two lazy caches: the header line indices and a hash from link
 * to line index. Editing methods drop the caches they may spoil and end with TextChanged, which
 * bumps Generation and notifies. SetObjects notifies without bumping Generation, and not at all
 * between BeginQuietLinks and EndQuietLinks. Inside BeginUpdate and EndUpdate, notifications are
 * held and raised once by the outermost EndUpdate.
 */
#include "script/ScriptLines.h"

#include "script/TextUtils.h"

#include <algorithm>

namespace varnook {

void TScriptLines::Changed()
{
    if (m_updateDepth > 0) {
        m_changedInUpdate = true;
        return;
    }
    if (m_onChange)
        m_onChange();
}

void TScriptLines::EndUpdate()
{
    // An EndUpdate at depth 0 is ignored; only the outermost one notifies, and only if a change
    // came in between.
    if (m_updateDepth > 0 && --m_updateDepth == 0 && m_changedInUpdate) {
        m_changedInUpdate = false;
        Changed();
    }
}

static bool IsHeaderLine(QStringView line)
{
    return TrimLeftView(line).startsWith(u'[');
}

void TScriptLines::SetStrings(int i, const QString &s)
{
    // No line moves, so the header cache stays valid unless the old or the new text is a header
    // line.
    if (m_headersValid && (IsHeaderLine(m_lines.at(i)) || IsHeaderLine(s)))
        m_headersValid = false;
    m_lines[i] = s;
    TextChanged();
}

const QList<int> &TScriptLines::HeaderLines() const
{
    // Rebuilt by scanning every line; edits that move lines clear m_headersValid.
    if (!m_headersValid) {
        m_headers.clear();
        for (int i = 0; i < Count(); ++i)
            if (IsHeaderLine(m_lines.at(i)))
                m_headers.append(i);
        m_headersValid = true;
    }
    return m_headers;
}

void TScriptLines::SetObjects(int i, TInnoSectionListItem *link)
{
    TInnoSectionListItem *old = m_links.at(i);
    m_links[i] = link;
    // Callers find their line through its hint first, so the index exists only after a hint
    // missed; until then it is not kept, which spares a hash update for every parsed entry.
    if (m_indexValid && old != link) {
        if (old) {
            auto it = m_index.find(old);
            // The old link's hash entry is removed only if it points at this line; the link may
            // also stand on another line.
            if (it != m_index.end() && it.value() == i)
                m_index.erase(it);
        }
        if (link) {
            auto it = m_index.find(link);
            // The smallest index is kept when a link stands on several lines, matching the rebuild
            // in IndexOfObject.
            if (it == m_index.end() || it.value() > i)
                m_index.insert(link, i);
        }
    }
    // Links do not change Generation, so a link change only notifies.
    if (m_quietLinks == 0)
        Changed();
}

void TScriptLines::Append(const QString &s)
{
    m_lines.append(s);
    m_links.append(nullptr);
    m_headersValid = false;
    TextChanged();
}

void TScriptLines::Insert(int i, const QString &s)
{
    m_lines.insert(i, s);
    m_links.insert(i, nullptr);
    m_headersValid = false;
    // Inserting at the end moves no linked line, so the link index stays valid there.
    if (i < Count() - 1)
        m_indexValid = false;
    TextChanged();
}

void TScriptLines::InsertLines(int i, const QStringList &lines)
{
    if (lines.isEmpty())
        return;
    // Builds new lists rather than inserting line by line, so each existing line is copied once.
    QStringList merged;
    merged.reserve(m_lines.size() + lines.size());
    merged.append(m_lines.mid(0, i));
    merged.append(lines);
    merged.append(m_lines.mid(i));
    QList<TInnoSectionListItem *> links;
    links.reserve(merged.size());
    links.append(m_links.mid(0, i));
    links.append(QList<TInnoSectionListItem *>(lines.size(), nullptr));
    links.append(m_links.mid(i));
    m_lines = std::move(merged);
    m_links = std::move(links);
    InvalidateIndex();
    TextChanged();
}

void TScriptLines::ReplaceLines(int first, int count, const QStringList &lines)
{
    if (count == lines.size()) {
        // The common case of typing: no line moves, so only the touched lines change.
        for (int k = 0; k < count; ++k) {
            const int i = first + k;
            if (m_headersValid && (IsHeaderLine(m_lines.at(i)) || IsHeaderLine(lines[k])))
                m_headersValid = false;
            // The line loses its link, so its hash entry goes; the index otherwise stays valid
            // because no line moves.
            if (m_indexValid && m_links.at(i))
                m_index.remove(m_links.at(i));
            m_lines[i] = lines[k];
            m_links[i] = nullptr;
        }
    } else {
        // A changed count shifts every later line, so this path drops both caches.
        m_lines.remove(first, count);
        m_links.remove(first, count);
        m_lines.insert(first, lines.size(), QString());
        m_links.insert(first, lines.size(), nullptr);
        for (qsizetype k = 0; k < lines.size(); ++k)
            m_lines[first + k] = lines[k];
        InvalidateIndex();
    }
    TextChanged();
}

void TScriptLines::Delete(int i)
{
    m_lines.removeAt(i);
    m_links.removeAt(i);
    InvalidateIndex();
    TextChanged();
}

void TScriptLines::DeleteLines(std::vector<int> indices)
{
    if (indices.empty())
        return;
    // Sorting and removing duplicates allows one merge pass: {5, 2, 5} becomes {2, 5}.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    QStringList lines;
    QList<TInnoSectionListItem *> links;
    lines.reserve(m_lines.size() - qsizetype(indices.size()));
    links.reserve(lines.capacity());
    size_t next = 0;
    for (int i = 0; i < Count(); ++i) {
        if (next < indices.size() && indices[next] == i) {
            ++next;
            continue;
        }
        lines.append(std::move(m_lines[i]));
        links.append(m_links[i]);
    }
    m_lines = std::move(lines);
    m_links = std::move(links);
    InvalidateIndex();
    TextChanged();
}

void TScriptLines::Exchange(int i, int j)
{
    if (i == j)
        return;
    m_lines.swapItemsAt(i, j);
    m_links.swapItemsAt(i, j);
    InvalidateIndex();
    TextChanged();
}

void TScriptLines::Clear()
{
    m_lines.clear();
    m_links.clear();
    m_index.clear();
    m_indexValid = false;
    m_headersValid = false;
    TextChanged();
}

void TScriptLines::Assign(const QStringList &lines)
{
    m_lines = lines;
    m_links = QList<TInnoSectionListItem *>(lines.size(), nullptr);
    m_index.clear();
    m_indexValid = false;
    m_headersValid = false;
    TextChanged();
}

void TScriptLines::SetText(QStringView text)
{
    Assign(SplitLines(text));
}

QString TScriptLines::Text() const
{
    // Example: lines "a" and "b" with CrLf and no FinalBreak give "a\r\nb". The reserve counts a
    // break for every line.
    const QLatin1StringView lineBreak = m_ends.CrLf ? QLatin1StringView("\r\n") : QLatin1StringView("\n");
    qsizetype size = 0;
    for (const QString &line : m_lines)
        size += line.size() + lineBreak.size();
    QString text;
    text.reserve(size);
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        text += m_lines[i];
        if (m_ends.FinalBreak || i + 1 < m_lines.size())
            text += lineBreak;
    }
    return text;
}

void TScriptLines::TrimText()
{
    qsizetype first = 0;
    // If every line is blank, first reaches the end and the text becomes empty.
    while (first < m_lines.size() && TrimView(m_lines[first]).isEmpty())
        ++first;
    qsizetype last = m_lines.size();
    while (last > first && TrimView(m_lines[last - 1]).isEmpty())
        --last;
    QStringList lines;
    lines.reserve(last - first);
    for (qsizetype i = first; i < last; ++i) {
        QStringView line = m_lines[i];
        if (i == first)
            line = TrimLeftView(line);
        if (i == last - 1)
            line = TrimRightView(line);
        // A line that holds a line break becomes several lines, as it would after a text round trip.
        if (line.contains(u'\r') || line.contains(u'\n'))
            lines.append(SplitLines(line));
        else
            lines.append(line.size() == m_lines[i].size() ? m_lines[i] : line.toString());
    }
    Assign(lines);
}

int TScriptLines::IndexOfObject(const TInnoSectionListItem *link, int hint) const
{
    if (!link)
        return -1;
    // The hint is tried first, so the hash is built only when a hint misses.
    if (hint >= 0 && hint < Count() && m_links.at(hint) == link)
        return hint;
    if (!m_indexValid) {
        m_index.clear();
        // Filling from the last line down lets lower indices overwrite higher ones, so a link on
        // several lines maps to its first line.
        for (int i = Count() - 1; i >= 0; --i)
            if (m_links.at(i))
                m_index.insert(m_links.at(i), i);
        m_indexValid = true;
    }
    auto it = m_index.constFind(link);
    return it == m_index.constEnd() ? -1 : it.value();
}

} // namespace varnook
