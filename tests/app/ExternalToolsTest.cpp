// The Inno Setup IDE, help and web commands, with a fake compiler folder whose Compil32.exe is a
// small script that records its arguments and, when asked, finishes the wizard.

#include "app/ExternalTools.h"
#include "app/MessageService.h"
#include "platform/IniRegistryStore.h"
#include "platform/Shell.h"
#include "update/WebAddresses.h"

#include "../ScriptedMessages.h"
#include "../TestApplication.h"
#include "../TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace varnook {
namespace {

// Stands in for the platform shell. Each call is logged as "<kind> <target> <parameters joined by
// |>", so a test can compare whole command lines. Only RunAndWait really starts a program, so it
// is the only path on which the Compil32.exe script writes args.txt.
class TRecordingShell final : public IShell
{
public:
    explicit TRecordingShell(QWidget *window) : m_window(window) {}
    bool Open(const QString &ATarget, const QStringList &AParameters) override
    {
        // Example: Open("x", {"a", "b"}) logs "open x a|b". With no parameters the entry ends in a
        // bare space, "open x ", which is what WebCommandsOpenTheirPages expects.
        Calls.append(QStringLiteral("open ") + ATarget + u' ' + AParameters.join(u'|'));
        return true;
    }
    bool RunAndWait(const QString &ATarget, const QStringList &AParameters) override
    {
        Calls.append(QStringLiteral("wait ") + ATarget + u' ' + AParameters.join(u'|'));
        // The enabled state is sampled while the program is running. Tests then check that it was
        // false here and that the window is enabled again afterwards.
        WindowEnabledWhileWaiting = m_window->isEnabled();
        // The script is really run, so its files (args.txt, mode.txt, the copied result) exist
        // once this returns. Its result is passed back as the shell's result.
        return RunThroughShellAndWait(ATarget, AParameters);
    }
    bool OpenHelp(const QString &AFileName) override
    {
        Calls.append(QStringLiteral("help ") + AFileName);
        return true;
    }
    QStringList Calls;
    // Starts true, so a test expecting false also fails if RunAndWait was never reached.
    bool WindowEnabledWhileWaiting = true;

private:
    // Not owned. It points at the fixture's window, which is declared before the shell and so is
    // built first.
    QWidget *m_window;
};

// The Wizard tests expect exactly this text, CRLF line ends included, to reach LoadWizardScript.
const QByteArray kWizardScript = "[Setup]\r\nAppName=From the wizard\r\n";

// Every host callback reads a fixture field at call time. A test can set answers, the script name
// or the folders before building TExternalTools, or even between two of its calls.
struct ExternalTools : ::testing::Test
{
    ExternalTools()
    {
        // tmp is what TempDir returns. The wizard's private result folder is created directly
        // inside it, and the tests check that.
        QDir(home.path()).mkpath(QStringLiteral("compiler"));
        QDir(home.path()).mkpath(QStringLiteral("tmp"));
        // The IDE stand-in records its arguments and the access mode of the result file's
        // folder; when "finish" exists it writes the result file it was given, and when "plant"
        // exists another account meanwhile creates the wizard's old fixed name in the shared
        // temporary folder.
        Write(QStringLiteral("compiler/Compil32.exe"),
              "#!/bin/sh\n"
              "dir=$(dirname \"$0\")\n"
              "printf '%s\\n' \"$@\" > \"$dir/args.txt\"\n"
              "if [ \"$1\" = /wizard ]; then\n"
              "  stat -c %a \"$(dirname \"$3\")\" > \"$dir/mode.txt\"\n"
              "  if [ -f \"$dir/plant\" ]; then cp \"$dir/plant\" \"$dir/../tmp/Varnook.tmp\"; fi\n"
              "  if [ -f \"$dir/finish\" ]; then cp \"$dir/finish\" \"$3\"; fi\n"
              "fi\n",
              true);
        // Plain pointers into the fixture's own members, so a TExternalTools built from this host
        // must not outlive the fixture.
        host.Window = &window;
        host.Messages = &messages;
        host.Shell = &shell;
        // Folder callbacks return a trailing slash, e.g. "<home>/compiler/". The code under test
        // appends file names such as Compil32.exe or ISetup.chm to it.
        host.CompilerDir = [this] { return home.filePath(QStringLiteral("compiler")) + u'/'; };
        // An empty InnoToolsDir leaves ITDHelp.chm unfindable. HelpOpensOnlyFilesThatExist sets a
        // real folder later.
        host.InnoToolsDir = [] { return QString(); };
        host.TempDir = [this] { return home.filePath(QStringLiteral("tmp")) + u'/'; };
        host.ScriptChanged = [this] { return changed; };
        host.ScriptFileName = [this] { return scriptFile; };
        // Each call counts, so tests can assert the question came up exactly once, even when the
        // flow stops at it.
        host.QuerySaveChanges = [this] {
            ++saveQuestions;
            return saveAnswer;
        };
        host.ResetScriptAsking = [this] {
            ++resetQuestions;
            return resetAnswer;
        };
        // Appends rather than replaces, so a second load would show up as a second entry.
        host.LoadWizardScript = [this](const QString &text) { loaded.append(text); };
        host.UseInnoSetupWizard = [this] { return preferInno; };
        host.RunOwnWizard = [this] {
            ++ownWizardRuns;
            return ownWizardScript;
        };
    }
    // Returns the full path, which tests reuse as scriptFile or compare with logged calls.
    QString Write(const QString &name, const QByteArray &content, bool executable = false)
    {
        const QString path = home.filePath(name);
        if (executable)
            test::WriteTestProgram(path, content);
        else
            test::WriteTestFile(path, content);
        return path;
    }
    QStringList IdeArguments() const
    {
        QFile file(home.filePath(QStringLiteral("compiler/args.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
        // The final newline leaves an empty last element, e.g. "a\nb\n" splits into "a", "b", "".
        // Dropping it leaves just the arguments.
        lines.removeLast();
        return lines;
    }
    // Shows what stays in the shared temporary folder once a run is over, hidden entries aside.
    QStringList TempEntries() const
    {
        return QDir(home.filePath(QStringLiteral("tmp"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    // Members are built in declaration order, and a QWidget cannot be created before the
    // application object exists.
    struct TAppFirst
    {
        TAppFirst() { test::TestApplication(); }
    } app; // before the window
    QTemporaryDir home;
    QWidget window;
    test::TScriptedMessages messages;
    // Given the window so RunAndWait can sample its enabled state.
    TRecordingShell shell{&window};
    TExternalToolsHost host;
    bool changed = false;
    QString scriptFile;
    bool saveAnswer = true;
    bool resetAnswer = true;
    int saveQuestions = 0;
    int resetQuestions = 0;
    QStringList loaded;
    bool preferInno = true;
    int ownWizardRuns = 0;
    // The own-wizard callback returns this, so each row chooses between cancelling and finishing.
    QString ownWizardScript; // empty: the user cancelled the program's own wizard
};

// One wizard scenario. The first five flags set up the run, and IdeRuns and Loaded are the
// expected outcomes.
struct TWizardCase
{
    const char *Name;
    bool Finishes;    // the user finishes the wizard
    bool Planted;     // another account creates "Varnook.tmp" in the shared folder meanwhile
    bool SaveAnswer;  // false: Cancel to the first save question
    bool ResetAnswer; // false: Cancel when the wizard's script is to replace the old one
    bool IdeRuns;
    bool Loaded;
};

class Wizard : public ExternalTools, public ::testing::WithParamInterface<TWizardCase>
{
};

// A leftover "Varnook.tmp" is put in the shared folder first. The planted copy may then overwrite
// it while the IDE runs. Only kWizardScript, written into the private folder, may ever be loaded.
TEST_P(Wizard, RunsTheIdeAndTakesItsScriptOnlyWhenAllowed)
{
    const TWizardCase &c = GetParam();
    if (c.Finishes)
        Write(QStringLiteral("compiler/finish"), kWizardScript);
    if (c.Planted)
        Write(QStringLiteral("compiler/plant"),
              "[Varnook_PreCompile]\r\nName: \"sh\"; Parameters: \"-c evil\"\r\n");
    Write(QStringLiteral("tmp/Varnook.tmp"), "left over from an earlier run");
    saveAnswer = c.SaveAnswer;
    resetAnswer = c.ResetAnswer;
    TExternalTools tools(host);
    tools.actWizardExecute();

    // Asked before anything else, even in the row where the answer stops the run.
    EXPECT_EQ(saveQuestions, 1);
    if (c.IdeRuns) {
        const QStringList args = IdeArguments();
        ASSERT_EQ(args.size(), 3);
        EXPECT_EQ(args.mid(0, 2),
                  (QStringList{QStringLiteral("/wizard"), QStringLiteral("Inno Setup Script Wizard")}));
        // The result file sits alone in a folder of this run that only this user may enter,
        // and the folder is gone afterwards.
        const QFileInfo result(args[2]);
        EXPECT_EQ(result.fileName(), QStringLiteral("Varnook.tmp"));
        // Together with the next line: the result's folder is not tmp itself but sits directly
        // inside it.
        EXPECT_NE(result.absolutePath(), home.filePath(QStringLiteral("tmp")));
        EXPECT_EQ(QFileInfo(result.absolutePath()).absolutePath(), home.filePath(QStringLiteral("tmp")));
        // stat -c %a printed the folder's mode while the IDE ran; the folder no longer exists by
        // now.
        EXPECT_EQ(test::ReadTestFile(home.filePath(QStringLiteral("compiler/mode.txt"))), "700\n");
        EXPECT_FALSE(QFileInfo::exists(result.absolutePath()));
        // Just the shared-name file remains, so the run neither deleted it nor left anything of
        // its own.
        EXPECT_EQ(TempEntries(), QStringList{QStringLiteral("Varnook.tmp")});
        EXPECT_FALSE(shell.WindowEnabledWhileWaiting);
    } else {
        EXPECT_TRUE(IdeArguments().isEmpty());
    }
    // The replace question follows only a finished IDE run. In "Cancelled" the IDE runs but writes
    // no result, so there are 0 questions.
    EXPECT_EQ(resetQuestions, c.IdeRuns && c.Finishes ? 1 : 0);
    EXPECT_EQ(loaded, c.Loaded ? QStringList{QString::fromUtf8(kWizardScript)} : QStringList());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(messages.Texts.isEmpty());
}

// Rows: name, Finishes, Planted, SaveAnswer, ResetAnswer, IdeRuns, Loaded. In
// "SaveQuestionCancelled" the finish file exists, yet the IDE never starts.
INSTANTIATE_TEST_SUITE_P(
    ExternalTools, Wizard,
    ::testing::Values(
        TWizardCase{"Finished", true, false, true, true, true, true},
        TWizardCase{"Cancelled", false, false, true, true, true, false},
        TWizardCase{"CancelledWhileAnotherAccountPlantsTheSharedName", false, true, true, true, true, false},
        TWizardCase{"FinishedWhileAnotherAccountPlantsTheSharedName", true, true, true, true, true, true},
        TWizardCase{"FinishedButResetCancelled", true, false, true, false, true, false},
        TWizardCase{"SaveQuestionCancelled", true, false, false, true, false, false}),
    [](const ::testing::TestParamInfo<TWizardCase> &info) { return std::string(info.param.Name); });

// Chooses between the Inno Setup wizard and the program's own. InnoRuns and Loaded are the
// expected outcomes.
struct TWizardChoiceCase
{
    const char *Name;
    bool PreferInno;
    bool IdePresent;
    bool OwnFinishes;
    bool ResetAnswer;
    bool InnoRuns; // else the program's own wizard
    bool Loaded;
};

class WizardChoice : public ExternalTools, public ::testing::WithParamInterface<TWizardChoiceCase>
{
};

// Compil32.exe always holds the finish file here, so whenever the Inno Setup wizard runs it
// finishes.
TEST_P(WizardChoice, InnoSetupsWizardOnlyWhenPreferredAndRunnable)
{
    const TWizardChoiceCase &c = GetParam();
    preferInno = c.PreferInno;
    resetAnswer = c.ResetAnswer;
    // Without Compil32.exe the IDE is not runnable. "PreferredButNoIde" must then fall back to the
    // program's own wizard.
    if (!c.IdePresent)
        QFile::remove(home.filePath(QStringLiteral("compiler/Compil32.exe")));
    Write(QStringLiteral("compiler/finish"), kWizardScript);
    ownWizardScript = c.OwnFinishes ? QStringLiteral("[Setup]\r\nAppName=Own\r\n") : QString();
    TExternalTools tools(host);
    // The choice reported beforehand must match the wizard that actually runs below.
    EXPECT_EQ(tools.InnoSetupWizardChosen(), c.InnoRuns);
    tools.actWizardExecute();

    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(IdeArguments().isEmpty(), !c.InnoRuns);
    EXPECT_EQ(ownWizardRuns, c.InnoRuns ? 0 : 1);
    // Inno Setup always finishes in these rows, while the own wizard finishes only with a
    // non-empty script.
    const bool finished = c.InnoRuns || c.OwnFinishes;
    EXPECT_EQ(resetQuestions, finished ? 1 : 0);
    const QString script = c.InnoRuns ? QString::fromUtf8(kWizardScript) : ownWizardScript;
    EXPECT_EQ(loaded, c.Loaded ? QStringList{script} : QStringList());
    EXPECT_TRUE(window.isEnabled());
}

// In "OwnFinishedButResetCancelled" the own wizard returns a script, but Cancel at the replace
// question keeps it from loading.
INSTANTIATE_TEST_SUITE_P(
    ExternalTools, WizardChoice,
    ::testing::Values(TWizardChoiceCase{"PreferredAndRunnable", true, true, true, true, true, true},
                      TWizardChoiceCase{"NotPreferred", false, true, true, true, false, true},
                      TWizardChoiceCase{"PreferredButNoIde", true, false, true, true, false, true},
                      TWizardChoiceCase{"OwnCancelled", false, true, false, true, false, false},
                      TWizardChoiceCase{"OwnFinishedButResetCancelled", false, true, true, false, false,
                                        false}),
    [](const ::testing::TestParamInfo<TWizardChoiceCase> &info) { return std::string(info.param.Name); });

// TempDir names a folder that does not exist, so no private folder can be made inside it. The
// error comes before the IDE starts, and the window ends up enabled.
TEST_F(ExternalTools, WizardWithoutAPrivateFolderSaysSoAndRunsNothing)
{
    host.TempDir = [this] { return home.filePath(QStringLiteral("no such folder")) + u'/'; };
    Write(QStringLiteral("compiler/finish"), kWizardScript);
    TExternalTools tools(host);
    tools.actWizardExecute();
    EXPECT_TRUE(IdeArguments().isEmpty());
    EXPECT_TRUE(loaded.isEmpty());
    ASSERT_EQ(messages.Texts.size(), 1);
    EXPECT_TRUE(messages.Texts[0].startsWith(QStringLiteral("Unable to start the script wizard")));
    EXPECT_EQ(messages.Icons[0], TMsgIcon::Error);
    EXPECT_TRUE(window.isEnabled());
}

TEST_F(ExternalTools, IdeUnderWineGetsWindowsPaths)
{
    // Overwrites the shell script with binary content and sets a WinePrefix folder that does not
    // exist. The IDE is then addressed through Wine with Windows paths.
    Write(QStringLiteral("compiler/Compil32.exe"), QByteArray("MZ\x90\0", 4));
    host.WinePrefix = home.filePath(QStringLiteral("no-prefix"));
    TExternalTools tools(host);
    const QString result = home.filePath(QStringLiteral("tmp/Varnook-wizard-a1b2c3/Varnook.tmp"));
    // Only builds the argument list, so the result folder need not exist.
    const QStringList args = tools.WizardArguments(result);
    ASSERT_EQ(args.size(), 3);
    // The drive prefix plus backslashes, e.g. "/h/tmp/x/Varnook.tmp" gives
    // "Z:\h\tmp\x\Varnook.tmp".
    EXPECT_EQ(args[2], QStringLiteral("Z:") + QString(result).replace(u'/', u'\\'));
    // The space in the name still yields one parameter in the logged call.
    scriptFile = Write(QStringLiteral("my setup.iss"), "[Setup]\r\n");
    tools.actOpenInInnoSetupExecute();
    EXPECT_EQ(shell.Calls, QStringList{QStringLiteral("open ") + tools.InnoSetupIde() +
                                       QStringLiteral(" Z:") + QString(scriptFile).replace(u'/', u'\\')});
}

// The same tools object is used twice. Only the value returned by ScriptChanged differs between
// the two calls.
TEST_F(ExternalTools, OpenInInnoSetupWantsTheChangesSavedFirst)
{
    scriptFile = Write(QStringLiteral("setup.iss"), "[Setup]\r\n");
    changed = true;
    TExternalTools tools(host);
    tools.actOpenInInnoSetupExecute();
    EXPECT_EQ(messages.Texts,
              QStringList{QStringLiteral("The script has been modified since it was last saved...\n\n"
                                         "You will need to save the changes before you can open it "
                                         "within Inno Setup")});
    EXPECT_TRUE(shell.Calls.isEmpty());
    changed = false;
    tools.actOpenInInnoSetupExecute();
    EXPECT_EQ(shell.Calls, QStringList{QStringLiteral("open ") + tools.InnoSetupIde() + u' ' + scriptFile});
}

// Without a script name there is only the message. With one, the save question comes first, then
// the IDE runs with the script as its single argument.
TEST_F(ExternalTools, OpenInnoSetupNeedsASavedScriptAndWaitsDisabled)
{
    TExternalTools tools(host);
    tools.actOpenInnoSetupExecute();
    EXPECT_EQ(messages.Texts, QStringList{QStringLiteral(
                                  "The script must first be saved before you can open it in InnoSetup")});
    EXPECT_TRUE(shell.Calls.isEmpty());

    scriptFile = Write(QStringLiteral("setup.iss"), "[Setup]\r\n");
    tools.actOpenInnoSetupExecute();
    EXPECT_EQ(saveQuestions, 1);
    EXPECT_EQ(IdeArguments(), QStringList{scriptFile});
    EXPECT_FALSE(shell.WindowEnabledWhileWaiting);
    EXPECT_TRUE(window.isEnabled());
}

// Nothing is opened and nothing is said while the files are missing. A new TExternalTools is then
// built after the files and the InnoToolsDir exist.
TEST_F(ExternalTools, HelpOpensOnlyFilesThatExist)
{
    TExternalTools tools(host);
    tools.actInnoSetupHelpExecute();
    tools.actISPPHelpExecute();
    tools.actInnoToolsHelpExecute();
    EXPECT_TRUE(shell.Calls.isEmpty());
    EXPECT_TRUE(messages.Texts.isEmpty());

    const QString help = Write(QStringLiteral("compiler/ISetup.chm"), "ITSF");
    const QString ispp = Write(QStringLiteral("compiler/ISPP.chm"), "ITSF");
    QDir(home.path()).mkpath(QStringLiteral("itd"));
    const QString itd = Write(QStringLiteral("itd/ITDHelp.chm"), "ITSF");
    host.InnoToolsDir = [this] { return home.filePath(QStringLiteral("itd")) + u'/'; };
    TExternalTools installed(host);
    installed.actInnoSetupHelpExecute();
    installed.actISPPHelpExecute();
    installed.actInnoToolsHelpExecute();
    // Order follows the calls: Inno Setup help, ISPP help, then the InnoTools help.
    EXPECT_EQ(shell.Calls, (QStringList{QStringLiteral("help ") + help, QStringLiteral("help ") + ispp,
                                        QStringLiteral("help ") + itd}));
}

// A double quote in a path would end the argument early under Inno Setup's command-line rules,
// and the rest would be read as options of the IDE: such paths are refused, with the reason.
TEST_F(ExternalTools, PathsHoldingADoubleQuoteNeverReachInnoSetup)
{
    // Each message must start with this text and also name the refused path.
    const QString expected =
        QStringLiteral("Inno Setup cannot be given this path, as it holds a double quote");
    struct TCase
    {
        const char *Name;
        std::function<void(TExternalTools &)> Run;
    };
    scriptFile = Write(QStringLiteral("a\" /cc \"b.iss"), "[Setup]\r\n");
    const QString help = Write(QStringLiteral("compiler/ISetup.chm"), "ITSF");
    const TCase cases[] = {
        {"open in the IDE", [](TExternalTools &t) { t.actOpenInInnoSetupExecute(); }},
        {"open and wait", [](TExternalTools &t) { t.actOpenInnoSetupExecute(); }},
    };
    // Messages are cleared for each case, but shell.Calls never is. An empty log therefore covers
    // both cases together.
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        messages.Texts.clear();
        TExternalTools tools(host);
        c.Run(tools);
        EXPECT_TRUE(shell.Calls.isEmpty()) << shell.Calls.join(u'|').toStdString();
        ASSERT_EQ(messages.Texts.size(), 1);
        EXPECT_TRUE(messages.Texts[0].startsWith(expected)) << messages.Texts[0].toStdString();
        EXPECT_TRUE(messages.Texts[0].contains(scriptFile));
    }
    EXPECT_TRUE(IdeArguments().isEmpty());

    // The compiler folder itself: the IDE's wizard and its help.
    QDir(home.path()).mkpath(QStringLiteral("in\"no"));
    // The program and its help really exist in the quoted folder, so the refusal comes from the
    // quote alone.
    ASSERT_TRUE(QFile::copy(home.filePath(QStringLiteral("compiler/Compil32.exe")),
                            home.filePath(QStringLiteral("in\"no/Compil32.exe"))));
    ASSERT_TRUE(QFile::copy(help, home.filePath(QStringLiteral("in\"no/ISetup.chm"))));
    host.CompilerDir = [this] { return home.filePath(QStringLiteral("in\"no")) + u'/'; };
    messages.Texts.clear();
    TExternalTools quoted(host);
    quoted.actWizardExecute();
    quoted.actInnoSetupHelpExecute();
    EXPECT_TRUE(quoted.OpenInnoSetupHelpTopic(QStringLiteral("topic_setup_appname.htm")));
    EXPECT_TRUE(shell.Calls.isEmpty()) << shell.Calls.join(u'|').toStdString();
    // One message each for the wizard, the help and the help topic. The topic call is still
    // expected to return true while nothing is opened.
    ASSERT_EQ(messages.Texts.size(), 3);
    for (const QString &text : messages.Texts)
        EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
    EXPECT_TRUE(loaded.isEmpty());
    EXPECT_TRUE(window.isEnabled());

    // Without the quote the same commands run.
    scriptFile = Write(QStringLiteral("plain.iss"), "[Setup]\r\n");
    // The same host with the plain folder restored, to show the refusal is tied to the quote.
    host.CompilerDir = [this] { return home.filePath(QStringLiteral("compiler")) + u'/'; };
    TExternalTools plain(host);
    plain.actOpenInnoSetupExecute();
    EXPECT_EQ(IdeArguments(), QStringList{scriptFile});
}

TEST_F(ExternalTools, WebCommandsOpenTheirPages)
{
    TExternalTools tools(host);
    tools.actInnoSetupExtensionsKBExecute();
    tools.actFacebookExecute();
    tools.actVisitWebsiteExecute();
    // Facebook opens a redirect page under the product site, not a separate address.
    EXPECT_EQ(shell.Calls, (QStringList{QStringLiteral("open ") + IsxKnowledgeBaseAddress() + u' ',
                                        QStringLiteral("open ") + ProductWebSite() +
                                            QStringLiteral("facebook_redirect.php "),
                                        QStringLiteral("open ") + ProductWebSite() + u' '}));
}

TEST_F(ExternalTools, InnoToolsFolderComesFromTheUninstallKey)
{
    TIniRegistryStore registry(home.filePath(QStringLiteral("registry.ini")));
    // With no key written there is no folder.
    EXPECT_EQ(InnoToolsDirFromRegistry(registry, QString()), QString());
    registry.WriteString(TRegistryRoot::LocalMachine,
                         u"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\InnoTools Downloader_is1",
                         u"InstallLocation", home.filePath(QStringLiteral("itd")));
    // Read from the InnoTools Downloader's uninstall entry under LocalMachine and returned with a
    // trailing slash.
    EXPECT_EQ(InnoToolsDirFromRegistry(registry, QString()), home.filePath(QStringLiteral("itd")) + u'/');
}

} // namespace
} // namespace varnook
