/*
 * Drives completion, call tips, hover text and F1 help for one Scintilla pane by filtering its key
 * events and reacting to its notifications. A typed character or Ctrl+Space leads to Refresh,
 * which finds the caret's context with CompletionContextAt, builds the full item list once per
 * opening, filters it by the typed word and shows it in a frame inside the viewport. Accept turns
 * the current item into a TCompletionEdit and writes it as one undo step. The list state (m_items,
 * m_shown, m_context and the m_asked, m_moved and m_openedPrefix flags) is shared by these methods
 * and reset through HideCompletion. Hover and F1 both go through WordHelpAt for the word under the
 * pointer or caret.
 */
#include "editor/completion/PaneAssist.h"

#include "editor/PaneText.h"
#include "script/PascalTokenizer.h"
#include "script/vocabulary/SupportFunctions.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <QToolTip>
#include <QVBoxLayout>

namespace varnook {

namespace {

// Passed to Scintilla as its dwell time: SCN_DWELLSTART, and with it the hover tip, comes only
// after the pointer has rested this many milliseconds.
constexpr int kDwellMilliseconds = 500;
// Rows the list shows before it scrolls; PageUp and PageDown also move the current item by this
// many rows.
constexpr int kVisibleRows = 10;

// Ctrl must be held, and Alt or Shift held with it rejects the key, so Ctrl+Shift+Space is not
// taken by the list.
bool IsCtrlSpace(const QKeyEvent *AEvent)
{
    return AEvent->key() == Qt::Key_Space && (AEvent->modifiers() & Qt::ControlModifier) &&
           !(AEvent->modifiers() & (Qt::AltModifier | Qt::ShiftModifier));
}

// The keys the list answers while it is open; eventFilter claims them at ShortcutOverride so that
// window shortcuts do not take them first.
bool IsListKey(int AKey)
{
    switch (AKey) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

// The letters typed of a word: the "{" of a constant does not count.
int TypedLetters(const TCompletionContext &AContext)
{
    // Only letters count, so "{sr" gives 2 and digits or underscores add nothing; CharAdded opens
    // the list on its own only at exactly two.
    int letters = 0;
    for (QChar c : AContext.Prefix)
        letters += c.isLetter() ? 1 : 0;
    return letters;
}

} // namespace

// Scans every header PaneSections reports; a section that occurs more than once in the pane gives
// the entries of each occurrence. The caption is cut at its first "]", trimmed and compared
// without case.
QStringList DeclaredNamesInPane(QsciScintilla *APane, const QString &ASection)
{
    QStringList names;
    TNumberedLines headers;
    PaneSections(APane, headers);
    for (qsizetype h = 0; h < headers.size(); ++h) {
        QString caption = headers[h].Text;
        if (const qsizetype close = caption.indexOf(u']'); close >= 0)
            caption.truncate(close);
        if (caption.trimmed().compare(ASection, Qt::CaseInsensitive) != 0)
            continue;
        // Header lines are one-based, pane lines zero-based: the section starts at the header's number.
        const int last = h + 1 < headers.size() ? headers[h + 1].Line - 1 : APane->lines();
        for (int line = headers[h].Line; line < last; ++line)
            CollectDeclaredNames(PaneLineText(APane, line), names);
    }
    return names;
}

TPaneAssist::TPaneAssist(QsciScintilla *APane, bool APascalPane)
    : QObject(APane), m_pane(APane), m_pascalPane(APascalPane)
{
    // Inside the text area, so the list never slides under the scroll bars or the margins.
    m_popup = new QFrame(APane->viewport());
    m_popup->setObjectName(QStringLiteral("completionList"));
    m_popup->setFrameShape(QFrame::StyledPanel);
    m_popup->setAutoFillBackground(true);
    m_popup->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    m_list = new QListWidget(m_popup);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setUniformItemSizes(true);
    m_description = new QLabel(m_popup);
    m_description->setWordWrap(true);
    m_description->setMargin(3);
    layout->addWidget(m_list);
    layout->addWidget(m_description);
    m_popup->hide();

    // The filter watches the pane itself; eventFilter passes any other object straight on.
    APane->installEventFilter(this);
    APane->SendScintilla(QsciScintillaBase::SCI_SETMOUSEDWELLTIME, kDwellMilliseconds);
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { ShowCurrentDescription(); });
    connect(m_list, &QListWidget::itemClicked, this, [this] { Accept(); });
    connect(APane, &QsciScintillaBase::SCN_CHARADDED, this, &TPaneAssist::CharAdded);
    // A call tip is cancelled once the caret leaves the line ShowCallTip recorded in
    // m_contextLine. While the list is open each caret move refreshes it, except moves that happen
    // while Refresh itself runs.
    connect(APane, &QsciScintilla::cursorPositionChanged, this, [this](int ALine) {
        if (m_pane->SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE) && ALine != m_contextLine)
            m_pane->SendScintilla(QsciScintillaBase::SCI_CALLTIPCANCEL);
        if (CompletionShown() && !m_refreshing)
            Refresh();
    });
    // The list belongs to the caret's place on screen: scrolling the text away closes it.
    for (QScrollBar *bar : {APane->verticalScrollBar(), APane->horizontalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // Scroll changes made while Refresh fills and places the list do not close it.
            if (!m_refreshing)
                HideCompletion();
        });
    connect(APane, &QsciScintillaBase::SCN_DWELLSTART, this, &TPaneAssist::DwellStart);
    connect(APane, &QsciScintillaBase::SCN_DWELLEND, this, [] { QToolTip::hideText(); });
}

