#include "editor/ProblemsDock.h"

#include "editor/ProblemModel.h"

#include <QHeaderView>
#include <QTreeView>

namespace varnook {

TProblemsDock::TProblemsDock(TProblemModel *AModel, QWidget *parent)
    : QDockWidget(QStringLiteral("Problems"), parent)
{
    setObjectName(QStringLiteral("dockProblems"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    listProblems = new QTreeView(this);
    listProblems->setObjectName(QStringLiteral("listProblems"));
    listProblems->setModel(AModel);
    listProblems->setRootIsDecorated(false);
    listProblems->setUniformRowHeights(true); // thousands of rows stay cheap to lay out
    listProblems->setSelectionBehavior(QAbstractItemView::SelectRows);
    listProblems->setSelectionMode(QAbstractItemView::SingleSelection);
    listProblems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = listProblems->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(TProblemModel::ColSeverity, QHeaderView::Fixed);
    header->resizeSection(TProblemModel::ColSeverity, 28);
    header->setSectionResizeMode(TProblemModel::ColMessage, QHeaderView::Stretch);
    header->setSectionResizeMode(TProblemModel::ColFile, QHeaderView::Interactive);
    header->resizeSection(TProblemModel::ColFile, 160);
    header->setSectionResizeMode(TProblemModel::ColLine, QHeaderView::Interactive);
    header->resizeSection(TProblemModel::ColLine, 60);
    setWidget(listProblems);
    // Enter and a double click arrive as activated, a single click as clicked; both jump.
    connect(listProblems, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { Q_EMIT ProblemActivated(index.row()); });
    connect(listProblems, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { Q_EMIT ProblemActivated(index.row()); });
}

TProblemCountButton::TProblemCountButton(TProblemModel *AModel, QWidget *parent)
    : QToolButton(parent), m_model(AModel)
{
    setObjectName(QStringLiteral("StatusProblems"));
    setAutoRaise(true);
    setToolTip(QStringLiteral("Show the Problems list"));
    connect(m_model, &QAbstractItemModel::modelReset, this, &TProblemCountButton::Refresh);
    Refresh();
}

void TProblemCountButton::Refresh()
{
    setText(ProblemCountText(m_model->ErrorCount(), m_model->WarningCount()));
}

} // namespace varnook
