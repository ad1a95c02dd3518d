// No edit is lost between the script, its include tabs, the files on disk and the dialogs: a
// reload waits for open dialogs, a file has one buffer, Save writes only what changed and asks
// before it overwrites a change made outside, and the untitled script's save question saves all.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "app/ApplicationSetup.h"
#include "editor/IncludeTabs.h"
#include "script/InnoScript.h"

#include <QDialog>
#include <QLabel>
#include <QTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <functional>

using namespace varnook;
using namespace varnook::test;

namespace {

// This fragment of the reload question's text is used to pick that question out of the collected
// message texts.
const QString kReloadQuestion = QStringLiteral("has been modified outside of Varnook");

// Gives the file another content and the modification time of AShift seconds from now.
void ChangeOutside(const QString &APath, const QByteArray &ABytes, const QDateTime &ATime)
{
    // The bytes are written first. The file is then opened only to set its modification time to
    // ATime, which callers derive from the old time plus a shift. An ASSERT failure here returns
    // from this helper, not from the test.
    WriteTestFile(APath, ABytes);
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(ATime, QFileDevice::FileModificationTime));
}

QDateTime ModifiedTime(const QString &APath)
{
    return QFileInfo(APath).lastModified();
}

// The application comes back to the front, as after the user was in another program.
void Activate()
{
    // The tests rely on this signal to set off the check for files changed outside.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

// Counts how many texts contain APart. The first test uses it to prove that the reload question
// came exactly once.
int CountContaining(const QStringList &ATexts, const QString &APart)
{
    int count = 0;
    for (const QString &text : ATexts)
        count += text.contains(APart) ? 1 : 0;
    return count;
}

// Opens the include on the script pane's line ALine through Ctrl+Enter's command.
void OpenIncludeOnLine(TfrmMain &w, int ALine)
{
    // Tab 0 is the script's own tab. Selecting it first makes the command read the cursor line of
    // the script pane and not that of an include pane.
    w.IncludeTabs()->Tabs()->setCurrentIndex(0);
    Pane(w, "SynEditInno")->setCursorPosition(ALine, 0);
    Act(w, "actOpenIncludeFile")->trigger();
}

QsciScintilla *IncludePane(TfrmMain &w, int AIndex)
{
    // Items(0) is the first opened include, which appears on tab 1 after the script's tab 0.
    return w.IncludeTabs()->Includes().Items(AIndex)->SynEdit();
}

// A custom-message dialog is open when the file changes outside and the application is activated.
// No question may appear while the dialog is open, and OK must store the edit in the loaded
// script. Once the command returns, a single reload question comes, and Yes loads the outside
// content.
TEST(MainWindowFileSafety, ChangeOutsideWaitsUntilTheEntryDialogHasStoredItsEdit)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    const QString script = f.Path("a.iss");
    WriteTestFile(script, "[CustomMessages]\r\nA=Hi\r\nB=There\r\n");
    w.OpenScript(script);
    w.show();
    w.ShowPage(TPage::CustomMessages);
    Flush();
    auto *list = w.findChild<QTableView *>(QStringLiteral("listCustomMessages"));
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    Flush();

    // While the dialog is open the file changes outside and the application is activated; the
    // reload would free the entry the dialog writes on OK.
    f.Messages.Answers = {QMessageBox::Yes};
    int questionsWhileOpen = -1;
    bool dialogSeen = false;
    // trigger() below does not return while the dialog is open, so a 5 ms timer looks for the
    // modal dialog and acts on it from inside its event loop.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &w, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // dialogSeen keeps the body to a single run even if the timer fires again before it has
        // stopped.
        if (!dialog || dialogSeen)
            return;
        poll.stop();
        dialogSeen = true;
        // The time is set 5 s past the time read at open, so the change shows in both the size and
        // the time.
        ChangeOutside(script, "[CustomMessages]\r\nA=Outside\r\n", ModifiedTime(script).addSecs(5));
        Activate();
        Flush();
        // The count is taken before OK is pressed, so it covers only the time the dialog was open.
        questionsWhileOpen = int(f.Messages.Texts.size());
        dialog->findChild<QTextEdit *>(QStringLiteral("edtCustomMessage"))
            ->setPlainText(QStringLiteral("Hello"));
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->text() == QStringLiteral("OK") && dialog->isVisible())
                button->click();
        }
        if (dialog->isVisible())
            dialog->reject(); // never left open, whatever failed
    });
    poll.start();
    Act(w, "actCustomMessageEdit")->trigger();
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(questionsWhileOpen, 0) << "no question while the dialog is open";
    // "A=Hello" in the lines shows that the dialog stored its edit before any reload happened.
    EXPECT_TRUE(w.Script()->Script().Lines().contains(QStringLiteral("A=Hello")));
    EXPECT_TRUE(w.OutsideCheckPending());

    // Once the command has returned, the question comes; Yes reloads the file.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.Messages.Texts.isEmpty(); }, 5000));
    EXPECT_EQ(CountContaining(f.Messages.Texts, kReloadQuestion), 1) << f.Messages.Texts.join(u'|').toStdString();
    Flush();
    // Yes replaces the whole document with the outside file, so both the "Hello" edit and the B
    // line are gone.
    EXPECT_EQ(w.Script()->Script().Lines(),
              (QStringList{QStringLiteral("[CustomMessages]"), QStringLiteral("A=Outside")}));
    EXPECT_FALSE(w.OutsideCheckPending());
}

