/*
 * Builds the three navigator list views with their models and keeps them in step with the panes. A
 * timer, first after 100 ms and then every second, rebuilds the section list and the active pane's
 * routine list only while the host's flags say the text changed. Clicking or activating a row
 * moves the pane's caret to that entry's line through ShowLine. An event filter on the Pascal
 * viewport turns a Ctrl-hover over a listed routine name into a link; releasing the button then
 * jumps to that routine's head, once the pane has handled the click.
 */
#include "editor/Navigators.h"

#include "editor/NavigatorModel.h"
#include "editor/PaneText.h"
#include "script/CodeFunctions.h"

#include <QApplication>
#include <QEvent>
#include <QListView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

namespace varnook {

namespace {

QListView *MakeList(const char *name, TNavigatorModel *model)
{
    auto *list = new QListView;
    list->setObjectName(QString::fromLatin1(name));
    list->setModel(model);
    list->setUniformItemSizes(true); // long lists lay out without measuring every row
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setMinimumWidth(60);
    return list;
}

int SelectedRow(QListView *list)
{
    const QModelIndex current = list->currentIndex();
    // A current index that is not selected counts as no row, -1.
    return current.isValid() && list->selectionModel()->isSelected(current) ? current.row() : -1;
}

void SelectRow(QListView *list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    // A row of -1 or past the end gives an invalid index, which clears the selection instead.
    if (index.isValid())
        list->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    else
        list->selectionModel()->clear();
}

// Rebuilds a list keeping where it was scrolled to.
void ResetKeepingTop(QListView *list, TNavigatorModel *model, TNumberedLines entries, int select)
{
    const int top = list->verticalScrollBar()->value();
    // Painting is held off so the jump to the top caused by the reset is never shown.
    list->setUpdatesEnabled(false);
    model->SetEntries(std::move(entries));
    list->verticalScrollBar()->setValue(top);
    SelectRow(list, select);
    // Making a row current may scroll it into view, so the saved position is set again afterwards.
    list->verticalScrollBar()->setValue(top);
    list->setUpdatesEnabled(true);
}

} // namespace

TNavigators::TNavigators(TNavigatorHost AHost, QObject *parent) : QObject(parent), FHost(std::move(AHost))
{
    // The models are children of this object; the lists stay parentless until the window places
    // them.
    QStyle *style = QApplication::style();
    FSectionModel = new TNavigatorModel(style->standardIcon(QStyle::SP_DirIcon), this);
    FCodeFunctionModel = new TNavigatorModel(style->standardIcon(QStyle::SP_FileIcon), this);
    FPascalFunctionModel = new TNavigatorModel(style->standardIcon(QStyle::SP_FileIcon), this);
    listInnoSections = MakeList("listInnoSections", FSectionModel);
    listInnoCodeFunctions = MakeList("listInnoCodeFunctions", FCodeFunctionModel);
    JvImageListBox1 = MakeList("JvImageListBox1", FPascalFunctionModel);
    // Mouse clicks and keyboard activation both go to the same handler.
    connect(listInnoSections, &QListView::clicked, this, &TNavigators::listInnoSectionsClick);
    connect(listInnoSections, &QListView::activated, this, &TNavigators::listInnoSectionsClick);
    connect(listInnoCodeFunctions, &QListView::clicked, this, &TNavigators::listInnoCodeFunctionsClick);
    connect(listInnoCodeFunctions, &QListView::activated, this, &TNavigators::listInnoCodeFunctionsClick);
    connect(JvImageListBox1, &QListView::clicked, this, &TNavigators::JvImageListBox1Click);
    connect(JvImageListBox1, &QListView::activated, this, &TNavigators::JvImageListBox1Click);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TNavigators::Timer1Timer);
    Timer1->start();

    if (FHost.PascalPane) {
        FPascalViewport = FHost.PascalPane->viewport();
        FPascalViewport->setMouseTracking(true);
        FPascalViewport->installEventFilter(this);
    }
}

