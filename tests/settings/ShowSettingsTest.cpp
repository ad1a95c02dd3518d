// The dialog over a document: what OK does to the script text, Cancel, the page it opens on,
// the uninstall icon drawn from [Files], and a round trip over Inno Setup's example scripts.

#include "SettingsTestSupport.h"

#include "settings/SettingsValues.h"
#include "settings/ShowSettings.h"

#include "script/InnoScript.h"

#include "../script/QStringPrinter.h"

#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace varnook {
namespace {

using test::Lines;
using test::TAnsweredMessages;
using test::TSettingsFixture;

// Puts the lines in as the script's whole text, then clears the modified flag, so each test starts
// like a freshly opened script and a later Changed() check sees only what the dialog did.
void LoadText(TInnoScript &AScript, const QStringList &ALines)
{
    AScript.Script().Assign(ALines);
    AScript.SetChanged(false);
}

// Runs ShowSetupSettings and lets AAct work on the shown dialog before it presses OK (or
// whatever AAct does to close it).
bool ShowAndAct(TInnoScript &AScript, const QString &APage, std::function<void(TfrmSettings &)> AAct)
{
    test::TestApplication();
    TAnsweredMessages messages;
    TSettingsDialogOptions options;
    options.Messages = &messages;
    // The hook runs once the dialog exists. Posting AAct through a zero-delay single shot makes it
    // run only when events are next processed, after the hook and the rest of the setup have
    // returned, rather than inside the hook. Because the timer is tied to the dialog, the call is
    // dropped if the dialog is gone first.
    options.OnCreated = [&AAct](TfrmSettings &ADialog) {
        // AAct and the dialog are captured by reference. AAct belongs to this frame, and the
        // timer's context object is the dialog itself.
        QTimer::singleShot(0, &ADialog, [&ADialog, &AAct] { AAct(ADialog); });
    };
    // Its result is what the tests check: true after OK, false after Cancel or Escape.
    return ShowSetupSettings(AScript, APage, options);
}

// OK is found by its object name, Button3; the Cancel button used below is Button2.
void PressOk(TfrmSettings &ADialog)
{
    ADialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
}

TEST(ShowSettingsTest, OkChangesOnlyTheChangedLineAndKeepsBlankCommentAndPreprocessorLines)
{
    TInnoScript script;
    // Index 3 is "AppName=A". Around it are a comment, an empty line and a spaces-only line, and
    // preprocessor lines around a directive, all of which must come back exactly as they are.
    const QStringList before =
        Lines({"; top", "[Setup]", "; the name", "AppName=A", "", "#ifdef X", "  ", "OutputDir=out", "#endif",
               "", "[Files]", "Source: \"a.txt\"; DestDir: \"{app}\""});
    LoadText(script, before);
    EXPECT_TRUE(ShowAndAct(script, QString(), [](TfrmSettings &d) {
        d.findChild<QLineEdit *>(QStringLiteral("edtAppDetailsAppName"))->setText(QStringLiteral("B"));
        PressOk(d);
    }));
    // Only index 3 differs in the expected text, so the whole-list comparison also shows that no
    // other line was moved, trimmed or dropped.
    QStringList expected = before;
    expected[3] = QStringLiteral("AppName=B");
    EXPECT_EQ(script.Script().Lines(), expected);
    // A real change sets the modified flag, unlike an untouched OK.
    EXPECT_TRUE(script.Changed());
}

// Changing one field changes exactly one line, or adds exactly one where the first [Setup]
// section's directives end; a second [Setup] section inside a condition keeps its lines, its
// header and its "#endif" where they stand.
TEST(ShowSettingsTest, OneChangedFieldChangesOrAddsExactlyOneLine)
{
    // The cases' indexes refer to this list. Index 2 is AppName, and 5 is the blank line after
    // UninstallDisplayIcon, the first section's last directive. Index 9 is OutputDir inside the
    // second, conditional [Setup].
    const QStringList before =
        Lines({"[Setup]", "AppId={{ABC}", "AppName=A", "Compression=lzma",
               "UninstallDisplayIcon={app}\\a.exe,0", "", "#ifdef SIGN", "[Setup]", "SignTool=mine",
               "OutputDir=signed", "#endif", "", "[Files]", "Source: \"a.txt\"; DestDir: \"{app}\""});
    const struct
    {
        const char *Control;
        const char *Text;
        int Line;             // the line changed, or where the new one is
        const char *Expected; // its text afterwards
        bool Added;
    } cases[] = {
        {"edtAppDetailsAppName", "B", 2, "AppName=B", false},
        {"edtCompilerOutputDir", "out", 9, "OutputDir=out", false},
        {"edtAppDetailsPassword", "secret", 5, "Password=secret", true},
        {"edtUninsVersion", "2.0", 5, "AppVersion=2.0", true},
    };
    // Each case loads a fresh script, so one case's edit never shows up in the next one's expected
    // text.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Control);
        TInnoScript script;
        LoadText(script, before);
        EXPECT_TRUE(ShowAndAct(script, QString(), [&c](TfrmSettings &d) {
            d.findChild<QLineEdit *>(QLatin1String(c.Control))->setText(QLatin1String(c.Text));
            PressOk(d);
        }));
        QStringList expected = before;
        // An added line is inserted at its index and pushes the rest down. Password at 5 goes
        // between UninstallDisplayIcon and the blank line, and "#ifdef SIGN" moves from 6 to 7.
        if (c.Added)
            expected.insert(c.Line, QLatin1String(c.Expected));
        else
            expected[c.Line] = QLatin1String(c.Expected);
        EXPECT_EQ(script.Script().Lines(), expected);
    }
}

