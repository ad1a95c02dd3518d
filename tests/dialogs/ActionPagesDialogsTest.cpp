/*
 * Tests the page commands that open action dialogs: install and uninstall run and delete actions,
 * and the pre-compile and post-compile actions. Each test loads a script with LoadActions and
 * selects rows on a TSectionPage. It then calls a command with m_services and a TDialogRunner that
 * fills in the dialog and closes it. The checks compare the script lines, the Changed flag, the
 * row counts, the messages recorded in m_messages and the dialog class names recorded in m_opened.
 * Commands return true only when they changed the script.
 */
#include "ActionDialogsTestSupport.h"

#include "../TestFiles.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"
#include "dialogs/ActionPagesDialogs.h"
#include "dialogs/CompileActionEdit.h"
#include "dialogs/DeleteActionEdit.h"
#include "dialogs/RunActionEdit.h"
#include "script/Entries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace varnook;
using namespace varnook::test;

namespace {

using TCommand = bool (*)(TSectionPage &, const TEntryDialogServices &, const TDialogRunner &);

// Has one section of each action kind, with the entry lines at indices 1, 4, 7, 10, 13 and 16 and
// a blank line after each section. A new entry goes right after its section's last entry, at the
// blank line's index. For example, a new install run lands at 5.
const QStringList kActions = {"[InstallDelete]",
                              "Type: files; Name: {app}\\old.exe",
                              "",
                              "[Run]",
                              "Filename: {app}\\a.exe",
                              "",
                              "[UninstallRun]",
                              "Filename: {app}\\a.exe; Parameters: /remove; RunOnceId: A",
                              "",
                              "[UninstallDelete]",
                              "Type: dirifempty; Name: {app}",
                              "",
                              "[Varnook_PreCompile]",
                              "Name: /usr/bin/make",
                              "",
                              "[Varnook_PostCompile]",
                              "Name: /usr/bin/true",
                              "",
                              "[Code]",
                              "function InitializeSetup: Boolean; begin Result := True; end;"};

class ActionPagesDialogs : public ActionDialogTest
{
protected:
    // Shows the dialog and presses Esc in it, as the user would.
    TDialogRunner EscRunner()
    {
        // Records the class name as Runner does, shows the dialog so the key press reaches it, and
        // checks that Esc closed it. The result is the dialog's own result() after the rejection.
        return [this](TfrmBaseEdit &ADialog) {
            m_opened.append(ADialog.metaObject()->className());
            ADialog.show();
            QTest::keyClick(&ADialog, Qt::Key_Escape);
            EXPECT_FALSE(ADialog.isVisible());
            return ADialog.result();
        };
    }
};

// A selection holding one delete row and one run row is refused before any dialog opens. The
// message text is the same on both pages, but the install page uses an information icon and the
// uninstall page a warning. Lines and the Changed flag are left as loaded.
TEST_F(ActionPagesDialogs, AMixtureOfRunAndDeleteActionsIsRefused)
{
    const struct
    {
        int Page;
        TCommand Edit;
        TMsgIcon Icon;
    } cases[] = {{PageIndex::InstallActions, &EditInstallActions, TMsgIcon::Information},
                 {PageIndex::UninstallActions, &EditUninstallActions, TMsgIcon::Warning}};
    for (const auto &c : cases) {
        LoadActions(kActions);
        // Clears the recorded messages on each pass, so each comparison sees only the message from
        // this pass.
        m_messages = TScriptedMessages();
        TSectionPage &page = Page(c.Page);
        // Each page lists both its sections. The install page has the [InstallDelete] and [Run]
        // entries, and the uninstall page has the [UninstallRun] and [UninstallDelete] entries,
        // which makes two rows each.
        ASSERT_EQ(page.Model()->rowCount(), 2);
        page.SelectRowList({0, 1});
        EXPECT_FALSE(c.Edit(page, m_services, Runner<TfrmBaseEdit>()));
        EXPECT_EQ(
            m_messages.Texts,
            QStringList{"You can only edit one or more delete actions, or one or more run actions, but not "
                        "a mixture of run and delete actions."});
        EXPECT_EQ(m_messages.Icons, QList<TMsgIcon>{c.Icon});
        EXPECT_EQ(m_messages.Buttons, QList<QMessageBox::StandardButtons>{QMessageBox::Ok});
        EXPECT_TRUE(m_opened.isEmpty());
        EXPECT_EQ(Lines(), kActions);
        EXPECT_FALSE(Doc().Changed());
    }
}

// The dialog class is chosen from the kind of the selected row, and m_opened shows that every edit
// reached the expected dialog. Only the selected entry's line changes.
TEST_F(ActionPagesDialogs, EditOpensTheDialogOfTheSelectedKind)
{
    LoadActions(kActions);
    TSectionPage &install = Page(PageIndex::InstallActions);
    install.SelectRowList({0});
    EXPECT_TRUE(EditInstallActions(install, m_services,
                                   Runner<TfrmInstallDeleteActionEdit>([](TfrmBaseDeleteActionEdit &d) {
                                       // Index 1 of the type combo is stored as filesandordirs, as
                                       // the expected lines show.
                                       d.edtType()->setCurrentIndex(1);
                                   })));
    install.SelectRowList({1});
    EXPECT_TRUE(EditInstallActions(install, m_services,
                                   Runner<TfrmInstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                                       d.FlagBox("WaitUntilIdle")->click();
                                   })));
    TSectionPage &uninstall = Page(PageIndex::UninstallActions);
    uninstall.SelectRowList({1}); // delete rows come first
    EXPECT_TRUE(EditUninstallActions(uninstall, m_services,
                                     Runner<TfrmUninstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                                         EXPECT_EQ(d.edtRunOnceID()->text(), QStringLiteral("A"));
                                         d.edtParameters()->setText("/remove /quiet");
                                     })));
    uninstall.SelectRowList({0});
    EXPECT_TRUE(EditUninstallActions(uninstall, m_services,
                                     Runner<TfrmUninstallDeleteActionEdit>([](TfrmBaseDeleteActionEdit &d) {
                                         d.edtFilename()->SetText("{app}\\data");
                                     })));
    TSectionPage &pre = Page(PageIndex::PreCompile);
    pre.SelectRowList({0});
    EXPECT_TRUE(EditPreCompileActions(
        pre, m_services,
        Runner<TfrmPreCompileAction>([](TfrmBaseCompileAction &d) { d.edtParameters()->setText("-j2"); })));
    TSectionPage &post = Page(PageIndex::PostCompile);
    post.SelectRowList({0});
    EXPECT_TRUE(EditPostCompileActions(
        post, m_services,
        Runner<TfrmPostCompileAction>([](TfrmBaseCompileAction &d) { d.FlagBox("CmdPrompt")->click(); })));
    EXPECT_EQ(m_opened,
              QStringList({"varnook::TfrmInstallDeleteActionEdit", "varnook::TfrmInstallRunActionEdit",
                           "varnook::TfrmUninstallRunActionEdit", "varnook::TfrmUninstallDeleteActionEdit",
                           "varnook::TfrmPreCompileAction", "varnook::TfrmPostCompileAction"}));
    // An edited line keeps its fields in their old order, adds any new field after them, and ends
    // each field with "; ". A Parameters value containing a space, such as /remove /quiet, gets
    // quoted.
    QStringList expected = kActions;
    expected[1] = "Type: filesandordirs; Name: {app}\\old.exe; ";
    expected[4] = "Filename: {app}\\a.exe; Flags: WaitUntilIdle; ";
    expected[7] = "Filename: {app}\\a.exe; Parameters: \"/remove /quiet\"; RunOnceId: A; ";
    expected[10] = "Type: dirifempty; Name: {app}\\data; ";
    expected[13] = "Name: /usr/bin/make; Parameters: -j2; ";
    expected[16] = "Name: /usr/bin/true; Flags: CmdPrompt; ";
    EXPECT_EQ(Lines(), expected);
    EXPECT_TRUE(Doc().Changed());
}

