#include "editor/EditorPane.h"

#include "editor/EditorColors.h"
#include "editor/TokenizerLexer.h"
#include "prefs/Preferences.h"

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>

#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace varnook {

namespace {

bool IsEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsCommentToggle(const QKeyEvent *event)
{
    return (event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_Slash;
}

// Alt (not with Ctrl: AltGr arrives as Ctrl+Alt on some systems) on a key that would type.
bool IsAltWithText(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (mods & Qt::AltModifier) && !(mods & (Qt::ControlModifier | Qt::MetaModifier)) &&
           !event->text().isEmpty() && event->text().at(0).isPrint();
}

// Notifications of a change of the text, before or after it.
constexpr int TextChanges = QsciScintillaBase::SC_MOD_INSERTTEXT | QsciScintillaBase::SC_MOD_DELETETEXT |
                            QsciScintillaBase::SC_MOD_BEFOREINSERT | QsciScintillaBase::SC_MOD_BEFOREDELETE;

// Room for six digits: a script of 100,000 lines keeps a steady gutter.
constexpr int GutterDigits = 6;
constexpr int GutterLeftOffset = 8;
constexpr int GutterRightPadding = 4;

} // namespace

TEditorPane::TEditorPane(QWidget *parent) : QsciScintilla(parent)
{
    setUtf8(true);
    // Line and case commands that no menu offers: on Ctrl+letter keys they change the text
    // behind the user's back (Ctrl+T swaps lines, Ctrl+U lower-cases the selection).
    const QsciCommand::Command unexpected[] = {QsciCommand::LineCut,
                                               QsciCommand::LineDelete,
                                               QsciCommand::LineCopy,
                                               QsciCommand::LineTranspose,
                                               QsciCommand::LineDuplicate,
                                               QsciCommand::SelectionDuplicate,
                                               QsciCommand::SelectionLowerCase,
                                               QsciCommand::SelectionUpperCase};
    for (QsciCommand::Command command : unexpected) {
        if (QsciCommand *bound = standardCommands()->find(command)) {
            bound->setKey(0);
            bound->setAlternateKey(0);
        }
    }
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int, int type, const char *, int, int, int, int, int, int, int) {
                if (type & TextChanges)
                    TextAboutToChange(type);
            });
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTREACHED, this, &TEditorPane::SavePointReached);
    connect(this, &QsciScintillaBase::SCN_SAVEPOINTLEFT, this, [this] { SetAtSaved(false); });
}

QByteArrayView TEditorPane::Bytes() const
{
    auto *self = const_cast<TEditorPane *>(this);
    const auto *text = reinterpret_cast<const char *>(self->SendScintilla(SCI_GETCHARACTERPOINTER));
    return {text, qsizetype(self->SendScintilla(SCI_GETLENGTH))};
}

void TEditorPane::MarkSaved()
{
    m_savedText = Bytes().toByteArray();
    m_savedKnown = true;
    SendScintilla(SCI_SETSAVEPOINT);
    SetAtSaved(true);
}

void TEditorPane::ChangeComing()
{
    if (!m_atSaved && m_savedBeforeChange && m_savedBeforeChange()) {
        m_savedText = Bytes().toByteArray();
        m_savedKnown = true;
        SendScintilla(SCI_SETSAVEPOINT);
    }
}

void TEditorPane::TextAboutToChange(int type)
{
    // Each change notifies before and (unless switched off) after it happens; either is a
    // change of the text, which may come without leaving the save point (undo collection off)
    // or without its notice (the save point set while the change is under way). An undo or
    // redo has already stepped through the history when it notifies: a save point set then
    // would be off by that step, so they ask before they start.
    if (!(type & (SC_PERFORMED_UNDO | SC_PERFORMED_REDO)))
        ChangeComing();
    SetAtSaved(false);
}

void TEditorPane::SavePointReached()
{
    SetAtSaved(m_savedKnown && !isModified() && Bytes() == QByteArrayView(m_savedText));
}

void TEditorPane::SetAtSaved(bool atSaved)
{
    if (m_atSaved == atSaved)
        return;
    m_atSaved = atSaved;
    Q_EMIT SavedStateChanged();
}

void TEditorPane::ReleaseKeys(const QList<QKeySequence> &keys)
{
    QList<int> combined;
    for (const QKeySequence &key : keys) {
        if (!key.isEmpty())
            combined.append(key[0].toCombined());
    }
    for (QsciCommand *command : standardCommands()->commands()) {
        if (command->key() != 0 && combined.contains(command->key()))
            command->setKey(0);
        if (command->alternateKey() != 0 && combined.contains(command->alternateKey()))
            command->setAlternateKey(0);
    }
}

