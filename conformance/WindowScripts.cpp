// Scripts made through the main window's own commands, saved with Save Script / Save As.

#include "Scripts.h"
#include "Workbench.h"

#include "../tests/app/MainWindowTestSupport.h"

#include "controls/LookupCombo.h"
#include "dialogs/DirectoryEdit.h"
#include "dialogs/FileEdit.h"
#include "dialogs/RegistryImport.h"
#include "script/InnoScript.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace varnook::conformance {

namespace {

using test::Act;
using test::Flush;
using test::TWindowFixture;

// Lets AAct fill the modal dialog that ATrigger opens and press its OK; a dialog left open is
// cancelled. False when no dialog opened.
bool InModalDialog(const std::function<void()> &ATrigger, const std::function<void(QDialog &)> &AAct)
{
    // ATrigger blocks inside the dialog's own modal loop, so the fill is done from this timer,
    // which checks every 5 ms for an active modal widget while that loop runs.
    bool shown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Only the first modal dialog found is handled; the timer is stopped before AAct runs, so
        // a message box that the OK press raises is not acted on here.
        if (!dialog || shown)
            return;
        shown = true;
        poll.stop();
        AAct(*dialog);
        // A dialog still visible after AAct means OK was refused or never pressed; rejecting it
        // ends its modal loop, so ATrigger returns instead of waiting on a dialog nobody will
        // close.
        if (dialog->isVisible())
            dialog->reject();
    });
    poll.start();
    ATrigger();
    poll.stop();
    Flush();
    return shown;
}

// The opening lines saved where the window opens them from.
QString StartScript(TOutput &AOut, const QString &AName)
{
    // The constructor writes the opening lines to <out>/<AName>.iss; the workbench is dropped at
    // once and only the path is kept, so the window opens that file from disk as a user would.
    TWorkbench start(AOut, AName);
    return start.FilePath();
}

void Saved(TOutput &AOut, TfrmMain &AWindow, const QString &APath)
{
    // The script counts as saved only if the window now has APath as its file name and no unsaved
    // change; otherwise a note is made and the file stays off the list of scripts.
    if (AWindow.Script()->Filename() != APath || AWindow.Script()->Changed())
        AOut.Note(QFileInfo(APath).completeBaseName(), QStringLiteral("the window did not save the script"));
    else
        AOut.Scripts.append(QFileInfo(APath).fileName());
}

void SelectAllRows(TfrmMain &AWindow, const char *AList)
{
    auto *list = AWindow.findChild<QTableView *>(QString::fromLatin1(AList));
    // The list gets focus and all its rows are selected, so the commands that follow act on every
    // entry in it.
    list->setFocus();
    list->selectAll();
    Flush();
}

// The window on a script, at a page, answering OK to any message.
TfrmMain &OpenAt(TWindowFixture &AFixture, const QString &APath, TPage APage)
{
    // Set before the script is opened, so a message box raised while opening or by any later
    // command gets OK.
    AFixture.Messages.Answer = QMessageBox::Ok;
    TfrmMain &w = *AFixture.Window;
    w.OpenScript(APath);
    w.ShowPage(APage);
    Flush();
    return w;
}

