// What reaches the disk follows the user's answers: edits declined at a save question are never
// written later, an include tab is written over a change made outside only when the user agrees,
// a reload leaves the script as the file is, the wizard asks once, the message box expert's text
// lands whole in the script it was asked for, hard-linked files keep all their names, and the
// includes of an untitled script are saved with it.

#include "MainWindowTestSupport.h"

#include "../TestFiles.h"
#include "../script/QStringPrinter.h"

#include "editor/IncludeTabs.h"
#include "script/InnoScript.h"
#include "wizard/ScriptWizard.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace varnook;
using namespace varnook::test;

namespace {

const QByteArray kMain = "[Setup]\r\nAppName=x\r\n#include \"inc.iss\"\r\n";
const QByteArray kInclude = "#define A 1\r\n";
const QByteArray kOther = "[Setup]\r\nAppName=other\r\n";

// Takes the file's modification time before writing, then sets the new content's time
// AShiftSeconds later than that. A write in the same second as the last one would otherwise leave
// the recorded time unchanged and the change unseen. A failed ASSERT here returns only from this
// helper; the calling test goes on.
void ChangeOutside(const QString &APath, const QByteArray &ABytes, int AShiftSeconds = 5)
{
    const QDateTime time = QFileInfo(APath).lastModified().addSecs(AShiftSeconds);
    WriteTestFile(APath, ABytes);
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The application comes back to the front, as after the user was in another program.
void Activate()
{
    // Emitting the signal by hand runs whatever listens for the application coming active. The
    // tests below rely on this for the check of files changed outside, with no real focus change
    // from the window system.
    emit qApp->applicationStateChanged(Qt::ApplicationActive);
}

// AIndex counts includes only. Its tab is AIndex + 1, because tab 0 holds the script, as
// TypeIntoInclude shows.
QsciScintilla *IncludePane(TfrmMain &w, int AIndex)
{
    return w.IncludeTabs()->Includes().Items(AIndex)->SynEdit();
}

// Opens the include on the script pane's line ALine through Ctrl+Enter's command.
void OpenIncludeOnLine(TfrmMain &w, int ALine)
{
    // Tab 0 is the script's tab. ALine is zero-based, so 2 is kMain's #include line.
    w.IncludeTabs()->Tabs()->setCurrentIndex(0);
    Pane(w, "SynEditInno")->setCursorPosition(ALine, 0);
    Act(w, "actOpenIncludeFile")->trigger();
}

// Types a comment line and Enter at the start of the pane: one key per character, any
// character (QTest::keyClicks takes Latin-1 only).
void TypeLine(QsciScintilla *APane, const QString &AText)
{
    APane->setCursorPosition(0, 0);
    for (qsizetype i = 0; i < AText.size(); ++i) {
        // A character outside the BMP is two UTF-16 units, a high surrogate then a low one. Both
        // go in one event so the pane never gets half a pair. For example, an emoji has size 2, so
        // length is 2 and i += 1 skips the low unit. A high surrogate at the very end is sent
        // alone.
        const qsizetype length = AText.at(i).isHighSurrogate() && i + 1 < AText.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, APane, Qt::Key_unknown, AText.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
    // Return ends the typed line; the expected file contents show it is written as CRLF.
    QTest::keyClick(APane, Qt::Key_Return);
    Flush();
}

// The script pane's tab is selected first.
void TypeIntoScript(TfrmMain &w, const QString &AText)
{
    w.IncludeTabs()->Tabs()->setCurrentIndex(0);
    TypeLine(Pane(w, "SynEditInno"), AText);
}

void TypeIntoInclude(TfrmMain &w, int AIndex, const QString &AText)
{
    w.IncludeTabs()->Tabs()->setCurrentIndex(AIndex + 1);
    TypeLine(IncludePane(w, AIndex), AText);
}

QString StatusModified(TfrmMain &w)
{
    // The reload test expects this label to be empty once the script has no unsaved changes.
    return w.findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text();
}

QAction *RecentItem(TfrmMain &w, const QString &APath)
{
    // Entries are matched by tooltip against the full path; nullptr comes back when none matches,
    // and callers ASSERT on that.
    for (QAction *item : w.findChild<QMenu *>(QStringLiteral("menuRecent"))->actions()) {
        if (item->toolTip() == APath)
            return item;
    }
    return nullptr;
}

// Main.iss with its include open in a tab and edited, and the script edited too.
struct TEditedScript
{
    // Other is opened before Main so Main ends up as the current script. The EXPECTs confirm that
    // both the script and the include carry unsaved edits before any test acts, so a save question
    // must come.
    explicit TEditedScript(TWindowFixture &f)
        : Main(f.Path("Main.iss")), Include(f.Path("inc.iss")), Other(f.Path("Other.iss"))
    {
        WriteTestFile(Main, kMain);
        WriteTestFile(Include, kInclude);
        WriteTestFile(Other, kOther);
        TfrmMain &w = *f.Window;
        w.show();
        w.OpenScript(Other); // in the recent list
        w.OpenScript(Main);
        OpenIncludeOnLine(w, 2);
        EXPECT_EQ(w.IncludeTabs()->Includes().Count(), 1);
        TypeIntoInclude(w, 0, QStringLiteral("; declined include edit"));
        TypeIntoScript(w, QStringLiteral("; declined script edit"));
        EXPECT_TRUE(w.Script()->Changed());
        EXPECT_TRUE(w.IncludeTabs()->Includes().Items(0)->Changed());
    }
    QString Main;
    QString Include;
    QString Other;
};

TEST(MainWindowDiskWrites, OpenAfterNoNeverWritesTheDeclinedEdits)
{
    // Each way of opening Other runs with both No and Cancel, every run on a fresh fixture and
    // freshly edited files.
    const struct
    {
        const char *Name;
        std::function<void(TWindowFixture &, const TEditedScript &)> Open;
    } commands[] = {
        {"Open",
         [](TWindowFixture &f, const TEditedScript &files) {
             f.Dialogs.OpenName = files.Other;
             Act(*f.Window, "actOpen")->trigger();
         }},
        {"Open Recent",
         [](TWindowFixture &f, const TEditedScript &files) {
             QAction *item = RecentItem(*f.Window, files.Other);
             ASSERT_NE(item, nullptr);
             item->trigger();
         }},
    };
    for (const auto &command : commands) {
        for (const auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
            SCOPED_TRACE(std::string(command.Name) + (answer == QMessageBox::No ? ", No" : ", Cancel"));
            TWindowFixture f;
            TfrmMain &w = *f.Window;
            const TEditedScript files(f);
            // One answer, for the single save question this flow is expected to raise.
            f.Messages.Answers = {answer};
            command.Open(f, files);
            ASSERT_EQ(f.Messages.Texts.size(), 1);
            // The question names both changed files, the script first, one per line.
            EXPECT_TRUE(f.Messages.Texts[0].contains(QStringLiteral("Main.iss\ninc.iss")));
            if (answer == QMessageBox::Cancel) {
                // Nothing is lost either: the script and the include keep their edits.
                EXPECT_EQ(w.Script()->Filename(), files.Main);
                ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
                EXPECT_TRUE(IncludePane(w, 0)->text().startsWith(QStringLiteral("; declined include edit")));
                continue;
            }
            // After No, Other replaces Main, and the include tab is dropped with its edits,
            // leaving only the script's tab.
            EXPECT_EQ(w.Script()->Filename(), files.Other);
            EXPECT_EQ(w.IncludeTabs()->Includes().Count(), 0) << "the declined include tab is closed";
            EXPECT_EQ(w.IncludeTabs()->Tabs()->count(), 1);

            // Work on the other script, save it and leave: the declined edits never reach the disk.
            TypeIntoScript(w, QStringLiteral("; other"));
            Act(w, "actSave")->trigger();
            w.close();
            EXPECT_EQ(ReadTestFile(files.Other), "; other\r\n" + kOther);
            EXPECT_EQ(ReadTestFile(files.Include), kInclude);
            EXPECT_EQ(ReadTestFile(files.Main), kMain);
            // Still one question in all: neither Save nor closing the window asks again about the
            // declined edits.
            EXPECT_EQ(f.Messages.Texts.size(), 1) << f.Messages.Texts.join(u'|').toStdString();
        }
    }
}

TEST(MainWindowDiskWrites, OpeningTheFileOfAnIncludeTabShowsItWithoutAsking)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    const TEditedScript files(f);
    f.Dialogs.OpenName = files.Include;
    Act(w, "actOpen")->trigger();
    // Opening a file already shown in an include tab just brings that tab forward. Main stays the
    // current script and the include keeps its edits.
    EXPECT_TRUE(f.Messages.Texts.isEmpty()) << "nothing is replaced, so nothing is asked";
    EXPECT_EQ(w.Script()->Filename(), files.Main);
    EXPECT_EQ(w.IncludeTabs()->Tabs()->currentIndex(), 1);
    EXPECT_TRUE(w.IncludeTabs()->Includes().Items(0)->Changed());
}

void ClickCloseButton(QTabBar *ATabs, int ATab)
{
    // The close button's side depends on the style, so the right side is tried first, then the
    // left. The ASSERT stops the helper when neither holds a button.
    QWidget *button = ATabs->tabButton(ATab, QTabBar::RightSide);
    if (!button)
        button = ATabs->tabButton(ATab, QTabBar::LeftSide);
    ASSERT_NE(qobject_cast<QAbstractButton *>(button), nullptr);
    qobject_cast<QAbstractButton *>(button)->click();
}

TEST(MainWindowDiskWrites, ClosingAnIncludeTabWithYesAsksBeforeWritingOverAChangeMadeOutside)
{
    // Differs from kInclude, so a run where nothing is written can be told apart from the original
    // bytes.
    const QByteArray outside = "#define A 22\r\n";
    const struct
    {
        const char *Name;
        bool ChangedOutside;
        QMessageBox::StandardButton Overwrite; // NoButton: not asked
        bool Written;
    } cases[] = {
        {"changed outside, keep the file", true, QMessageBox::No, false},
        {"changed outside, overwrite it", true, QMessageBox::Yes, true},
        {"not changed outside", false, QMessageBox::NoButton, true},
    };
    // Three runs: an outside change that the user keeps or overwrites, and no outside change,
    // where no overwrite question is expected.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        WriteTestFile(f.Path("Main.iss"), kMain);
        WriteTestFile(f.Path("inc.iss"), kInclude);
        w.show();
        w.OpenScript(f.Path("Main.iss"));
        OpenIncludeOnLine(w, 2);
        TypeIntoInclude(w, 0, QStringLiteral("; mine"));
        if (c.ChangedOutside)
            ChangeOutside(f.Path("inc.iss"), outside);
        // Taken after any outside change, this is what the file must still hold when nothing is
        // written.
        const QByteArray before = ReadTestFile(f.Path("inc.iss"));

        // The first Yes answers the save question on closing the tab. A second answer is queued
        // only when an overwrite question is expected.
        f.Messages.Answers = {QMessageBox::Yes};
        if (c.Overwrite != QMessageBox::NoButton)
            f.Messages.Answers.push_back(c.Overwrite);
        ClickCloseButton(w.IncludeTabs()->Tabs(), 1);
        Flush();
        ASSERT_EQ(f.Messages.Texts.size(), c.Overwrite != QMessageBox::NoButton ? 2 : 1);
        EXPECT_TRUE(f.Messages.Texts[0].contains(QStringLiteral("Would you like to save these changes?")));
        if (c.Overwrite != QMessageBox::NoButton) {
            EXPECT_TRUE(f.Messages.Texts[1].contains(QStringLiteral("overwrite it with your changes")));
        }
        // A write gives "; mine" over kInclude, not over the outside text, since the pane still
        // holds the text read before the change.
        EXPECT_EQ(ReadTestFile(f.Path("inc.iss")), c.Written ? "; mine\r\n" + kInclude : before);
        // A declined overwrite keeps the tab and its edits open.
        ASSERT_EQ(w.IncludeTabs()->Includes().Count(), c.Written ? 0 : 1);
        if (!c.Written) {
            EXPECT_TRUE(w.IncludeTabs()->Includes().Items(0)->Changed());
        }
    }
}

// The script has a [CustomMessages] and a [Code] section so each page shown has content. The
// outside version changes the message value and the procedure name, so each page can show the
// reloaded text.
const QByteArray kPaged = "[Setup]\r\nAppName=x\r\n\r\n[CustomMessages]\r\nHello=Old\r\n\r\n[Code]\r\n"
                          "procedure OldOne;\r\nbegin\r\nend;\r\n";
const QByteArray kPagedOutside = "[Setup]\r\nAppName=x\r\n\r\n[CustomMessages]\r\nHello=New from outside\r\n"
                                 "\r\n[Code]\r\nprocedure NewOne;\r\nbegin\r\nend;\r\n";

TEST(MainWindowDiskWrites, AReloadLeavesTheScriptAsTheFileIsOnEveryPage)
{
    // Three pages, each unedited and edited: six runs.
    const TPage pages[] = {TPage::Script, TPage::CustomMessages, TPage::Code};
    for (const TPage page : pages) {
        for (const bool edited : {false, true}) {
            SCOPED_TRACE(std::string(qPrintable(PageCaption(page))) + (edited ? ", edited" : ", unedited"));
            TWindowFixture f;
            TfrmMain &w = *f.Window;
            const QString script = f.Path("a.iss");
            WriteTestFile(script, kPaged);
            w.show();
            w.OpenScript(script);
            if (edited)
                TypeIntoScript(w, QStringLiteral("; typed here"));
            // The page is shown before the outside change, so the reload happens while that page
            // is in front.
            w.ShowPage(page);
            Flush();
            ChangeOutside(script, kPagedOutside);

            f.Messages.Answers = {QMessageBox::Yes};
            Activate();
            Flush();
            ASSERT_EQ(f.Messages.Texts.size(), 1);
            EXPECT_TRUE(f.Messages.Texts[0].contains(QStringLiteral("has been modified outside of Varnook")));
            // Unsaved edits are said to go.
            EXPECT_EQ(f.Messages.Texts[0].contains(QStringLiteral("reload the file and lose your changes")),
                      edited)
                << f.Messages.Texts[0].toStdString();

            // After Yes, the script equals the file's bytes exactly and counts as unchanged. The
            // status label is empty, and Save and Undo are disabled.
            EXPECT_EQ(w.Script()->Script().Text().toUtf8(), kPagedOutside);
            EXPECT_FALSE(w.Script()->Changed());
            EXPECT_EQ(StatusModified(w), QString());
            EXPECT_FALSE(Act(w, "actSave")->isEnabled());
            EXPECT_FALSE(Act(w, "actScriptUndo")->isEnabled()) << "no step back into the dropped text";
            if (page == TPage::Script) {
                EXPECT_EQ(Pane(w, "SynEditInno")->text().toUtf8(), kPagedOutside);
            } else if (page == TPage::Code) {
                EXPECT_TRUE(Pane(w, "SynEditPascal")->text().contains(QStringLiteral("procedure NewOne;")));
            } else {
                auto *list = w.findChild<QTableView *>(QStringLiteral("listCustomMessages"));
                ASSERT_NE(list, nullptr);
                // kPagedOutside has a single custom message, Hello, so exactly one row is
                // expected. Its value is searched in any column.
                ASSERT_EQ(list->model()->rowCount(), 1);
                QStringList cells;
                for (int column = 0; column < list->model()->columnCount(); ++column)
                    cells << list->model()->index(0, column).data().toString();
                EXPECT_TRUE(cells.contains(QStringLiteral("New from outside")))
                    << cells.join(u'|').toStdString();
            }
            // Nothing to save, and Close asks nothing.
            Act(w, "actSave")->trigger();
            Act(w, "actCloseCurrent")->trigger();
            // Neither Save nor Close added a question, and the file still holds the outside bytes.
            EXPECT_EQ(f.Messages.Texts.size(), 1);
            EXPECT_EQ(ReadTestFile(script), kPagedOutside);
        }
    }
}

TEST(MainWindowDiskWrites, ADeclinedReloadIsAskedAgainOnlyOnceTheFileChangesAgain)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    WriteTestFile(f.Path("Main.iss"), kMain);
    WriteTestFile(f.Path("inc.iss"), kInclude);
    w.show();
    w.OpenScript(f.Path("Main.iss"));
    OpenIncludeOnLine(w, 2);
    TypeIntoScript(w, QStringLiteral("; mine"));
    ChangeOutside(f.Path("Main.iss"), "[Setup]\r\nAppName=outside\r\n");
    ChangeOutside(f.Path("inc.iss"), "#define A 2\r\n");