TEST(ShowSettingsTest, CancelAndEscapeChangeNothing)
{
    // Both ways of closing without OK get the same edit. One clicks the Button2 button. The other
    // sends an Escape key press straight to the dialog, which a QDialog answers by rejecting.
    for (bool escape : {false, true}) {
        TInnoScript script;
        LoadText(script, Lines({"[Setup]", "AppName=A", "", "UseSetupLdr=yes", ""}));
        // The whole text is kept, including the trailing empty line, for comparison after the
        // dialog closes.
        const QString before = script.Script().Text();
        EXPECT_FALSE(ShowAndAct(script, QString(), [escape](TfrmSettings &d) {
            d.findChild<QLineEdit *>(QStringLiteral("edtAppDetailsAppName"))->setText(QStringLiteral("B"));
            if (escape) {
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&d, &press);
            } else {
                d.findChild<QPushButton *>(QStringLiteral("Button2"))->click();
            }
        }));
        EXPECT_EQ(script.Script().Text(), before);
        EXPECT_FALSE(script.Changed());
    }
}

TEST(ShowSettingsTest, OkWithoutChangeOnDialogFormLeavesTextAndModifiedFlagAlone)
{
    TInnoScript script;
    // "UseSetupLdr=true" and "Compression=zip/7" are read into the dialog's controls, yet an
    // untouched OK must still leave them spelled as written.
    LoadText(script, Lines({"[Setup]", "AppName=A", "UseSetupLdr=true", "Compression=zip/7", "", "[Files]"}));
    const QString before = script.Script().Text();
    // PressOk itself is the action, so OK is pressed with nothing edited.
    EXPECT_TRUE(ShowAndAct(script, QString(), PressOk));
    EXPECT_EQ(script.Script().Text(), before);
    EXPECT_FALSE(script.Changed());
}