TPaneAssist::TCaret TPaneAssist::CaretLine() const
{
    // The column is a UTF-16 index into the line text, the unit CompletionContextAt and
    // CompletionEditFor work in.
    const TPaneColumn at = PaneCaretColumn(m_pane);
    TCaret caret;
    caret.Line = at.Line;
    caret.Text = PaneLineText(m_pane, at.Line);
    caret.Index = at.Column;
    return caret;
}

QString TPaneAssist::SectionOf(int ALine) const
{
    // A Pascal pane holds only [Code] text, so no walk back is needed.
    if (m_pascalPane)
        return QStringLiteral("Code");
    // On the way back only a line starting with "[" is decoded: a long section costs a byte per line.
    return SectionOfLine(
        [this](int ALineNo) {
            // Only the first non-blank byte is read; a line that does not start with "[" returns
            // an empty string, which cannot be a header.
            const long indent = m_pane->SendScintilla(QsciScintillaBase::SCI_GETLINEINDENTPOSITION, ALineNo);
            return m_pane->SendScintilla(QsciScintillaBase::SCI_GETCHARAT, indent) == '['
                       ? m_pane->text(ALineNo)
                       : QString();
        },
        ALine);
}

TCompletionContext TPaneAssist::ContextAtCaret() const
{
    const TCaret caret = CaretLine();
    return CompletionContextAt(caret.Text, caret.Index, SectionOf(caret.Line), m_pascalPane);
}

QStringList TPaneAssist::DeclaredNames(const QString &ASection) const
{
    QStringList names;
    // Names come from m_namePanes when set, else from this pane; a name seen again, in any case,
    // is dropped and the first spelling kept, in pane order.
    const QList<QsciScintilla *> panes = m_namePanes ? m_namePanes() : QList<QsciScintilla *>{m_pane};
    for (QsciScintilla *pane : panes) {
        for (const QString &name : DeclaredNamesInPane(pane, ASection))
            if (!names.contains(name, Qt::CaseInsensitive))
                names.append(name);
    }
    return names;
}

void TPaneAssist::ShowCompletion()
{
    // Hiding first makes Refresh treat the list as closed, so it finds the section anew and
    // rebuilds the items; m_asked then lets Enter accept at once.
    HideCompletion();
    if (Refresh())
        m_asked = true;
}

bool TPaneAssist::Refresh()
{
    const TCaret caret = CaretLine();
    // While the list is open only the caret's own line changes, so its section stays as found.
    const bool sameLine = CompletionShown() && caret.Line == m_contextLine;
    const QString section = sameLine ? m_context.Section : SectionOf(caret.Line);
    const TCompletionContext context = CompletionContextAt(caret.Text, caret.Index, section, m_pascalPane);
    // The open list survives only while the caret stays on the same line, in a context of the same
    // kind, with the same word start. Example: a Parameter list opened at WordStart 4 closes when
    // the caret passes "; " to a word starting at 12.
    const bool same = sameLine && context.Kind == m_context.Kind && context.WordStart == m_context.WordStart;
    if (context.Kind == TCompletionKind::None || (CompletionShown() && !same)) {
        HideCompletion();
        return false;
    }
    // Items are built only when the list opens; while it stays open each keystroke only filters
    // them again, so declared names are not rescanned from the panes.
    if (!CompletionShown())
        m_items =
            CompletionItems(context, [this](const QString &ASection) { return DeclaredNames(ASection); });
    m_context = context;
    m_contextLine = caret.Line;
    // Read before the list is rebuilt, so the same item stays current when it still passes the
    // filter; otherwise the first row becomes current.
    const QString current = CurrentText();
    m_shown = FilterCompletionItems(m_items, context.Prefix);
    if (m_shown.isEmpty()) {
        HideCompletion();
        return false;
    }
    // Clearing and setting the row emit currentRowChanged; with the flag set,
    // ShowCurrentDescription skips PlaceList, which runs once below instead.
    m_refreshing = true;
    m_list->clear();
    int currentRow = 0;
    for (qsizetype i = 0; i < m_shown.size(); ++i) {
        m_list->addItem(m_shown[i].Text);
        if (m_shown[i].Text == current)
            currentRow = int(i);
    }
    m_list->setCurrentRow(currentRow);
    ShowCurrentDescription();
    PlaceList();
    m_popup->show();
    m_popup->raise();
    m_refreshing = false;
    return true;
}

