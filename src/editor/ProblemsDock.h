#pragma once
// The "Problems" dock: the list of what the checker and the last compile found, below the
// editor. A click or Enter on a row asks for its place; a box above the list leaves out the
// files that are missing from the disk; Esc hands the keyboard back to the editor.

#include <QDockWidget>
#include <QToolButton>

class QCheckBox;
class QTreeView;

namespace varnook {

class TProblemModel;

class TProblemsDock : public QDockWidget
{
    Q_OBJECT
public:
    TProblemsDock(TProblemModel *AModel, QWidget *parent = nullptr);

    QTreeView *View() const { return listProblems; }
    QCheckBox *MissingFilesBox() const { return checkMissingFiles; }

Q_SIGNALS:
    // The user chose this row of the model.
    void ProblemActivated(int ARow);
    // Esc in the dock: the user is done with the list.
    void LeaveRequested();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void RefreshMissingFilesBox();

    TProblemModel *m_model;
    QTreeView *listProblems = nullptr;
    QCheckBox *checkMissingFiles = nullptr;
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