    // Both files changed outside, so two reload questions come, the script's first, and each gets
    // No.
    f.Messages.Answers = {QMessageBox::No, QMessageBox::No};
    Activate();
    ASSERT_EQ(f.Messages.Texts.size(), 2);
    EXPECT_TRUE(f.Messages.Texts[0].contains(QStringLiteral("\"Main.iss\"")));
    EXPECT_TRUE(f.Messages.Texts[1].contains(QStringLiteral("inc.iss\"")));
    // Repeated activations with no new outside change must not ask again.
    Activate();
    Activate();
    EXPECT_EQ(f.Messages.Texts.size(), 2) << "not asked at every activation";
    // The pane keeps the user's line over the old text, since both reloads were declined.
    EXPECT_TRUE(Pane(w, "SynEditInno")->text().startsWith(QStringLiteral("; mine\r\n[Setup]\r\nAppName=x")));

    // Changed once more, each is offered again.
    ChangeOutside(f.Path("inc.iss"), "#define A 333\r\n");
    f.Messages.Answers = {QMessageBox::Yes};
    Activate();
    ASSERT_EQ(f.Messages.Texts.size(), 3);
    EXPECT_TRUE(f.Messages.Texts[2].contains(QStringLiteral("inc.iss\"")));
    EXPECT_EQ(IncludePane(w, 0)->text(), QStringLiteral("#define A 333\r\n"));
    // Now only Main changed again: a fourth question, and Yes replaces the script, edits included.
    ChangeOutside(f.Path("Main.iss"), "[Setup]\r\nAppName=outside again\r\n");
    f.Messages.Answers = {QMessageBox::Yes};
    Activate();
    ASSERT_EQ(f.Messages.Texts.size(), 4);
    EXPECT_EQ(w.Script()->Script().Text(), QStringLiteral("[Setup]\r\nAppName=outside again\r\n"));

