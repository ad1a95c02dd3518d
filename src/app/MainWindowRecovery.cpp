// The main window's wiring of crash recovery: what it writes aside (the script's lines as the
// document holds them, the Pascal pane's typing not yet taken into them, each changed include's
// pane), when (a second after a change at most), what removes it (a save, "No" to the save
// question, closing), and the start-up offer that puts it back.

#include "app/MainWindowRecovery.h"

#include "app/CodeSectionText.h"
#include "app/MainWindow.h"

#include "controls/MainWindowServices.h"
#include "editor/IncludeTabs.h"
#include "recovery/RecoveryClaim.h"
#include "recovery/dialog/RecoveryOfferDialog.h"
#include "script/InnoScript.h"
#include "script/TextFile.h"

#include <QFileInfo>
#include <QSet>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

namespace varnook {

namespace {

const QString kScriptKey = QStringLiteral("script");

// The pane's text as it stands: one copy of its bytes, decoded later on the writer's thread.
QByteArray PaneBytes(QsciScintilla *APane)
{
    const long length = APane->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const auto *text =
        reinterpret_cast<const char *>(APane->SendScintilla(QsciScintillaBase::SCI_GETCHARACTERPOINTER));
    return text ? QByteArray(text, qsizetype(length)) : QByteArray();
}

QString IncludeKey(const QString &APath)
{
    return QStringLiteral("include:") + QFileInfo(APath).absoluteFilePath();
}

} // namespace

TWindowRecovery::TWindowRecovery(TfrmMain *AWindow, const QString &ARoot)
    : QObject(AWindow), FWindow(AWindow), FStore(ARoot)
{
    WatchPane(FWindow->SynEditPascal);
    FTimer = new QTimer(this);
    FTimer->setInterval(1000);
    connect(FTimer, &QTimer::timeout, this, &TWindowRecovery::WriteChanges);
    FTimer->start();
}

TWindowRecovery::~TWindowRecovery()
{
    Close();
}

void TWindowRecovery::WatchPane(QsciScintilla *APane)
{
    if (FPaneEdits.contains(APane))
        return;
    FPaneEdits.insert(APane, 0);
    FWatched.append(APane);
    connect(APane, &QsciScintilla::textChanged, this, [this, APane] { ++FPaneEdits[APane]; });
    connect(APane, &QObject::destroyed, this, [this, APane] { FPaneEdits.remove(APane); });
}

QList<TWindowRecovery::TOpenFile> TWindowRecovery::OpenFiles(bool AWithSignatures)
{
    QList<TOpenFile> files;
    TInnoScript &script = AWithSignatures ? FWindow->Doc() : *FWindow->FScript;
    TOpenFile main;
    main.Key = kScriptKey;
    main.Unsaved = script.Changed();
    if (AWithSignatures)
        main.Signature =
            QString::number(script.Script().Generation()) + u':' +
            QString::number(FWindow->FPascalPaneEdited ? FPaneEdits.value(FWindow->SynEditPascal) : 0) +
            u':' + script.Filename();
    files.append(main);
    const TInnoIncludeFileList &includes = FWindow->FIncludeTabs->Includes();
    for (int i = 0; i < includes.Count(); ++i) {
        const TInnoIncludeFile *include = includes.Items(i);
        TOpenFile file;
        file.Key = IncludeKey(include->Filename());
        file.Unsaved = include->Changed();
        file.Pane = include->SynEdit();
        if (file.Pane) {
            WatchPane(file.Pane);
            file.Signature = QString::number(FPaneEdits.value(file.Pane));
        }
        files.append(file);
    }
    return files;
}

void TWindowRecovery::NoteChanges()
{
    if (FClosed)
        return;
    QSet<QString> unsaved;
    for (const TOpenFile &file : OpenFiles(false)) {
        if (file.Unsaved)
            unsaved.insert(file.Key);
    }
    for (auto it = FWritten.begin(); it != FWritten.end();) {
        if (unsaved.contains(it.key())) {
            ++it;
            continue;
        }
        FStore.Remove(it.key());
        it = FWritten.erase(it);
    }
}

void TWindowRecovery::WriteChanges()
{
    // While the window fills its panes the document and the panes disagree for a moment.
    if (FClosed || FWindow->FUpdating > 0)
        return;
    NoteChanges();
    for (const TOpenFile &file : OpenFiles(true)) {
        if (!file.Unsaved || FWritten.value(file.Key) == file.Signature)
            continue;
        if (file.Key == kScriptKey)
            FStore.Write(file.Key, ScriptSnapshot());
        else if (file.Pane)
            FStore.Write(file.Key, IncludeSnapshot(file.Pane));
        FWritten.insert(file.Key, file.Signature);
    }
}

TRecoverySnapshot TWindowRecovery::ScriptSnapshot()
{
    TInnoScript &script = FWindow->Doc();
    TRecoverySnapshot snapshot;
    TRecoveryEntry &entry = snapshot.Entry;
    entry.Kind = TRecoveryKind::Script;
    entry.Path = script.Filename();
    entry.Encoding = script.Encoding();
    entry.LineEnds = script.Script().LineEnds();
    entry.Written = QDateTime::currentDateTimeUtc();
    if (!entry.Path.isEmpty() && !script.ModifiedSinceLoad()) {
        const QFileInfo info(entry.Path);
        entry.FileTime = info.lastModified();
        entry.FileSize = info.size();
    }
    snapshot.Lines = script.Script().Lines(); // shared, not copied
    if (FWindow->FPascalPaneEdited) {
        snapshot.HasPascal = true;
        snapshot.PascalBytes = PaneBytes(FWindow->SynEditPascal);
    }
    return snapshot;
}

TRecoverySnapshot TWindowRecovery::IncludeSnapshot(QsciScintilla *APane)
{
    const TInnoIncludeFile *include = FWindow->FIncludeTabs->IncludeOfPane(APane);
    TRecoverySnapshot snapshot;
    TRecoveryEntry &entry = snapshot.Entry;
    entry.Kind = TRecoveryKind::Include;
    entry.Path = include->Filename();
    entry.Encoding = include->Encoding();
    entry.Written = QDateTime::currentDateTimeUtc();
    if (!include->ModifiedExternally()) {
        entry.FileTime = include->ModifiedDate();
        entry.FileSize = QFileInfo(entry.Path).size();
    }
    snapshot.PaneBytes = PaneBytes(APane);
    return snapshot;
}

void TWindowRecovery::Discard()
{
    if (FClosed)
        return;
    // Marked as written: the declined text is not written again unless it is edited again.
    for (const TOpenFile &file : OpenFiles(true)) {
        if (!file.Unsaved)
            continue;
        FStore.Remove(file.Key);
        FWritten.insert(file.Key, file.Signature);
    }
}

void TWindowRecovery::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    FTimer->stop();
    FStore.Close();
}