// Opened on the "Log File" page, the dialog shows that page's tab and category. The log file name
// goes to the program settings, not to [Setup].
TEST(ShowSettingsTest, LogFilePageOpensWithItsCategorySelectedAndWritesProgramSettings)
{
    QStringList setup = Lines({"AppName=A"});
    QStringList program;
    QString shownTab, shownCategory;
    TSettingsDialogOptions options;
    // Everything is captured by reference, and the values are read only after ShowSettingsDialog
    // has returned.
    options.OnCreated = [&](TfrmSettings &ADialog) {
        QTimer::singleShot(0, &ADialog, [&] {
            shownTab = ADialog.CurrentTab();
            shownCategory =
                ADialog.findChild<QListWidget *>(QStringLiteral("listCategories"))->currentItem()->text();
            ADialog.findChild<QLineEdit *>(QStringLiteral("edtLogFileName"))
                ->setText(QStringLiteral("build.log"));
            PressOk(ADialog);
        });
    };
    test::TestApplication();
    // Called directly, the dialog returns the QDialog result code and writes into the two lists
    // passed in.
    EXPECT_EQ(ShowSettingsDialog(setup, program, QStringLiteral("Log File"), options), QDialog::Accepted);
    EXPECT_EQ(shownTab, QStringLiteral("Log File"));
    EXPECT_EQ(shownCategory, QStringLiteral("Log File"));
    EXPECT_EQ(setup, Lines({"AppName=A"}));
    EXPECT_EQ(program, Lines({"LogFile=build.log"}));

    // The same field through a script: the program setting is stored in its own section of the
    // script text.
    TInnoScript script;
    LoadText(script, Lines({"[Setup]", "AppName=A"}));
    EXPECT_TRUE(ShowAndAct(script, QStringLiteral("Log File"), [](TfrmSettings &d) {
        d.findChild<QLineEdit *>(QStringLiteral("edtLogFileName"))->setText(QStringLiteral("out.log"));
        PressOk(d);
    }));
    // The section's lines end with the blank line that follows them.
    EXPECT_EQ(SectionLines(script, QStringLiteral("[Varnook_Settings]")), Lines({"LogFile=out.log", ""}));
}

// A saved script whose installed files are real: a program with three icons, a text file and an
// icon file, beside the script as their relative sources say.
struct TFilesScript
{
    // Copies the sample program and icon under the names the [Files] entries use and creates an
    // empty text file in docs. missing.exe is left absent, so one entry points at nothing.
    TFilesScript()
    {
        const QString data = QStringLiteral(VARNOOK_TEST_DATA "/icons/");
        // The docs folder has to exist before the text file can be created in it.
        QDir().mkpath(Dir.filePath(QStringLiteral("docs")));
        QFile::copy(data + QStringLiteral("icons64.exe"), Dir.filePath(QStringLiteral("MyProg.exe")));
        QFile::copy(data + QStringLiteral("red.ico"), Dir.filePath(QStringLiteral("app.ico")));
        QFile text(Dir.filePath(QStringLiteral("docs/Readme.txt")));
        // Opening for writing creates the empty file, which is closed when the QFile goes out of
        // scope.
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        LoadText(Script,
                 Lines({"[Setup]", "AppName=A", "", "[Files]", "Source: \"MyProg.exe\"; DestDir: \"{app}\"",
                        "Source: \"docs\\Readme.txt\"; DestDir: \"{app}\\doc\"; DestName: \"ReadMe.txt\"",
                        "Source: \"app.ico\"; DestDir: \"{app}\"",
                        "Source: \"missing.exe\"; DestDir: \"{app}\""}));
        // The file name is set after the text. It gives the folder in which the relative Source
        // paths are looked for.
        Script.SetFilename(Dir.filePath(QStringLiteral("setup.iss")));
    }
    // The temporary folder and everything copied into it are removed when the fixture is
    // destroyed.
    QTemporaryDir Dir;
    TInnoScript Script;
};

TEST(ShowSettingsTest, UninstallIconListsFileDestinationsAndTheirIcons)
{
    TFilesScript s;
    TSettingsFixture f(Lines({"AppName=A"}), {}, &s.Script);
    QComboBox *icon = f.Combo("edtUninsIcon");
    QComboBox *index = f.Combo("edtUninsIconIndex");
    // There is one entry per [Files] line, each showing its destination. DestDir is joined with
    // DestName when there is one, so the text file is listed as "{app}\doc\ReadMe.txt" and not
    // under its source name.
    ASSERT_EQ(icon->count(), 4);
    EXPECT_EQ(icon->itemText(0), QStringLiteral("{app}\\MyProg.exe"));
    EXPECT_EQ(icon->itemText(1), QStringLiteral("{app}\\doc\\ReadMe.txt"));
    // With no UninstallDisplayIcon in the settings nothing is chosen, and the index picker stays
    // disabled until a file is.
    EXPECT_EQ(icon->currentIndex(), -1);
    EXPECT_FALSE(index->isEnabled());

    // The program's three icon groups, each with its picture, the first chosen.
    icon->setCurrentIndex(0);
    EXPECT_TRUE(index->isEnabled());
    ASSERT_EQ(index->count(), 3);
    EXPECT_EQ(index->currentText(), QStringLiteral("Icon: 0"));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(index->itemText(i), QStringLiteral("Icon: %1").arg(i));
        EXPECT_FALSE(index->itemIcon(i).isNull()) << i;
    }
    // The second icon of the program is red.
    const QImage red = index->itemIcon(1).pixmap(32, 32).toImage();
    // The centre pixel of the 32 by 32 picture must have red above 0xc0 and blue below 0x40.
    EXPECT_GT(red.pixelColor(16, 16).red(), 0xc0);
    EXPECT_LT(red.pixelColor(16, 16).blue(), 0x40);
    // An icon file is one icon; a text file and a missing file have none.
    icon->setCurrentIndex(2);
    // Entry 2 is app.ico, entry 1 is the text file, and entry 3 is the file that is not on disk.
    EXPECT_EQ(index->count(), 1);
    icon->setCurrentIndex(1);
    EXPECT_EQ(index->count(), 0);
    icon->setCurrentIndex(3);
    EXPECT_EQ(index->count(), 0);
    icon->setCurrentIndex(0);
    index->setCurrentIndex(2);
    // The chosen destination and index are written as one value, the path then a comma then the
    // index, added after the existing lines.
    EXPECT_EQ(f.Ok(), Lines({"AppName=A", "UninstallDisplayIcon={app}\\MyProg.exe,2"}));
}