    // A declined reload still does not let Save write over the file unasked.
    ChangeOutside(f.Path("Main.iss"), "[Setup]\r\nAppName=third\r\n");
    f.Messages.Answers = {QMessageBox::No};
    Activate();
    TypeIntoScript(w, QStringLiteral("; again"));
    f.Messages.Answers = {QMessageBox::No};
    Act(w, "actSave")->trigger();
    ASSERT_EQ(f.Messages.Texts.size(), 6);
    EXPECT_TRUE(f.Messages.Texts[5].contains(QStringLiteral("overwrite it with your changes")));
    EXPECT_EQ(ReadTestFile(f.Path("Main.iss")), "[Setup]\r\nAppName=third\r\n");
}

// Runs the program's own wizard to its end, or cancels it, once it shows.
class TWizardDriver
{
public:
    // A 5 ms timer polls for the wizard, so the driver is already running when the wizard shows.
    // The timeout is tied to AContext, so no poll runs once that object is gone.
    TWizardDriver(QObject *AContext, QString AMainProgram, bool AFinish)
        : FMainProgram(std::move(AMainProgram)), FFinish(AFinish)
    {
        FPoll.setInterval(5);
        QObject::connect(&FPoll, &QTimer::timeout, AContext, [this] { Drive(); });
        FPoll.start();
    }
    // Set once a wizard has been found, so it is driven only once. The test asserts it to prove
    // the wizard did show.
    bool Seen = false;

private:
    void Drive()
    {
        // Any other modal widget, or none, means waiting for the next tick.
        auto *wizard = qobject_cast<TScriptWizard *>(QApplication::activeModalWidget());
        if (!wizard || Seen)
            return;
        Seen = true;
        // Stopping the timer ends polling after the single drive below.
        FPoll.stop();
        if (!FFinish) {
            wizard->button(QWizard::CancelButton)->click();
            return;
        }
        // "Tried" is the name the wizard test later looks for in the generated script.
        wizard->findChild<QLineEdit *>(QStringLiteral("edtAppName"))->setText(QStringLiteral("Tried"));
        // Each pass fills the main program field when the current page has one. It clicks Finish
        // when that button is visible and enabled, else Next. The 30-step bound ends the loop if a
        // page never lets the wizard advance.
        for (int step = 0; step < 30 && wizard->isVisible(); ++step) {
            if (auto *main = wizard->currentPage()->findChild<QLineEdit *>(QStringLiteral("edtMainProgram")))
                main->setText(FMainProgram);
            QAbstractButton *finish = wizard->button(QWizard::FinishButton);
            if (finish->isVisible() && finish->isEnabled())
                finish->click();
            else
                wizard->button(QWizard::NextButton)->click();
        }
        if (wizard->isVisible())
            static_cast<QDialog *>(wizard)->done(QDialog::Rejected); // never left open, whatever failed
    }
    QTimer FPoll;
    QString FMainProgram;
    bool FFinish;
};