void TPaneAssist::HideCompletion()
{
    // Resets all list state; m_contextLine is kept, since the call tip also tests it.
    m_popup->hide();
    m_list->clear();
    m_shown.clear();
    m_items.clear();
    m_context = {};
    m_asked = false;
    m_moved = false;
    m_openedPrefix = 0;
}

bool TPaneAssist::CompletionShown() const
{
    // isVisibleTo makes the answer independent of whether the pane's window is shown; an empty
    // m_shown counts as closed.
    return m_popup->isVisibleTo(m_pane) && !m_shown.isEmpty();
}

QStringList TPaneAssist::ListedTexts() const
{
    QStringList texts;
    for (const TCompletionItem &item : m_shown)
        texts.append(item.Text);
    return texts;
}

QString TPaneAssist::CurrentText() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_shown.size() ? m_shown[row].Text : QString();
}

void TPaneAssist::MoveCurrent(int ASteps)
{
    // Called only while the list is shown, so m_shown holds at least one item; the row stops at
    // the first and last items. m_moved makes a later Enter accept.
    const int row = std::clamp(m_list->currentRow() + ASteps, 0, int(m_shown.size()) - 1);
    m_list->setCurrentRow(row);
    m_moved = true;
}

bool TPaneAssist::EnterAccepts() const
{
    // Example: a list that opened on its own at "Fl" has m_openedPrefix 2; Enter then ends the
    // line, while after "Fla" (length 3) it accepts. For CodeFunction, a prefix that IsKeyword
    // reports never accepts.
    if (m_asked || m_moved)
        return true;
    // A list that opened on its own while a word was typed must not take the Enter that ends the
    // line: only letters typed after it opened show the user is completing.
    if (m_context.Prefix.size() <= m_openedPrefix)
        return false;
    return m_context.Kind != TCompletionKind::CodeFunction || !TSynPasSyn::IsKeyword(m_context.Prefix);
}

void TPaneAssist::Accept()
{
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_shown.size()) {
        HideCompletion();
        return;
    }
    const TCaret caret = CaretLine();
    // Computed before HideCompletion clears m_context, which the edit is based on.
    const TCompletionEdit edit = CompletionEditFor(caret.Text, m_context, m_shown[row]);
    HideCompletion();
    using Sci = QsciScintillaBase;
    const long lineStart =
        m_pane->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(caret.Line));
    // Edit columns are UTF-16 indices, while Scintilla positions count bytes in the pane's
    // encoding, so each column is converted through the byte length of the text before it.
    const long from = lineStart + PaneByteLength(m_pane, QStringView(caret.Text).left(edit.From));
    const long to = lineStart + PaneByteLength(m_pane, QStringView(caret.Text).left(edit.To));
    const QByteArray text = PaneBytes(m_pane, edit.Text);
    // One undo step takes the whole completion back, the typed word with it.
    m_pane->beginUndoAction();
    m_pane->SendScintilla(Sci::SCI_SETTARGETRANGE, static_cast<unsigned long>(from), to);
    m_pane->SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(text.size()), text.constData());
    m_pane->endUndoAction();
    // The caret column is taken on the changed line, so it is converted after the replacement.
    m_pane->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(
                                                PanePositionOfColumn(m_pane, caret.Line, edit.CaretAfter)));
}