// One window session makes two scripts. Files are added through Add File(s) and a folder through
// Create Directory, then the sources are made absolute and saved in place; next they are made
// relative and saved under a second name with Save As.
void FilesCommandsScripts(TOutput &AOut)
{
    const QString absolutePath = StartScript(AOut, QStringLiteral("window-files-absolute"));
    const QString relativePath = AOut.Dir.filePath(QStringLiteral("window-files-relative.iss"));
    TWindowFixture f;
    TfrmMain &w = OpenAt(f, absolutePath, TPage::Files);
    const QString name = QFileInfo(absolutePath).completeBaseName();
    for (const char *file : {"readme.txt", "with space, comma.txt"}) {
        const QString source = AOut.Dir.filePath(kSourceFolder + u'/' + QString::fromLatin1(file));
        // The source is written first, so the entry names a file that exists when the script is
        // compiled. The second name holds a space and a comma, which the Source parameter must
        // carry intact.
        WriteSourceFile(AOut.Dir, kSourceFolder + u'/' + QString::fromLatin1(file));
        const bool shown = InModalDialog([&] { Act(w, "actAddFiles")->trigger(); },
                                         [&](QDialog &ADialog) {
                                             // A dialog of another class is left unfilled, and
                                             // InModalDialog then cancels it.
                                             auto *d = dynamic_cast<TfrmFileEdit *>(&ADialog);
                                             if (!d)
                                                 return;
                                             d->edtSource()->setText(source); // as the browse button fills it
                                             d->edtDestDir()->SetText(QStringLiteral("{app}"));
                                             d->OkButton()->click();
                                         });
        if (!shown)
            AOut.Note(name, QStringLiteral("Add File(s) opened no dialog"));
    }
    if (!InModalDialog([&] { Act(w, "actCreateDirectory")->trigger(); },
                       [&](QDialog &ADialog) {
                           if (auto *d = dynamic_cast<TfrmDirectoryEdit *>(&ADialog)) {
                               d->edtName()->setText(QStringLiteral("{app}\\logs"));
                               d->OkButton()->click();
                           }
                       }))
        AOut.Note(name, QStringLiteral("Create Directory opened no dialog"));
    SelectAllRows(w, "listFiles");
    Act(w, "actConvertToAbsolute")->trigger();
    Flush();
    Act(w, "actCreateUninstallIcon")->trigger();
    Flush();
    Act(w, "actSave")->trigger();
    Flush();
    Saved(AOut, w, absolutePath);

    // The page and the selection are set again after the save, so the relative conversion covers
    // the same entries as the absolute one did.
    w.ShowPage(TPage::Files);
    SelectAllRows(w, "listFiles");
    Act(w, "actConvertToRelative")->trigger();
    Flush();
    // SaveName answers the fixture's file dialog for Save As; Saved then checks that the window
    // took relativePath as its file name.
    f.Dialogs.SaveName = relativePath;
    Act(w, "actSaveAs")->trigger();
    Flush();
    Saved(AOut, w, relativePath);
}

// Every way of embedding the call, over every set of buttons and every message type, with all
// results ticked, and an empty message.
QList<TMsgBoxOptions> MessageBoxForms()
{
    // There are 4 embeds × 6 button sets = 24 forms, then 2 empty-message forms and 1 expression
    // form, 27 in all.
    QList<TMsgBoxOptions> forms;
    const TMsgBoxType types[] = {TMsgBoxType::Information, TMsgBoxType::Confirmation, TMsgBoxType::Error,
                                 TMsgBoxType::CriticalError};
    const TMsgBoxButtons buttons[] = {
        TMsgBoxButtons::AbortRetryIgnore, TMsgBoxButtons::YesNoCancel, TMsgBoxButtons::Ok,
        TMsgBoxButtons::OkCancel,         TMsgBoxButtons::RetryCancel, TMsgBoxButtons::YesNo};
    const TMsgBoxEmbed embeds[] = {TMsgBoxEmbed::MessageOnly, TMsgBoxEmbed::IfStatement,
                                   TMsgBoxEmbed::NegativeIfStatement, TMsgBoxEmbed::CaseStatement};
    QList<TMsgBoxResult> all;
    for (int r = 0; r < kMsgBoxResultCount; ++r)
        all.append(TMsgBoxResult(r));
    int n = 0;
    for (TMsgBoxEmbed embed : embeds)
        for (TMsgBoxButtons button : buttons) {
            TMsgBoxOptions o;
            // The message holds an apostrophe and double quotes, so the generated call must escape
            // both inside its string literal.
            o.Lines = {QStringLiteral("Message %1, it's \"quoted\"").arg(++n), QStringLiteral("second line")};
            // n is already incremented here: form 1 gets types[1] (Confirmation), form 4 gets
            // types[0] (Information), so the four types cycle through the 24 forms.
            o.Type = types[n % 4];
            o.Buttons = button;
            o.Embed = embed;
            o.Results = all;
            forms.append(o);
        }
    // The expert's OK stays disabled for an If or Case form without a result, so none is made
    // here; an empty message is a form of its own.
    for (TMsgBoxEmbed embed : {TMsgBoxEmbed::MessageOnly, TMsgBoxEmbed::NegativeIfStatement}) {
        TMsgBoxOptions o;
        o.Embed = embed;
        o.Buttons = TMsgBoxButtons::YesNo;
        o.Results = {TMsgBoxResult::Yes};
        forms.append(o);
    }
    TMsgBoxOptions expression;
    expression.Lines = {QStringLiteral("'Installed into ' + ExpandConstant('{app}')")};
    // The only form with QuoteMessage false: its line is passed as written rather than quoted, so
    // it reaches the call as a Pascal expression.
    expression.QuoteMessage = false;
    forms.append(expression);
    return forms;
}