// A script, an include that includes the script back, and a link to the include.
struct TLinkedFiles
{
    // Main.iss includes inc.iss and link.iss, and inc.iss includes Main.iss back. QFile::link
    // makes link.iss a link to inc.iss, and EXPECT_TRUE reports it where the link cannot be made.
    explicit TLinkedFiles(const TWindowFixture &f)
        : Script(f.Path("Main.iss")), Include(f.Path("inc.iss")), Link(f.Path("link.iss"))
    {
        WriteTestFile(Script, "[Setup]\r\nAppName=x\r\n#include \"inc.iss\"\r\n#include \"link.iss\"\r\n");
        WriteTestFile(Include, "#include \"Main.iss\"\r\n#define A 1\r\n");
        EXPECT_TRUE(QFile::link(Include, Link));
    }
    QString Script;
    QString Include;
    QString Link;
};

// Each case reaches a file that is already open by another route. The window must keep Main.iss as
// the script, keep a single include tab and show the tab where that file is open. Edits in both
// panes must then save into their own files.
TEST(MainWindowFileSafety, AFileAlreadyOpenIsShownWhereItIsOpen)
{
    const struct
    {
        const char *Name;
        std::function<void(TfrmMain &, const TLinkedFiles &)> OpenAgain;
        int ShownTab;
    } cases[] = {
        {"the include opened as the script",
         [](TfrmMain &w, const TLinkedFiles &files) { w.OpenScript(files.Include); }, 1},
        {"the script reached through the include's own #include",
         [](TfrmMain &w, const TLinkedFiles &) {
             IncludePane(w, 0)->setCursorPosition(0, 0);
             Act(w, "actOpenIncludeFile")->trigger();
         },
         0},
        {"the include reached through a link",
         [](TfrmMain &w, const TLinkedFiles &) { OpenIncludeOnLine(w, 3); }, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        const TLinkedFiles files(f);
        w.OpenScript(files.Script);
        OpenIncludeOnLine(w, 2);
        ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
        c.OpenAgain(w, files);
        Flush();
        EXPECT_EQ(w.Script()->Filename(), files.Script);
        EXPECT_EQ(w.IncludeTabs()->Includes().Count(), 1);
        EXPECT_EQ(w.IncludeTabs()->Tabs()->currentIndex(), c.ShownTab);

        // Each file's edits land in it; no second buffer writes older text over them.
        Pane(w, "SynEditInno")->insertAt(QStringLiteral("; script edit\r\n"), 0, 0);
        IncludePane(w, 0)->insertAt(QStringLiteral("; include edit\r\n"), 0, 0);
        Act(w, "actSave")->trigger();
        EXPECT_TRUE(ReadTestFile(files.Script).startsWith("; script edit\r\n[Setup]"));
        // The include must hold exactly the edit plus its original text, proving that no other
        // buffer wrote over it.
        EXPECT_EQ(ReadTestFile(files.Include), "; include edit\r\n#include \"Main.iss\"\r\n#define A 1\r\n");
    }
}

// Save As onto link.iss, which leads to the open include, must be refused with a single message.
// The script keeps its name, and inc.iss keeps its bytes.
TEST(MainWindowFileSafety, SaveAsOntoAnOpenIncludeIsRefused)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    const TLinkedFiles files(f);
    w.OpenScript(files.Script);
    OpenIncludeOnLine(w, 2);
    f.Dialogs.SaveName = files.Link;
    f.Messages.Answers = {QMessageBox::Ok};
    Act(w, "actSaveAs")->trigger();
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_TRUE(
        f.Messages.Texts[0].startsWith(QStringLiteral("The selected file is open as an #include file...")));
    EXPECT_EQ(w.Script()->Filename(), files.Script);
    EXPECT_EQ(ReadTestFile(files.Include), "#include \"Main.iss\"\r\n#define A 1\r\n");
}