bool TEditorPane::event(QEvent *event)
{
    // Both "/" keys come to the pane, whatever shortcut or binding of the pane names them: the
    // pane binds Ctrl+"/" to a caret move, and its binding caught the keypad's key too.
    if (event->type() == QEvent::ShortcutOverride && IsCommentToggle(static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    // Alt+letter opens a menu: the pane's claim on keys with text would keep the mnemonic from it.
    if (event->type() == QEvent::ShortcutOverride && IsAltWithText(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return false;
    }
    return QsciScintilla::event(event);
}

void TEditorPane::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    if (IsCommentToggle(event)) {
        event->accept();
        Q_EMIT CommentToggleRequested();
        return;
    }
    if (IsAltWithText(event)) {
        // A letter with Alt is a menu's or a button's, never text.
        event->ignore();
        return;
    }
    if (ctrl && IsEnter(event->key())) {
        event->accept();
        Q_EMIT OpenIncludeRequested();
        return;
    }
    if (m_indentNewLines && IsEnter(event->key()) && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        // One undo step for the line break and its indentation.
        beginUndoAction();
        QsciScintilla::keyPressEvent(event);
        IndentNewLine(this);
        endUndoAction();
        return;
    }
    QsciScintilla::keyPressEvent(event);
}

void TEditorPane::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        event->accept();
        Q_EMIT FontSizeWheel(event->angleDelta().y());
        return;
    }
    QsciScintilla::wheelEvent(event);
}

void ApplyEditorOptions(QsciScintilla *pane, const TInnoPreferences &prefs, bool pascal)
{
    const QFont font(prefs.FontName(), prefs.FontSize());
    const QColor text = ToQColor(clWindowText, Qt::black);
    const QColor paper =
        ToQColor(pascal ? prefs.PascalColorBackground() : prefs.InnoColorBackground(), Qt::white);
    const QColor active = ToQColor(pascal ? prefs.PascalColorActive() : prefs.InnoColorActive(), paper);

    if (auto *lexer = dynamic_cast<TTokenizerLexer *>(pane->lexer())) {
        lexer->setDefaultFont(font);
        lexer->setDefaultColor(text);
        lexer->setDefaultPaper(paper);
        lexer->RefreshStyles();
    } else if (QsciLexer *other = pane->lexer()) {
        other->setFont(font, -1);
        other->setColor(text, -1);
        other->setPaper(paper, -1);
    } else {
        pane->setFont(font);
        pane->setColor(text);
        pane->setPaper(paper);
    }

    pane->setTabWidth(prefs.TabIndent());
    pane->setIndentationWidth(0); // indent by the tab width
    pane->setIndentationsUseTabs(!prefs.TabsToSpaces());
    pane->setTabIndents(false);
    pane->setBackspaceUnindents(true);
    pane->setAutoIndent(false);
    pane->setCaretLineVisible(true);
    pane->setCaretLineBackgroundColor(active);
    pane->SendScintilla(QsciScintillaBase::SCI_SETENDATLASTLINE, 0UL); // scroll past the end

    pane->setMarginType(0, QsciScintilla::NumberMargin);
    pane->setMarginLineNumbers(0, true);
    pane->setMarginsFont(font);
    const int digits = QFontMetrics(font).horizontalAdvance(QString(GutterDigits, u'9'));
    pane->setMarginWidth(0, GutterLeftOffset + digits + GutterRightPadding);
}

void LoadHighlighterFiles(TInnoScriptLexer *innoLexer, TPascalLexer *pasLexer, const QString &innoFile,
                          const QString &pasFile)
{
    const bool haveInno = QFileInfo::exists(innoFile);
    const bool havePas = QFileInfo::exists(pasFile);
    if (innoLexer) {
        if (haveInno)
            innoLexer->Inno().LoadFromFile(innoFile);
        if (havePas)
            innoLexer->Code().LoadFromFile(pasFile);
        innoLexer->RefreshStyles();
    }
    if (pasLexer) {
        if (havePas)
            pasLexer->Pascal().LoadFromFile(pasFile);
        pasLexer->RefreshStyles();
    }
}

QString StatusCaretText(int line, int column)
{
    return QString::asprintf("%d:   %d", line, column);
}

void IndentNewLine(QsciScintilla *pane)
{
    int line = 0;
    int index = 0;
    pane->getCursorPosition(&line, &index);
    if (line <= 0)
        return;
    const QString above = pane->text(line - 1);
    qsizetype n = 0;
    while (n < above.size() && (above[n] == u' ' || above[n] == u'\t'))
        ++n;
    if (n == 0)
        return;
    pane->insertAt(above.left(n), line, 0);
    pane->setCursorPosition(line, int(n));
}

int NextFontSize(int current, int delta)
{
    if (delta == 0)
        return current;
    return std::clamp(current + (delta > 0 ? 1 : -1), MinEditorFontSize, MaxEditorFontSize);
}

} // namespace varnook
