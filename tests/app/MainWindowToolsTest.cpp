// The main window's tool commands as the menus run them: the message box expert on the Pascal
// page, the wizard of a fake Inno Setup IDE, help and web pages, the update check and About.

#include "MainWindowTestSupport.h"
#include "../TestFiles.h"

#include "../update/UpdateTestSupport.h"

#include "prefs/Preferences.h"
#include "script/InnoScript.h"
#include "update/UpdateCheck.h"
#include "update/WebAddresses.h"
#include "wizard/ScriptWizard.h"
#include "wizard/WizardPages.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

namespace varnook {
namespace {

using test::TWindowFixture;

QAction *Act(TfrmMain &w, const char *name)
{
    return w.findChild<QAction *>(QString::fromLatin1(name));
}

// Ctrl+D is only enabled on the Code page, and it reaches the expert only through the real
// shortcut, so the window is shown and activated before the key is sent.
TEST(MainWindowTools, MessageBoxExpertTypesIntoThePascalPaneOnCtrlD)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    w.ShowPage(TPage::Script);
    EXPECT_FALSE(Act(w, "actExpertMessageBox")->isEnabled());
    w.ShowPage(TPage::Code);
    ASSERT_TRUE(Act(w, "actExpertMessageBox")->isEnabled());
    auto *pane = w.findChild<QsciScintilla *>(QStringLiteral("SynEditPascal"));
    pane->setText(QStringLiteral("begin\r\n  \r\nend;"));
    pane->setCursorPosition(1, 2);
    // ExpertCode is what the fixture's MessageBoxExpert hook returns in place of the dialog; an If
    // embedding with the single result Yes gives one "= IDYES" comparison.
    f.ExpertCode = GenerateMsgBoxCode({{QStringLiteral("Sure?")},
                                       true,
                                       TMsgBoxType::Confirmation,
                                       TMsgBoxButtons::YesNo,
                                       TMsgBoxEmbed::IfStatement,
                                       {TMsgBoxResult::Yes}});
    w.show();
    w.activateWindow();
    // Shortcuts fire only in the active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    pane->setFocus();
    QTest::keyClick(pane, Qt::Key_D, Qt::ControlModifier);
    // ExpertShown counts runs of the hook; exactly one means the shortcut fired once.
    EXPECT_EQ(f.ExpertShown, 1);
    // Each generated line break became CRLF, and every following line gained the two-space start
    // indent, so the block body sits at four spaces; the original two spaces and "end;" follow the
    // insertion.
    EXPECT_EQ(pane->text(),
              QStringLiteral("begin\r\n  if MsgBox('Sure?'+#13#10, mbConfirmation, MB_YESNO) = IDYES then "
                             "\r\n  begin\r\n    \r\n  end; \r\n  \r\nend;"));
    int line = 0;
    int column = 0;
    pane->getCursorPosition(&line, &column);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(column, 4);
    // The whole insertion is one undo step, so a single undo restores the starting text.
    pane->undo();
    EXPECT_EQ(pane->text(), QStringLiteral("begin\r\n  \r\nend;"));
}

TEST(MainWindowTools, HelpAndWebCommandsGoToTheShell)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    // The compiler folder points at a directory that does not exist, so there is no help file to
    // show.
    w.Preferences()->SetCompilerDir(f.Path(QStringLiteral("no-inno")) + u'/');
    Act(w, "actInnoSetupHelp")->trigger(); // no installation: nothing visible
    Act(w, "actISPPHelp")->trigger();
    // Without a help file, neither help command reaches the shell or shows a message.
    EXPECT_TRUE(f.Shell.Calls.isEmpty());
    EXPECT_TRUE(f.Messages.Texts.isEmpty());
    EXPECT_FALSE(Act(w, "actInnoToolsHelp")->isEnabled());
    EXPECT_TRUE(Act(w, "actAbout")->isEnabled());

    QDir().mkpath(f.Path(QStringLiteral("inno")));
    // An empty ISetup.chm in the compiler folder is enough for the help command to find it.
    QFile help(f.Path(QStringLiteral("inno/ISetup.chm")));
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    w.Preferences()->SetCompilerDir(f.Path(QStringLiteral("inno")) + u'/');
    Act(w, "actInnoSetupHelp")->trigger();
    Act(w, "actVisitWebsite")->trigger();
    Act(w, "actFacebook")->trigger();
    Act(w, "actInnoSetupExtensionsKB")->trigger();
    // Help goes through OpenHelp with the file's full path; each web command goes through Open
    // with no parameters, so the joined parameter list is empty and each record ends in one space.
    EXPECT_EQ(f.Shell.Calls, (QStringList{QStringLiteral("help ") + help.fileName(),
                                          QStringLiteral("open ") + ProductWebSite() + u' ',
                                          QStringLiteral("open ") + SocialPageAddress() + u' ',
                                          QStringLiteral("open ") + IsxKnowledgeBaseAddress() + u' '}));
}