// With no row selected, each command opens its dialog as a new entry.
TEST_F(ActionPagesDialogs, EditWithNothingSelectedAddsANewAction)
{
    LoadActions(kActions);
    EXPECT_TRUE(EditInstallActions(Page(PageIndex::InstallActions), m_services,
                                   Runner<TfrmInstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                                       EXPECT_TRUE(d.IsNewEntry());
                                       d.edtFilename()->SetText("{app}\\b.exe");
                                   })));
    EXPECT_TRUE(EditUninstallActions(Page(PageIndex::UninstallActions), m_services,
                                     Runner<TfrmUninstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                                         EXPECT_TRUE(d.IsNewEntry());
                                         d.edtFilename()->SetText("{app}\\c.exe");
                                         d.edtRunOnceID()->setText("C");
                                     })));
    EXPECT_TRUE(EditPreCompileActions(Page(PageIndex::PreCompile), m_services,
                                      Runner<TfrmPreCompileAction>([](TfrmBaseCompileAction &d) {
                                          EXPECT_TRUE(d.IsNewEntry());
                                          d.edtFilename()->setText("/usr/bin/git");
                                      })));
    EXPECT_TRUE(EditPostCompileActions(Page(PageIndex::PostCompile), m_services,
                                       Runner<TfrmPostCompileAction>([](TfrmBaseCompileAction &d) {
                                           EXPECT_TRUE(d.IsNewEntry());
                                           d.edtFilename()->setText("/usr/bin/scp");
                                       })));
    // The inserts run from the highest index down, so that each insert leaves the indices of the
    // ones still to come unchanged. That is why 17, 14, 8 and 5 are the positions in kActions.
    QStringList expected = kActions;
    expected.insert(17, "Name: /usr/bin/scp; ");
    expected.insert(14, "Name: /usr/bin/git; ");
    expected.insert(8, "Filename: {app}\\c.exe; RunOnceId: C; ");
    expected.insert(5, "Filename: {app}\\b.exe; ");
    EXPECT_EQ(Lines(), expected);
    EXPECT_EQ(Page(PageIndex::InstallActions).Model()->rowCount(), 3);
    EXPECT_EQ(Page(PageIndex::UninstallActions).Model()->rowCount(), 3);
}

