/*
 * Serves numbered lines to Qt views: text for display and tooltip, the shared icon as decoration,
 * and the line under LineRole. Replacing the entries resets the model and marks the lowercased
 * name set stale; HasName rebuilds it on first use.
 */
#include "editor/NavigatorModel.h"

namespace varnook {

TNavigatorModel::TNavigatorModel(const QIcon &AIcon, QObject *parent)
    : QAbstractListModel(parent), FIcon(AIcon)
{
}

int TNavigatorModel::rowCount(const QModelIndex &parent) const
{
    // Only the invisible root has rows in a flat list.
    return parent.isValid() ? 0 : int(FEntries.size());
}

QVariant TNavigatorModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FEntries.size())
        return {};
    const TNumberedLine &entry = FEntries[index.row()];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return entry.Text;
    case Qt::DecorationRole:
        return FIcon;
    case LineRole:
        return entry.Line;
    default:
        return {};
    }
}

void TNavigatorModel::SetEntries(TNumberedLines AEntries)
{
    beginResetModel();
    FEntries = std::move(AEntries);
    FNamesValid = false;
    endResetModel();
}

int TNavigatorModel::LineOf(int ARow) const
{
    return ARow >= 0 && ARow < FEntries.size() ? FEntries[ARow].Line : 0;
}

bool TNavigatorModel::HasName(const QString &AName) const
{
    if (!FNamesValid) {
        FNameCache.clear();
        for (const TNumberedLine &entry : FEntries)
            FNameCache.insert(entry.Text.trimmed().toLower());
        FNamesValid = true;
    }
    return FNameCache.contains(AName.trimmed().toLower());
}

} // namespace varnook
