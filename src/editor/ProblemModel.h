#pragma once
// The rows of the Problems list: what the live checker found and what the last compile reported,
// one row each, as an item model so that thousands of them cost only the rows on screen.
//
// Files the script names that are not on the disk are listed after the mistakes in the text and
// counted apart: a checkout that was not built misses all its build outputs, and those rows
// must not bury the few that need the user. The list can leave them out.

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

    // The compiler's rows come first: they are what stopped the last compile. Then the checker's
    // rows about the text, then the files that are missing. A new list that keeps most rows
    // changes only the rows that differ, so the user's row and scroll position stay.
    void SetProblems(const TProblemList &AChecker, const TProblemList &ACompiler);
    // Whether the rows of missing files are listed; their count stays either way.
    void SetShowMissingFiles(bool AShow);
    bool ShowMissingFiles() const { return m_showMissing; }

    // Every problem, the hidden ones included, in the order of the rows.
    const TProblemList &Problems() const { return m_rows; }
    // The problem of a row of the list.
    const TProblem &Problem(int ARow) const { return m_rows.at(ARow); }
    // Counts of all problems, shown or not; missing files count apart from errors and warnings.
    int ErrorCount() const { return m_errors; }
    int WarningCount() const { return m_warnings; }
    int MissingFileCount() const { return m_missing; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    // The problems or the counts changed.
    void ProblemsChanged();

private:
    int VisibleCount(const TProblemList &ARows, int AMissing) const;

    TProblemList m_rows; // all of them; the rows of missing files last
    int m_visible = 0;   // the rows the list shows: the first ones
    int m_errors = 0;
    int m_warnings = 0;
    int m_missing = 0;
    bool m_showMissing = true;
    QIcon m_errorIcon;
    QIcon m_warningIcon;
};

// The message as the list and the tooltips show it: a compiler report says where it came from.
QString ProblemDisplayText(const TProblem &AProblem);
// The status bar's count: "2 errors, 1 warning, 60 missing files"; "No problems" when there are
// none.
QString ProblemCountText(int AErrors, int AWarnings, int AMissingFiles = 0);

} // namespace varnook