// Choosing the index at key level: the picker takes the keys a user presses.
TEST(ShowSettingsTest, UninstallIconIndexByKeys)
{
    TFilesScript s;
    // The value has no index, so the picker starts at the program's first icon, index 0.
    TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\MyProg.exe"}), {}, &s.Script);
    QComboBox *index = f.Combo("edtUninsIconIndex");
    ASSERT_EQ(index->currentIndex(), 0);
    // Two Down keys move the picker from 0 to 1 to 2.
    QTest::keyClick(index, Qt::Key_Down);
    QTest::keyClick(index, Qt::Key_Down);
    EXPECT_EQ(index->currentText(), QStringLiteral("Icon: 2"));
    EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={app}\\MyProg.exe,2"}));
}

TEST(ShowSettingsTest, UninstallIconLoadsIndexAndKeepsUnlistedValues)
{
    TFilesScript s;
    // An index beyond the program's three icons, or on a file that cannot be read here, is kept.
    {
        // The lowercase path still selects entry 0, "{app}\MyProg.exe". Index 3, one past the
        // program's three icons, is shown and written back unchanged.
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\myprog.exe,3"}), {}, &s.Script);
        EXPECT_EQ(f.Combo("edtUninsIcon")->currentIndex(), 0);
        EXPECT_EQ(f.Combo("edtUninsIconIndex")->currentIndex(), 3);
        EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={app}\\myprog.exe,3"}));
    }
    {
        // Entry 3 is missing.exe. There are no icons to read, yet the picker still shows "Icon:
        // 5".
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\missing.exe,5"}), {}, &s.Script);
        EXPECT_EQ(f.Combo("edtUninsIcon")->currentIndex(), 3);
        EXPECT_EQ(f.Combo("edtUninsIconIndex")->currentText(), QStringLiteral("Icon: 5"));
        EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={app}\\missing.exe,5"}));
    }
    {
        // A large index is written back digit for digit.
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\MyProg.exe,2000000000"}), {}, &s.Script);
        EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={app}\\MyProg.exe,2000000000"}));
    }
    {
        // When the path has no index, a separate UninstallIconIndex key sets the picker.
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\MyProg.exe", "UninstallIconIndex=1"}), {},
                           &s.Script);
        EXPECT_EQ(f.Combo("edtUninsIconIndex")->currentIndex(), 1);
    }
    {
        // A path that is not a [Files] destination selects no entry. It still survives an OK that
        // changes another field, and keeps its original place.
        TSettingsFixture f(Lines({"UninstallDisplayIcon={sys}\\shell32.dll,4", "AppName=A"}), {}, &s.Script);
        EXPECT_EQ(f.Combo("edtUninsIcon")->currentIndex(), -1);
        f.Edit("edtAppDetailsAppName")->setText(QStringLiteral("B"));
        EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={sys}\\shell32.dll,4", "AppName=B"}));
    }
}

