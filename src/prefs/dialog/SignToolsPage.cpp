/*
 * Keeps a list of code-signing tools, one string per tool, from which SignToolName and
 * SignToolCommand take the shown columns. FSignTools is the model: each button handler changes it,
 * then StoreAndRefill writes it to the registry and FillSignTools reads it back and rebuilds the
 * rows, so row i stands for FSignTools[i]. The constructor reads nothing, so the list stays empty
 * until FillSignTools is called. Names and commands are asked through m_prompt.
 */
#include "prefs/dialog/SignToolsPage.h"

#include "app/MessageService.h"
#include "compile/SignTools.h"
#include "prefs/dialog/SignToolDetails.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace varnook {

TSignToolsPage::TSignToolsPage(TRegistryStore &registry, IMessageService &messages, TSignToolPrompt prompt,
                               QWidget *parent)
    : QWidget(parent), m_registry(registry), m_messages(messages), m_prompt(std::move(prompt)),
      m_list(new QTreeWidget), m_add(new QPushButton(QStringLiteral("Add"))),
      m_edit(new QPushButton(QStringLiteral("Edit"))), m_delete(new QPushButton(QStringLiteral("Delete")))
{
    // An empty prompt falls back to the dialog, parented to the page's top-level window; only OK
    // counts as true, so a closed or cancelled dialog changes nothing.
    if (!m_prompt)
        m_prompt = [this](QString &AName, QString &ACommand) {
            return ShowSignToolDialog(window(), AName, ACommand) == QDialog::Accepted;
        };
    m_list->setObjectName(QStringLiteral("ListView1"));
    m_add->setObjectName(QStringLiteral("btnAddSignTool"));
    m_edit->setObjectName(QStringLiteral("btnEditSignTool"));
    m_delete->setObjectName(QStringLiteral("btnDeleteSignTool"));

    // Column 0 holds only the icon, with an empty header and a fixed width of 28; Name gets 140
    // and Command takes the rest of the row.
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QString(), QStringLiteral("Name"), QStringLiteral("Command")});
    m_list->setRootIsDecorated(false);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setUniformRowHeights(true);
    m_list->header()->setStretchLastSection(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_list->setColumnWidth(0, 28);
    m_list->setColumnWidth(1, 140);

    auto *group = new QGroupBox(QStringLiteral("Code Signing Command Configuration"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_edit);
    buttons->addWidget(m_delete);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(m_list, 1);
    groupLayout->addLayout(buttons);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);

    connect(m_list, &QTreeWidget::itemSelectionChanged, this, &TSignToolsPage::UpdateButtons);
    // The double-clicked row is made current first so that SelectedIndex, which the edit handler
    // reads, names that row.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *row) {
        m_list->setCurrentItem(row);
        btnEditSignToolClick();
    });
    connect(m_add, &QPushButton::clicked, this, &TSignToolsPage::btnAddSignToolClick);
    connect(m_edit, &QPushButton::clicked, this, &TSignToolsPage::btnEditSignToolClick);
    connect(m_delete, &QPushButton::clicked, this, &TSignToolsPage::btnDeleteSignToolClick);
    UpdateButtons();
}

void TSignToolsPage::FillSignTools()
{
    // The list is refilled from the registry, not from the rows, so after a change the rows show
    // what the registry now holds.
    ReadSignTools(m_registry, FSignTools);
    m_list->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (const QString &tool : std::as_const(FSignTools)) {
        auto *row = new QTreeWidgetItem(m_list, {QString(), SignToolName(tool), SignToolCommand(tool)});
        row->setIcon(0, icon);
    }
    UpdateButtons();
}

int TSignToolsPage::SelectedIndex() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    return selected.isEmpty() ? -1 : m_list->indexOfTopLevelItem(selected.first());
}

void TSignToolsPage::UpdateButtons()
{
    const bool selected = SelectedIndex() >= 0;
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void TSignToolsPage::StoreAndRefill(int select)
{
    // A failed write is only reported; the refill that follows still reads the registry.
    if (!WriteSignTools(m_registry, FSignTools))
        m_messages.Show(TMsgIcon::Error, QStringLiteral("The code signing tools could not be saved."),
                        QMessageBox::Ok);
    FillSignTools();
    // topLevelItem gives null for an index outside the rows, so -1 leaves nothing selected and
    // Edit and Delete disabled.
    if (QTreeWidgetItem *row = m_list->topLevelItem(select)) {
        m_list->setCurrentItem(row);
        row->setSelected(true);
    }
}

void TSignToolsPage::btnAddSignToolClick()
{
    QString name;
    QString command;
    if (!m_prompt(name, command))
        return;
    // A duplicate name stores nothing and keeps the list as it was; for any result other than
    // Added the list is still stored and refilled, but no row is selected.
    const TAddSignToolResult result = AddSignTool(FSignTools, name, command);
    if (result == TAddSignToolResult::DuplicateName) {
        m_messages.Show(TMsgIcon::Confirmation, QStringLiteral("A Sign Tool with that name already exists."),
                        QMessageBox::Ok);
        return;
    }
    StoreAndRefill(result == TAddSignToolResult::Added ? IndexOfSignTool(FSignTools, name) : -1);
}

void TSignToolsPage::btnEditSignToolClick()
{
    const int index = SelectedIndex();
    if (index < 0 || index >= FSignTools.size())
        return;
    // The prompt opens with the tool's current name and command, split from its stored string.
    QString name = SignToolName(FSignTools.at(index));
    QString command = SignToolCommand(FSignTools.at(index));
    if (!m_prompt(name, command))
        return;
    ReplaceSignTool(FSignTools, index, name, command);
    // The edited tool keeps its position, so the same row is selected again after the refill.
    StoreAndRefill(index);
}

void TSignToolsPage::btnDeleteSignToolClick()
{
    const int index = SelectedIndex();
    if (index < 0 || index >= FSignTools.size())
        return;
    FSignTools.removeAt(index);
    // After a delete no row is selected, which disables Edit and Delete again.
    StoreAndRefill(-1);
}

} // namespace varnook
