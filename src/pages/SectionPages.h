#pragma once
// The fourteen list pages of the main window's page area and the entry commands on the active one.
// The main window owns the document and the actions; it adds the pages to its page area, wires
// its actions to the commands here and answers the signals.

#include "pages/EntryCommands.h"
#include "pages/SectionPage.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

namespace varnook {

class TSectionPages : public QObject
{
    Q_OBJECT
public:
    using DocumentGetter = TSectionListModel::DocumentGetter;
    using Confirmation = std::function<bool(const QString &AQuestion)>;

    // The pages are created without a parent; adding them to a page area gives them one, and
    // those not added are freed with this object.
    explicit TSectionPages(DocumentGetter ADocument, QObject *parent = nullptr);
    ~TSectionPages() override;

    // The page at a main-window page index; null for the editor pages.
    TSectionPage *Page(int APageIndex) const;
    static bool IsListPage(int APageIndex);

    void RefreshPage(int APageIndex);
    void ApplyListFontSize(int APointSize);
    QList<TInnoSectionListItem *> GetSelectedEntries(int APageIndex) const;

    // Commands on the page at APageIndex; on an editor page they do nothing.
    // Delete asks AConfirm first and does nothing on "no"; without AConfirm it does not ask.
    void DeleteItem(int APageIndex, const Confirmation &AConfirm);
    void Cut(int APageIndex);
    void Copy(int APageIndex);
    void Paste(int APageIndex);
    void SelectAll(int APageIndex);
    void MoveUp(int APageIndex);
    void MoveDown(int APageIndex);
    void LocateLine(int APageIndex);
    TEntryCommandStates CommandStates(int APageIndex) const;
    // Whether a page's list has a focused row, whichever page is active (for its edit action).
    bool HasFocusedRow(int APageIndex) const;

Q_SIGNALS:
    // Zero-based script lines. Locate switches to the script page; the other only moves the pane.
    void LocateLineRequested(int ALine, int ATopLine);
    void ScriptPositionRequested(int ALine, int ATopLine);
    void EditRequested(int APageIndex);
    void ContextMenuRequested(int APageIndex, const QPoint &AGlobalPos);
    void ActionStatesChanged();
    // A command changed the document; the page is already rebuilt.
    void DocumentModified();

private:
    quint64 Generation(int APageIndex) const;
    void AfterCommand(int APageIndex, quint64 AGenerationBefore);

    std::array<QPointer<TSectionPage>, PageIndex::Count> m_pages{};
};

} // namespace varnook