TEST(MainWindowDiskWrites, TheScriptWizardAsksOnceAndItsScriptTakesThePlace)
{
    // Two answers to the save question, times Finish or Cancel: four runs.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        for (const bool finish : {true, false}) {
            SCOPED_TRACE(std::string(answer == QMessageBox::No ? "No" : "Yes") +
                         (finish ? ", Finish" : ", Cancel"));
            TWindowFixture f;
            TfrmMain &w = *f.Window;
            const TEditedScript files(f);
            // Gives the wizard's main program field an existing file to point at.
            WriteTestFile(f.Path("prog.exe"), "MZ");
            f.Messages.Answers = {answer};
            // Built before the command is triggered, so its timer already runs when the wizard
            // appears.
            TWizardDriver driver(&w, f.Path("prog.exe"), finish);
            Act(w, "actWizard")->trigger();
            Flush();
            ASSERT_TRUE(driver.Seen);
            ASSERT_EQ(f.Messages.Texts.size(), 1) << f.Messages.Texts.join(u'|').toStdString();
            EXPECT_TRUE(
                f.Messages.Texts[0].startsWith(QStringLiteral("The current script files have changed...")));

            // Yes to the save question writes both edits before the wizard runs. No leaves both
            // files as they were.
            const bool saved = answer == QMessageBox::Yes;
            EXPECT_EQ(ReadTestFile(files.Main).startsWith("; declined script edit\r\n"), saved);
            EXPECT_EQ(ReadTestFile(files.Include).startsWith("; declined include edit\r\n"), saved);
            if (finish) {
                // Finish gives an untitled, changed script with the name set in the wizard, and no
                // include tabs.
                EXPECT_TRUE(w.Script()->Filename().isEmpty());
                EXPECT_TRUE(w.Script()->Script().Lines().contains(QStringLiteral("AppName=Tried")));
                EXPECT_TRUE(w.Script()->Changed());
                EXPECT_EQ(w.IncludeTabs()->Includes().Count(), 0);
            } else {
                // A cancelled wizard replaces nothing.
                EXPECT_EQ(w.Script()->Filename(), files.Main);
                EXPECT_TRUE(
                    Pane(w, "SynEditInno")->text().startsWith(QStringLiteral("; declined script edit")));
                EXPECT_EQ(w.IncludeTabs()->Includes().Count(), 1);
            }
            if (!saved) {
                EXPECT_EQ(ReadTestFile(files.Main), kMain);
                EXPECT_EQ(ReadTestFile(files.Include), kInclude);
            }
        }
    }
}

