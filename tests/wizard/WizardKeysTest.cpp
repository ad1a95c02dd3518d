// The wizard walked by key presses alone, as a user without a mouse walks it: each answer set
// types into the real pages and the script it writes is compared with the expected text.

#include "../ScriptedMessages.h"
#include "../TestApplication.h"
#include "../TestFiles.h"
#include "wizard/ScriptWizard.h"
#include "wizard/WizardPages.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace varnook {
namespace {

// A step: "type:TEXT" types into the focused field ("%D" stands for the test's folder), "tab",
// "space", "down", "next" (Enter, which presses the default button: Next, then Finish), "escape".
using TSteps = QStringList;

// Each test gets a fresh fixture, so every case has its own temporary folder, file tree and
// scripted message boxes, and nothing carries over between cases.
struct TWizardFixture : ::testing::Test
{
    // Builds the tree that the steps type paths into; each file holds only "x", since the cases
    // need only the names to exist.
    TWizardFixture()
    {
        // Called before any file or widget is made, ahead of the wizard that the test builds
        // later.
        test::TestApplication();
        // The three .isl files under compiler/Languages back the language choices, and the odd/
        // names with double quotes, apostrophes and spaces feed the SpacesAndQuotesInNames case.
        for (const char *name : {"compiler/Languages/Dutch.isl", "compiler/Languages/German.isl",
                                 "compiler/Languages/BrazilianPortuguese.isl", "app/MyProg.exe", "app/readme.txt",
                                 "app/licence.txt", "app/before.txt", "app/after.txt", "app/setup.ico",
                                 "app/data/a.dat", "app/data/sub/b.dat", "odd/dir with \"quotes\"/It's mine.exe",
                                 "odd/Read me 'now'.txt", "odd/data \"set\"/c.dat"})
            test::WriteTestFile(Path(QString::fromUtf8(name)), "x");
    }
    // Joins a relative name onto the temporary folder, e.g. "app/MyProg.exe" becomes
    // "<tmp>/app/MyProg.exe"; used both to write files and to build Compiler().
    QString Path(const QString &AName) const { return dir.filePath(AName); }
    // The folder in native separators is what "%D" becomes in typed text, so
    // "type:%D/app/MyProg.exe" types the native folder followed by "/app/MyProg.exe".
    QString Folder() const { return QDir::toNativeSeparators(dir.path()); }

    // Runs the steps against the shown wizard; false when a key found no focused field.
    void Walk(TScriptWizard &AWizard, const TSteps &ASteps)
    {
        // Steps run strictly in order and each depends on the focus left by the one before it, so
        // inserting or dropping one "tab" shifts every later keystroke onto another field.
        for (const QString &step : ASteps) {
            // Keys are sent to whatever widget has focus at that moment; the step names no widget
            // of its own.
            QWidget *target = QApplication::focusWidget();
            // A fatal gtest assertion in a helper returns only from Walk, not from the test, which
            // then goes on to its own checks of result and script.
            ASSERT_NE(target, nullptr) << "no focus before step " << step.toStdString() << " on page "
                                       << AWizard.currentPage()->objectName().toStdString();
            // "type:" is five characters, so mid(5) keeps only the text after it before "%D" is
            // swapped for Folder().
            if (step.startsWith(u"type:"))
                QTest::keyClicks(target, step.mid(5).replace(QLatin1String("%D"), Folder()));
            else if (step == u"tab")
                QTest::keyClick(target, Qt::Key_Tab);
            else if (step == u"space")
                QTest::keyClick(target, Qt::Key_Space);
            else if (step == u"down")
                QTest::keyClick(target, Qt::Key_Down);
            else if (step == u"enter")
                QTest::keyClick(target, Qt::Key_Return);
            else if (step == u"escape")
                QTest::keyClick(target, Qt::Key_Escape);
            else if (step == u"next")
                QTest::keyClick(target, Qt::Key_Return);
            else if (step == u"backtab")
                QTest::keyClick(target, Qt::Key_Backtab, Qt::ShiftModifier);
            else
                FAIL() << "unknown step " << step.toStdString();
            // Delivers the events the key caused, such as a page change or a focus move, so that
            // the next step reads the new focus widget.
            QCoreApplication::processEvents();
        }
    }
    // Must run before Walk: until the window is active there may be no focus widget, and the first
    // step would fail its check.
    void Show(TScriptWizard &AWizard)
    {
        AWizard.show();
        AWizard.activateWindow();
        // Waits until the window manager reports the wizard active; on timeout the fatal failure
        // ends only Show.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&AWizard));
    }
    // The GUID differs every run.
    static QString Masked(QString AText)
    {
        // Only an AppId written as "{{" plus an upper-case 8-4-4-4-12 hex GUID and "}" matches, so
        // "AppId={{0A1B2C3D-0000-1111-2222-333344445555}" becomes "AppId={{GUID}"; any other form
        // is left as it stands and the comparison fails.
        return AText.replace(QRegularExpression(QStringLiteral("AppId=\\{\\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\\}")),
                             QStringLiteral("AppId={{GUID}"));
    }
    // The trailing slash is kept in the value handed to the wizard, e.g. "<tmp>/compiler/".
    QString Compiler() const { return Path(QStringLiteral("compiler")) + u'/'; }

