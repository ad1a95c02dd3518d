#pragma once
// Runs the live checker beside the editor: takes the script's and the open includes' text a
// moment after the last change, and shows what it finds, with the last compile's errors, as
// squiggles on the panes and rows of the Problems list. Typing only restarts a timer. The checker
// itself works on a thread of its own; the window never waits for it, and what it finds for a
// text the user has changed since is dropped.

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

class TLiveCheckWorker;
class TProblemModel;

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
    // Hands the text to the checker now, without waiting for the delay; what it finds shows
    // when it is done.
    void CheckNow();
    // Files on disk may have changed (the window was activated, the script saved, a compile
    // made its outputs): the checker asks the disk again about the files it looked at.
    void RefreshChangedFiles();

    // For tests and benchmarks, which must not depend on timing: blocks until the checker has
    // answered every request handed to it (false when the time ran out) ...
    bool WaitForChecker(int ATimeoutMs = 60000);
    // ... and shows the answer at once rather than when the event loop turns.
    void TakeResult();
    // Both: the state of the window once the checker is done.
    bool WaitForResult(int ATimeoutMs = 60000);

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

Q_SIGNALS:
    // A result of the checker is shown.
    void Checked();

private:
    struct TNoted
    {
        quint64 Generation = ~quint64(0);
        QString MainFile;
        QList<QsciScintilla *> Panes;
        friend bool operator==(const TNoted &, const TNoted &) = default;
    };
    TNoted Current() const;
    void Send(bool ARefreshFiles);
    void Show();
    void ShowOnPascalPane(const TProblemList &AMain);
    void UpdatePascalLines(bool AForce);

    TLiveCheckHost m_host;
    std::unique_ptr<TLiveCheckWorker> m_worker;
    TProblemModel *m_model;
    QTimer *m_timer;
    bool m_enabled = false;
    TNoted m_noted;
    // The last request handed to the checker, and the text it was taken from: an answer to
    // another one, or for a text changed since, is not shown.
    quint64 m_sentSerial = 0;
    TNoted m_sentText;
    quint64 m_sentEdits = 0;
    quint64 m_edits = 0; // include panes edited and scripts replaced, counted
    // What the checker holds.
    quint64 m_checkedGeneration = ~quint64(0);
    QString m_checkedFile;
    QString m_checkedCompilerDir;
    QList<TOpenInclude> m_checkedIncludes;
    QSet<QsciScintilla *> m_editedIncludes;
    TProblemList m_checkerProblems;
    TProblemList m_compilerProblems;
    QList<int> m_pascalLines;
    quint64 m_pascalLinesGeneration = ~quint64(0);
    QList<QPointer<QsciScintilla>> m_squiggledIncludes;
};

} // namespace varnook