TNavigators::~TNavigators()
{
    // Lists the window never placed are still ours.
    for (QListView *list : {listInnoSections.data(), listInnoCodeFunctions.data(), JvImageListBox1.data()}) {
        if (list && !list->parent())
            delete list;
    }
}

void TNavigators::Timer1Timer()
{
    // Stopped and restarted, so the next tick counts from the end of this rebuild and a slow
    // rebuild cannot run ticks back to back.
    Timer1->stop();
    if (*FHost.RebuildSections)
        RebuildSectionList();
    QsciScintilla *pane = FHost.ActivePane();
    // With no active pane nothing is rebuilt and the flag stays set until a pane is active again;
    // RebuildSectionList likewise returns without clearing its flag.
    if (*FHost.RebuildFunctions && pane) {
        // The Pascal pane's routines fill its own list; any other pane fills the script's routine
        // list.
        if (pane == FHost.PascalPane)
            RebuildFunctionList(FHost.PascalPane, JvImageListBox1);
        else
            RebuildFunctionList(pane, listInnoCodeFunctions);
    }
    Timer1->setInterval(1000);
    Timer1->start();
}

void TNavigators::RebuildSectionList()
{
    QsciScintilla *pane = FHost.ActivePane();
    if (!pane)
        return;
    TNumberedLines headers;
    PaneSections(pane, headers);
    int line = 0;
    int index = 0;
    pane->getCursorPosition(&line, &index);
    // The caret line is zero-based and entries are one-based, hence the +1.
    const int select = SectionIndexOfLine(headers, line + 1);
    ResetKeepingTop(listInnoSections, FSectionModel, std::move(headers), select);
    *FHost.RebuildSections = false;
}

void TNavigators::RebuildFunctionList(QsciScintilla *APane, QListView *AList)
{
    TNumberedLines routines;
    PaneFunctions(APane, routines, true, true);
    // Rows follow name order, not source order; each row's line comes from LineOf.
    SortByName(routines);
    auto *model = static_cast<TNavigatorModel *>(AList->model());
    // The same position stays selected, whatever entry is there now.
    ResetKeepingTop(AList, model, std::move(routines), SelectedRow(AList));
    *FHost.RebuildFunctions = false;
}

void TNavigators::Clear()
{
    FSectionModel->Clear();
    FCodeFunctionModel->Clear();
    FPascalFunctionModel->Clear();
}

void TNavigators::ShowLine(QsciScintilla *APane, int ALine, bool AColumnOne)
{
    int line = 0;
    int index = 0;
    APane->getCursorPosition(&line, &index);
    // Turns the one-based line into a zero-based one clamped to the text: with 10 lines, 50
    // becomes 9, and 0 (a row outside the list) becomes 0.
    const int target = qBound(0, ALine - 1, qMax(0, APane->lines() - 1));
    APane->setCursorPosition(target, AColumnOne ? 0 : index);
    // The entry's line is the sixth visible one; near the top the pane shows its first line.
    APane->setFirstVisibleLine(qMax(0, target - 5));
}

void TNavigators::listInnoSectionsClick()
{
    QsciScintilla *pane = FHost.ActivePane();
    const int row = SelectedRow(listInnoSections);
    if (!pane || row < 0)
        return;
    ShowLine(pane, FSectionModel->LineOf(row), false);
}

void TNavigators::listInnoCodeFunctionsClick()
{
    QsciScintilla *pane = FHost.ActivePane();
    const int row = SelectedRow(listInnoCodeFunctions);
    if (!pane || row < 0)
        return;
    const int line = FCodeFunctionModel->LineOf(row);
    ShowLine(pane, line, true);
    // The section list shows the same pane's headers, so its own list tells the section.
    SelectRow(listInnoSections, SectionIndexOfLine(FSectionModel->Entries(), line));
    // Focus goes back to the pane so typing continues there after a click in the list.
    pane->setFocus();
}

void TNavigators::JvImageListBox1Click()
{
    const int row = SelectedRow(JvImageListBox1);
    if (!FHost.PascalPane || row < 0)
        return;
    ShowLine(FHost.PascalPane, FPascalFunctionModel->LineOf(row), true);
    FHost.PascalPane->setFocus();
}

