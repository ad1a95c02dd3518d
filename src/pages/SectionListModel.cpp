/*
 * Shows the entries of a page's section lists as one flat table: rows are numbered across the
 * lists in definition order, column 0 holds only the row picture and the other columns hold texts
 * chosen by row kind. Reload refreshes each list and records its count; Locate maps a flat row to
 * a list and position through those counts, and Entry, CellText and data read the entries from the
 * document through that mapping only when asked. File-type names and row pictures are cached on
 * first request in mutable members, so the const read methods can fill them.
 */
#include "pages/SectionListModel.h"

#include "script/InnoScript.h"
#include "script/TextUtils.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace varnook {

namespace {

// Every quote is removed, so a quoted source still ends with the bare file name and that name can
// be cut off its end.
QString Unquoted(QString text)
{
    return text.remove(u'"');
}

// column counts from zero after the image column and must be below the number of texts given for
// the kind, since the arrays are indexed without a check.
QString RowText(const TInnoSectionListItem *e, TRowKind kind, int column)
{
    switch (kind) {
    case TRowKind::Dir: {
        const auto *d = static_cast<const TInnoScriptDir *>(e);
        // Directory rows share the Files page's columns: the third says "[Folder]" and the fourth
        // and fifth stay empty.
        const QString texts[] = {d->DirName(), d->DestDir(), QStringLiteral("[Folder]"), {}, {}, d->Flags()};
        return texts[column];
    }
    case TRowKind::File: {
        const auto *f = static_cast<const TInnoScriptFile *>(e);
        switch (column) {
        case 0:
            return f->FileName();
        case 1:
            return f->DestName();
        // The source's folder is what remains after cutting the file name's length off the
        // unquoted source: "src\app.exe" with file name "app.exe" keeps 11 - 7 = 4 characters,
        // "src\".
        case 3: {
            const QString source = Unquoted(f->Source());
            return source.left(source.size() - f->FileName().size());
        }
        case 4:
            return f->DisplayDir();
        case 5:
            return f->Flags();
        default:
            return {}; // the file type is looked up by the model
        }
    }
    case TRowKind::Icon: {
        const auto *i = static_cast<const TInnoScriptIcon *>(e);
        const QString texts[] = {i->Name(), i->Filename(), i->WorkingDir(), i->Flags()};
        return texts[column];
    }
    case TRowKind::Ini: {
        const auto *i = static_cast<const TInnoScriptIniEntry *>(e);
        const QString texts[] = {i->Filename(), i->Section(), i->Key(), i->StringValue(), i->Flags()};
        return texts[column];
    }
    case TRowKind::Registry: {
        const auto *r = static_cast<const TInnoScriptRegistryEntry *>(e);
        const QString texts[] = {r->Root(),      r->SubKey(),    r->ValueType(),
                                 r->ValueName(), r->ValueData(), r->Flags()};
        return texts[column];
    }
    case TRowKind::Message: {
        const auto *m = static_cast<const TInnoScriptMessage *>(e);
        const QString texts[] = {m->MessageID(), m->Language(), m->MessageText()};
        return texts[column];
    }
    case TRowKind::Type: {
        const auto *t = static_cast<const TInnoScriptType *>(e);
        const QString texts[] = {t->Name(), t->Description(), t->Flags()};
        return texts[column];
    }
    case TRowKind::Component: {
        const auto *c = static_cast<const TInnoScriptComponent *>(e);
        const QString texts[] = {c->Name(), c->Description(), c->ExtraDiskSpace(), c->Types(), c->Flags()};
        return texts[column];
    }
    case TRowKind::Task: {
        const auto *t = static_cast<const TInnoScriptTask *>(e);
        const QString texts[] = {t->Name(), t->Description(), t->GroupDescription(), t->Flags(),
                                 t->Components()};
        return texts[column];
    }
    case TRowKind::Language: {
        const auto *l = static_cast<const TInnoScriptLanguage *>(e);
        const QString texts[] = {l->Name(), l->MessagesFile(), l->LicenseFile(), l->InfoBeforeFile(),
                                 l->InfoAfterFile()};
        return texts[column];
    }
    case TRowKind::DeleteAction: {
        const auto *d = static_cast<const TInnoScriptBaseDeleteAction *>(e);
        const QString texts[] = {d->Name(), QStringLiteral("Delete"), d->DeleteType(), {}, {}};
        return texts[column];
    }
    case TRowKind::RunAction: {
        const auto *r = static_cast<const TInnoScriptBaseRunAction *>(e);
        const QString texts[] = {r->Filename(), QStringLiteral("Run"), r->Parameters(), r->WorkingDir(),
                                 r->Flags()};
        return texts[column];
    }
    case TRowKind::CompileAction: {
        const auto *c = static_cast<const TInnoScriptBaseCompileAction *>(e);
        // Parameters stay as written: they are handed to the program unchanged.
        const QString texts[] = {c->Name(), c->ParamText(u"Parameters"), c->Flags()};
        return texts[column];
    }
    }
    // Reached only for a kind the switch does not name.
    return {};
}

} // namespace