// The script has no [InstallDelete] section, so the command appends a blank line, the new section
// header and the entry at the end. The combo is chosen by its display text, which is stored as
// dirifempty.
TEST_F(ActionPagesDialogs, NewInstallDeleteDirectoryIfEmpty)
{
    LoadActions({"[Run]", "Filename: {app}\\a.exe"});
    TSectionPage &page = Page(PageIndex::InstallActions);
    EXPECT_TRUE(NewInstallDeleteAction(
        page, m_services, Runner<TfrmInstallDeleteActionEdit>([](TfrmBaseDeleteActionEdit &d) {
            d.edtFilename()->SetText("{app}\\cache");
            d.edtType()->setCurrentIndex(d.edtType()->findText("Directory if empty"));
        })));
    EXPECT_EQ(Lines(), QStringList({"[Run]", "Filename: {app}\\a.exe", "", "[InstallDelete]",
                                    "Name: {app}\\cache; Type: dirifempty;"}));
    EXPECT_TRUE(Doc().Changed());
    // Two rows: the existing run entry and the new delete entry.
    ASSERT_EQ(page.Model()->rowCount(), 2);
    ASSERT_EQ(Doc().InstallDeleteActions().Count(), 1);
    auto *entry = dynamic_cast<TInnoScriptInstallDeleteAction *>(Doc().InstallDeleteActions().Items(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->DeleteType(), QStringLiteral("dirifempty"));
}

// Each New command adds its line after the last entry of its own section, at the index given in
// Line. A Filename containing a space is quoted. The compile action's Parameters value with a
// space stays unquoted.
TEST_F(ActionPagesDialogs, NewCommandsAppendToTheirOwnSections)
{
    const struct
    {
        const char *Name;
        int Page;
        TCommand Command;
        // Kept as a factory taking the fixture, because Runner<T> is a fixture member. Each pass
        // calls it to get its runner.
        std::function<TDialogRunner(ActionPagesDialogs &)> Runner;
        int Line; // where the new line lands
        const char *Text;
    } cases[] = {
        {"install run", PageIndex::InstallActions, &NewInstallRunAction,
         [](ActionPagesDialogs &t) {
             return t.Runner<TfrmInstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                 d.edtFilename()->SetText("{app}\\setup helper.exe");
                 d.FlagBox("PostInstall")->click();
             });
         },
         5, "Filename: \"{app}\\setup helper.exe\"; Flags: PostInstall; "},
        {"install delete", PageIndex::InstallActions, &NewInstallDeleteAction,
         [](ActionPagesDialogs &t) {
             return t.Runner<TfrmInstallDeleteActionEdit>(
                 [](TfrmBaseDeleteActionEdit &d) { d.edtFilename()->SetText("{app}\\*.tmp"); });
         },
         2, "Name: {app}\\*.tmp; Type: files; "},
        {"uninstall run", PageIndex::UninstallActions, &NewUninstallRunAction,
         [](ActionPagesDialogs &t) {
             return t.Runner<TfrmUninstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                 d.edtFilename()->SetText("{sys}\\sc.exe");
                 d.edtRunOnceID()->setText("StopService");
             });
         },
         8, "Filename: {sys}\\sc.exe; RunOnceId: StopService; "},
        {"uninstall delete", PageIndex::UninstallActions, &NewUninstallDeleteAction,
         [](ActionPagesDialogs &t) {
             return t.Runner<TfrmUninstallDeleteActionEdit>([](TfrmBaseDeleteActionEdit &d) {
                 d.edtFilename()->SetText("{localappdata}\\Sample");
                 d.edtType()->setCurrentIndex(1);
             });
         },
         11, "Name: {localappdata}\\Sample; Type: filesandordirs; "},
        {"pre-compile", PageIndex::PreCompile, &NewPreCompileAction,
         [](ActionPagesDialogs &t) {
             return t.Runner<TfrmPreCompileAction>(
                 [](TfrmBaseCompileAction &d) { d.edtFilename()->setText("/usr/bin/git"); });
         },
         14, "Name: /usr/bin/git; "},
        {"post-compile", PageIndex::PostCompile, &NewPostCompileAction,
         [](ActionPagesDialogs &t) {
             return t.Runner<TfrmPostCompileAction>([](TfrmBaseCompileAction &d) {
                 d.edtFilename()->setText("/usr/bin/scp");
                 d.edtParameters()->setText("Output/setup.exe host:");
             });
         },
         17, "Name: /usr/bin/scp; Parameters: Output/setup.exe host:; "},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Reloaded on every pass so each case starts from kActions, with the row count taken again
        // just before the command.
        LoadActions(kActions);
        TSectionPage &page = Page(c.Page);
        const int rows = page.Model()->rowCount();
        EXPECT_TRUE(c.Command(page, m_services, c.Runner(*this)));
        QStringList expected = kActions;
        expected.insert(c.Line, QString::fromLatin1(c.Text));
        EXPECT_EQ(Lines(), expected);
        EXPECT_EQ(page.Model()->rowCount(), rows + 1);
        EXPECT_TRUE(Doc().Changed());
    }
}

