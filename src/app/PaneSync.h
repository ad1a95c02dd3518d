#pragma once
// Keeps the document's lines equal to the script pane's text as the user types. Only the lines a
// change touched are rewritten, so a keystroke costs the same in a short and in a long script.
//
// The pane reports a change before it happens (where, and how much goes); the document takes it
// when it is next asked for, or once the event loop turns. Changes in between gather into one
// run of lines, so a step of many changes (an undo of Replace All) rewrites that run once. QScintilla's
// after-change notification is switched off for the pane: it counts every character in front of
// the change, which made typing slow in long scripts.

#include <QObject>

class QsciScintilla;

namespace varnook {

class TScriptLines;

class TPaneSync : public QObject
{
    Q_OBJECT
public:
    TPaneSync(QsciScintilla *APane, TScriptLines *ALines, QObject *parent = nullptr);

    // While disabled, changes of the pane are not copied (the program is filling the pane).
    void SetEnabled(bool enabled);
    // Whether the pane changed while disabled since the last Reset.
    bool Missed() const { return m_missed; }
    void ResetMissed() { m_missed = false; }
    // Copies a change the document has not taken yet.
    void Flush();
    // The pane's lines as the document holds them: a final empty line after the last line break
    // is not a line of the document.
    QStringList PaneLines() const;
    // Copies the whole pane text into the document.
    void CopyAll();
    // Whether the document is taking a change of the pane just now.
    bool Copying() const { return m_copying; }

Q_SIGNALS:
    // After the document took a change of the pane.
    void DocumentChanged();

private:
    void Modified(int position, int modificationType, int length);
    int EffectiveLineCount() const;
    QString PaneLine(int line) const;

    struct TPending
    {
        int First = -1;      // the first line the changes touch
        int Tail = 0;        // how many lines at the end of the pane they leave alone
        int LinesBefore = 0; // the pane's line count before the first of them
    };

    QsciScintilla *m_pane;
    TScriptLines *m_lines;
    TPending m_pending;
    bool m_enabled = true;
    bool m_missed = false;
    bool m_flushQueued = false;
    bool m_copying = false;
};

} // namespace varnook