void MessageBoxScript(TOutput &AOut)
{
    const QString path = StartScript(AOut, QStringLiteral("window-msgbox"));
    TWindowFixture f;
    TfrmMain &w = OpenAt(f, path, TPage::Code);
    auto *pane = test::Pane(w, "SynEditPascal");
    for (const TMsgBoxOptions &form : MessageBoxForms()) {
        // Each call goes just before the hook procedure's "end;", the last line of [Code].
        int last = pane->lines() - 1;
        while (last > 0 && pane->text(last).trimmed() != QStringLiteral("end;"))
            --last;
        pane->setCursorPosition(last, 0);
        // The fixture's ExpertCode is set before each trigger, so each run of the expert command
        // gets this form's code.
        f.ExpertCode = GenerateMsgBoxCode(form);
        Act(w, "actExpertMessageBox")->trigger();
        Flush();
    }
    // MessageBoxForms is built again only for its count (27); each trigger should have shown the
    // expert once.
    if (f.ExpertShown != MessageBoxForms().size())
        AOut.Note(QStringLiteral("window-msgbox"),
                  QStringLiteral("the expert ran %1 times").arg(f.ExpertShown));
    Act(w, "actSave")->trigger();
    Flush();
    Saved(AOut, w, path);
}

void ImportScripts(TOutput &AOut)
{
    {
        // This script is made without the window, by importing a .reg file straight into the
        // workbench's document; the inner scope closes the workbench before the window fixture is
        // made.
        TWorkbench work(AOut, QStringLiteral("import-reg"));
        if (!ImportRegFiles(work.Doc(), {QStringLiteral(VARNOOK_TEST_DATA "/reg/regedit-export.reg")},
                            &work.Messages()))
            work.Note(QStringLiteral("the registry import added nothing"));
        if (!work.Messages().Texts.isEmpty())
            work.Note(work.Messages().Texts.join(u" / "));
        work.Save();
    }
    const QString path = StartScript(AOut, QStringLiteral("import-ini"));
    TWindowFixture f;
    TfrmMain &w = OpenAt(f, path, TPage::IniFiles);
    // OpenName answers the fixture's open dialog with an ini file whose name holds a space.
    f.Dialogs.OpenName = QStringLiteral(VARNOOK_CONFORMANCE_DATA "/app settings.ini");
    Act(w, "actImportIniFromFile")->trigger();
    Flush();
    // Messages raised by the import are noted, but the script is still saved and checked.
    if (!f.Messages.Texts.isEmpty())
        AOut.Note(QStringLiteral("import-ini"), f.Messages.Texts.join(u" / "));
    Act(w, "actSave")->trigger();
    Flush();
    Saved(AOut, w, path);
}

} // namespace

void WriteWindowScripts(TOutput &AOut)
{
    // Each maker adds its own scripts and notes to AOut; the order only sets their order in the
    // list.
    FilesCommandsScripts(AOut);
    MessageBoxScript(AOut);
    ImportScripts(AOut);
}

} // namespace varnook::conformance