// Covers every command, both starting values of the modified flag, and both Cancel and Esc, which
// makes 44 runs. Nothing is written, exactly one dialog opens per run, and the Changed flag stays
// as LoadActions left it: a dismissed dialog neither sets nor clears it.
TEST_F(ActionPagesDialogs, CancelAndEscChangeNothingAndKeepTheModifiedFlag)
{
    const struct
    {
        const char *Name;
        int Page;
        TCommand Command;
        QList<int> Rows;
    } cases[] = {
        {"new install run", PageIndex::InstallActions, &NewInstallRunAction, {}},
        {"new install delete", PageIndex::InstallActions, &NewInstallDeleteAction, {}},
        {"edit install run", PageIndex::InstallActions, &EditInstallActions, {1}},
        {"edit install delete", PageIndex::InstallActions, &EditInstallActions, {0}},
        {"new uninstall run", PageIndex::UninstallActions, &NewUninstallRunAction, {}},
        {"new uninstall delete", PageIndex::UninstallActions, &NewUninstallDeleteAction, {}},
        {"edit uninstall run", PageIndex::UninstallActions, &EditUninstallActions, {1}},
        {"new pre-compile", PageIndex::PreCompile, &NewPreCompileAction, {}},
        {"edit pre-compile", PageIndex::PreCompile, &EditPreCompileActions, {0}},
        {"new post-compile", PageIndex::PostCompile, &NewPostCompileAction, {}},
        {"edit post-compile", PageIndex::PostCompile, &EditPostCompileActions, {0}},
    };
    // What a user types before giving up: a name, and a flag where the dialog has one.
    const auto type = [](TfrmBaseEdit &ADialog) {
        // Matches either a line edit named edtFilename or one whose parent has that name. In some
        // dialogs edtFilename is a composite field holding the line edit, and in others it is the
        // line edit itself.
        for (QLineEdit *edit : ADialog.findChildren<QLineEdit *>())
            if (edit->objectName() == "edtFilename" || edit->parentWidget()->objectName() == "edtFilename")
                edit->setText("typed.exe");
        // Only dialogs that have cbRunMinimized get a flag clicked. findChild returns null in the
        // others.
        if (auto *box = ADialog.findChild<QCheckBox *>("cbRunMinimized"))
            box->click();
    };
    for (const auto &c : cases) {
        for (bool modified : {false, true}) {
            for (bool esc : {false, true}) {
                SCOPED_TRACE(std::string(c.Name) + (modified ? " modified" : "") +
                             (esc ? " esc" : " cancel"));
                LoadActions(kActions, modified);
                TSectionPage &page = Page(c.Page);
                // An empty Rows list clears the selection, so a New command starts with nothing
                // selected.
                page.SelectRowList(c.Rows);
                // Cleared on each pass, so the size check counts only the dialog opened in this
                // run.
                m_opened.clear();
                // The Esc path shows the dialog and types into it first, then hands it to
                // EscRunner, which records the class name, shows it again and presses Esc. The
                // Cancel path passes false to Runner so that it closes with Cancel.
                const TDialogRunner run = esc ? TDialogRunner([&](TfrmBaseEdit &d) {
                    d.show();
                    type(d);
                    return EscRunner()(d);
                })
                                              : Runner<TfrmBaseEdit>(type, false);
                EXPECT_FALSE(c.Command(page, m_services, run));
                EXPECT_EQ(m_opened.size(), 1);
                EXPECT_EQ(Lines(), kActions);
                EXPECT_EQ(Doc().Changed(), modified);
            }
        }
    }
}