TSectionListModel::TSectionListModel(const TPageDefinition &ADefinition, DocumentGetter ADocument,
                                     QObject *parent)
    : QAbstractTableModel(parent), m_definition(ADefinition), m_document(std::move(ADocument))
{
    // One count per list, all zero until the first Reload, so a new model has no rows.
    m_counts.fill(0, m_definition.Lists.size());
}

void TSectionListModel::Reload()
{
    // The reset spans the whole refresh because the old entries vanish and the counts change while
    // the lists are parsed again.
    beginResetModel();
    // Program icons are keyed by source and resolved from the base folder, which may differ after
    // the script was saved elsewhere.
    m_icons.Clear();
    TInnoScript *doc = m_document();
    // An unsaved script has no file name, so relative sources are then not joined to any folder.
    if (doc && !doc->Filename().isEmpty())
        m_icons.SetBaseDir(QFileInfo(doc->Filename()).absolutePath());
    else
        m_icons.SetBaseDir({});
    for (int i = 0; i < m_definition.Lists.size(); ++i) {
        // Without a document every list counts zero and the table is empty.
        if (!doc) {
            m_counts[i] = 0;
            continue;
        }
        TInnoSectionList &list = m_definition.Lists[i].List(*doc);
        list.Refresh();
        // Counts are taken after Refresh; rowCount sums them until the next Reload.
        m_counts[i] = list.Count();
    }
    endResetModel();
}

// Walks the counts, subtracting each list's size: with counts {3, 5}, row 4 becomes 1 in the
// second list, giving (1, 1); row 8 runs past both and gives (-1, -1).
std::pair<int, int> TSectionListModel::Locate(int ARow) const
{
    if (ARow < 0)
        return {-1, -1};
    for (int i = 0; i < m_counts.size(); ++i) {
        if (ARow < m_counts[i])
            return {i, ARow};
        ARow -= m_counts[i];
    }
    return {-1, -1};
}

TInnoSectionListItem *TSectionListModel::Entry(int ARow) const
{
    const auto [list, index] = Locate(ARow);
    // The document is fetched only for a row that lies in some list.
    TInnoScript *doc = list < 0 ? nullptr : m_document();
    if (!doc)
        return nullptr;
    TInnoSectionList &sectionList = m_definition.Lists[list].List(*doc);
    // Someone else may have parsed the section again since the last Reload.
    return index < sectionList.Count() ? sectionList.Items(index) : nullptr;
}

