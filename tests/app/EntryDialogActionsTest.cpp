// Every list page's new and edit commands open their dialogs through the window's actions, a
// double click and Enter; Cancel changes nothing; the Project menu's entry commands and the drop
// of registry files reach the script.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "dialogs/BaseEdit.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <functional>

using namespace varnook;
using namespace varnook::test;

namespace {

// Every list page has at least one entry, so each edit case has a first row to select.
const QByteArray kAllPages =
    "[Setup]\r\nAppName=My App\r\n"
    "[Files]\r\nSource: a.txt; DestDir: {app}\r\n"
    "[Icons]\r\nName: {group}\\a; Filename: {app}\\a.exe\r\n"
    "[INI]\r\nFilename: a.ini; Section: s; Key: k1\r\n"
    "[Registry]\r\nRoot: HKCU; Subkey: Software\\A\r\n"
    "[Messages]\r\nWelcomeLabel1=Hi\r\n"
    "[CustomMessages]\r\nA=1\r\n"
    "[Types]\r\nName: full; Description: Full\r\n"
    "[Components]\r\nName: main; Description: Main\r\n"
    "[Tasks]\r\nName: icon; Description: Icon\r\n"
    "[Languages]\r\nName: en; MessagesFile: compiler:Default.isl\r\n"
    "[InstallDelete]\r\nType: files; Name: {app}\\x\r\n"
    "[Run]\r\nFilename: {app}\\a.exe\r\n"
    "[UninstallDelete]\r\nType: files; Name: {app}\\y\r\n"
    "[UninstallRun]\r\nFilename: {app}\\u.exe\r\n"
    "[Varnook_PreCompile]\r\nName: pre1\r\n"
    "[Varnook_PostCompile]\r\nName: post1\r\n";

// Runs AWith on the modal dialog that AOpen opens, now or from a posted event, then closes it
// with Esc. Gives the class name of the dialog, empty when none opened.
QString InModalDialog(const std::function<void()> &AOpen, const std::function<void(QDialog &)> &AWith = {})
{
    // A non-empty shown also marks the dialog as handled, so later ticks do nothing.
    QString shown;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // The guard makes the callback run only once per call.
        if (!dialog || !shown.isEmpty())
            return;
        poll.stop();
        // The qualified class name, matching TDialogCase::Dialog.
        shown = QString::fromLatin1(dialog->metaObject()->className());
        if (AWith)
            AWith(*dialog);
        // AWith may already have closed the dialog, for example with OK. Esc is sent only to a
        // dialog still open.
        if (dialog->isVisible())
            QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start();
    // Blocks in the dialog's exec when the dialog opens at once. The timer closes it from inside.
    AOpen();
    // Key and mouse events run their handlers while QTest delivers them; a dialog may open later.
    for (int i = 0; i < 100 && shown.isEmpty(); ++i)
        QTest::qWait(10);
    poll.stop();
    // poll is stopped before it goes out of scope, and pending events are handled before
    // returning.
    Flush();
    return shown;
}

// One row of the table: the page to show, the list's object name, the action to trigger, whether
// to select the first row first, and the expected dialog class.
struct TDialogCase
{
    TPage Page;
    const char *List;
    const char *Action; // empty: a double click on the first row
    bool SelectRow;
    const char *Dialog;
};

// f is declared before w, so the window exists when w is bound to it.
class EntryDialogActions : public ::testing::Test
{
protected:
    // The window is shown because the double click goes through the window system.
    void SetUp() override
    {
        WriteTestFile(f.Path("a.iss"), kAllPages);
        w.OpenScript(f.Path("a.iss"));
        w.show();
        Flush();
    }
    QTableView *List(const char *AName) { return w.findChild<QTableView *>(QString::fromLatin1(AName)); }
    // Selects the whole first row of the focused list, which the edit actions follow.
    void SelectFirstRow(QTableView *AList)
    {
        AList->setFocus();
        AList->selectionModel()->setCurrentIndex(AList->model()->index(0, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Flush();
    }
    QStringList Lines() const { return w.Script()->Script().Lines(); }

    TWindowFixture f;
    TfrmMain &w = *f.Window;
};

TEST_F(EntryDialogActions, EveryPageOpensItsDialogsAndCancelChangesNothing)
{
    const TDialogCase cases[] = {
        {TPage::Icons, "listIcons", "actNewIcon", false, "varnook::TfrmIconDetails"},
        {TPage::Icons, "listIcons", "actEditIcons", true, "varnook::TfrmIconDetails"},
        {TPage::Icons, "listIcons", "", true, "varnook::TfrmIconDetails"},
        {TPage::IniFiles, "listIniFiles", "actNewIniEntry", false, "varnook::TfrmIniEdit"},
        {TPage::IniFiles, "listIniFiles", "actEditIniEntry", true, "varnook::TfrmIniEdit"},
        {TPage::Registry, "listRegistry", "actNewRegisteyEntry", false, "varnook::TfrmRegistryEdit"},
        {TPage::Registry, "listRegistry", "", true, "varnook::TfrmRegistryEdit"},
        {TPage::InstallActions, "listInstallActions", "actInstallRunAction", false,
         "varnook::TfrmInstallRunActionEdit"},
        {TPage::InstallActions, "listInstallActions", "actInstallDeleteAction", false,
         "varnook::TfrmInstallDeleteActionEdit"},
        // The first row is the delete action.
        {TPage::InstallActions, "listInstallActions", "actEditInstallAction", true,
         "varnook::TfrmInstallDeleteActionEdit"},
        {TPage::UninstallActions, "listUninstallActions", "actNewUninstallRun", false,
         "varnook::TfrmUninstallRunActionEdit"},
        {TPage::UninstallActions, "listUninstallActions", "actNewUninstallDelete", false,
         "varnook::TfrmUninstallDeleteActionEdit"},
        {TPage::UninstallActions, "listUninstallActions", "", true, "varnook::TfrmUninstallDeleteActionEdit"},
        {TPage::Messages, "listMessages", "actMessageNew", false, "varnook::TfrmMessageDetails"},
        {TPage::Messages, "listMessages", "actMessageEdit", true, "varnook::TfrmMessageDetails"},
        {TPage::CustomMessages, "listCustomMessages", "actCustomMessageNew", false,
         "varnook::TfrmCustomMessageDetails"},
        {TPage::CustomMessages, "listCustomMessages", "actCustomMessageEdit", true,
         "varnook::TfrmCustomMessageDetails"},
        {TPage::CustomMessages, "listCustomMessages", "", true, "varnook::TfrmCustomMessageDetails"},
        {TPage::Types, "listTypes", "actNewType", false, "varnook::TfrmTypeDetails"},
        {TPage::Types, "listTypes", "actEditType", true, "varnook::TfrmTypeDetails"},
        {TPage::Components, "listComponents", "actComponentNew", false, "varnook::TfrmComponentDetails"},
        {TPage::Components, "listComponents", "actComponentEdit", true, "varnook::TfrmComponentDetails"},
        {TPage::Tasks, "listTasks", "actNewTask", false, "varnook::TfrmTaskDetails"},
        {TPage::Tasks, "listTasks", "actEditTasks", true, "varnook::TfrmTaskDetails"},
        {TPage::Languages, "listLanguage", "actLanguageAdd", false, "varnook::TfrmLanguageEdit"},
        {TPage::Languages, "listLanguage", "actLanguageEdit", true, "varnook::TfrmLanguageEdit"},
        {TPage::PreCompile, "listPreCompile", "actNewPreCompileAction", false, "varnook::TfrmPreCompileAction"},
        {TPage::PreCompile, "listPreCompile", "actEditPreCompileAction", true, "varnook::TfrmPreCompileAction"},
        {TPage::PostCompile, "listPostCompile", "actNewPostCompileAction", false,
         "varnook::TfrmPostCompileAction"},
        {TPage::PostCompile, "listPostCompile", "", true, "varnook::TfrmPostCompileAction"},
    };
    const QString before = w.Script()->Script().Text();
    for (const TDialogCase &c : cases) {
        // Names the failing case by its list and action.
        SCOPED_TRACE(std::string(c.List) + " " + c.Action);
        w.ShowPage(c.Page);
        Flush();
        QTableView *list = List(c.List);
        ASSERT_NE(list, nullptr);
        if (c.SelectRow)
            SelectFirstRow(list);
        QString shown;
        if (*c.Action) {
            QAction *action = Act(w, c.Action);
            // ASSERT ends the whole test at the first case whose action is disabled.
            ASSERT_TRUE(action->isEnabled());
            shown = InModalDialog([action] { action->trigger(); });
        } else {
            // Column 1 of the first row. Its centre is mapped into top-level coordinates because
            // the click is sent to the window's handle.
            const QRect row = list->visualRect(list->model()->index(0, 1));
            // Through the window system, which makes the double click out of two clicks as it does
            // for a user.
            const QPoint at = list->viewport()->mapTo(list->window(), row.center());
            shown = InModalDialog(
                [&] { QTest::mouseDClick(list->window()->windowHandle(), Qt::LeftButton, {}, at); });
        }
        EXPECT_EQ(shown, QString::fromLatin1(c.Dialog));
        // Esc cancels, so the script text and its changed flag stay as they were.
        EXPECT_EQ(w.Script()->Script().Text(), before);
        EXPECT_FALSE(w.Script()->Changed());
    }
}

TEST_F(EntryDialogActions, EnterOnARowEditsIt)
{
    w.ShowPage(TPage::Registry);
    Flush();
    QTableView *list = List("listRegistry");
    SelectFirstRow(list);
    EXPECT_EQ(InModalDialog([list] { QTest::keyClick(list, Qt::Key_Return); }),
              QStringLiteral("varnook::TfrmRegistryEdit"));
}

TEST_F(EntryDialogActions, EditActionsFollowTheirOwnListsFocusedRow)
{
    w.ShowPage(TPage::Types);
    Flush();
    EXPECT_FALSE(Act(w, "actEditType")->isEnabled());
    EXPECT_TRUE(Act(w, "actNewType")->isEnabled());
    SelectFirstRow(List("listTypes"));
    w.ShowPage(TPage::Script);
    Flush();
    // The Types list keeps its selected row while another page shows. Tasks has no selection, so
    // its edit stays disabled.
    EXPECT_TRUE(Act(w, "actEditType")->isEnabled()) << "whichever page is active";
    EXPECT_FALSE(Act(w, "actEditTasks")->isEnabled());
}

TEST_F(EntryDialogActions, OkOnANewTypeAppendsItsLineAndShowsIt)
{
    w.ShowPage(TPage::Types);
    Flush();
    InModalDialog([this] { Act(w, "actNewType")->trigger(); },
                  [](QDialog &ADialog) {
                      ADialog.findChild<QLineEdit *>(QStringLiteral("edtName"))->setText(QStringLiteral("custom"));
                      ADialog.findChild<QLineEdit *>(QStringLiteral("edtDescription"))
                          ->setText(QStringLiteral("Custom installation"));
                      auto *edit = dynamic_cast<TfrmBaseEdit *>(&ADialog);
                      ASSERT_NE(edit, nullptr);
                      // OK writes the entry and closes the dialog. InModalDialog then skips its
                      // Esc.
                      QTest::mouseClick(edit->OkButton(), Qt::LeftButton);
                  });
    EXPECT_TRUE(Lines().contains(QStringLiteral("Name: custom; Description: \"Custom installation\"; ")))
        << Lines().join(u'\n').toStdString();
    // The existing "full" type plus the new one.
    EXPECT_EQ(List("listTypes")->model()->rowCount(), 2);
    EXPECT_TRUE(w.Script()->Changed());
}

TEST_F(EntryDialogActions, ActionPagesOfferBothNewActionsOnTheirDropDownButton)
{
    for (const auto &[page, first, second] :
         {std::tuple{TPage::InstallActions, "actInstallRunAction", "actInstallDeleteAction"},
          std::tuple{TPage::UninstallActions, "actNewUninstallRun", "actNewUninstallDelete"}}) {
        w.ShowPage(page);
        Flush();
        QToolButton *button = nullptr;
        // Only visible toolbars are searched, and the button is the widget showing the first
        // action.
        for (QToolBar *bar : w.findChildren<QToolBar *>())
            if (bar->isVisible())
                if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(Act(w, first))))
                    button = b;
        ASSERT_NE(button, nullptr) << first;
        ASSERT_NE(button->menu(), nullptr);
        // The button runs the first action and offers both in its menu, in that order.
        EXPECT_EQ(button->popupMode(), QToolButton::MenuButtonPopup);
        EXPECT_EQ(button->menu()->actions(), (QList<QAction *>{Act(w, first), Act(w, second)}));
    }
}

TEST_F(EntryDialogActions, CreateUninstallIconFromTheScriptPageShowsTheNewLineInThePane)
{
    w.ShowPage(TPage::Script);
    Flush();
    // Queued answer to the message box this command shows.
    f.Messages.Answers = {QMessageBox::Ok};
    Act(w, "actCreateUninstallIcon")->trigger();
    Flush();
    // Entry lines the program writes end with a separator.
    const QString line =
        QStringLiteral("Name: \"{group}\\{cm:UninstallProgram,My App}\"; Filename: {uninstallexe}; ");
    EXPECT_TRUE(Lines().contains(line)) << Lines().join(u'\n').toStdString();
    EXPECT_TRUE(Pane(w, "SynEditInno")->text().contains(line));
    EXPECT_TRUE(w.Script()->Changed());
}

QMimeData *UrlsOf(const QStringList &APaths)
{
    // The caller owns the returned object.
    auto *data = new QMimeData;
    QList<QUrl> urls;
    for (const QString &path : APaths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

void DropOn(QWidget *ATarget, const QStringList &APaths)
{
    // unique_ptr frees the data once both events are sent.
    std::unique_ptr<QMimeData> data(UrlsOf(APaths));
    const QPoint at = ATarget->rect().center();
    // Sends a drag enter and then the drop, in the order a real drag delivers them.
    QDragEnterEvent enter(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ATarget, &enter);
    QDropEvent drop(at, Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(ATarget, &drop);
    Flush();
}

QByteArray RegExport(const QString &AText)
{
    // A UTF-16 little-endian byte-order mark, then each character low byte first.
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : AText) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

TEST_F(EntryDialogActions, RegistryFilesDroppedOnTheListOrThePaneBecomeEntries)
{
    WriteTestFile(f.Path("one.reg"),
                  RegExport(QStringLiteral("Windows Registry Editor Version 5.00\r\n\r\n"
                                           "[HKEY_CURRENT_USER\\Software\\Dropped]\r\n\"Size\"=dword:0000000a\r\n")));
    WriteTestFile(f.Path("notes.txt"), "[HKEY_CURRENT_USER\\Software\\Ignored]\r\n");
    w.ShowPage(TPage::Registry);
    Flush();
    QTableView *list = List("listRegistry");
    DropOn(list->viewport(), {f.Path("one.reg"), f.Path("notes.txt")});
    // The .reg file adds one entry to the existing one. The .txt file is skipped despite
    // registry-like content.
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_TRUE(w.Script()->Changed());
    EXPECT_FALSE(w.Script()->Script().Text().contains(QStringLiteral("Ignored")));

    w.ShowPage(TPage::Script);
    Flush();
    QsciScintilla *pane = Pane(w, "SynEditInno");
    DropOn(pane->viewport(), {f.Path("one.reg")});
    // The same file dropped again adds a second copy, and the pane shows it too.
    EXPECT_EQ(w.Script()->Script().Text().count(QStringLiteral("Software\\Dropped")), 2);
    EXPECT_EQ(pane->text().count(QStringLiteral("Software\\Dropped")), 2) << "the pane shows what was added";
}

} // namespace