TEST(MainWindowDiskWrites, TheMessageBoxExpertsTextLandsWholeInTheScriptItWasAskedFor)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    const QString first = f.Path("a.iss");
    const QString second = f.Path("b.iss");
    // The Code page edits the [Code] section. The cursor below is placed on that pane's third
    // line.
    WriteTestFile(first, "[Setup]\r\nAppName=x\r\n\r\n[Code]\r\nprocedure A;\r\nbegin\r\n\r\nend;\r\n");
    WriteTestFile(second, kOther);
    w.show();
    w.OpenScript(first);
    w.ShowPage(TPage::Code);
    Flush();
    QsciScintilla *pascal = Pane(w, "SynEditPascal");
    const QString before = pascal->text();
    pascal->setCursorPosition(2, 0);
    // The message holds non-Latin-1 characters and an emoji outside the BMP, checking that the
    // inserted text survives whole.
    f.ExpertCode = GenerateMsgBoxCode({{QStringLiteral("Grüße, 日本語 \U0001F600")},
                                       true,
                                       TMsgBoxType::Confirmation,
                                       TMsgBoxButtons::YesNo,
                                       TMsgBoxEmbed::IfStatement,
                                       {TMsgBoxResult::Yes}});
    // Guards that there is generated text, so the contains checks below test something.
    ASSERT_FALSE(f.ExpertCode.Text.isEmpty());

    // One undo step takes the whole text back.
    Act(w, "actExpertMessageBox")->trigger();
    EXPECT_TRUE(pascal->text().contains(QStringLiteral("MsgBox('Grüße, 日本語 \U0001F600'")));
    Act(w, "actScriptUndo")->trigger();
    EXPECT_EQ(pascal->text(), before);

    // Another script opened as soon as events run (a click queued meanwhile) gets nothing of it.
    pascal->setCursorPosition(2, 0);
    f.Dialogs.OpenName = second;
    f.Messages.Answers = {QMessageBox::Yes};
    // The zero-delay timer queues Open to run when events are next processed, right after the
    // expert command is triggered. The Yes answers the save question Open raises, since a.iss
    // holds the inserted text by then.
    QTimer::singleShot(0, &w, [&w] { Act(w, "actOpen")->trigger(); });
    Act(w, "actExpertMessageBox")->trigger();
    Flush();
    Flush();
    // b.iss comes in untouched, while a.iss was saved with the expert's full MsgBox line.
    EXPECT_EQ(w.Script()->Filename(), second);
    EXPECT_EQ(w.Script()->Script().Text().toUtf8(), kOther);
    EXPECT_FALSE(w.Script()->Changed());
    const QString saved = QString::fromUtf8(ReadTestFile(first));
    EXPECT_TRUE(saved.contains(QStringLiteral("if MsgBox('Grüße, 日本語 \U0001F600'+#13#10, mbConfirmation, "
                                              "MB_YESNO) = IDYES then")))
        << saved.toStdString();
}

