#include "pages/EntryCommands.h"

#include "pages/SectionPage.h"
#include "script/InnoScript.h"

#include <QTableView>

#include <typeinfo>
#include <vector>

namespace varnook {

namespace {

// Groups the document's change notifications of a command into one.
class TScriptUpdate
{
public:
    explicit TScriptUpdate(TInnoScript *doc) : m_doc(doc)
    {
        if (m_doc)
            m_doc->Script().BeginUpdate();
    }
    ~TScriptUpdate()
    {
        if (m_doc)
            m_doc->Script().EndUpdate();
    }
    TScriptUpdate(const TScriptUpdate &) = delete;
    TScriptUpdate &operator=(const TScriptUpdate &) = delete;

private:
    TInnoScript *m_doc;
};

bool SameKind(const TInnoSectionListItem *a, const TInnoSectionListItem *b)
{
    return a && b && typeid(*a) == typeid(*b);
}

// Row entries in view order and their selection; moves swap within these as they go.
struct TRowState
{
    std::vector<TInnoSectionListItem *> Entries;
    std::vector<char> Selected;
};

TRowState CollectRows(const TSectionPage &APage)
{
    TRowState rows;
    const int count = APage.Model()->rowCount();
    rows.Entries.resize(size_t(count));
    rows.Selected.assign(size_t(count), 0);
    for (int r = 0; r < count; ++r)
        rows.Entries[size_t(r)] = APage.Model()->Entry(r);
    for (int r : APage.SelectedRows())
        rows.Selected[size_t(r)] = 1;
    return rows;
}

// Swaps row i with row j (its neighbour) when i is selected, j is not and both are of one kind.
bool TryMove(TInnoScript &doc, TRowState &rows, size_t i, size_t j)
{
    if (!rows.Selected[i] || rows.Selected[j] || !SameKind(rows.Entries[i], rows.Entries[j]))
        return false;
    if (!doc.SwapItems(rows.Entries[i], rows.Entries[j]))
        return false;
    std::swap(rows.Entries[i], rows.Entries[j]);
    rows.Selected[j] = 1;
    rows.Selected[i] = 0;
    return true;
}

void FinishMove(TSectionPage &APage, const TRowState &rows, bool moved)
{
    if (!moved)
        return;
    // The section lists still hold the old order; parse them from the moved lines.
    APage.Reload();
    APage.SelectRows(rows.Selected);
}

} // namespace

QString SelectedEntriesText(const QList<TInnoSectionListItem *> &AEntries)
{
    QString text;
    for (const TInnoSectionListItem *entry : AEntries)
        text += entry->AsText() + QStringLiteral("\r\n");
    return text;
}

void DeleteSelectedEntries(TSectionPage &APage)
{
    TInnoScript *doc = APage.Document();
    if (doc) {
        const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
        TScriptUpdate update(doc);
        doc->DeleteItems(entries);
    }
    APage.RefreshPage();
}

QString CopySelectedEntries(const TSectionPage &APage)
{
    return SelectedEntriesText(APage.GetSelectedEntries());
}

QString CutSelectedEntries(TSectionPage &APage)
{
    const QString text = CopySelectedEntries(APage);
    DeleteSelectedEntries(APage);
    return text;
}

void PasteEntries(TSectionPage &APage, const QString &AText)
{
    if (TInnoScript *doc = APage.Document()) {
        TScriptUpdate update(doc);
        doc->PasteFromText(QString::fromLatin1(APage.Definition().PasteKey), AText);
    }
    APage.RefreshPage();
}

void SelectAllEntries(TSectionPage &APage)
{
    QAbstractItemView *list = APage.List();
    // The commands act on the focused row's page: selecting everything gives it one.
    if (!list->selectionModel()->currentIndex().isValid() && list->model()->rowCount() > 0)
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    list->selectAll();
}

void MoveSelectionUp(TSectionPage &APage)
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return;
    TRowState rows = CollectRows(APage);
    bool moved = false;
    {
        TScriptUpdate update(doc);
        for (size_t i = 1; i < rows.Entries.size(); ++i)
            moved = TryMove(*doc, rows, i, i - 1) || moved;
    }
    FinishMove(APage, rows, moved);
}

void MoveSelectionDown(TSectionPage &APage)
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return;
    TRowState rows = CollectRows(APage);
    bool moved = false;
    {
        TScriptUpdate update(doc);
        for (size_t i = rows.Entries.size(); i-- > 1;)
            moved = TryMove(*doc, rows, i - 1, i) || moved;
    }
    FinishMove(APage, rows, moved);
}

TEntryCommandStates EntryCommandStates(const TSectionPage &APage, bool AClipboardHasText)
{
    TEntryCommandStates states;
    const bool focused = APage.HasFocusedRow();
    states.Delete = focused;
    states.Cut = focused;
    states.Copy = focused;
    states.MoveUp = focused;
    states.MoveDown = focused;
    states.FindInScript = focused;
    states.Paste = AClipboardHasText;
    states.SelectAll = APage.Model()->rowCount() > 0;
    return states;
}

} // namespace varnook