// Loads a real script from the test data and checks that saving it keeps every byte except those
// of the entries actually changed.
TEST_F(ActionPagesDialogs, RealWorldScriptChangesOnlyTheEditedLines)
{
    QTemporaryDir tmp;
    const QString source = QStringLiteral(VARNOOK_TEST_DATA "/dialogs/realworld-actions.iss");
    const QByteArray original = ReadTestFile(source);
    ASSERT_FALSE(original.isEmpty());
    ASSERT_TRUE(Doc().LoadFromFile(source));
    Doc().SetChanged(false); // as the main window leaves a script it opened

    // Untouched dialogs over several entries rewrite nothing, not even the lines' spacing.
    TSectionPage &install = Page(PageIndex::InstallActions);
    ASSERT_EQ(install.Model()->rowCount(), 5); // two deletes, three runs
    // Rows 2 to 4 are the three run entries, which open one dialog together. Rows 0 and 1 are the
    // two delete entries. A command returns false when its dialog changed nothing.
    install.SelectRowList({2, 3, 4});
    EXPECT_FALSE(EditInstallActions(install, m_services, Runner<TfrmInstallRunActionEdit>()));
    install.SelectRowList({0, 1});
    EXPECT_FALSE(EditInstallActions(install, m_services, Runner<TfrmInstallDeleteActionEdit>()));
    EXPECT_FALSE(Doc().Changed());
    const QString unchanged = tmp.filePath("unchanged.iss");
    ASSERT_TRUE(Doc().SaveToFile(unchanged));
    // A byte comparison, so the line endings and the spacing inside the lines must survive the
    // load and save.
    EXPECT_EQ(ReadTestFile(unchanged), original);

    // The launch entry gets a flag; the service entry inside #ifdef loses runhidden.
    install.SelectRowList({3});
    EXPECT_TRUE(EditInstallActions(install, m_services,
                                   Runner<TfrmInstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                                       // The description shows the preprocessor expression exactly
                                       // as written in the file, braces and quotes included.
                                       EXPECT_EQ(d.edtDescription()->text(),
                                                 QStringLiteral("{cm:LaunchProgram,{#StringChange(MyAppName, "
                                                                "'&', '&&')}}"));
                                       d.FlagBox("RunMaximized")->click();
                                   })));
    TSectionPage &uninstall = Page(PageIndex::UninstallActions);
    uninstall.SelectRowList({1});
    EXPECT_TRUE(EditUninstallActions(uninstall, m_services,
                                     Runner<TfrmUninstallRunActionEdit>([](TfrmBaseRunActionEdit &d) {
                                         EXPECT_EQ(d.edtRunOnceID()->text(), QStringLiteral("RemoveService"));
                                         d.FlagBox("RunHidden")->click();
                                     })));
    const QString edited = tmp.filePath("edited.iss");
    ASSERT_TRUE(Doc().SaveToFile(edited));
    QByteArray expected = original;
    // Only the two edited lines differ. The new flag is added to the existing Flags list with a
    // space, followed by "; ". Unticking RunHidden empties the list, so the whole Flags field is
    // dropped. The CRLF endings stay.
    expected.replace("Flags: nowait postinstall skipifsilent\r\n",
                     "Flags: nowait postinstall skipifsilent RunMaximized; \r\n");
    expected.replace("RunOnceId: \"RemoveService\"; Flags: runhidden\r\n",
                     "RunOnceId: \"RemoveService\"; \r\n");
    // Stops early if a replace pattern found nothing in the file, so such a failure points at the
    // patterns rather than at the save.
    ASSERT_NE(expected, original);
    EXPECT_EQ(ReadTestFile(edited), expected);
}

