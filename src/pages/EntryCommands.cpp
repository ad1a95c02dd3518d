/*
 * Implements the entry commands of a list page: delete, copy, cut, paste, select all, moving rows
 * up or down, and which of these are enabled. Commands that change the script wrap their edits in
 * a TScriptUpdate, so the document's Script() gets one BeginUpdate/EndUpdate pair per command.
 * Delete and paste then rebuild the page with RefreshPage. Moves instead swap the model's rows in
 * place and reselect them. Cut copies before it deletes, so the text is taken while the entries
 * still exist.
 */
#include "pages/EntryCommands.h"

#include <QSet>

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
    // BeginUpdate here is paired with EndUpdate in the destructor, so the notifications are
    // released even when the command returns early. A null document turns both steps into no-ops.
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

// Only entries of the same dynamic type may trade places. On a combined page this keeps a move
// inside its own section. The result is false when either entry is null.
bool SameKind(const TInnoSectionListItem *a, const TInnoSectionListItem *b)
{
    return a && b && typeid(*a) == typeid(*b);
}

// Moves every selected row one step towards ADirection (-1 up, +1 down) past an unselected
// neighbour of its own kind. Only the selected rows are visited, so one move costs the same in a
// short and in a long list.
void MoveSelection(TSectionPage &APage, int ADirection)
{
    TInnoScript *doc = APage.Document();
    if (!doc)
        return;
    QList<int> rows = APage.SelectedRows();
    QSet<int> selected(rows.cbegin(), rows.cend());
    // With the rows in ascending order, moving down walks them from the last, so the row nearest
    // the target edge moves first and frees the place for the one behind it. For example, with
    // rows 3 and 4 moved down, 4 swaps with 5, then 3 finds 4 no longer selected and swaps with
    // it.
    if (ADirection > 0)
        std::reverse(rows.begin(), rows.end());
    TSectionListModel *model = APage.Model();
    const int count = model->rowCount();
    bool moved = false;
    {
        TScriptUpdate update(doc);
        for (int i : rows) {
            const int j = i + ADirection;
            // A target outside the list, or one that is still selected, is skipped. A block at an
            // edge therefore stays put instead of its rows passing each other.
            if (j < 0 || j >= count || selected.contains(j))
                continue;
            TInnoSectionListItem *a = model->Entry(i);
            TInnoSectionListItem *b = model->Entry(j);
            // The model rows are swapped only after the document has swapped the items; a refused
            // swap leaves both unchanged.
            if (!SameKind(a, b) || !doc->SwapItems(a, b))
                continue;
            model->SwapRows(i, j);
            // The selection set follows the moved row, so later rows in the loop see the freed
            // place, and the final reselection marks the new positions.
            selected.remove(i);
            selected.insert(j);
            moved = true;
        }
    }
    // Rows are reselected only when something moved. The list built from the QSet has no
    // particular order.
    if (moved)
        APage.SelectRowList(QList<int>(selected.cbegin(), selected.cend()));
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
    // The page is rebuilt even without a document, since a rebuild replaces every entry shown.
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
        // The page definition's PasteKey tells the document which section the pasted lines are
        // meant for.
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
    MoveSelection(APage, -1);
}

void MoveSelectionDown(TSectionPage &APage)
{
    MoveSelection(APage, +1);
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
    // Select All needs only a non-empty list, not a focused row.
    states.SelectAll = APage.Model()->rowCount() > 0;
    return states;
}

} // namespace varnook
