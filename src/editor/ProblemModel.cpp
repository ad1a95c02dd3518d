/*
 * Holds every problem row, the compiler's first and then the checker's, with the missing-file rows
 * moved to the end; m_visible counts the leading rows the list shows, so hiding missing files cuts
 * off only the tail. SetProblems compares a new list with the old one and tells the view only
 * about the block between an unchanged head and a tail that may have moved to other lines, so
 * selection and scrolling stay. ProblemDisplayText and ProblemCountText format a row's message and
 * the status count.
 */
#include "editor/ProblemModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

#include <algorithm>

namespace varnook {

namespace {

bool IsMissingFile(const TProblem &AProblem)
{
    return AProblem.Kind == TProblemKind::MissingFile;
}

// The same row of a list that moved: lines typed or removed above it change only its line.
bool SameButLine(const TProblem &A, const TProblem &B)
{
    return A.Message == B.Message && A.File == B.File && A.StartColumn == B.StartColumn &&
           A.EndColumn == B.EndColumn && A.Severity == B.Severity && A.Origin == B.Origin && A.Kind == B.Kind;
}

} // namespace

TProblemModel::TProblemModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_errorIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    m_warningIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

int TProblemModel::VisibleCount(const TProblemList &ARows, int AMissing) const
{
    // When they are hidden, the missing-file rows are the last AMissing rows, so the rows shown
    // are the ones before them.
    return int(ARows.size()) - (m_showMissing ? 0 : AMissing);
}

void TProblemModel::SetProblems(const TProblemList &AChecker, const TProblemList &ACompiler)
{
    TProblemList rows;
    rows.reserve(AChecker.size() + ACompiler.size());
    rows += ACompiler;
    rows += AChecker;
    const auto missingStart =
        std::stable_partition(rows.begin(), rows.end(), [](const TProblem &p) { return !IsMissingFile(p); });
    const int missing = int(rows.end() - missingStart);
    // A check that found the same keeps the rows, and with them the user's place in the list.
    if (rows == m_rows)
        return;
    int errors = 0;
    // Only rows before the missing files are counted as errors.
    for (auto it = rows.cbegin(); it != missingStart; ++it)
        errors += it->Severity == TProblemSeverity::Error ? 1 : 0;

    // Only the rows between those that stayed at the top and those that stayed at the bottom
    // (perhaps on another line) are taken out and put in.
    const int oldVisible = m_visible;
    const int newVisible = VisibleCount(rows, missing);
    // Head and tail are searched only among rows both lists show.
    const int common = std::min(oldVisible, newVisible);
    int head = 0;
    // For example, old shown rows A B C D and new A X D' with D' only on another line: head 1,
    // tail 1, old B and C are removed, then X is inserted at row 1.
    while (head < common && m_rows[head] == rows[head])
        ++head;
    int tail = 0;
    bool linesMoved = false;
    // Bounded by common - head so the tail never overlaps the head.
    while (tail < common - head && SameButLine(m_rows[oldVisible - 1 - tail], rows[newVisible - 1 - tail])) {
        linesMoved = linesMoved || m_rows[oldVisible - 1 - tail].Line != rows[newVisible - 1 - tail].Line;
        ++tail;
    }
    // m_visible is set inside each begin/end pair so that rowCount matches what the view is told.
    if (oldVisible - tail > head) {
        beginRemoveRows({}, head, oldVisible - tail - 1);
        m_rows.remove(head, oldVisible - tail - head);
        m_visible = head + tail;
        endRemoveRows();
    }
    if (newVisible - tail > head) {
        beginInsertRows({}, head, newVisible - tail - 1);
        // The full new list replaces the old inside the insert notice, after the middle block was
        // removed.
        m_rows = std::move(rows);
        m_visible = newVisible;
        endInsertRows();
    } else {
        m_rows = std::move(rows);
        m_visible = newVisible;
    }
    m_errors = errors;
    m_missing = missing;
    // Every non-missing row that is not an error counts as a warning.
    m_warnings = int(m_rows.size()) - missing - errors;
    if (linesMoved)
        Q_EMIT dataChanged(index(newVisible - tail, ColLine), index(newVisible - 1, ColLine));
    // Sent on every change, so counts and labels refresh.
    Q_EMIT ProblemsChanged();
}

void TProblemModel::SetShowMissingFiles(bool AShow)
{
    if (AShow == m_showMissing)
        return;
    const int shown = int(m_rows.size()) - m_missing;
    // With no missing files there is no row to add or take away; only the setting changes.
    if (m_missing == 0) {
        m_showMissing = AShow;
        return;
    }
    if (AShow) {
        // The missing-file rows are the last ones, so showing them appends to the list.
        beginInsertRows({}, shown, int(m_rows.size()) - 1);
        m_showMissing = true;
        m_visible = int(m_rows.size());
        endInsertRows();
    } else {
        beginRemoveRows({}, shown, int(m_rows.size()) - 1);
        m_showMissing = false;
        m_visible = shown;
        endRemoveRows();
    }
}

int TProblemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_visible;
}

int TProblemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TProblemModel::data(const QModelIndex &index, int role) const
{
    // Rows past m_visible are hidden missing files and give no data.
    if (!index.isValid() || index.row() >= m_visible)
        return {};
    const TProblem &p = m_rows.at(index.row());
    const bool error = p.Severity == TProblemSeverity::Error;
    switch (index.column()) {
    case ColSeverity:
        if (role == Qt::DecorationRole)
            return error ? m_errorIcon : m_warningIcon;
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
            const QString severity = error ? QStringLiteral("Error") : QStringLiteral("Warning");
            return IsMissingFile(p) ? severity + QStringLiteral(": missing file") : severity;
        }
        break;
    case ColMessage:
        if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
            return ProblemDisplayText(p);
        break;
    case ColFile:
        if (role == Qt::DisplayRole)
            return p.File.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(p.File).fileName();
        if (role == Qt::ToolTipRole)
            return p.File;
        break;
    case ColLine:
        if (role == Qt::DisplayRole)
            return p.Line + 1;
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        break;
    default:
        break;
    }
    return {};
}

QVariant TProblemModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case ColSeverity:
        // The severity column shows only icons and has no title.
        return QString();
    case ColMessage:
        return QStringLiteral("Message");
    case ColFile:
        return QStringLiteral("File");
    case ColLine:
        return QStringLiteral("Line");
    default:
        return {};
    }
}

QString ProblemDisplayText(const TProblem &AProblem)
{
    if (AProblem.Origin == TProblemOrigin::Compiler)
        return AProblem.Message + QStringLiteral(" (compiler)");
    return AProblem.Message;
}

QString ProblemCountText(int AErrors, int AWarnings, int AMissingFiles)
{
    if (AErrors == 0 && AWarnings == 0 && AMissingFiles == 0)
        return QStringLiteral("No problems");
    auto count = [](int n, const char *one, const char *many) {
        // Only a count of exactly 1 is singular; categories with none are left out, so (2, 1, 0)
        // gives "2 errors, 1 warning".
        return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
    };
    QStringList parts;
    if (AErrors > 0)
        parts << count(AErrors, "error", "errors");
    if (AWarnings > 0)
        parts << count(AWarnings, "warning", "warnings");
    if (AMissingFiles > 0)
        parts << count(AMissingFiles, "missing file", "missing files");
    return parts.join(QStringLiteral(", "));
}

} // namespace varnook