void TNavigators::SetCodeLink(const QString &ALink)
{
    QsciScintilla *pane = FHost.PascalPane;
    // The mouse cursor is set on every move; the pane is repainted only when the link changed.
    pane->viewport()->setCursor(ALink.isEmpty() ? Qt::IBeamCursor : Qt::PointingHandCursor);
    if (ALink == FCodeLink)
        return;
    FCodeLink = ALink;
    pane->viewport()->update();
}

void TNavigators::PascalMouseMove(const QPoint &APos, Qt::KeyboardModifiers AModifiers)
{
    QsciScintilla *pane = FHost.PascalPane;
    // Without Ctrl held, any link is dropped.
    if (!(AModifiers & Qt::ControlModifier)) {
        SetCodeLink(QString());
        return;
    }
    // This message gives -1 when the point is not close to any text, leaving no word.
    const long position = pane->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMPOINTCLOSE,
                                              static_cast<unsigned long>(APos.x()), long(APos.y()));
    QString word;
    if (position >= 0) {
        // The final 1 limits the word to word characters around the position.
        const long start = pane->SendScintilla(QsciScintillaBase::SCI_WORDSTARTPOSITION,
                                               static_cast<unsigned long>(position), 1L);
        const long end = pane->SendScintilla(QsciScintillaBase::SCI_WORDENDPOSITION,
                                             static_cast<unsigned long>(position), 1L);
        if (end > start) {
            QByteArray bytes(end - start, '\0');
            // The target is set to the word, so GETTARGETTEXT copies just its end - start bytes
            // into the buffer.
            pane->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, static_cast<unsigned long>(start),
                                end);
            pane->SendScintilla(QsciScintillaBase::SCI_GETTARGETTEXT, 0UL, bytes.data());
            word = QString::fromUtf8(bytes);
        }
    }
    // HasName ignores case and surrounding blanks; the link is kept trimmed.
    SetCodeLink(!word.isEmpty() && FPascalFunctionModel->HasName(word) ? word.trimmed() : QString());
}

void TNavigators::PascalMouseUp(Qt::MouseButton AButton)
{
    QsciScintilla *pane = FHost.PascalPane;
    if (AButton == Qt::LeftButton && !FCodeLink.isEmpty()) {
        TNumberedLines routines;
        // Routine heads are read again from the pane's current text, not from the list model, so
        // the jump uses today's line numbers.
        PaneFunctions(pane, routines, true, true);
        for (const TNumberedLine &routine : routines) {
            // The first routine whose name matches, ignoring case, is the target.
            if (routine.Text.compare(FCodeLink, Qt::CaseInsensitive) != 0)
                continue;
            int line = 0;
            int index = 0;
            pane->getCursorPosition(&line, &index);
            // The view only moves when the caret is not already on the head's line; the head then
            // becomes the top visible line.
            if (routine.Line - 1 != line) {
                pane->setFirstVisibleLine(routine.Line - 1);
                pane->setCursorPosition(routine.Line - 1, 0);
            }
            break;
        }
    }
    // The I-beam comes back after any release, link or not.
    pane->viewport()->setCursor(Qt::IBeamCursor);
}

bool TNavigators::eventFilter(QObject *watched, QEvent *event)
{
    // Compared by the viewport kept from the start: while the pane is being destroyed it is no
    // longer a pane to ask.
    if (FPascalViewport && watched == FPascalViewport) {
        if (event->type() == QEvent::MouseMove) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            PascalMouseMove(mouse->position().toPoint(), mouse->modifiers());
        } else if (event->type() == QEvent::MouseButtonRelease) {
            const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
            // The pane places the caret at the click first; the jump follows it.
            QTimer::singleShot(0, this, [this, button] { PascalMouseUp(button); });
        }
    }
    // The base result is passed on, so the viewport still gets every mouse event.
    return QObject::eventFilter(watched, event);
}

} // namespace varnook
