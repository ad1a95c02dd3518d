#pragma once
// Completion, call tips and help on the word for one editor pane: Ctrl+Space (or two typed
// letters, when the preference asks for it) opens a list of what is valid at the caret, "(" after
// a support function shows its parameters, resting the mouse on a word shows what it does, and F1
// on a word opens Inno Setup's help at its page.

#include "editor/Qsci.h"
#include "editor/completion/CompletionContext.h"
#include "editor/completion/WordHelp.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QFrame;
class QLabel;
class QListWidget;

namespace varnook {

class TPaneAssist : public QObject
{
    Q_OBJECT

public:
    // APascalPane: the pane holds [Code] text only. The object is a child of the pane.
    TPaneAssist(QsciScintilla *APane, bool APascalPane);

    // Asked at each typed letter: whether two letters open the list on their own.
    void SetAutoComplete(std::function<bool()> AEnabled) { m_autoComplete = std::move(AEnabled); }
    // The panes whose [Components], [Tasks], [Languages] and [Types] entries give the names offered
    // after those parameters; by default the pane itself.
    void SetNamePanes(std::function<QList<QsciScintilla *>()> APanes) { m_namePanes = std::move(APanes); }
    // A text shown first when the mouse rests on (line, index), as lineIndexFromPosition gives them
    // (a problem the checker found there); empty for none.
    void SetHoverProvider(std::function<QString(int ALine, int AIndex)> AProvider)
    {
        m_hoverProvider = std::move(AProvider);
    }
    // Opens Inno Setup's help at a topic page; false when no help file is there to open.
    void SetHelpOpener(std::function<bool(const QString &ATopic)> AOpener)
    {
        m_helpOpener = std::move(AOpener);
    }

    // What Ctrl+Space does: shows the list for the caret, when anything is valid there.
    void ShowCompletion();
    void HideCompletion();
    bool CompletionShown() const;
    // The texts of the listed items, top to bottom, and the current one.
    QStringList ListedTexts() const;
    QString CurrentText() const;

    // The text the hover tip shows for a position of the pane; empty for none.
    QString HoverText(int APosition) const;
    // The help of the word at the caret.
    TWordHelp HelpAtCaret() const;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    struct TCaret
    {
        int Line = 0;
        QString Text;  // the caret line without its line break
        int Index = 0; // UTF-16 index of the caret in Text
    };
    TCaret CaretLine() const;
    QString SectionOf(int ALine) const;
    TCompletionContext ContextAtCaret() const;
    QStringList DeclaredNames(const QString &ASection) const;
    // Fills the list from the caret; false (and hidden) when nothing is offered.
    bool Refresh();
    void Accept();
    // Whether Enter takes the current item rather than ending the line.
    bool EnterAccepts() const;
    void MoveCurrent(int ASteps);
    void PlaceList();
    void ShowCurrentDescription();
    void CharAdded(int AChar);
    void ShowCallTip(const TCaret &ACaret);
    void DwellStart(int APosition, int AX, int AY);

    QsciScintilla *m_pane;
    bool m_pascalPane;
    std::function<bool()> m_autoComplete;
    std::function<QList<QsciScintilla *>()> m_namePanes;
    std::function<QString(int, int)> m_hoverProvider;
    std::function<bool(const QString &)> m_helpOpener;

    QFrame *m_popup = nullptr;
    QListWidget *m_list = nullptr;
    QLabel *m_description = nullptr;
    QList<TCompletionItem> m_items; // all valid at the shown context, unfiltered
    QList<TCompletionItem> m_shown; // those the list holds
    TCompletionContext m_context;
    int m_contextLine = -1;
    bool m_refreshing = false;
    bool m_asked = false;         // opened by Ctrl+Space, not by typed letters
    bool m_moved = false;         // the user moved the current item
    qsizetype m_openedPrefix = 0; // length of the typed word when the list opened on its own
};

// The names the entries of ASection in APane declare ("Name: x").
QStringList DeclaredNamesInPane(QsciScintilla *APane, const QString &ASection);

} // namespace varnook
