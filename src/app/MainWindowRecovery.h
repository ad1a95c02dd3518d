#pragma once
// The main window's side of crash recovery: once a second it looks whether the script, its
// Pascal pane or an include holds text not yet written aside and hands a snapshot to the writer;
// it removes the text of a file once it is saved, declined or closed; and at start-up it offers
// back what a run that did not close left behind.

#include "recovery/RecoveryStore.h"

#include <QHash>
#include <QObject>
#include <QPointer>

#include <future>
#include <memory>
#include <vector>

class QTimer;
class QsciScintilla;

namespace varnook {

class TAbandonedRecovery;
class TfrmMain;
struct TRecoveryEntry;

class TWindowRecovery : public QObject
{
    Q_OBJECT
public:
    // ARoot: the private recovery folder beside the program's settings.
    TWindowRecovery(TfrmMain *AWindow, const QString &ARoot);
    // A window that is destroyed has closed: its text goes (a crash never gets here).
    ~TWindowRecovery() override;

    TRecoveryStore &Store() { return FStore; }
    // Snapshots what changed since the last write and hands it to the writer; the timer calls it.
    void WriteChanges();
    // After anything that may have saved or closed a file: the text of what is no longer unsaved
    // goes at once.
    void NoteChanges();
    // The user answered "No" to the save question: the unsaved text goes, and stays gone until
    // it is edited again.
    void Discard();
    // A clean close: every file goes, and nothing is written any more.
    void Close();
    // Looks, off the window's thread, for text of runs that ended without closing, and offers
    // it in the window-modal offer dialog.
    void Offer();
    // Puts a recovered text into the window: false when it was not (the message told why).
    bool Restore(const TRecoveryEntry &AEntry);

private:
    struct TOpenFile
    {
        QString Key;
        QString Signature; // changes whenever the text may have changed
        bool Unsaved = false;
        QsciScintilla *Pane = nullptr; // an include's pane; null for the script
    };
    QList<TOpenFile> OpenFiles(bool AWithSignatures);
    void WatchPane(QsciScintilla *APane);
    TRecoverySnapshot ScriptSnapshot();
    TRecoverySnapshot IncludeSnapshot(QsciScintilla *APane);
    void ShowOffer(std::vector<std::unique_ptr<TAbandonedRecovery>> AClaimed);
    bool RestoreScript(const TRecoveryEntry &AEntry);
    bool RestoreInclude(const TRecoveryEntry &AEntry);

    TfrmMain *FWindow;
    TRecoveryStore FStore;
    QTimer *FTimer = nullptr;
    QTimer *FClaimPoll = nullptr;
    std::future<std::vector<std::unique_ptr<TAbandonedRecovery>>> FClaim;
    QHash<QString, QString> FWritten; // key: the signature written (or declined)
    QHash<const QsciScintilla *, quint64> FPaneEdits;
    QList<QPointer<QsciScintilla>> FWatched;
    bool FClosed = false;
};

} // namespace varnook