ino_t Inode(const QString &APath)
{
    struct stat info = {};
    // Returns 0 when stat fails, so a missing file does not match a real inode number.
    return ::stat(QFile::encodeName(APath).constData(), &info) == 0 ? info.st_ino : 0;
}

TEST(MainWindowDiskWrites, SaveKeepsEveryNameOfAHardLinkedScriptAndInclude)
{
    TWindowFixture f;
    TfrmMain &w = *f.Window;
    WriteTestFile(f.Path("Main.iss"), kMain);
    WriteTestFile(f.Path("inc.iss"), kInclude);
    // Each file gets a second name on the same inode. Content written in place reaches both names.
    // A save that wrote a new file and renamed it over the old name would leave the link name with
    // the old bytes.
    const char *links[][2] = {{"Main.iss", "Main-link.iss"}, {"inc.iss", "inc-link.iss"}};
    for (const auto &link : links)
        ASSERT_EQ(::link(QFile::encodeName(f.Path(link[0])).constData(),
                         QFile::encodeName(f.Path(link[1])).constData()),
                  0);
    const ino_t mainInode = Inode(f.Path("Main.iss"));
    w.show();
    w.OpenScript(f.Path("Main.iss"));
    OpenIncludeOnLine(w, 2);
    TypeIntoInclude(w, 0, QStringLiteral("; ä"));
    TypeIntoScript(w, QStringLiteral("; 日本語"));
    Act(w, "actSave")->trigger();
    EXPECT_TRUE(f.Messages.Texts.isEmpty()) << f.Messages.Texts.join(u'|').toStdString();
    EXPECT_EQ(ReadTestFile(f.Path("Main-link.iss")), QStringLiteral("; 日本語\r\n").toUtf8() + kMain);
    EXPECT_EQ(ReadTestFile(f.Path("inc-link.iss")), QStringLiteral("; ä\r\n").toUtf8() + kInclude);
    // The same inode means Main.iss itself was written, not replaced by a new file.
    EXPECT_EQ(Inode(f.Path("Main.iss")), mainInode);
    EXPECT_FALSE(w.Script()->Changed());

    // The next save is no "change made outside": the file is the one written.
    TypeIntoScript(w, QStringLiteral("; more"));
    // No question on the second save: the time recorded at the first save matches the file on
    // disk.
    Act(w, "actSave")->trigger();
    EXPECT_TRUE(f.Messages.Texts.isEmpty()) << f.Messages.Texts.join(u'|').toStdString();
    EXPECT_TRUE(ReadTestFile(f.Path("Main-link.iss")).startsWith("; more\r\n"));
}