void TSectionListModel::SwapRows(int ARow1, int ARow2)
{
    const auto [list1, index1] = Locate(ARow1);
    const auto [list2, index2] = Locate(ARow2);
    TInnoScript *doc = m_document();
    // Rows of different lists, or out of range, are left as they are; ExchangeItems gets positions
    // within the one list.
    if (!doc || list1 < 0 || list1 != list2)
        return;
    m_definition.Lists[list1].List(*doc).ExchangeItems(index1, index2);
    // Every row between the two may change text, across all columns including the image column.
    Q_EMIT dataChanged(index(std::min(ARow1, ARow2), 0), index(std::max(ARow1, ARow2), columnCount() - 1));
}

// Asks the MIME database by extension alone, using "x" plus the extension as the file name;
// without a specific match the name is built from the extension, so ".abc" gives "ABC File" and an
// empty extension gives "File" after trimming. Results are cached per extension, including
// fallbacks.
QString TSectionListModel::FileTypeName(const QString &ALowerExt) const
{
    auto it = m_fileTypes.constFind(ALowerExt);
    if (it != m_fileTypes.constEnd())
        return *it;
    QString name;
    if (!ALowerExt.isEmpty()) {
        const QMimeType type =
            QMimeDatabase().mimeTypeForFile(QStringLiteral("x") + ALowerExt, QMimeDatabase::MatchExtension);
        // The default type is what the database gives for an unknown extension, so it counts as no
        // match.
        if (type.isValid() && !type.isDefault())
            name = type.comment();
    }
    if (name.isEmpty())
        name = Trim(AsciiUpperCase(QStringView(ALowerExt).mid(ALowerExt.isEmpty() ? 0 : 1)) +
                    QStringLiteral(" File"));
    return m_fileTypes.insert(ALowerExt, name).value();
}

QString TSectionListModel::CellText(int ARow, int AColumn) const
{
    // Column 0 and columns past the definition have no text.
    if (AColumn < 1 || AColumn > m_definition.Columns.size())
        return {};
    const auto [list, index] = Locate(ARow);
    const TInnoSectionListItem *entry = Entry(ARow);
    if (!entry)
        return {};
    const TRowKind kind = m_definition.Lists[list].Kind;
    // Column 3 of a file row is its file type, which needs the model's cache and so is not taken
    // from RowText.
    if (kind == TRowKind::File && AColumn == 3)
        return FileTypeName(static_cast<const TInnoScriptFile *>(entry)->FileExt());
    return RowText(entry, kind, AColumn - 1);
}

int TSectionListModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    int rows = 0;
    // Rows reflect the counts of the last Reload; Entry returns null for rows whose list has since
    // shrunk.
    for (int c : m_counts)
        rows += c;
    return rows;
}

int TSectionListModel::columnCount(const QModelIndex &parent) const
{
    // One column more than the definition lists, for the image column.
    return parent.isValid() ? 0 : int(m_definition.Columns.size()) + 1;
}

QVariant TSectionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // Column 0 never has text; other columns give only text.
    if (role == Qt::DisplayRole)
        return index.column() == 0 ? QVariant() : QVariant(CellText(index.row(), index.column()));
    // Only column 0 carries a picture.
    if (role != Qt::DecorationRole || index.column() != 0)
        return {};
    const auto [list, row] = Locate(index.row());
    const TInnoSectionListItem *entry = Entry(index.row());
    if (!entry)
        return {};
    // Directories get the folder icon, files their own icon, and every other kind the picture
    // named by its list.
    switch (m_definition.Lists[list].Kind) {
    case TRowKind::Dir:
        return m_icons.FolderIcon();
    case TRowKind::File:
        return m_icons.FileIcon(*static_cast<const TInnoScriptFile *>(entry));
    default:
        return m_icons.KindIcon(m_definition.Lists[list].Image);
    }
}

QVariant TSectionListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 1 ||
        section > m_definition.Columns.size())
        return {};
    // section 1 is the definition's first column, since section 0 is the image column.
    return QString::fromLatin1(m_definition.Columns[section - 1].Caption);
}

Qt::ItemFlags TSectionListModel::flags(const QModelIndex &index) const
{
    // Rows can be selected but neither edited nor dragged.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace varnook