TEST(MainWindowFileSafety, SaveWritesOnlyWhatChangedAndAsksBeforeOverwritingAChangeMadeOutside)
{
    const QByteArray original = "#define A 1\r\n";
    // The two contents differ in length by one byte, 13 against 14, so the case with a Shift of 0
    // is told apart by size alone.
    const QByteArray outside = "#define A 22\r\n";
    const struct
    {
        const char *Name;
        bool EditedInTab;
        int Shift; // seconds from the time the file had; 0 keeps the time, only the size differs
        QMessageBox::StandardButton SaveAnswer; // NoButton: Save asks nothing
        QByteArray Expected;
    } cases[] = {
        {"unchanged tab, newer file", false, 5, QMessageBox::NoButton, outside},
        {"unchanged tab, older file put back", false, -3600, QMessageBox::NoButton, outside},
        {"unchanged tab, same time, other size", false, 0, QMessageBox::NoButton, outside},
        {"edited tab, newer file, keep the file", true, 5, QMessageBox::No, outside},
        {"edited tab, older file, keep the file", true, -3600, QMessageBox::No, outside},
        {"edited tab, newer file, overwrite it", true, 5, QMessageBox::Yes, "; tab\r\n" + original},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        WriteTestFile(f.Path("Main.iss"), "[Setup]\r\nAppName=x\r\n#include \"inc.iss\"\r\n");
        WriteTestFile(f.Path("inc.iss"), original);
        w.OpenScript(f.Path("Main.iss"));
        OpenIncludeOnLine(w, 2);
        if (c.EditedInTab)
            IncludePane(w, 0)->insertAt(QStringLiteral("; tab\r\n"), 0, 0);
        Pane(w, "SynEditInno")->insertAt(QStringLiteral("; script\r\n"), 0, 0);
        ChangeOutside(f.Path("inc.iss"), outside, ModifiedTime(f.Path("inc.iss")).addSecs(c.Shift));

        // Every change of time or size is offered for reloading; the user declines.
        f.Messages.Answers = {QMessageBox::No};
        Activate();
        ASSERT_EQ(f.Messages.Texts.size(), 1);
        EXPECT_TRUE(f.Messages.Texts[0].contains(kReloadQuestion));
        // The question warns about losing changes only when the tab holds an edit.
        EXPECT_EQ(f.Messages.Texts[0].contains(QStringLiteral("lose your changes")), c.EditedInTab);

        f.Messages.Answers = {c.SaveAnswer};
        Act(w, "actSave")->trigger();
        const bool asked = c.SaveAnswer != QMessageBox::NoButton;
        // Save adds a second message only when the tab was edited, because an unchanged tab is not
        // written at all.
        ASSERT_EQ(f.Messages.Texts.size(), asked ? 2 : 1);
        if (asked) {
            EXPECT_TRUE(f.Messages.Texts[1].contains(QStringLiteral("overwrite it with your changes")));
        }
        EXPECT_EQ(ReadTestFile(f.Path("inc.iss")), c.Expected);
        EXPECT_TRUE(ReadTestFile(f.Path("Main.iss")).startsWith("; script\r\n"));
        // The tab stays changed only when the user kept the outside file. Yes writes the tab, and
        // the unedited tabs had nothing to write.
        EXPECT_EQ(w.IncludeTabs()->Includes().Items(0)->Changed(), c.SaveAnswer == QMessageBox::No);
    }
}

