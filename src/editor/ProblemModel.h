#pragma once
// The rows of the Problems list: what the live checker found and what the last compile reported,
// one row each, as an item model so that thousands of them cost only the rows on screen.

#include "check/Problem.h"

#include <QAbstractTableModel>
#include <QIcon>

namespace varnook {

class TProblemModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn
    {
        ColSeverity,
        ColMessage,
        ColFile,
        ColLine,
        ColumnCount
    };

    explicit TProblemModel(QObject *parent = nullptr);

    // The compiler's rows come first: they are what stopped the last compile.
    void SetProblems(const TProblemList &AChecker, const TProblemList &ACompiler);
    const TProblemList &Problems() const { return m_rows; }
    const TProblem &Problem(int ARow) const { return m_rows.at(ARow); }
    int ErrorCount() const { return m_errors; }
    int WarningCount() const { return int(m_rows.size()) - m_errors; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TProblemList m_rows;
    int m_errors = 0;
    QIcon m_errorIcon;
    QIcon m_warningIcon;
};

// The message as the list and the tooltips show it: a compiler report says where it came from.
QString ProblemDisplayText(const TProblem &AProblem);
// The status bar's count: "2 errors, 1 warning"; "No problems" when there are none.
QString ProblemCountText(int AErrors, int AWarnings);

} // namespace varnook