void TWindowRecovery::Offer()
{
    if (FClaim.valid())
        return;
    const QString root = FStore.Root();
    // Reading the files of other runs may take a while: it happens beside the window.
    FClaim = std::async(std::launch::async, [root] { return ClaimAbandonedRecovery(root); });
    FClaimPoll = new QTimer(this);
    FClaimPoll->setInterval(20);
    connect(FClaimPoll, &QTimer::timeout, this, [this] {
        if (FClaim.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return;
        FClaimPoll->stop();
        FClaimPoll->deleteLater();
        FClaimPoll = nullptr;
        ShowOffer(FClaim.get());
    });
    FClaimPoll->start();
}

void TWindowRecovery::ShowOffer(std::vector<std::unique_ptr<TAbandonedRecovery>> AClaimed)
{
    if (AClaimed.empty() || FClosed)
        return;
    TRecoveryOfferHooks hooks;
    hooks.Restore = [this](const TRecoveryEntry &entry) { return Restore(entry); };
    hooks.Confirm = [this](const QString &question) {
        return FWindow->FServices.Messages->Show(TMsgIcon::Confirmation, question,
                                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    auto *dialog = new TRecoveryOfferDialog(std::move(AClaimed), hooks, FWindow);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

bool TWindowRecovery::Restore(const TRecoveryEntry &AEntry)
{
    if (!(AEntry.Kind == TRecoveryKind::Script ? RestoreScript(AEntry) : RestoreInclude(AEntry)))
        return false;
    // The offer removes the old file next: the text is in this run's folder before that, or a
    // crash in between would lose it.
    WriteChanges();
    FStore.WaitForWrites();
    return true;
}

bool TWindowRecovery::RestoreScript(const TRecoveryEntry &AEntry)
{
    if (!FWindow->QuerySaveChanges())
        return false;
    if (!AEntry.Path.isEmpty() && QFileInfo(AEntry.Path).isFile()) {
        // Read from the disk first: the script keeps its name and folder, and a later change made
        // outside is noticed as for any script.
        FWindow->OpenScript(AEntry.Path);
        if (!SameFile(FWindow->Doc().Filename(), AEntry.Path))
            return false; // it could not be read; the message said why
    } else {
        FWindow->ResetScript(true);
        FWindow->Doc().SetFilename(AEntry.Path); // a file deleted since: Save asks where to
    }
    FWindow->ShowPage(TPage::Script);
    // Through the pane, as typing: the document follows it, and Undo takes the restore back.
    FWindow->SynEditInno->setText(AEntry.Text);
    TInnoScript &script = FWindow->Doc();
    script.SetEncoding(AEntry.Encoding);
    script.Script().SetLineEnds(AEntry.LineEnds);
    if (!AEntry.PascalText.isNull()) {
        MergePascalText(script, AEntry.PascalText);
        FWindow->LoadScriptPane();
    }
    script.SetChanged(true);
    FWindow->UpdateCaption();
    FWindow->FIncludeTabs->RenameScriptTab();
    FWindow->RefreshActionStates();
    return true;
}

bool TWindowRecovery::RestoreInclude(const TRecoveryEntry &AEntry)
{
    auto tell = [this, &AEntry](const QString &why) {
        FWindow->FServices.Messages->Show(TMsgIcon::Warning,
                                          QStringLiteral("The unsaved text of this #include file cannot be "
                                                         "restored now...\n\n") +
                                              AEntry.Path + QStringLiteral("\n\n") + why +
                                              QStringLiteral("\n\nIt is kept for the next start."),
                                          QMessageBox::Ok);
        return false;
    };
    if (!QFileInfo(AEntry.Path).isFile())
        return tell(QStringLiteral("The file no longer exists."));
    if (SameFile(FWindow->Doc().Filename(), AEntry.Path))
        return tell(QStringLiteral("It is open as the script."));
    TInnoIncludeFileList &includes = FWindow->FIncludeTabs->Includes();
    const int open = includes.IndexOfInclude(AEntry.Path);
    if (open >= 0 && includes.Items(open)->Changed())
        return tell(QStringLiteral("Its tab holds unsaved changes; save or close it first."));
    FWindow->ShowPage(TPage::Script);
    if (!FWindow->FIncludeTabs->OpenIncludeFile(QFileInfo(AEntry.Path).absoluteFilePath()))
        return false;
    TInnoIncludeFile *include = includes.Items(includes.IndexOfInclude(AEntry.Path));
    include->SynEdit()->setText(AEntry.Text);
    include->SetChanged(true);
    FWindow->RefreshActionStates();
    FWindow->RefreshStatusBar();
    return true;
}

} // namespace varnook

namespace varnook {

void TfrmMain::OfferRecovery()
{
    if (FRecovery)
        FRecovery->Offer();
}

} // namespace varnook