// In each dialog, each file field's line edit uses a custom context menu. Sending its request
// signal pops up the base form's popupEditWithDirs menu and sets the outer field widget as its
// Target. Choosing an entry in that menu then writes the constant into the line edit.
TEST_F(ActionPagesDialogs, ConstantsMenuIsTheContextMenuOfTheFileFields)
{
    LoadActions(kActions);
    // New dialogs with no entries, so every field starts empty.
    auto run = Open<TfrmUninstallRunActionEdit>({});
    auto remove = Open<TfrmInstallDeleteActionEdit>({});
    auto pre = Open<TfrmPreCompileAction>({});
    const struct
    {
        TfrmBaseEdit *Dialog;
        QWidget *Field;
        QLineEdit *Edit;
    } cases[] = {
        {run.get(), run->edtFilename(), run->edtFilename()->Edit()},
        {run.get(), run->edtWorkingDir(), run->edtWorkingDir()->Edit()},
        {remove.get(), remove->edtFilename(), remove->edtFilename()->Edit()},
        {pre.get(), pre->edtFilename(), pre->edtFilename()},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(c.Edit->contextMenuPolicy(), Qt::CustomContextMenu);
        Q_EMIT c.Edit->customContextMenuRequested(QPoint(1, 1));
        QMenu *menu = c.Dialog->Base()->popupEditWithDirs();
        // The menu is only checked and triggered, so it is hidden at once rather than left open.
        menu->hide();
        EXPECT_EQ(c.Dialog->Base()->Target(), c.Field);
        QAction *app = FindMenuAction(menu, "{app} The application directory");
        ASSERT_NE(app, nullptr);
        app->trigger();
        // The field was empty, so the inserted constant makes up its whole text.
        EXPECT_EQ(c.Edit->text(), QStringLiteral("{app}"));
    }
}

} // namespace