TEST(MainWindowTools, WizardScriptReplacesTheDocument)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    QDir().mkpath(f.Path(QStringLiteral("inno")));
    QFile ide(f.Path(QStringLiteral("inno/Compil32.exe")));
    ASSERT_TRUE(ide.open(QIODevice::WriteOnly));
    // The fake IDE writes a two-line [Setup] script to the path given as its third argument, which
    // the window reads back as the wizard's result.
    ide.write("#!/bin/sh\nprintf '[Setup]\\r\\nAppName=Wizard\\r\\n' > \"$3\"\n");
    ide.close();
    // Without the owner's execute bit the script could not be run.
    ide.setPermissions(ide.permissions() | QFile::ExeOwner);
    w.Preferences()->SetCompilerDir(f.Path(QStringLiteral("inno")) + u'/');
    // With this preference on, actWizard runs the external IDE instead of the built-in wizard.
    w.Preferences()->SetUseInnoSetupWizard(true);
    QDir().mkpath(w.Folders().TempDir());
    w.ShowPage(TPage::Files);

    Act(w, "actWizard")->trigger();
    EXPECT_EQ(w.Script()->Script().Text().trimmed(), QStringLiteral("[Setup]\r\nAppName=Wizard"));
    EXPECT_TRUE(w.Script()->Changed());
    EXPECT_EQ(w.ActivePage(), TPage::Script);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(f.Messages.Texts.isEmpty());
    // The wizard output file in the temp folder is deleted once its text has been read.
    EXPECT_FALSE(QFile::exists(w.Folders().TempDir() + QStringLiteral("Varnook.tmp")));
}

TEST(MainWindowTools, OwnWizardScriptReplacesASavedDocumentAsANewOne)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    const QString saved = f.Path(QStringLiteral("old.iss"));
    test::WriteTestFile(saved, "[Setup]\r\nAppName=Old\r\n");
    // A saved document is opened first, so the test can check that the wizard result drops its
    // file name and leaves the file on disk unchanged.
    w.OpenScript(saved);
    ASSERT_EQ(w.Script()->Filename(), saved);
    const QString program = f.Path(QStringLiteral("app/Prog.exe"));
    test::WriteTestFile(program, "x");
    // Off selects the built-in TScriptWizard.
    w.Preferences()->SetUseInnoSetupWizard(false);
    w.ShowPage(TPage::Files);
    bool shown = false;
    // The wizard is modal: it is answered from inside its own event loop.
    QTimer::singleShot(0, [&] {
        // This runs inside the wizard's modal loop; if no wizard is the active modal widget, it
        // does nothing and shown stays false, which fails the assertion below.
        auto *wizard = qobject_cast<TScriptWizard *>(QApplication::activeModalWidget());
        if (!wizard)
            return;
        shown = true;
        wizard->findChild<QLineEdit *>(QStringLiteral("edtAppName"))->setText(QStringLiteral("Own"));
        wizard->next();
        wizard->next();
        wizard->findChild<QLineEdit *>(QStringLiteral("edtMainProgram"))->setText(program);
        while (wizard->currentId() != wpSummary)
            wizard->next();
        wizard->accept();
    });
    // trigger blocks in the wizard's modal loop until the timer's lambda accepts it.
    Act(w, "actWizard")->trigger();

    ASSERT_TRUE(shown);
    const QString text = w.Script()->Script().Text();
    // The newline before and the CR after make sure AppName=Own is a whole line.
    EXPECT_TRUE(text.contains(QStringLiteral("\nAppName=Own\r"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Prog.exe\"; DestDir: \"{app}\""))) << text.toStdString();
    EXPECT_TRUE(w.Script()->Changed());
    // An empty file name makes the result a new document, so the next save asks for a name.
    EXPECT_TRUE(w.Script()->Filename().isEmpty());
    EXPECT_EQ(w.ActivePage(), TPage::Script);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(test::ReadTestFile(saved), "[Setup]\r\nAppName=Old\r\n");
}

TEST(MainWindowTools, CheckForUpdateReportsTheLatestVersionAndStaysOpen)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    // The local server answers every request with a version-0.1 INI body, which the check reports
    // as no newer version.
    test::THttpTestServer server(
        [](const test::TRequest &) { return test::TResponse::Ok("[Varnook]\r\nversion=0.1\r\n"); });
    // The variable sends the update check to the local server; it is unset straight after, so
    // later tests use the default service.
    qputenv("VARNOOK_UPDATE_SERVICE", server.Base().toLatin1());
    w.show();
    Act(w, "actCheckForUpdate")->trigger();
    qunsetenv("VARNOOK_UPDATE_SERVICE");
    // The text streamed after the expectation appears only on failure, listing the messages and
    // the proxy setting.
    EXPECT_EQ(f.Messages.Texts, QStringList{QStringLiteral("You are running the latest version.")})
        << f.Messages.Texts.join(u'|').toStdString() << " proxy "
        << w.Preferences()->ProxyServer().toStdString();
    ASSERT_EQ(server.Requests.size(), 1);
    // The request carries the running version as a query value on version.php.
    EXPECT_TRUE(server.Requests[0].Target().startsWith("/download/version.php?version="));
    EXPECT_TRUE(w.isVisible());
}

} // namespace
} // namespace varnook
