#pragma once
// The rows of a list page: the entries of one or two section lists of the document, read from
// the lists on demand so that a section of any size costs nothing until its rows are drawn.

#include "pages/PageDefinitions.h"
#include "pages/RowIconCache.h"

#include <QAbstractTableModel>
#include <QHash>

#include <functional>

namespace varnook {

class TInnoSectionListItem;

class TSectionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using DocumentGetter = std::function<TInnoScript *()>;

    TSectionListModel(const TPageDefinition &ADefinition, DocumentGetter ADocument,
                      QObject *parent = nullptr);

    // Parses the page's sections from the script text again and shows their entries. Entries of
    // the previous parse are gone afterwards.
    void Reload();

    // The entry behind a row; null for a row out of range. Valid until the next Reload.
    TInnoSectionListItem *Entry(int ARow) const;
    // Exchanges the entries of two rows of the same list, after their lines were exchanged.
    void SwapRows(int ARow1, int ARow2);

    // The text of a cell; column 0 is the image column and always empty.
    QString CellText(int ARow, int AColumn) const;
    const TPageDefinition &Definition() const { return m_definition; }
    TRowIconCache &Icons() { return m_icons; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    // The list and position of a row's entry, or (-1, -1).
    std::pair<int, int> Locate(int ARow) const;
    QString FileTypeName(const QString &ALowerExt) const;

    const TPageDefinition &m_definition;
    DocumentGetter m_document;
    QList<int> m_counts; // rows of each list as of the last Reload
    mutable TRowIconCache m_icons;
    mutable QHash<QString, QString> m_fileTypes; // by lower-case extension
};

} // namespace varnook
