#pragma once
// Keeps the document's lines equal to the script pane's text as the user types. Only the lines a
// change touched are rewritten, so a keystroke costs the same in a short and in a long script.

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
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The pane's lines as the document holds them: a final empty line after the last line break
    // is not a line of the document.
    QStringList PaneLines() const;
    // Copies the whole pane text into the document.
    void CopyAll();

Q_SIGNALS:
    // After the document took a change of the pane.
    void DocumentChanged();

private:
    void Modified(int position, int modificationType, int linesAdded);
    int EffectiveLineCount() const;
    QString PaneLine(int line) const;

    QsciScintilla *m_pane;
    TScriptLines *m_lines;
    bool m_enabled = true;
};

} // namespace varnook