TEST(MainWindowDiskWrites, TheIncludesOfAnUntitledScriptAreSavedWithIt)
{
    const struct
    {
        const char *Name;
        // A script that is changed when the command runs needs a file name from the save dialog;
        // an unchanged one does not.
        bool ScriptChanged; // unchanged: typed, then back at the empty script (as after undoing)
        const char *Command;
        bool Asked;
    } cases[] = {
        {"Save, script changed", true, "actSave", false},
        {"Save, only the include changed", false, "actSave", false},
        {"New's question, only the include changed", false, "actNewProject", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TWindowFixture f;
        TfrmMain &w = *f.Window;
        const QString include = f.Path("inc.iss");
        const QString chosen = f.Path("chosen.iss");
        WriteTestFile(include, kInclude);
        w.show();
        // The include is named by the fixture's full path, since an untitled script has no folder
        // to resolve a relative name against.
        Pane(w, "SynEditInno")->setText(QStringLiteral("#include \"") + include + QStringLiteral("\"\r\n"));
        OpenIncludeOnLine(w, 0);
        ASSERT_EQ(w.IncludeTabs()->Includes().Count(), 1);
        TypeIntoInclude(w, 0, QStringLiteral("; tab"));
        // The script counts as unchanged while the include tab keeps its edits.
        if (!c.ScriptChanged)
            w.Script()->SetChanged(false);
        // Used only if a save dialog shows; the test checks below that only the changed-script
        // case opens one.
        f.Dialogs.SaveName = chosen;
        f.Messages.Answers = {QMessageBox::Yes};
        Act(w, c.Command)->trigger();
        // Only New asks; Save writes without a question in both Save cases.
        EXPECT_EQ(f.Messages.Texts.size(), c.Asked ? 1 : 0);
        if (c.Asked) {
            EXPECT_TRUE(f.Messages.Texts[0].endsWith(
                QStringLiteral("changed...\n\ninc.iss\n\nWould you like to save this script first?")))
                << f.Messages.Texts[0].toStdString();
        }
        // In all three cases the include tab's edits reach its file.
        EXPECT_EQ(ReadTestFile(include), "; tab\r\n" + kInclude);
        EXPECT_EQ(f.Dialogs.SaveDialogs, c.ScriptChanged ? 1 : 0) << "a name only for a script with edits";
        // chosen.iss exists only when the script itself had edits and was saved under that name.
        EXPECT_EQ(QFileInfo::exists(chosen), c.ScriptChanged);
        if (c.ScriptChanged) {
            EXPECT_TRUE(ReadTestFile(chosen).contains("#include \"")) << ReadTestFile(chosen).constData();
        }
    }
}

} // namespace
