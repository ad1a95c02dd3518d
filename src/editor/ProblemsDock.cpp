/*
 * A dock that puts a checkbox strip above a tree view of the shared problem model. Clicking,
 * double-clicking or pressing Enter on a row emits ProblemActivated with the row number, which is
 * also the index into the model's Problems(), since the shown rows are the first ones. The
 * checkbox drives the model's SetShowMissingFiles, and its label and enabled state follow the
 * missing-file count on every ProblemsChanged. One event filter on both the box and the list turns
 * Escape into LeaveRequested and Enter on the box into a toggle. TProblemCountButton shows the
 * model's counts and refreshes on the same signal.
 */
#include "editor/ProblemsDock.h"

#include "editor/ProblemModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTreeView>
#include <QVBoxLayout>

namespace varnook {

TProblemsDock::TProblemsDock(TProblemModel *AModel, QWidget *parent)
    : QDockWidget(QStringLiteral("Problems"), parent), m_model(AModel)
{
    setObjectName(QStringLiteral("dockProblems"));
    setAllowedAreas(Qt::AllDockWidgetAreas);
    auto *body = new QWidget(this);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 2);
    checkMissingFiles = new QCheckBox(body);
    checkMissingFiles->setObjectName(QStringLiteral("checkProblemsMissingFiles"));
    // Starts from the model's setting so box and list agree.
    checkMissingFiles->setChecked(AModel->ShowMissingFiles());
    checkMissingFiles->setToolTip(
        QStringLiteral("List the files the script names that are not on the disk, such as build outputs "
                       "of a checkout that was not built"));
    // The filter lets Escape and Enter on the box reach eventFilter.
    checkMissingFiles->installEventFilter(this);
    strip->addWidget(checkMissingFiles);
    strip->addStretch();
    layout->addLayout(strip);

    listProblems = new QTreeView(body);
    listProblems->setObjectName(QStringLiteral("listProblems"));
    listProblems->setModel(AModel);
    listProblems->setRootIsDecorated(false);
    listProblems->setUniformRowHeights(true); // thousands of rows stay cheap to lay out
    listProblems->setSelectionBehavior(QAbstractItemView::SelectRows);
    listProblems->setSelectionMode(QAbstractItemView::SingleSelection);
    listProblems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView *header = listProblems->header();
    header->setStretchLastSection(false);
    // The severity column holds only an icon and keeps a fixed width; the message column takes up
    // the rest.
    header->setSectionResizeMode(TProblemModel::ColSeverity, QHeaderView::Fixed);
    header->resizeSection(TProblemModel::ColSeverity, 28);
    header->setSectionResizeMode(TProblemModel::ColMessage, QHeaderView::Stretch);
    header->setSectionResizeMode(TProblemModel::ColFile, QHeaderView::Interactive);
    header->resizeSection(TProblemModel::ColFile, 160);
    header->setSectionResizeMode(TProblemModel::ColLine, QHeaderView::Interactive);
    header->resizeSection(TProblemModel::ColLine, 60);
    layout->addWidget(listProblems);
    setWidget(body);
    // The list first: Tab goes on from it to the box above.
    setFocusProxy(listProblems);
    setTabOrder(listProblems, checkMissingFiles);

    // Enter and a double click arrive as activated, a single click as clicked; both jump.
    connect(listProblems, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { Q_EMIT ProblemActivated(index.row()); });
    connect(listProblems, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &index) { Q_EMIT ProblemActivated(index.row()); });
    // Toggling the box changes the model directly; the view follows from the model's row signals.
    connect(checkMissingFiles, &QCheckBox::toggled, AModel, &TProblemModel::SetShowMissingFiles);
    // A new count may change the label or enable the box.
    connect(AModel, &TProblemModel::ProblemsChanged, this, &TProblemsDock::RefreshMissingFilesBox);
    listProblems->installEventFilter(this);
    RefreshMissingFilesBox();
}

void TProblemsDock::RefreshMissingFilesBox()
{
    const int missing = m_model->MissingFileCount();
    // The ampersand makes M the box's mnemonic.
    checkMissingFiles->setText(QStringLiteral("Show &missing files (%1)").arg(missing));
    // With no missing files there is nothing to show or hide.
    checkMissingFiles->setEnabled(missing > 0);
}

bool TProblemsDock::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AEvent->type() != QEvent::KeyPress)
        return QDockWidget::eventFilter(AWatched, AEvent);
    const auto *key = static_cast<QKeyEvent *>(AEvent);
    // Only a bare Escape leaves; Escape with a modifier goes on as usual.
    if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
        Q_EMIT LeaveRequested();
        return true;
    }
    // Enter on the box toggles it, as Space does: a keyboard user reaches for Enter first.
    if (AWatched == checkMissingFiles && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        checkMissingFiles->toggle();
        return true;
    }
    // Other keys, and Enter on the list, are handled as usual, so Enter on a row still arrives as
    // activated.
    return QDockWidget::eventFilter(AWatched, AEvent);
}

TProblemCountButton::TProblemCountButton(TProblemModel *AModel, QWidget *parent)
    : QToolButton(parent), m_model(AModel)
{
    setObjectName(QStringLiteral("StatusProblems"));
    setAutoRaise(true);
    setToolTip(QStringLiteral("Show the Problems list"));
    connect(m_model, &TProblemModel::ProblemsChanged, this, &TProblemCountButton::Refresh);
    // Shows the current counts at once rather than waiting for the next change.
    Refresh();
}

void TProblemCountButton::Refresh()
{
    setText(ProblemCountText(m_model->ErrorCount(), m_model->WarningCount(), m_model->MissingFileCount()));
}

} // namespace varnook
