#pragma once
// The script editor panes: the pane widget, its configuration from the preferences and the
// helpers behind its own keyboard and mouse handling.

#include "editor/Qsci.h"

#include <QByteArray>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

namespace varnook {

class TInnoPreferences;
class TInnoScriptLexer;
class TPascalLexer;

// A QScintilla pane that reports the keys and the wheel use the main window handles itself
// (comment toggle, opening an include file, font size) instead of acting on them.
class TEditorPane : public QsciScintilla
{
    Q_OBJECT

public:
    explicit TEditorPane(QWidget *parent = nullptr);

    // Gives keys to the window's shortcuts: the pane's own bindings of them are removed, so that
    // a key such as Ctrl+L runs the window's command instead of an editing command of the pane.
    void ReleaseKeys(const QList<QKeySequence> &keys);

    // The Pascal pane copies the indentation of the line above on Enter.
    void SetIndentNewLines(bool on) { m_indentNewLines = on; }
    bool IndentNewLines() const { return m_indentNewLines; }

    // Whether the pane shows the text of its file as last read or written. It follows the undo
    // history's save point: leaving it is a change, and undoing or redoing back to it is none.
    // Back at the save point the text is compared with the saved one once, since a history
    // emptied after other text was loaded puts the save point where no file has that text.
    bool AtSavedText() const { return m_atSaved; }
    // The pane's text is the file's now: sets the save point here.
    void MarkSaved();
    // Asked before each change while the pane is not at its saved text: true when the text is
    // nevertheless the file's (written by someone who cannot tell the pane), so the save point
    // goes where the text is before the change.
    void SetSavedBeforeChange(std::function<bool()> check) { m_savedBeforeChange = std::move(check); }
    // Asks that before an undo or redo: once it runs, the save point can no longer be put
    // before it.
    void ChangeComing();

Q_SIGNALS:
    // Ctrl with a "/" key, of the main keyboard or the keypad.
    void CommentToggleRequested();
    // Ctrl+Enter.
    void OpenIncludeRequested();
    // The wheel turned while Ctrl was down; the pane did not scroll. delta > 0: away from the user.
    void FontSizeWheel(int delta);
    // AtSavedText changed.
    void SavedStateChanged();

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void TextAboutToChange(int type);
    void SavePointReached();
    void SetAtSaved(bool atSaved);
    QByteArrayView Bytes() const;

    bool m_indentNewLines = false;
    bool m_atSaved = false;
    bool m_savedKnown = false;
    QByteArray m_savedText; // the pane's bytes at the save point
    std::function<bool()> m_savedBeforeChange;
};

// Configures a pane from the preferences: font, tab width, tabs or spaces, paper and active-line
// colours (the Pascal colours for the Pascal pane), the line-number margin, Tab indenting a
// selected block and no auto-indent. A TTokenizerLexer set on the pane takes the font and paper
// as its defaults.
void ApplyEditorOptions(QsciScintilla *pane, const TInnoPreferences &prefs, bool pascal);

// Loads the colour files that exist: innoFile into the Inno tokenizer, pasFile into the [code]
// tokenizer and the Pascal tokenizer; a missing file leaves the colours as they are. Either lexer
// may be null. The lexers refresh their styles.
void LoadHighlighterFiles(TInnoScriptLexer *innoLexer, TPascalLexer *pasLexer, const QString &innoFile,
                          const QString &pasFile);

// The status bar's caret panel: "line:   column", both 1-based.
QString StatusCaretText(int line, int column);

// After Enter split a line (caret at the start of the new line's text): puts the leading tabs
// and blanks of the line above in front of the caret line and the caret after them.
void IndentNewLine(QsciScintilla *pane);

// The font size after one Ctrl+wheel step: one larger for delta > 0, one smaller for delta < 0,
// kept within 6..20; no step for a delta of 0.
int NextFontSize(int current, int delta);

inline constexpr int MinEditorFontSize = 6;
inline constexpr int MaxEditorFontSize = 20;

} // namespace varnook
