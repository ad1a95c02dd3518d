/*
 * Builds one list page, a bold title, an empty toolbar and a table view over a TSectionListModel,
 * and mirrors the view's selection into the entries' selected flags. Reload re-parses through the
 * model while TKeepChanged restores the document's modified flag and m_reloading keeps
 * SelectionChanged from moving the script pane; RefreshPage then asks the pane to show where the
 * page's entries begin. The selection helpers translate between row numbers, the view's selection
 * ranges and entries, always through the model's Entry, so rows beyond the live lists yield no
 * entry.
 */
#include "pages/SectionPage.h"

#include "script/InnoScript.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace varnook {

namespace {

// Keeps the modified flag across a re-parse, which marks the document modified.
class TKeepChanged
{
public:
    // The flag is read before the re-parse and written back when the guard goes out of scope; a
    // null document is skipped at both ends.
    explicit TKeepChanged(TInnoScript *doc) : m_doc(doc), m_changed(doc && doc->Changed()) {}
    ~TKeepChanged()
    {
        if (m_doc)
            m_doc->SetChanged(m_changed);
    }
    TKeepChanged(const TKeepChanged &) = delete;
    TKeepChanged &operator=(const TKeepChanged &) = delete;

private:
    TInnoScript *m_doc;
    bool m_changed;
};

QString Caption(const char *text)
{
    // A doubled ampersand in a definition text is shown as a single one.
    return QString::fromLatin1(text).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

} // namespace

TSectionPage::TSectionPage(const TPageDefinition &ADefinition, TSectionListModel::DocumentGetter ADocument,
                           QWidget *parent)
    : QWidget(parent), m_document(ADocument)
{
    setObjectName(QString::fromLatin1(ADefinition.PageName));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_title = new QLabel(Caption(ADefinition.Title), this);
    m_title->setObjectName(QStringLiteral("lblPageTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    m_title->setFont(titleFont);
    m_title->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(m_title);

    m_toolBar = new QToolBar(this);
    // The toolbar's name is "toolBar" plus the page name without its first four characters: a page
    // name "abcdFiles" gives "toolBarFiles".
    m_toolBar->setObjectName(QStringLiteral("toolBar") + QString::fromLatin1(ADefinition.PageName).mid(4));
    layout->addWidget(m_toolBar);

    // m_document was copied from ADocument in the initializer, so moving it into the model leaves
    // the page its own getter.
    m_model = new TSectionListModel(ADefinition, std::move(ADocument), this);
    m_list = new QTableView(this);
    m_list->setObjectName(QString::fromLatin1(ADefinition.ListName));
    m_list->setModel(m_model);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(ADefinition.MultiSelect ? QAbstractItemView::ExtendedSelection
                                                     : QAbstractItemView::SingleSelection);
    // The list is read-only; a double-click raises EditRequested instead.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSortingEnabled(false);
    m_list->setWordWrap(false);
    m_list->setIconSize(QSize(20, 20));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    // Fixed row heights: a list of many thousand rows never measures its rows.
    m_list->verticalHeader()->hide();
    m_list->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->setDefaultSectionSize(22);
    QHeaderView *header = m_list->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(24);
    // The image column keeps 24 pixels, room for the 20-pixel row pictures.
    header->resizeSection(0, 24);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    // Definition widths start at column 1, after the image column.
    for (int i = 0; i < ADefinition.Columns.size(); ++i)
        header->resizeSection(i + 1, ADefinition.Columns[i].Width);
    // The selection stays as visible when the list loses the focus.
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Inactive, QPalette::Highlight,
                     palette.color(QPalette::Active, QPalette::Highlight));
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     palette.color(QPalette::Active, QPalette::HighlightedText));
    m_list->setPalette(palette);
    layout->addWidget(m_list, 1);

    // setModel gives the view its selection model, so these connections must come after it.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TSectionPage::SelectionChanged);
    connect(m_list->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TSectionPage::ActionStatesChanged);
    connect(m_list, &QAbstractItemView::doubleClicked, this, &TSectionPage::EditRequested);
}

void TSectionPage::Reload()
{
    // The guard is built before the re-parse and restores the flag only after the model reset has
    // finished.
    TKeepChanged keep(m_document());
    // While set, selection changes during the reset still update the entries' flags but do not
    // move the script pane or report action states.
    m_reloading = true;
    m_model->Reload();
    m_reloading = false;
}

void TSectionPage::RefreshPage()
{
    Reload();
    // The reload drops the selection, so the commands' states are reported again.
    emit ActionStatesChanged();
    TInnoScript *doc = m_document();
    if (!doc || m_model->rowCount() == 0)
        return;
    // Directories come first, but the page is about its files.
    TInnoSectionListItem *first = m_model->Entry(0);
    if (Definition().Index == PageIndex::Files && doc->ScriptFiles().Count() > 0)
        first = doc->ScriptFiles().Items(0);
    // An entry with no script line yields a negative index and nothing is requested.
    const int lineIndex = doc->LineFromScriptObj(first);
    if (lineIndex < 0)
        return;
    // One line above the entry (normally the section header) as the fourth line of the pane.
    const int caret = std::max(lineIndex - 1, 0);
    emit ScriptPositionRequested(caret, std::max(caret - 3, 0));
}

QList<int> TSectionPage::SelectedRows() const
{
    QList<int> rows;
    for (const QItemSelectionRange &range : m_list->selectionModel()->selection())
        for (int r = range.top(); r <= range.bottom(); ++r)
            rows.append(r);
    // Selection ranges may overlap, so sorting and removing duplicates give each row once in
    // ascending order.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QList<TInnoSectionListItem *> TSectionPage::GetSelectedEntries() const
{
    QList<TInnoSectionListItem *> entries;
    // Rows with no live entry are skipped, so fewer entries than selected rows may come back.
    for (int row : SelectedRows())
        if (TInnoSectionListItem *entry = m_model->Entry(row))
            entries.append(entry);
    return entries;
}

void TSectionPage::SelectRows(const std::vector<char> &ASelected)
{
    QList<int> rows;
    for (size_t r = 0; r < ASelected.size(); ++r)
        if (ASelected[r])
            rows.append(int(r));
    SelectRowList(rows);
}

void TSectionPage::SelectRowList(QList<int> ARows)
{
    std::sort(ARows.begin(), ARows.end());
    QItemSelection selection;
    const int columns = m_model->columnCount() - 1;
    // Runs of consecutive rows become one range over all columns: rows {5, 2, 3, 4} sort to one
    // range 2..5, while {1, 3} give two ranges.
    for (qsizetype k = 0; k < ARows.size();) {
        qsizetype last = k;
        while (last + 1 < ARows.size() && ARows[last + 1] == ARows[last] + 1)
            ++last;
        selection.select(m_model->index(ARows[k], 0), m_model->index(ARows[last], columns));
        k = last + 1;
    }
    QItemSelectionModel *model = m_list->selectionModel();
    if (!ARows.isEmpty())
        model->setCurrentIndex(m_model->index(ARows.first(), 0), QItemSelectionModel::NoUpdate);
    model->select(selection, QItemSelectionModel::ClearAndSelect);
}

bool TSectionPage::HasFocusedRow() const
{
    return m_list->selectionModel()->currentIndex().isValid();
}

TInnoSectionListItem *TSectionPage::FocusedEntry() const
{
    const QModelIndex current = m_list->selectionModel()->currentIndex();
    return current.isValid() ? m_model->Entry(current.row()) : nullptr;
}

void TSectionPage::SetListFontSize(int APointSize)
{
    // Zero or negative sizes are ignored.
    if (APointSize <= 0)
        return;
    QFont font = m_list->font();
    font.setPointSize(APointSize);
    m_list->setFont(font);
    // Rows stay at least 22 pixels high and grow with the font, to its height plus 6.
    m_list->verticalHeader()->setDefaultSectionSize(std::max(22, QFontMetrics(font).height() + 6));
}

void TSectionPage::SelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Only the rows that changed are visited, so selecting all of a huge list stays one pass.
    const auto mirror = [this](const QItemSelection &ranges, bool state) {
        for (const QItemSelectionRange &range : ranges)
            for (int r = range.top(); r <= range.bottom(); ++r)
                if (TInnoSectionListItem *entry = m_model->Entry(r))
                    entry->SetSelected(state);
    };
    mirror(deselected, false);
    mirror(selected, true);
    if (m_reloading)
        return;
    // The topmost selected row, not the last clicked one, decides which script line is shown.
    int first = -1;
    for (const QItemSelectionRange &range : m_list->selectionModel()->selection())
        if (first < 0 || range.top() < first)
            first = range.top();
    TInnoScript *doc = m_document();
    if (first >= 0 && doc) {
        const int lineIndex = doc->LineFromScriptObj(m_model->Entry(first));
        if (lineIndex >= 0)
            emit ScriptPositionRequested(lineIndex, std::max(lineIndex - 10, 0));
    }
    emit ActionStatesChanged();
}

} // namespace varnook
