#pragma once
// One list page: a header strip, the page's toolbar and the read-only list of its entries.

#include "pages/PageDefinitions.h"
#include "pages/SectionListModel.h"

#include <QWidget>

class QItemSelection;
class QLabel;
class QTableView;
class QToolBar;

namespace varnook {

class TInnoSectionListItem;

class TSectionPage : public QWidget
{
    Q_OBJECT
public:
    TSectionPage(const TPageDefinition &ADefinition, TSectionListModel::DocumentGetter ADocument,
                 QWidget *parent = nullptr);

    const TPageDefinition &Definition() const { return m_model->Definition(); }
    QTableView *List() const { return m_list; }
    TSectionListModel *Model() const { return m_model; }
    // Empty: the main window puts its actions here (names in the definition).
    QToolBar *ToolBar() const { return m_toolBar; }
    TInnoScript *Document() const { return m_document(); }

    // Re-parses the page's sections and shows them; the document's modified flag stays as it was.
    void RefreshPage();
    // The same without telling anyone where the page starts; keeps nothing of the old selection.
    void Reload();

    // The entries of the selected rows in row order. Valid until the next refresh.
    QList<TInnoSectionListItem *> GetSelectedEntries() const;
    // Selected rows in ascending order.
    QList<int> SelectedRows() const;
    // Selects exactly the rows flagged; the first becomes the focused row.
    void SelectRows(const std::vector<char> &ASelected);
    // Selects the given rows (in any order) and focuses the first of them.
    void SelectRowList(QList<int> ARows);
    bool HasFocusedRow() const;
    TInnoSectionListItem *FocusedEntry() const;
    void SetListFontSize(int APointSize);

Q_SIGNALS:
    // Lines are zero-based lines of the script; the top line is the first one the pane shows.
    // The script pane shows the position without becoming the active page.
    void ScriptPositionRequested(int ALine, int ATopLine);
    void EditRequested();
    void ActionStatesChanged();

private:
    void SelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);

    TSectionListModel::DocumentGetter m_document;
    TSectionListModel *m_model = nullptr;
    QTableView *m_list = nullptr;
    QToolBar *m_toolBar = nullptr;
    QLabel *m_title = nullptr;
    bool m_reloading = false;
};

} // namespace varnook