    // Owns the temporary folder, which is deleted with the fixture after each case.
    QTemporaryDir dir;
    // Built with QMessageBox::Yes; the test afterwards requires that its Texts list stays empty.
    test::TScriptedMessages messages{QMessageBox::Yes};
};

// One row of the table: a name, the keystrokes that drive the wizard, and the script text those
// answers must produce.
struct TKeyCase
{
    // Serves both as the gtest name suffix and as the dump file name, so it must hold only
    // letters, digits and underscores.
    const char *Name;
    // Must end with the key that finishes the wizard, or result() is not Accepted.
    TSteps Steps;   // from the first page through Finish
    // Written with "\n" line ends only, because the test turns each of them into "\r\n" and a
    // literal "\r\n" would come out as "\r\r\n".
    QString Script; // expected, "%Z" standing for the test folder in the compiler's drive form
};

// Joins the fixture with gtest's parameter interface so that GetParam() yields one TKeyCase per
// instance.
class WizardKeys : public TWizardFixture, public ::testing::WithParamInterface<TKeyCase>
{
};

// Builds a real wizard for each case, walks it, and compares the outcome with the expected text.
TEST_P(WizardKeys, WritesTheScriptOfTheAnswersTyped)
{
    // A reference into the parameter table, which outlives the test body.
    const TKeyCase &c = GetParam();
    TScriptWizard wizard(Compiler(), &messages, TWineDrives());
    // Show must come before Walk so that focus is inside the wizard.
    Show(wizard);
    Walk(wizard, c.Steps);
    // Accepted shows that Finish was reached; otherwise the page named in the message is where the
    // steps ran out or went astray.
    EXPECT_EQ(wizard.result(), QDialog::Accepted) << "stopped on " << wizard.currentPage()->objectName().toStdString();
    QString expected = c.Script;
    // Every "%Z" in the expected text becomes the temporary folder in the form ToScript returns,
    // so the table can hold paths such as "%Z\app\MyProg.exe" that do not depend on the folder.
    expected.replace(QLatin1String("%Z"), TWineDrives().ToScript(dir.path()));
    // After this the expected text has "\r\n" line ends, which the script text must match exactly.
    expected.replace(u'\n', QLatin1String("\r\n"));
    // Only the actual script goes through Masked; the expected text already holds the
    // "AppId={{GUID}" placeholder.
    EXPECT_EQ(Masked(wizard.ScriptText()).toStdString(), expected.toStdString());
    // An empty list means no message box was raised during the walk; any texts that were raised
    // are printed, joined by "|".
    EXPECT_TRUE(messages.Texts.isEmpty()) << messages.Texts.join(u'|').toStdString();
    // When VARNOOK_WIZARD_DUMP names a folder, each case's unmasked script is also written there
    // as <Name>.iss, with its real GUID and UTF-8 encoding.
    if (getenv("VARNOOK_WIZARD_DUMP"))
        test::WriteTestFile(QString::fromUtf8(getenv("VARNOOK_WIZARD_DUMP")) + u'/' + QLatin1String(c.Name) + QStringLiteral(".iss"),
                            wizard.ScriptText().toUtf8());
}

// Pages in order: application, folder, files, association, shortcuts, documents, install mode,
// languages, output, preprocessor, summary.
const TSteps kToFiles = {"type:Minimal", "next", "next"};
// Eight Enter presses lead from the files page through association, shortcuts, documents, install
// mode, languages, output and preprocessor to summary, where a final "enter" finishes.
const TSteps kAfterFiles = {"next", "next", "next", "next", "next", "next", "next", "next"}; // association .. summary

// Joins the step lists in the order given, e.g. {kToFiles, {"enter"}} gives "type:Minimal",
// "next", "next", "enter".
TSteps Concat(std::initializer_list<TSteps> AParts)
{
    // Starts empty, so Concat({}) returns no steps.
    TSteps all;
    for (const TSteps &part : AParts)
        all += part;
    // Returned by value, as the Steps of a TKeyCase.
    return all;
}

// Each case becomes Wizard/WizardKeys.WritesTheScriptOfTheAnswersTyped/<Name>. The expected texts
// show how the script escapes names: in SpacesAndQuotesInNames an opening brace in AppName is
// doubled to "{{", a double quote inside a quoted field is doubled, and the closing brace inside a
// {cm:...} argument is written "%7d". EverythingTicked moves the shared values into #define lines
// and refers to them as {#MyAppName}.
INSTANTIATE_TEST_SUITE_P(
    Wizard, WizardKeys,
    ::testing::Values(
        TKeyCase{"Minimal",
                 Concat({kToFiles, {"type:%D/app/MyProg.exe"}, kAfterFiles, {"enter"}}),
                 QStringLiteral("; Script generated by the Varnook Script Wizard.\n"
                                "\n[Setup]\nAppId={{GUID}\nAppName=Minimal\nAppVerName=Minimal\n"
                                "DefaultDirName={autopf}\\Minimal\nDisableProgramGroupPage=yes\n"
                                "\n[Languages]\nName: \"english\"; MessagesFile: \"compiler:Default.isl\"\n"
                                "\n[Files]\nSource: \"%Z\\app\\MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\n")},
        TKeyCase{"PerUser",
                 Concat({{"type:Solo", "tab", "type:2.1", "next", "next", "type:%D/app/MyProg.exe", "next",
                          "next", "next", "next", "down", "next"},
                         {"next", "next", "next", "enter"}}),
                 QStringLiteral("; Script generated by the Varnook Script Wizard.\n"
                                "\n[Setup]\nAppId={{GUID}\nAppName=Solo\nAppVersion=2.1\n"
                                "DefaultDirName={autopf}\\Solo\nDisableProgramGroupPage=yes\nPrivilegesRequired=lowest\n"
                                "\n[Languages]\nName: \"english\"; MessagesFile: \"compiler:Default.isl\"\n"
                                "\n[Files]\nSource: \"%Z\\app\\MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\n")},
        TKeyCase{"SixtyFourBit",
                 Concat({kToFiles, {"type:%D/app/MyProg.exe", "next", "next", "next", "next", "down", "down", "tab",
                                    "space", "next", "next", "next", "next", "enter"}}),
                 QStringLiteral("; Script generated by the Varnook Script Wizard.\n"
                                "\n[Setup]\nAppId={{GUID}\nAppName=Minimal\nAppVerName=Minimal\n"
                                "DefaultDirName={autopf}\\Minimal\nArchitecturesAllowed=x64compatible\n"
                                "ArchitecturesInstallIn64BitMode=x64compatible\nDisableProgramGroupPage=yes\n"
                                "PrivilegesRequiredOverridesAllowed=dialog\n"
                                "\n[Languages]\nName: \"english\"; MessagesFile: \"compiler:Default.isl\"\n"
                                "\n[Files]\nSource: \"%Z\\app\\MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\n")},
        TKeyCase{"SeveralLanguages",
                 Concat({kToFiles, {"type:%D/app/MyProg.exe", "next", "next", "next", "next", "next",
                                    "down", "space", "down", "down", "space", "next", "next", "next", "enter"}}),
                 QStringLiteral("; Script generated by the Varnook Script Wizard.\n"
                                "\n[Setup]\nAppId={{GUID}\nAppName=Minimal\nAppVerName=Minimal\n"
                                "DefaultDirName={autopf}\\Minimal\nDisableProgramGroupPage=yes\n"
                                "\n[Languages]\nName: \"english\"; MessagesFile: \"compiler:Default.isl\"\n"
                                "Name: \"brazilianportuguese\"; MessagesFile: \"compiler:Languages\\BrazilianPortuguese.isl\"\n"
                                "Name: \"german\"; MessagesFile: \"compiler:Languages\\German.isl\"\n"
                                "\n[Files]\nSource: \"%Z\\app\\MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\n")},
        TKeyCase{"SpacesAndQuotesInNames",
                 Concat({{"type:Odd \"Quoted\" App's {Tool}", "next", "next",
                          "type:%D/odd/dir with \"quotes\"/It's mine.exe", "tab", "space", "tab", "tab",
                          "type:%D/odd/Read me 'now'.txt", "tab", "tab", "space", "type:%D/odd/data \"set\"", "tab",
                          "space", "tab", "space", "next", "next", "space", "tab", "tab", "space", "next"},
                         {"next", "next", "next", "next", "next", "enter"}}),
                 QStringLiteral(
                     "; Script generated by the Varnook Script Wizard.\n"
                     "\n[Setup]\nAppId={{GUID}\nAppName=Odd \"Quoted\" App's {{Tool}\nAppVerName=Odd \"Quoted\" App's {{Tool}\n"
                     "DefaultDirName={autopf}\\Odd Quoted App's {{Tool}\nDefaultGroupName=Odd Quoted App's {{Tool}\n"
                     "\n[Languages]\nName: \"english\"; MessagesFile: \"compiler:Default.isl\"\n"
                     "\n[Files]\nSource: \"%Z\\odd\\dir with \"\"quotes\"\"\\It's mine.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\n"
                     "Source: \"%Z\\odd\\Read me 'now'.txt\"; DestDir: \"{app}\"; Flags: ignoreversion\n"
                     "Source: \"%Z\\odd\\data \"\"set\"\"\\*\"; DestDir: \"{app}\"; Flags: ignoreversion\n"
                     "\n[Icons]\nName: \"{group}\\Odd Quoted App's {{Tool}\"; Filename: \"{app}\\It's mine.exe\"\n"
                     "Name: \"{group}\\{cm:UninstallProgram,Odd \"\"Quoted\"\" App's {{Tool%7d}\"; Filename: \"{uninstallexe}\"\n"
                     "\n[Run]\nFilename: \"{app}\\It's mine.exe\"; Description: \"{cm:LaunchProgram,Odd \"\"Quoted\"\" App's {{Tool%7d}\"; "
                     "Flags: nowait postinstall skipifsilent\n")},
        TKeyCase{"EverythingTicked",
                 Concat({{"type:My Program", "tab", "type:1.5", "tab", "type:My Company, Inc.", "tab",
                          "type:https://www.example.com/", "next",
                          // folder: a name of its own, not changeable by the user
                          "type: Suite", "tab", "space", "next",
                          // files: main, started after setup, a file and a folder with sub-folders
                          "type:%D/app/MyProg.exe", "tab", "space", "tab", "tab", "type:%D/app/readme.txt", "tab", "tab",
                          "space", "type:%D/app/data", "tab", "tab", "space", "next",
                          // association
                          "type:myp", "tab", "type:My Program Data", "next",
                          // shortcuts: everything
                          "space", "tab", "tab", "space", "tab", "space", "tab", "space", "next",
                          // documents
                          "type:%D/app/licence.txt", "tab", "type:%D/app/before.txt", "tab", "type:%D/app/after.txt",
                          "next",
                          // install mode: ask, 64-bit
                          "down", "down", "tab", "space", "next",
                          // languages: Dutch as well
                          "down", "down", "space", "next",
                          // output
                          "type:%D/out", "tab", "type:MyProgram-1.5-setup", "tab", "type:%D/app/setup.ico", "tab",
                          "type:s3cret pass", "next",
                          // preprocessor
                          "space", "next", "enter"}}),
                 QStringLiteral(
                     "; Script generated by the Varnook Script Wizard.\n"
                     "\n#define MyAppName \"My Program\"\n#define MyAppVersion \"1.5\"\n"
                     "#define MyAppPublisher \"My Company, Inc.\"\n#define MyAppURL \"https://www.example.com/\"\n"
                     "#define MyAppExeName \"MyProg.exe\"\n"
                     "\n[Setup]\nAppId={{GUID}\nAppName={#MyAppName}\nAppVersion={#MyAppVersion}\n"
                     "AppPublisher={#MyAppPublisher}\nAppPublisherURL={#MyAppURL}\nAppSupportURL={#MyAppURL}\n"
                     "AppUpdatesURL={#MyAppURL}\nDefaultDirName={autopf}\\My Program Suite\nDisableDirPage=yes\n"
                     "ArchitecturesAllowed=x64compatible\nArchitecturesInstallIn64BitMode=x64compatible\n"
                     "ChangesAssociations=yes\nDefaultGroupName={#MyAppName}\nAllowNoIcons=yes\n"
                     "LicenseFile=%Z\\app\\licence.txt\nInfoBeforeFile=%Z\\app\\before.txt\nInfoAfterFile=%Z\\app\\after.txt\n"
                     "PrivilegesRequiredOverridesAllowed=dialog\nOutputDir=%Z\\out\nOutputBaseFilename=MyProgram-1.5-setup\n"
                     "SetupIconFile=%Z\\app\\setup.ico\nPassword=s3cret pass\nEncryption=yes\n"
                     "\n[Languages]\nName: \"english\"; MessagesFile: \"compiler:Default.isl\"\n"
                     "Name: \"dutch\"; MessagesFile: \"compiler:Languages\\Dutch.isl\"\n"
                     "\n[Tasks]\nName: \"desktopicon\"; Description: \"{cm:CreateDesktopIcon}\"; "
                     "GroupDescription: \"{cm:AdditionalIcons}\"; Flags: unchecked\n"
                     "\n[Files]\nSource: \"%Z\\app\\MyProg.exe\"; DestDir: \"{app}\"; Flags: ignoreversion\n"
                     "Source: \"%Z\\app\\readme.txt\"; DestDir: \"{app}\"; Flags: ignoreversion\n"
                     "Source: \"%Z\\app\\data\\*\"; DestDir: \"{app}\"; Flags: ignoreversion recursesubdirs createallsubdirs\n"
                     "\n[Icons]\nName: \"{group}\\{#MyAppName}\"; Filename: \"{app}\\{#MyAppExeName}\"\n"
                     "Name: \"{group}\\{cm:UninstallProgram,{#MyAppName}}\"; Filename: \"{uninstallexe}\"\n"
                     "Name: \"{autodesktop}\\{#MyAppName}\"; Filename: \"{app}\\{#MyAppExeName}\"; Tasks: desktopicon\n"
                     "\n[Registry]\n"
                     "Root: HKA; Subkey: \"Software\\Classes\\.myp\\OpenWithProgids\"; ValueType: string; "
                     "ValueName: \"MyProgramData.myp\"; ValueData: \"\"; Flags: uninsdeletevalue\n"
                     "Root: HKA; Subkey: \"Software\\Classes\\MyProgramData.myp\"; ValueType: string; ValueName: \"\"; "
                     "ValueData: \"My Program Data\"; Flags: uninsdeletekey\n"
                     "Root: HKA; Subkey: \"Software\\Classes\\MyProgramData.myp\\DefaultIcon\"; ValueType: string; "
                     "ValueName: \"\"; ValueData: \"{app}\\{#MyAppExeName},0\"\n"
                     "Root: HKA; Subkey: \"Software\\Classes\\MyProgramData.myp\\shell\\open\\command\"; ValueType: string; "
                     "ValueName: \"\"; ValueData: \"\"\"{app}\\{#MyAppExeName}\"\" \"\"%1\"\"\"\n"
                     "Root: HKA; Subkey: \"Software\\Classes\\Applications\\{#MyAppExeName}\\SupportedTypes\"; "
                     "ValueType: string; ValueName: \".myp\"; ValueData: \"\"\n"
                     "\n[Run]\nFilename: \"{app}\\{#MyAppExeName}\"; Description: "
                     "\"{cm:LaunchProgram,{#StringChange(MyAppName, '&', '&&')}}\"; Flags: nowait postinstall skipifsilent\n")},
        TKeyCase{"NoFolder",
                 Concat({{"type:Tweak", "next", "tab", "tab", "space", "next", "next", "next", "next", "next", "next", "enter"}}),
                 QStringLiteral("; Script generated by the Varnook Script Wizard.\n"
                                "\n[Setup]\nAppId={{GUID}\nAppName=Tweak\nAppVerName=Tweak\nCreateAppDir=no\n"
                                "\n[Languages]\nName: \"english\"; MessagesFile: \"compiler:Default.isl\"\n")}),
    [](const ::testing::TestParamInfo<TKeyCase> &info) { return std::string(info.param.Name); });

} // namespace
} // namespace varnook
