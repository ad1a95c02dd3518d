#pragma once
// The script text as an ordered list of lines. Each line may carry a link to the entry parsed
// from it; the entry's line is found through that link only. Every change (text, structure or
// link) raises the change notification, once per batch between BeginUpdate and EndUpdate.

#include "script/TextUtils.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace varnook {

class TInnoSectionListItem;

class TScriptLines
{
public:
    using ChangeHandler = std::function<void()>;

    int Count() const { return int(m_lines.size()); }
    const QString &Strings(int i) const { return m_lines.at(i); }
    const QString &operator[](int i) const { return m_lines.at(i); }
    const QStringList &Lines() const { return m_lines; }

    // Replacing a line keeps its link.
    void SetStrings(int i, const QString &s);
    TInnoSectionListItem *Objects(int i) const { return m_links.at(i); }
    void SetObjects(int i, TInnoSectionListItem *link);
    // Between these, setting a link raises no notification: a list that parses on first read
    // links its lines then, and reading must not look like a change. Its Refresh notifies instead.
    void BeginQuietLinks() { ++m_quietLinks; }
    void EndQuietLinks() { --m_quietLinks; }

    void Append(const QString &s);
    void Insert(int i, const QString &s);
    void InsertLines(int i, const QStringList &lines);
    // Replaces count lines from first by the given ones; the replaced lines lose their links.
    void ReplaceLines(int first, int count, const QStringList &lines);
    void Delete(int i);
    // Deletes the lines at the given indices in one pass; the order of the indices does not matter.
    void DeleteLines(std::vector<int> indices);
    void Exchange(int i, int j);
    void Clear();

    // Replaces every line; all links go.
    void Assign(const QStringList &lines);
    void SetText(QStringView text);
    // The lines joined with the line breaks of LineEnds.
    QString Text() const;
    // How Text breaks lines: the file's own way once read, CR LF and a final break for new text.
    const TLineEnds &LineEnds() const { return m_ends; }
    void SetLineEnds(const TLineEnds &ends) { m_ends = ends; }
    // The same as setting the text to itself trimmed at both ends: blank lines at the start and
    // end go, the outer lines lose their outer blanks, and every link is dropped.
    void TrimText();

    // Zero-based index of the line linked to link, or -1. hint is where the caller expects it.
    int IndexOfObject(const TInnoSectionListItem *link, int hint = -1) const;

    // Indices of the lines whose first non-blank character is "[", in order; kept until the
    // text changes so that finding a section does not read every line again.
    const QList<int> &HeaderLines() const;

    // Counts changes of the text (not of links), so a list can tell that its section is unchanged.
    quint64 Generation() const { return m_generation; }

    // Raises the change notification without changing anything.
    void Touch() { Changed(); }

    void BeginUpdate() { ++m_updateDepth; }
    void EndUpdate();
    void SetOnChange(ChangeHandler handler) { m_onChange = std::move(handler); }

private:
    void Changed();
    void TextChanged()
    {
        ++m_generation;
        Changed();
    }
    void InvalidateIndex()
    {
        m_indexValid = false;
        m_headersValid = false;
    }

    QStringList m_lines;
    QList<TInnoSectionListItem *> m_links;
    TLineEnds m_ends;
    ChangeHandler m_onChange;
    int m_updateDepth = 0;
    int m_quietLinks = 0;
    quint64 m_generation = 0;
    bool m_changedInUpdate = false;

    // Where each linked entry stands, rebuilt lazily after lines were inserted or removed.
    mutable QHash<const TInnoSectionListItem *, int> m_index;
    mutable bool m_indexValid = false;
    mutable QList<int> m_headers;
    mutable bool m_headersValid = false;
};

} // namespace varnook