// What a new user does on the example: name, compression and uninstall icon, and nothing else
// in [Setup] changes meaning.
TEST(ShowSettingsTest, NewUserSetsNameCompressionAndIconOnTheExample)
{
    TInnoScript script;
    // The example script lies outside the test data folder, two levels above it.
    const QString example = QStringLiteral(VARNOOK_TEST_DATA "/../../examples/MyApp.iss");
    ASSERT_TRUE(script.LoadFromFile(example));
    EXPECT_TRUE(ShowAndAct(script, QString(), [](TfrmSettings &d) {
        d.findChild<QLineEdit *>(QStringLiteral("edtAppDetailsAppName"))
            ->setText(QStringLiteral("Frobnicator"));
        d.findChild<QComboBox *>(QStringLiteral("edtCompressionMethod"))
            ->setCurrentText(QStringLiteral("lzma2"));
        d.findChild<QComboBox *>(QStringLiteral("edtCompressionLevelStr"))
            ->setCurrentText(QStringLiteral("ultra64"));
        d.findChild<QComboBox *>(QStringLiteral("edtUninsIcon"))
            ->setCurrentText(QStringLiteral("{app}\\MyProg.exe"));
        PressOk(d);
    }));
    // The method and level from the two combo boxes are written as one Compression value,
    // "lzma2/ultra64". The chosen icon path is written without an index.
    EXPECT_EQ(SectionLines(script, QStringLiteral("[Setup]")),
              Lines({"AppId={{6B8E0F4C-2C7A-4C64-9A3B-8E2E4D2F7B10}", "AppName=Frobnicator",
                     "AppVersion={#MyAppVersion}", "AppPublisher=Example Software",
                     "DefaultDirName={autopf}\\{#MyAppName}", "DefaultGroupName={#MyAppName}",
                     "OutputBaseFilename=mysetup", "Compression=lzma2/ultra64", "SolidCompression=yes",
                     "WizardStyle=modern", "UninstallDisplayIcon={app}\\MyProg.exe", ""}));
}

// Real scripts: Inno Setup's own examples and scripts as users write them. An untouched OK, and
// Cancel, leave every byte and the modified flag as they were.
TEST(ShowSettingsTest, UntouchedOkAndCancelLeaveRealScriptsByteForByte)
{
    // Collects every .iss file in the examples folder, the realworld*.iss files of the dialog
    // tests, and the example script.
    QStringList files;
    const QDir examples(QStringLiteral(VARNOOK_TEST_DATA "/settings/inno-examples"));
    for (const QString &name : examples.entryList({QStringLiteral("*.iss")}, QDir::Files, QDir::Name))
        files.append(examples.filePath(name));
    const QDir dialogs(QStringLiteral(VARNOOK_TEST_DATA "/dialogs"));
    for (const QString &name : dialogs.entryList({QStringLiteral("realworld*.iss")}, QDir::Files, QDir::Name))
        files.append(dialogs.filePath(name));
    files.append(QStringLiteral(VARNOOK_TEST_DATA "/../../examples/MyApp.iss"));
    // Requiring more than 24 files guards against a folder that was not found. entryList then
    // returns nothing, and the loop would check almost nothing.
    ASSERT_GT(files.size(), 24);
    QTemporaryDir out;
    for (const QString &file : std::as_const(files)) {
        SCOPED_TRACE(file.toStdString());
        QFile original(file);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        // Both an OK and a Cancel must save back exactly these bytes, so the check covers loading
        // and saving as well as the dialog.
        const QByteArray bytes = original.readAll();
        for (bool ok : {true, false}) {
            TInnoScript script;
            ASSERT_TRUE(script.LoadFromFile(file));
            // As the main window leaves a script it opened.
            script.SetChanged(false);
            // ShowSetupSettings must report true for OK and false for reject.
            EXPECT_EQ(ShowAndAct(script, QString(),
                                 [ok](TfrmSettings &d) {
                                     if (ok)
                                         PressOk(d);
                                     else
                                         d.reject();
                                 }),
                      ok);
            EXPECT_FALSE(script.Changed());
            const QString saved = out.filePath(QStringLiteral("saved.iss"));
            // Saving goes to another file, so the original stays as it was for the next button's
            // pass.
            ASSERT_TRUE(script.SaveToFile(saved));
            QFile written(saved);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_TRUE(written.readAll() == bytes);
        }
    }
}

} // namespace
} // namespace varnook