void TPaneAssist::PlaceList()
{
    QWidget *area = m_pane->viewport();
    const long position = m_pane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS);
    const int x = int(m_pane->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, position));
    const int y = int(m_pane->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, position));
    const int lineHeight = int(m_pane->SendScintilla(QsciScintillaBase::SCI_TEXTHEIGHT, 0UL));
    int width = 0;
    const QFontMetrics metrics(m_list->font());
    for (const TCompletionItem &item : m_shown)
        width = std::max(width, metrics.horizontalAdvance(item.Text));
    // Widest text plus 40, at least 260 and at most two thirds of the viewport, but never under
    // 260. Example: a 900-wide viewport gives 260 for a widest text of 150 and 600 for one of 700.
    width = std::min(std::max(width + 40, 260), std::max(260, area->width() * 2 / 3));
    const int rows = std::min(int(m_shown.size()), kVisibleRows);
    // The list is sized to the shown rows, up to kVisibleRows, plus its frame; the description's
    // height is added only when it has text.
    const int listHeight = rows * std::max(1, m_list->sizeHintForRow(0)) + 2 * m_list->frameWidth();
    m_list->setFixedHeight(listHeight);
    m_description->setFixedWidth(width - 2);
    const int height =
        listHeight + (m_description->text().isEmpty() ? 0 : m_description->heightForWidth(width - 2)) + 4;
    // Below the caret line when it fits, else above it.
    int top = y + lineHeight;
    // The list goes above the caret only when it fits there; otherwise it stays below, even if it
    // overflows the bottom edge.
    if (top + height > area->height() && y - height >= 0)
        top = y - height;
    // Shifted left to keep its right edge inside the viewport, but never past the left edge.
    const int left = std::max(0, std::min(x, area->width() - width));
    m_popup->setGeometry(left, top, width, height);
}

void TPaneAssist::ShowCurrentDescription()
{
    const int row = m_list->currentRow();
    const QString text = row >= 0 && row < m_shown.size() ? m_shown[row].Description : QString();
    m_description->setText(text);
    m_description->setVisible(!text.isEmpty());
    if (CompletionShown() && !m_refreshing)
        PlaceList(); // the description's height may differ
}

void TPaneAssist::CharAdded(int AChar)
{
    // "(" shows the call tip for the word before it and ")" cancels the tip; both close the list.
    const QChar typed(AChar);
    if (typed == u'(' || typed == u')') {
        HideCompletion();
        if (typed == u')')
            m_pane->SendScintilla(QsciScintillaBase::SCI_CALLTIPCANCEL);
        else
            ShowCallTip(CaretLine());
        return;
    }
    if (CompletionShown()) {
        // With the list open, a character that does not continue the word closes it, and one that
        // does filters the list again.
        if (!IsCompletionWordChar(m_context.Kind, typed))
            HideCompletion();
        else
            Refresh();
        return;
    }
    if (!typed.isLetter() || !m_autoComplete || !m_autoComplete())
        return;
    // Most letters are not the second of a word: the caret line alone tells, before any look back.
    const TCaret caret = CaretLine();
    const auto isWordChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_'; };
    // The typed letter must follow exactly one other letter that starts a word. Example: in "x Fl"
    // the caret is at 4, Text[2] is "F" and Text[1] is a blank, so the check goes on.
    if (caret.Index < 2 || !caret.Text[caret.Index - 2].isLetter() ||
        (caret.Index > 2 && isWordChar(caret.Text[caret.Index - 3])))
        return;
    const TCompletionContext context = ContextAtCaret();
    // The context must agree that exactly two letters are typed, and a word with leading or
    // trailing blanks is refused.
    if (context.Kind == TCompletionKind::None || TypedLetters(context) != 2 ||
        context.Prefix.size() != context.Prefix.trimmed().size())
        return;
    // "do", "to", "in", "of" and their kind end a line or a statement far more often than they
    // begin a routine's name.
    if (context.Kind == TCompletionKind::CodeFunction && TSynPasSyn::IsKeyword(context.Prefix))
        return;
    // The word's length at opening is kept, so EnterAccepts needs a further letter before Enter
    // takes an item.
    if (Refresh())
        m_openedPrefix = m_context.Prefix.size();
}

void TPaneAssist::ShowCallTip(const TCaret &ACaret)
{
    // Call tips are only shown in a Pascal pane or in [Code].
    const bool code = m_pascalPane || SectionOf(ACaret.Line).compare(u"Code", Qt::CaseInsensitive) == 0;
    if (!code || ACaret.Index < 1)
        return;
    // The word before the "(" just typed, blanks between allowed.
    int end = ACaret.Index - 1;
    // Index - 1 is the "(" just typed. Example: for "  MsgBox (" with the caret at 10, end steps
    // back over the blank to 8 and start goes back to 2, giving "MsgBox".
    while (end > 0 && ACaret.Text[end - 1] == u' ')
        --end;
    int start = end;
    while (start > 0 && (ACaret.Text[start - 1].isLetterOrNumber() || ACaret.Text[start - 1] == u'_'))
        --start;
    const TSupportFunctionDef *function =
        vocabulary::SupportFunction(QStringView(ACaret.Text).mid(start, end - start));
    if (!function)
        return;
    const QByteArray tip = QString::fromLatin1(function->Prototype).toUtf8();
    // Recorded so that the cursorPositionChanged handler cancels the tip once the caret leaves
    // this line.
    m_contextLine = ACaret.Line;
    m_pane->SendScintilla(QsciScintillaBase::SCI_CALLTIPSHOW,
                          m_pane->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS), tip.constData());
}