// The script is replaced outside with an older time. While it is unchanged in the window, Save
// writes the include only and asks nothing. Once the script pane is edited, Save asks before
// overwriting. Yes writes the edit, and No keeps both the file and the changed flag.
TEST(MainWindowFileSafety, TheScriptChangedOutsideIsNotOverwrittenUnasked)
{
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        const QString script = f.Path("Main.iss");
        WriteTestFile(script, "[Setup]\r\nAppName=x\r\n#include \"inc.iss\"\r\n");
        WriteTestFile(f.Path("inc.iss"), "#define A 1\r\n");
        w.OpenScript(script);
        OpenIncludeOnLine(w, 2);
        // The script put back from a backup, unchanged here: Save writes the include only.
        const QByteArray restored = "[Setup]\r\nAppName=restored\r\n";
        // A time 60 s older than before still counts as an outside change.
        ChangeOutside(script, restored, ModifiedTime(script).addSecs(-60));
        IncludePane(w, 0)->insertAt(QStringLiteral("; tab\r\n"), 0, 0);
        Act(w, "actSave")->trigger();
        EXPECT_EQ(ReadTestFile(f.Path("inc.iss")), "; tab\r\n#define A 1\r\n");
        EXPECT_EQ(ReadTestFile(script), restored);
        EXPECT_TRUE(f.Messages.Texts.isEmpty());

        // Changed here as well: Save asks before either is lost.
        Pane(w, "SynEditInno")->insertAt(QStringLiteral("; mine\r\n"), 0, 0);
        Flush();
        f.Messages.Answers = {answer};
        Act(w, "actSave")->trigger();
        ASSERT_EQ(f.Messages.Texts.size(), 1);
        EXPECT_TRUE(f.Messages.Texts[0].contains(QStringLiteral("overwrite it with your changes")));
        EXPECT_EQ(ReadTestFile(script).startsWith("; mine\r\n[Setup]\r\nAppName=x\r\n"),
                  answer == QMessageBox::Yes);
        EXPECT_EQ(w.Script()->Changed(), answer == QMessageBox::No);
    }
}

// An untitled script includes a file whose tab holds an edit. New, Close and Exit each ask whether
// to save, answered Yes, and take the name from the save dialog. A file that already exists brings
// an overwrite question. Answering No to it saves nothing and leaves the script and the tab as
// they were.
TEST(MainWindowFileSafety, TheUntitledScriptsSaveQuestionSavesTheIncludesAndAsksBeforeOverwriting)
{
    const char *commands[] = {"actNewProject", "actCloseCurrent", "actExit"};
    const struct
    {
        const char *Name;
        bool Exists;
        QMessageBox::StandardButton Overwrite; // NoButton: not asked
        bool Saved;
    } targets[] = {
        {"a new file", false, QMessageBox::NoButton, true},
        {"an existing file, kept", true, QMessageBox::No, false},
        {"an existing file, overwritten", true, QMessageBox::Yes, true},
    };
    for (const char *command : commands) {
        for (const auto &target : targets) {
            SCOPED_TRACE(std::string(command) + ", " + target.Name);
            TWindowFixture f;
            TfrmMain &w = *f.Window;
            const QString include = f.Path("inc.iss");
            const QString chosen = f.Path("chosen.iss");
            WriteTestFile(include, "#define A 1\r\n");
            if (target.Exists)
                WriteTestFile(chosen, "old\r\n");
            ASSERT_TRUE(w.Script()->Filename().isEmpty());
            Pane(w, "SynEditInno")
                ->setText(QStringLiteral("#include \"") + include + QStringLiteral("\"\r\n"));
            OpenIncludeOnLine(w, 0);
            ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
            IncludePane(w, 0)->insertAt(QStringLiteral("; tab\r\n"), 0, 0);

            f.Dialogs.SaveName = chosen;
            // Answers are consumed in order: Yes goes to the save question, and the overwrite
            // answer, when one is expected, comes second.
            f.Messages.Answers = {QMessageBox::Yes};
            if (target.Overwrite != QMessageBox::NoButton)
                f.Messages.Answers.push_back(target.Overwrite);
            Act(w, command)->trigger();
            EXPECT_EQ(f.Messages.Texts.size(), target.Overwrite != QMessageBox::NoButton ? 2 : 1);
            if (target.Overwrite != QMessageBox::NoButton) {
                EXPECT_TRUE(f.Messages.Texts[1].startsWith(
                    QStringLiteral("The selected filename already exists...")));
            }
            EXPECT_EQ(ReadTestFile(include), target.Saved ? "; tab\r\n#define A 1\r\n" : "#define A 1\r\n");
            // chosen.iss holds the #include line only when the script was saved there.
            EXPECT_EQ(ReadTestFile(chosen).contains("#include"), target.Saved);
            if (!target.Saved) {
                // Nothing is lost: the script and the include tab stay as they were.
                EXPECT_TRUE(Pane(w, "SynEditInno")->text().startsWith(QStringLiteral("#include")));
                ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
                EXPECT_TRUE(w.IncludeTabs()->Includes().Items(0)->Changed());
                EXPECT_EQ(ReadTestFile(chosen), "old\r\n");
            }
        }
    }
}

