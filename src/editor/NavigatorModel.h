#pragma once
// The entries of one navigator list (a text and a one-based line each), as an item model so that
// a script with thousands of sections or routines costs one reset, not one widget item each.

#include "script/TextHelpers.h"

#include <QAbstractListModel>
#include <QIcon>
#include <QSet>

namespace varnook {

class TNavigatorModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int LineRole = Qt::UserRole + 1;

    TNavigatorModel(const QIcon &AIcon, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    const TNumberedLines &Entries() const { return FEntries; }
    void SetEntries(TNumberedLines AEntries);
    void Clear() { SetEntries({}); }
    // The one-based line of a row, 0 outside the list.
    int LineOf(int ARow) const;
    // Whether a name is one of the entries, ignoring case and surrounding white space.
    bool HasName(const QString &AName) const;

private:
    TNumberedLines FEntries;
    mutable bool FNamesValid = false;
    mutable QSet<QString> FNameCache;
    QIcon FIcon;
};

} // namespace varnook
