#pragma once
// The "Problems" dock: the list of what the checker and the last compile found, below the
// editor. A click or Enter on a row asks for its place.

#include <QDockWidget>
#include <QToolButton>

class QTreeView;

namespace varnook {

class TProblemModel;

class TProblemsDock : public QDockWidget
{
    Q_OBJECT
public:
    TProblemsDock(TProblemModel *AModel, QWidget *parent = nullptr);

    QTreeView *View() const { return listProblems; }

Q_SIGNALS:
    // The user chose this row of the model.
    void ProblemActivated(int ARow);

private:
    QTreeView *listProblems = nullptr;
};

// The status bar's panel with the count of problems; a click shows the dock.
class TProblemCountButton : public QToolButton
{
    Q_OBJECT
public:
    TProblemCountButton(TProblemModel *AModel, QWidget *parent = nullptr);

private:
    void Refresh();

    TProblemModel *m_model;
};

} // namespace varnook