QString TPaneAssist::HoverText(int APosition) const
{
    // A negative position, from a dwell outside any text, gives no tip.
    if (APosition < 0)
        return {};
    // The provider's text comes first and the word's help second, separated by an empty line;
    // either may be missing.
    QStringList parts;
    if (m_hoverProvider) {
        int line = 0;
        int index = 0;
        m_pane->lineIndexFromPosition(APosition, &line, &index);
        const QString problem = m_hoverProvider(line, index);
        if (!problem.isEmpty())
            parts.append(problem);
    }
    const TPaneColumn at = PaneColumnOfPosition(m_pane, APosition);
    const QString text = PaneLineText(m_pane, at.Line);
    const TWordHelp help = WordHelpAt(text, at.Column, SectionOf(at.Line), m_pascalPane);
    if (!help.Text.isEmpty())
        parts.append(help.Text);
    return parts.join(QStringLiteral("\n\n"));
}

TWordHelp TPaneAssist::HelpAtCaret() const
{
    const TCaret caret = CaretLine();
    return WordHelpAt(caret.Text, caret.Index, SectionOf(caret.Line), m_pascalPane);
}

void TPaneAssist::DwellStart(int APosition, int AX, int AY)
{
    const QString text = HoverText(APosition);
    if (text.isEmpty())
        return;
    // Scintilla reports the dwell point in viewport coordinates; it is mapped to global ones for
    // the tool tip.
    QToolTip::showText(m_pane->viewport()->mapToGlobal(QPoint(AX, AY)), text, m_pane->viewport());
}

bool TPaneAssist::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    if (AWatched != m_pane)
        return QObject::eventFilter(AWatched, AEvent);
    switch (AEvent->type()) {
    case QEvent::ShortcutOverride: {
        // These keys belong to the pane here, whatever window shortcut names them.
        auto *key = static_cast<QKeyEvent *>(AEvent);
        // F1 is only claimed when a help opener is set and the caret's word has a topic, so
        // otherwise the window's own F1 still gets the key.
        const bool f1 = key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && m_helpOpener &&
                        !HelpAtCaret().Topic.isEmpty();
        if (IsCtrlSpace(key) || (CompletionShown() && IsListKey(key->key())) || f1) {
            // Accepting the override keeps window shortcuts from taking the key, so it comes back
            // as a KeyPress handled below.
            AEvent->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(AEvent);
        if (IsCtrlSpace(key)) {
            ShowCompletion();
            return true;
        }
        if (key->key() == Qt::Key_F1 && key->modifiers() == Qt::NoModifier && m_helpOpener) {
            const QString topic = HelpAtCaret().Topic;
            // When the opener fails, F1 falls through to the pane.
            if (!topic.isEmpty() && m_helpOpener(topic))
                return true;
            break;
        }
        // With Ctrl or Alt held the key goes to the pane even while the list is open.
        if (!CompletionShown() || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            break;
        switch (key->key()) {
        case Qt::Key_Up:
            MoveCurrent(-1);
            return true;
        case Qt::Key_Down:
            MoveCurrent(1);
            return true;
        case Qt::Key_PageUp:
            MoveCurrent(-kVisibleRows);
            return true;
        case Qt::Key_PageDown:
            MoveCurrent(kVisibleRows);
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!EnterAccepts()) {
                HideCompletion();
                break; // the pane's own Enter
            }
            Accept();
            return true;
        case Qt::Key_Tab:
            Accept();
            return true;
        case Qt::Key_Escape:
            HideCompletion();
            return true;
        default:
            break;
        }
        break;
    }
    case QEvent::FocusOut:
    case QEvent::Hide:
        // Losing focus or hiding the pane closes the list, which would otherwise stay over the
        // viewport.
        HideCompletion();
        break;
    default:
        break;
    }
    return QObject::eventFilter(AWatched, AEvent);
}

} // namespace varnook
