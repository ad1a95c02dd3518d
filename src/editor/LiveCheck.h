#pragma once
// Runs the live checker beside the editor: takes the script's and the open includes' text a
// moment after the last change, and shows what it finds, with the last compile's errors, as
// squiggles on the panes and rows of the Problems list. Typing only restarts a timer.

#include "check/Problem.h"
#include "editor/Qsci.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>

class QTimer;

namespace varnook {

class TProblemModel;
class TProjectChecker;

struct TOpenInclude
{
    QString Path;
    QsciScintilla *Pane = nullptr;
};

struct TLiveCheckHost
{
    std::function<bool()> Enabled;       // the preference
    std::function<quint64()> Generation; // the document's text generation; cheap
    std::function<QStringList()> Lines;  // the document's lines with every pane change taken in
    std::function<QString()> MainFile;   // empty while untitled
    std::function<QString()> CompilerDir;
    std::function<QList<TOpenInclude>()> OpenIncludes;
    // The document line (0-based) of each line of the Pascal pane, ascending.
    std::function<QList<int>()> PascalLines;
    QsciScintilla *ScriptPane = nullptr;
    QsciScintilla *PascalPane = nullptr;
};

class TLiveCheck : public QObject
{
    Q_OBJECT
public:
    static constexpr int Delay = 300; // milliseconds after the last change

    TLiveCheck(TLiveCheckHost AHost, QObject *parent = nullptr);
    ~TLiveCheck() override;

    TProblemModel *Model() const { return m_model; }
    // The single-shot timer of the delay; tests fire it instead of waiting.
    QTimer *Timer() const { return m_timer; }

    // Cheap enough for every keystroke: (re)starts the delay when the text, the file name or the
    // open includes changed since last noted; switches the checker off or on with the preference.
    void NoteChanges();
    // An include pane's text changed.
    void IncludeEdited(QsciScintilla *APane);
    // Checks now, without waiting for the delay.
    void CheckNow();

    // The last compile's errors; empty when a compile starts.
    void SetCompilerProblems(const TProblemList &AProblems);
    // A new or opened script replaced the old one: neither the old check nor the compile's
    // report applies to it.
    void ScriptReplaced();
    // The Pascal pane was filled anew: its squiggles are laid again.
    void RefreshPascalPane();

    // The line of the Pascal pane that shows a document line, or -1 outside [Code].
    int PascalLineOf(int ADocumentLine) const;
    // Whether a problem's file is the main script.
    bool IsMainFile(const QString &AFile) const;

private:
    struct TNoted
    {
        quint64 Generation = ~quint64(0);
        QString MainFile;
        QList<QsciScintilla *> Panes;
        friend bool operator==(const TNoted &, const TNoted &) = default;
    };
    TNoted Current() const;
    void Show();
    void ShowOnPascalPane(const TProblemList &AMain);

    TLiveCheckHost m_host;
    std::unique_ptr<TProjectChecker> m_checker;
    TProblemModel *m_model;
    QTimer *m_timer;
    bool m_enabled = false;
    TNoted m_noted;
    // What the checker holds.
    quint64 m_checkedGeneration = ~quint64(0);
    QString m_checkedFile;
    QString m_checkedCompilerDir;
    QList<TOpenInclude> m_checkedIncludes;
    QSet<QsciScintilla *> m_editedIncludes;
    TProblemList m_checkerProblems;
    TProblemList m_compilerProblems;
    QList<int> m_pascalLines;
    QList<QPointer<QsciScintilla>> m_squiggledIncludes;
};

} // namespace varnook
