#include "editor/ProblemModel.h"

#include <QApplication>
#include <QFileInfo>
#include <QStyle>

namespace varnook {

TProblemModel::TProblemModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_errorIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxCritical);
    m_warningIcon = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
}

void TProblemModel::SetProblems(const TProblemList &AChecker, const TProblemList &ACompiler)
{
    TProblemList rows;
    rows.reserve(AChecker.size() + ACompiler.size());
    rows += ACompiler;
    rows += AChecker;
    // A check that found the same keeps the rows, and with them the user's place in the list.
    if (rows == m_rows)
        return;
    beginResetModel();
    m_rows = std::move(rows);
    m_errors = int(std::count_if(m_rows.cbegin(), m_rows.cend(),
                                 [](const TProblem &p) { return p.Severity == TProblemSeverity::Error; }));
    endResetModel();
}

int TProblemModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TProblemModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TProblemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const TProblem &p = m_rows.at(index.row());
    const bool error = p.Severity == TProblemSeverity::Error;
    switch (index.column()) {
    case ColSeverity:
        if (role == Qt::DecorationRole)
            return error ? m_errorIcon : m_warningIcon;
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole)
            return error ? QStringLiteral("Error") : QStringLiteral("Warning");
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

QString ProblemCountText(int AErrors, int AWarnings)
{
    if (AErrors == 0 && AWarnings == 0)
        return QStringLiteral("No problems");
    auto count = [](int n, const char *one, const char *many) {
        return QString::number(n) + u' ' + QString::fromLatin1(n == 1 ? one : many);
    };
    QStringList parts;
    if (AErrors > 0)
        parts << count(AErrors, "error", "errors");
    if (AWarnings > 0)
        parts << count(AWarnings, "warning", "warnings");
    return parts.join(QStringLiteral(", "));
}

} // namespace varnook
