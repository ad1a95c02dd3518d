/*
 * Owns one TSectionPage per list page definition, stored by page index, and forwards their signals
 * with the page index added where the receiver needs it. The command methods look a page up by
 * index, run an entry operation on it and compare the script's generation before and after, so
 * DocumentModified is emitted only when the command changed the script text; ActionStatesChanged
 * follows each command. Editor page indexes and indexes out of range give no page, and the
 * commands then do nothing.
 */
#include "pages/SectionPages.h"

#include "script/InnoScript.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTableView>

#include <algorithm>

namespace varnook {

namespace {

QString ClipboardText()
{
    const QClipboard *clipboard = QGuiApplication::clipboard();
    // Without a clipboard the text is empty, which also disables Paste.
    return clipboard ? clipboard->text() : QString();
}

void SetClipboardText(const QString &AText)
{
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(AText);
}

} // namespace

TSectionPages::TSectionPages(DocumentGetter ADocument, QObject *parent) : QObject(parent)
{
    for (const TPageDefinition &definition : PageDefinitions()) {
        // Pages are created without a parent; the widget that shows them may take them over.
        auto *page = new TSectionPage(definition, ADocument);
        const int index = definition.Index;
        m_pages[size_t(index)] = page;
        connect(page, &TSectionPage::ScriptPositionRequested, this, &TSectionPages::ScriptPositionRequested);
        connect(page, &TSectionPage::ActionStatesChanged, this, &TSectionPages::ActionStatesChanged);
        // The index is captured so the receiver learns which page asked.
        connect(page, &TSectionPage::EditRequested, this, [this, index] { emit EditRequested(index); });
        // The custom messages list has no context menu.
        if (index != PageIndex::CustomMessages)
            connect(page->List(), &QWidget::customContextMenuRequested, this,
                    [this, index](const QPoint &pos) {
                        if (TSectionPage *p = Page(index))
                            emit ContextMenuRequested(index, p->List()->viewport()->mapToGlobal(pos));
                    });
    }
}

TSectionPages::~TSectionPages()
{
    // Pages still without a parent were never placed in a widget and are deleted here; QPointer
    // skips pages already destroyed by their parent.
    for (const QPointer<TSectionPage> &page : m_pages)
        if (page && !page->parent())
            delete page.data();
}

bool TSectionPages::IsListPage(int APageIndex)
{
    return PageDefinition(APageIndex) != nullptr;
}

TSectionPage *TSectionPages::Page(int APageIndex) const
{
    // Slots of editor pages were never filled, so they yield null as well.
    if (APageIndex < 0 || APageIndex >= PageIndex::Count)
        return nullptr;
    return m_pages[size_t(APageIndex)].data();
}

void TSectionPages::RefreshPage(int APageIndex)
{
    if (TSectionPage *page = Page(APageIndex))
        page->RefreshPage();
}

void TSectionPages::ApplyListFontSize(int APointSize)
{
    for (const QPointer<TSectionPage> &page : m_pages)
        if (page)
            page->SetListFontSize(APointSize);
}

QList<TInnoSectionListItem *> TSectionPages::GetSelectedEntries(int APageIndex) const
{
    const TSectionPage *page = Page(APageIndex);
    return page ? page->GetSelectedEntries() : QList<TInnoSectionListItem *>();
}

quint64 TSectionPages::Generation(int APageIndex) const
{
    const TSectionPage *page = Page(APageIndex);
    const TInnoScript *doc = page ? page->Document() : nullptr;
    // Without a page or document the value is 0 both before and after a command, so no change is
    // reported.
    return doc ? doc->Script().Generation() : 0;
}

void TSectionPages::AfterCommand(int APageIndex, quint64 AGenerationBefore)
{
    // Example: generation 7 before a delete and 8 after emits DocumentModified; a command that
    // changes nothing leaves it at 7, so only the action states are refreshed.
    if (Generation(APageIndex) != AGenerationBefore)
        emit DocumentModified();
    emit ActionStatesChanged();
}

void TSectionPages::DeleteItem(int APageIndex, const Confirmation &AConfirm)
{
    TSectionPage *page = Page(APageIndex);
    if (!page)
        return;
    // A null confirmation deletes without asking; a refusal returns before the generation is read
    // or anything changes.
    if (AConfirm && !AConfirm(QString::fromUtf16(kDeleteConfirmation)))
        return;
    const quint64 before = Generation(APageIndex);
    DeleteSelectedEntries(*page);
    AfterCommand(APageIndex, before);
}

void TSectionPages::Cut(int APageIndex)
{
    if (TSectionPage *page = Page(APageIndex)) {
        const quint64 before = Generation(APageIndex);
        SetClipboardText(CutSelectedEntries(*page));
        AfterCommand(APageIndex, before);
    }
}

void TSectionPages::Copy(int APageIndex)
{
    if (const TSectionPage *page = Page(APageIndex)) {
        SetClipboardText(CopySelectedEntries(*page));
        // Copying leaves the script as it is, so no generation is compared, but Paste may have
        // become possible.
        emit ActionStatesChanged();
    }
}

void TSectionPages::Paste(int APageIndex)
{
    if (TSectionPage *page = Page(APageIndex)) {
        const quint64 before = Generation(APageIndex);
        PasteEntries(*page, ClipboardText());
        AfterCommand(APageIndex, before);
    }
}

void TSectionPages::SelectAll(int APageIndex)
{
    if (TSectionPage *page = Page(APageIndex)) {
        SelectAllEntries(*page);
        emit ActionStatesChanged();
    }
}

void TSectionPages::MoveUp(int APageIndex)
{
    if (TSectionPage *page = Page(APageIndex)) {
        const quint64 before = Generation(APageIndex);
        MoveSelectionUp(*page);
        AfterCommand(APageIndex, before);
    }
}

void TSectionPages::MoveDown(int APageIndex)
{
    if (TSectionPage *page = Page(APageIndex)) {
        const quint64 before = Generation(APageIndex);
        MoveSelectionDown(*page);
        AfterCommand(APageIndex, before);
    }
}

void TSectionPages::LocateLine(int APageIndex)
{
    const TSectionPage *page = Page(APageIndex);
    TInnoSectionListItem *entry = page ? page->FocusedEntry() : nullptr;
    if (!entry)
        return;
    // A focused entry comes from the model only when a document exists, so the document is not
    // null here.
    const int line = page->Document()->LineFromScriptObj(entry);
    if (line >= 0)
        emit LocateLineRequested(line, std::max(line - 10, 0));
}

TEntryCommandStates TSectionPages::CommandStates(int APageIndex) const
{
    const TSectionPage *page = Page(APageIndex);
    // Paste is offered whenever the clipboard holds any text.
    return page ? EntryCommandStates(*page, !ClipboardText().isEmpty()) : TEntryCommandStates();
}

bool TSectionPages::HasFocusedRow(int APageIndex) const
{
    const TSectionPage *page = Page(APageIndex);
    return page && page->HasFocusedRow();
}

} // namespace varnook
