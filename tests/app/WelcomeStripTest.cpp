// The strip of a first start: when it shows, what its buttons do, and that closing it leaves the
// script alone.

#include "app/WelcomeStrip.h"

#include "MainWindowTestSupport.h"

#include "prefs/Preferences.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace varnook::test {
namespace {

// Runs nothing: the wizard's start is only recorded.
class TQuietShell final : public IShell
{
public:
    // Records the target after "open " and reports success without launching anything, so a test
    // can read Calls to prove that no outside program was started.
    bool Open(const QString &ATarget, const QStringList &) override
    {
        Calls.append(QStringLiteral("open ") + ATarget);
        return true;
    }
    // Records "wait", the target and the parameters joined by '|' (parameters {"/a", "b"} give
    // "wait T /a|b"), and always reports success.
    bool RunAndWait(const QString &ATarget, const QStringList &AParameters) override
    {
        Calls.append(QStringLiteral("wait ") + ATarget + u' ' + AParameters.join(u'|'));
        return true;
    }
    // Help opens nothing and leaves no record in Calls.
    bool OpenHelp(const QString &) override { return true; }
    QStringList Calls;
};

// Creates the parent folders first, so files can land in folders the empty temporary home does not
// have yet, such as the bundled compiler folder; a failed open ends only this helper through
// ASSERT_TRUE.
void WriteFile(const QString &APath, const QByteArray &ABytes)
{
    QDir().mkpath(QFileInfo(APath).path());
    QFile file(APath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ABytes);
}

// The defaults describe a bare first start: no argument, no recent files, no compiler; the cases
// set only the fields that differ, through designated initializers.
struct TStartSetup
{
    bool ScriptArgument = false;
    bool RecentFiles = false;
    bool Compiler = false; // a compiler in the per-user folder
    // An empty marker means no marker file is written at all, as distinct from an empty file.
    QByteArray Marker = {}; // what the installer script left beside it; none when empty
};

// A window started as the program starts it, over an empty home folder.
struct TFirstStart
{
    // Everything the window reads at start (the script, the settings file with its recent files,
    // the compiler library and its marker) is written before the window is built and given
    // FirstShow; Flush then lets queued start-up work finish before a test looks at the strip.
    explicit TFirstStart(const TStartSetup &ASetup)
    {
        EnsureApplication();
        TMainWindowServices services;
        services.Paths.UserDataRoot = Home.filePath(QStringLiteral("data"));
        services.Paths.SharedDataRoots = {};
        services.Paths.TempRoot = Home.filePath(QStringLiteral("tmp"));
        services.Paths.WinePrefix.clear(); // the tester's own Wine prefix may hold Inno Setup
        QDir().mkpath(services.Paths.TempRoot);
        // Built from the same Paths the window receives, so the settings file and compiler folder
        // written here are the ones the window uses.
        const TProgramFolders folders(services.Paths);
        Script = Home.filePath(QStringLiteral("setup.iss"));
        WriteFile(Script, "[Setup]\nAppName=Kept\n");
        if (ASetup.RecentFiles) {
            TFileKeySecretStore secrets(Home.filePath(QStringLiteral("prefs.key")));
            TInnoPreferences prefs(secrets);
            prefs.AddRecentFile(Script);
            EXPECT_TRUE(prefs.SavePreferences(folders.SettingsFile()));
        }
        if (ASetup.Compiler) {
            // The folder name is joined to the file name directly, so it ends with a separator;
            // the presence of this library file is what makes a folder count as a compiler, as the
            // last test checks.
            WriteFile(folders.BundledInnoSetupDir() + QStringLiteral("ISCmplr.dll"), "MZ");
            if (!ASetup.Marker.isEmpty())
                WriteFile(folders.BundledInnoSetupDir() + QStringLiteral(".installed-from"), ASetup.Marker);
        }
        services.Messages = &Messages;
        services.Dialogs = &Dialogs;
        services.Secrets = std::make_shared<TFileKeySecretStore>(Home.filePath(QStringLiteral("secret.key")));
        if (ASetup.ScriptArgument)
            services.Arguments = {Script};
        services.Shell = &Shell;
        // Installs nothing: "Install Inno Setup..." runs this stand-in.
        services.InstallerScript = Home.filePath(QStringLiteral("installer"));
        WriteFile(services.InstallerScript, "#!/bin/sh\nexit 1\n");
        Window = std::make_unique<TfrmMain>(std::move(services));
        Window->FirstShow();
        Flush();
    }
    // Found by object name; null when the window made no strip.
    TWelcomeStrip *Strip() const
    {
        return Window->findChild<TWelcomeStrip *>(QStringLiteral("WelcomeStrip"));
    }
    // Returns null both when there is no strip and when the strip has no child of that type and
    // name, which the compiler test uses to tell whether the install button exists.
    template <typename T> T *In(const char *name) const
    {
        return Strip() ? Strip()->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }

    QTemporaryDir Home;
    QString Script;
    TScriptedMessages Messages{QMessageBox::Cancel};
    TScriptedDialogs Dialogs;
    TQuietShell Shell;
    std::unique_ptr<TfrmMain> Window;
};

// The strip appears only in the "neither" case.
TEST(WelcomeStrip, ShowsOnlyWhenNothingIsNamedAndNothingWasOpenedBefore)
{
    struct Case
    {
        const char *Name;
        TStartSetup Setup;
        bool Shown;
    } const cases[] = {
        {"script argument", {.ScriptArgument = true}, false},
        {"recent files", {.RecentFiles = true}, false},
        {"both", {.ScriptArgument = true, .RecentFiles = true}, false},
        {"neither", {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFirstStart start(c.Setup);
        if (!c.Shown) {
            EXPECT_EQ(start.Strip(), nullptr);
            continue;
        }
        ASSERT_NE(start.Strip(), nullptr);
        // A child reports isVisible only while its window is shown, so the window is shown before
        // the check.
        start.Window->show();
        Flush();
        EXPECT_TRUE(start.Strip()->isVisible());
        // A new script, untouched.
        EXPECT_TRUE(start.Window->Script()->Filename().isEmpty());
        EXPECT_FALSE(start.Window->Script()->Changed());
        EXPECT_FALSE(Pane(*start.Window, "SynEditInno")->isModified());
        start.Window->hide();
    }
}

TEST(WelcomeStrip, ButtonsRunTheWindowsCommands)
{
    TFirstStart start({.Compiler = true});
    ASSERT_NE(start.Strip(), nullptr);
    // The spies count triggers of the window's own actions, proving that the strip's buttons go
    // through them rather than doing the work themselves.
    QSignalSpy wizard(Act(*start.Window, "actWizard"), &QAction::triggered);
    QSignalSpy open(Act(*start.Window, "actOpen"), &QAction::triggered);

    // Without Inno Setup's IDE the program's own wizard opens; closed untouched, it asks nothing.
    QString shownWizard;
    // Queued before the click because the wizard runs modally and the click does not return until
    // it closes; the timer fires inside that modal loop, records the dialog's object name and
    // closes it untouched, and if no modal is open the name stays empty and the check below fails.
    QTimer::singleShot(0, [&shownWizard] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shownWizard = modal->objectName();
            modal->close();
        }
    });
    QTest::mouseClick(start.In<QPushButton>("btnWelcomeWizard"), Qt::LeftButton);
    EXPECT_EQ(wizard.count(), 1);
    EXPECT_EQ(open.count(), 0);
    EXPECT_EQ(shownWizard, QStringLiteral("ScriptWizard"));
    EXPECT_TRUE(start.Shell.Calls.isEmpty());
    EXPECT_TRUE(start.Messages.Texts.isEmpty());

    // The scripted open dialog answers with this name, so Open loads the fixture's script.
    start.Dialogs.OpenName = start.Script;
    QTest::mouseClick(start.In<QPushButton>("btnWelcomeOpen"), Qt::LeftButton);
    Flush();
    EXPECT_EQ(open.count(), 1);
    EXPECT_EQ(wizard.count(), 1);
    // Compared as QFileInfo rather than as strings, so two spellings of the same file match.
    EXPECT_EQ(QFileInfo(start.Window->Script()->Filename()), QFileInfo(start.Script));
}

TEST(WelcomeStrip, ClosingLeavesTheScriptAlone)
{
    enum class Way
    {
        CloseButton,
        EscOnStrip,
        EscOnButton
    };
    for (const Way way : {Way::CloseButton, Way::EscOnStrip, Way::EscOnButton}) {
        // Traced as 0, 1 or 2, in the enum's order.
        SCOPED_TRACE(int(way));
        // Each way gets a fresh first start with its own temporary home.
        TFirstStart start({});
        start.Window->show();
        Flush();
        TWelcomeStrip *strip = start.Strip();
        ASSERT_NE(strip, nullptr);
        QsciScintilla *pane = Pane(*start.Window, "SynEditInno");
        const QString text = pane->text();
        QSignalSpy dismissed(strip, &TWelcomeStrip::Dismissed);
        switch (way) {
        case Way::CloseButton:
            QTest::mouseClick(start.In<QToolButton>("btnWelcomeClose"), Qt::LeftButton);
            break;
        case Way::EscOnStrip:
            QTest::keyClick(strip, Qt::Key_Escape);
            break;
        case Way::EscOnButton:
            // Escape pressed on a button inside the strip must still close the strip.
            QTest::keyClick(start.In<QPushButton>("btnWelcomeOpen"), Qt::Key_Escape);
            break;
        }
        Flush();
        EXPECT_FALSE(strip->isVisible());
        EXPECT_EQ(dismissed.count(), 1);
        EXPECT_EQ(pane->text(), text);
        EXPECT_FALSE(start.Window->Script()->Changed());
        EXPECT_FALSE(Pane(*start.Window, "SynEditInno")->isModified());
        EXPECT_TRUE(start.Messages.Texts.isEmpty());
        start.Window->hide();
    }
}

TEST(WelcomeStrip, TellsWhetherTheCompilerIsThere)
{
    struct Case
    {
        const char *Name;
        TStartSetup Setup;
        QString Text;
    } const cases[] = {
        {"installed by the script",
         {.Compiler = true, .Marker = "innosetup@6.4.1 sha512-Bh/dNly==\n"},
         QStringLiteral("Inno Setup 6.4.1 found")},
        {"no marker", {.Compiler = true}, QStringLiteral("Inno Setup found in ")},
        {"marker of something else",
         {.Compiler = true, .Marker = "innosetup@6.4.1<b>x</b> sha\n"},
         QStringLiteral("Inno Setup found in ")},
        {"not found", {}, QStringLiteral("Install Inno Setup...")},
    };
    // startsWith is used because the "found in" text goes on with the folder path.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFirstStart start(c.Setup);
        ASSERT_NE(start.Strip(), nullptr);
        EXPECT_TRUE(start.Strip()->CompilerText().startsWith(c.Text))
            << start.Strip()->CompilerText().toStdString();
        auto *install = start.In<QPushButton>("btnWelcomeInstall");
        // The install button exists only when no compiler library was written.
        EXPECT_EQ(install != nullptr, !c.Setup.Compiler);
        if (!install)
            continue;
        QTest::mouseClick(install, Qt::LeftButton);
        // The install window runs the installer; no message names a script to run by hand.
        EXPECT_TRUE(start.Messages.Texts.isEmpty());
        auto *window = start.Window->findChild<QDialog *>(QStringLiteral("frmInstallCompiler"));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        window->close();
    }
}

// A folder holding the library but no marker reads as "found in" followed by the folder in native
// separators and without the trailing slash: "/tmp/x/" gives "Inno Setup found in /tmp/x". A
// folder without the library, the root folder and an empty path all give an empty text.
TEST(WelcomeStrip, ShowsTheFolderWhenNoVersionIsKnown)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath(QStringLiteral("ISCmplr.dll")), "MZ");
    EXPECT_EQ(InnoSetupStateText(dir.path() + u'/'),
              QStringLiteral("Inno Setup found in ") + QDir::toNativeSeparators(dir.path()));
    // A folder without the library is no compiler, whatever marker it holds.
    QTemporaryDir empty;
    WriteFile(empty.filePath(QStringLiteral(".installed-from")), "innosetup@6.4.1 x\n");
    EXPECT_EQ(InnoSetupStateText(empty.path()), QString());
    EXPECT_EQ(InnoSetupStateText(QStringLiteral("/")), QString());
    EXPECT_EQ(InnoSetupStateText(QString()), QString());
}

} // namespace
} // namespace varnook::test