// The Files panel is clicked while the message-box expert is running from the Code page. The page
// change must wait until the expert's code is in the script. A later [Code] edit in the script
// pane must then survive a save made from the Files page.
TEST(MainWindowFileSafety, APageChosenWhileTheExpertTypesWaitsForIt)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    const QString script = f.Path("a.iss");
    WriteTestFile(script, "[Setup]\r\nAppName=x\r\n\r\n[Code]\r\nprocedure A;\r\nbegin\r\nend;\r\n");
    w.OpenScript(script);
    w.ShowPage(TPage::Code);
    Flush();
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    pascal->setCursorPosition(2, 0);
    // f.ExpertCode is the code the fixture's expert hands back. The ASSERT makes sure it is not
    // empty, so the MsgBox check below has something to find.
    f.ExpertCode = GenerateMsgBoxCode({{QStringLiteral("Hi")},
                                       true,
                                       TMsgBoxType::Information,
                                       TMsgBoxButtons::Ok,
                                       TMsgBoxEmbed::MessageOnly,
                                       {}});
    ASSERT_FALSE(f.ExpertCode.Text.isEmpty());

    // The Files panel is clicked while the expert is busy.
    auto *files = w.findChild<QToolButton *>(QStringLiteral("optPanel2"));
    // singleShot(0) queues the click, so it fires during the first event processing inside the
    // expert's run rather than before the action starts.
    QTimer::singleShot(0, &w, [files] { files->click(); });
    Act(w, "actExpertMessageBox")->trigger();
    Flush();
    EXPECT_EQ(w.ActivePage(), TPage::Files);
    EXPECT_TRUE(w.Script()->Script().Text().contains(QStringLiteral("MsgBox('Hi'")));

    // [Code] edited in the script pane afterwards is not overwritten by the Pascal pane when
    // the script is saved from a list page.
    w.findChild<QToolButton *>(QStringLiteral("optPanel1"))->click();
    Flush();
    QsciScintilla *pane = Pane(w, "SynEditInno");
    // This finds the document line of procedure A's "begin". The edit goes on the line after it,
    // inside the body.
    const int begin = int(w.Script()->Script().Lines().indexOf(QStringLiteral("begin")));
    ASSERT_GT(begin, 0);
    pane->insertAt(QStringLiteral("  // edited in the script pane\r\n"), begin + 1, 0);
    files->click();
    Flush();
    Act(w, "actSave")->trigger();
    const QByteArray saved = ReadTestFile(script);
    EXPECT_TRUE(saved.contains("// edited in the script pane")) << saved.constData();
    EXPECT_TRUE(saved.contains("MsgBox('Hi'")) << saved.constData();
}

// The "Modified" label follows the file on the current tab. Save As renames the script's tab and
// the window title, even when it is run from the include's tab.
TEST(MainWindowFileSafety, TabNamesAndModifiedFollowTheFileShown)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    WriteTestFile(f.Path("Main.iss"), "[Setup]\r\nAppName=x\r\n#include \"inc.iss\"\r\n");
    WriteTestFile(f.Path("inc.iss"), "#define A 1\r\n");
    w.OpenScript(f.Path("Main.iss"));
    OpenIncludeOnLine(w, 2);
    w.show();
    auto *modified = w.findChild<QLabel *>(QStringLiteral("StatusPanel1"));
    EXPECT_EQ(modified->text(), QString());

    // Typing into the include pane marks its tab as modified. Switching to tab 0 clears the label
    // because the script itself has no edit.
    QTest::keyClicks(IncludePane(w, 0), QStringLiteral("; x"));
    EXPECT_EQ(modified->text(), QStringLiteral("Modified"));
    w.IncludeTabs()->Tabs()->setCurrentIndex(0);
    EXPECT_EQ(modified->text(), QString()) << "the script itself is unchanged";

    // Save as renames the script's tab; the include tab stays where it is.
    w.IncludeTabs()->Tabs()->setCurrentIndex(1);
    f.Dialogs.SaveName = f.Path("Renamed.iss");
    Act(w, "actSaveAs")->trigger();
    QTabBar *tabs = w.IncludeTabs()->Tabs();
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Renamed.iss"));
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("inc.iss"));
    EXPECT_TRUE(w.windowTitle().endsWith(QStringLiteral(" - Renamed.iss")));
}

// SetUpApplication must set the application name to Varnook without a display name of its own.
// Setting the name to Probe shows that the display name follows it, and the original name is then
// restored for the tests that follow.
TEST(MainWindowFileSafety, WindowTitlesAreExactlyWhatTheWindowsSet)
{
    EnsureApplication();
    const QString name = QCoreApplication::applicationName();
    SetUpApplication();
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Varnook"));
    // A display name of its own would be appended to every title; without one it follows the
    // application name.
    QCoreApplication::setApplicationName(QStringLiteral("Probe"));
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), QStringLiteral("Probe"));
    QCoreApplication::setApplicationName(name);
}

} // namespace
