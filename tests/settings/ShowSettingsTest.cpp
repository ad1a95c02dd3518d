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
    options.OnCreated = [&AAct](TfrmSettings &ADialog) {
        QTimer::singleShot(0, &ADialog, [&ADialog, &AAct] { AAct(ADialog); });
    };
    return ShowSetupSettings(AScript, APage, options);
}

void PressOk(TfrmSettings &ADialog)
{
    ADialog.findChild<QPushButton *>(QStringLiteral("Button3"))->click();
}

TEST(ShowSettingsTest, OkDropsBlankLinesAndKeepsCommentsAndPreprocessorLinesInPlace)
{
    TInnoScript script;
    LoadText(script,
             Lines({"; top", "[Setup]", "; the name", "AppName=A", "", "#ifdef X", "  ", "OutputDir=out",
                    "#endif", "", "[Files]", "Source: \"a.txt\"; DestDir: \"{app}\""}));
    EXPECT_TRUE(ShowAndAct(script, QString(), [](TfrmSettings &d) {
        d.findChild<QLineEdit *>(QStringLiteral("edtAppDetailsAppName"))->setText(QStringLiteral("B"));
        PressOk(d);
    }));
    EXPECT_EQ(script.Script().Text().split(QStringLiteral("\r\n")),
              Lines({"; top", "[Setup]", "; the name", "AppName=B", "#ifdef X", "OutputDir=out", "#endif", "",
                     "[Files]", "Source: \"a.txt\"; DestDir: \"{app}\"", ""}));
}

TEST(ShowSettingsTest, CancelAndEscapeChangeNothing)
{
    for (bool escape : {false, true}) {
        TInnoScript script;
        LoadText(script, Lines({"[Setup]", "AppName=A", "", "UseSetupLdr=yes", ""}));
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
    LoadText(script, Lines({"[Setup]", "AppName=A", "UseSetupLdr=true", "Compression=zip/7", "", "[Files]"}));
    const QString before = script.Script().Text();
    EXPECT_TRUE(ShowAndAct(script, QString(), PressOk));
    EXPECT_EQ(script.Script().Text(), before);
    EXPECT_FALSE(script.Changed());
}

TEST(ShowSettingsTest, LogFilePageOpensWithItsCategorySelectedAndWritesProgramSettings)
{
    QStringList setup = Lines({"AppName=A"});
    QStringList program;
    QString shownTab, shownCategory;
    TSettingsDialogOptions options;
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
    EXPECT_EQ(ShowSettingsDialog(setup, program, QStringLiteral("Log File"), options), QDialog::Accepted);
    EXPECT_EQ(shownTab, QStringLiteral("Log File"));
    EXPECT_EQ(shownCategory, QStringLiteral("Log File"));
    EXPECT_EQ(setup, Lines({"AppName=A"}));
    EXPECT_EQ(program, Lines({"LogFile=build.log"}));

    TInnoScript script;
    LoadText(script, Lines({"[Setup]", "AppName=A"}));
    EXPECT_TRUE(ShowAndAct(script, QStringLiteral("Log File"), [](TfrmSettings &d) {
        d.findChild<QLineEdit *>(QStringLiteral("edtLogFileName"))->setText(QStringLiteral("out.log"));
        PressOk(d);
    }));
    EXPECT_EQ(SectionLines(script, QStringLiteral("[Varnook_Settings]")), Lines({"LogFile=out.log", ""}));
}

// A saved script whose installed files are real: a program with three icons, a text file and an
// icon file, beside the script as their relative sources say.
struct TFilesScript
{
    TFilesScript()
    {
        const QString data = QStringLiteral(VARNOOK_TEST_DATA "/icons/");
        QDir().mkpath(Dir.filePath(QStringLiteral("docs")));
        QFile::copy(data + QStringLiteral("icons64.exe"), Dir.filePath(QStringLiteral("MyProg.exe")));
        QFile::copy(data + QStringLiteral("red.ico"), Dir.filePath(QStringLiteral("app.ico")));
        QFile text(Dir.filePath(QStringLiteral("docs/Readme.txt")));
        EXPECT_TRUE(text.open(QIODevice::WriteOnly));
        LoadText(Script,
                 Lines({"[Setup]", "AppName=A", "", "[Files]", "Source: \"MyProg.exe\"; DestDir: \"{app}\"",
                        "Source: \"docs\\Readme.txt\"; DestDir: \"{app}\\doc\"; DestName: \"ReadMe.txt\"",
                        "Source: \"app.ico\"; DestDir: \"{app}\"",
                        "Source: \"missing.exe\"; DestDir: \"{app}\""}));
        Script.SetFilename(Dir.filePath(QStringLiteral("setup.iss")));
    }
    QTemporaryDir Dir;
    TInnoScript Script;
};

TEST(ShowSettingsTest, UninstallIconListsFileDestinationsAndTheirIcons)
{
    TFilesScript s;
    TSettingsFixture f(Lines({"AppName=A"}), {}, &s.Script);
    QComboBox *icon = f.Combo("edtUninsIcon");
    QComboBox *index = f.Combo("edtUninsIconIndex");
    ASSERT_EQ(icon->count(), 4);
    EXPECT_EQ(icon->itemText(0), QStringLiteral("{app}\\MyProg.exe"));
    EXPECT_EQ(icon->itemText(1), QStringLiteral("{app}\\doc\\ReadMe.txt"));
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
    EXPECT_GT(red.pixelColor(16, 16).red(), 0xc0);
    EXPECT_LT(red.pixelColor(16, 16).blue(), 0x40);
    // An icon file is one icon; a text file and a missing file have none.
    icon->setCurrentIndex(2);
    EXPECT_EQ(index->count(), 1);
    icon->setCurrentIndex(1);
    EXPECT_EQ(index->count(), 0);
    icon->setCurrentIndex(3);
    EXPECT_EQ(index->count(), 0);
    icon->setCurrentIndex(0);
    index->setCurrentIndex(2);
    EXPECT_EQ(f.Ok(), Lines({"AppName=A", "UninstallDisplayIcon={app}\\MyProg.exe,2"}));
}

// Choosing the index at key level: the picker takes the keys a user presses.
TEST(ShowSettingsTest, UninstallIconIndexByKeys)
{
    TFilesScript s;
    TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\MyProg.exe"}), {}, &s.Script);
    QComboBox *index = f.Combo("edtUninsIconIndex");
    ASSERT_EQ(index->currentIndex(), 0);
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
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\myprog.exe,3"}), {}, &s.Script);
        EXPECT_EQ(f.Combo("edtUninsIcon")->currentIndex(), 0);
        EXPECT_EQ(f.Combo("edtUninsIconIndex")->currentIndex(), 3);
        EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={app}\\MyProg.exe,3"}));
    }
    {
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\missing.exe,5"}), {}, &s.Script);
        EXPECT_EQ(f.Combo("edtUninsIcon")->currentIndex(), 3);
        EXPECT_EQ(f.Combo("edtUninsIconIndex")->currentText(), QStringLiteral("Icon: 5"));
        EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={app}\\missing.exe,5"}));
    }
    {
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\MyProg.exe,2000000000"}), {}, &s.Script);
        EXPECT_EQ(f.Ok(), Lines({"UninstallDisplayIcon={app}\\MyProg.exe,2000000000"}));
    }
    {
        TSettingsFixture f(Lines({"UninstallDisplayIcon={app}\\MyProg.exe", "UninstallIconIndex=1"}), {},
                           &s.Script);
        EXPECT_EQ(f.Combo("edtUninsIconIndex")->currentIndex(), 1);
    }
    {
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
    const QString example = QStringLiteral(VARNOOK_TEST_DATA "/../../examples/MyApp.iss");
    ASSERT_TRUE(script.LoadFromFile(example));
    EXPECT_TRUE(ShowAndAct(script, QString(), [](TfrmSettings &d) {
        d.findChild<QLineEdit *>(QStringLiteral("edtAppDetailsAppName"))
            ->setText(QStringLiteral("Frobnicator"));
        d.findChild<QComboBox *>(QStringLiteral("edtCompressionMethod"))
            ->setCurrentText(QStringLiteral("lzma2"));
        d.findChild<QComboBox *>(QStringLiteral("edtCompressionLevelStr"))
            ->setCurrentText(QStringLiteral("Ultra64"));
        d.findChild<QComboBox *>(QStringLiteral("edtUninsIcon"))
            ->setCurrentText(QStringLiteral("{app}\\MyProg.exe"));
        PressOk(d);
    }));
    EXPECT_EQ(SectionLines(script, QStringLiteral("[Setup]")),
              Lines({"AppID={{6B8E0F4C-2C7A-4C64-9A3B-8E2E4D2F7B10}", "AppName=Frobnicator",
                     "AppVersion={#MyAppVersion}", "AppPublisher=Example Software",
                     "DefaultDirName={autopf}\\{#MyAppName}", "DefaultGroupName={#MyAppName}",
                     "OutputBaseFilename=mysetup", "Compression=lzma2/Ultra64", "SolidCompression=true",
                     "WizardStyle=modern", "UninstallDisplayIcon={app}\\MyProg.exe", ""}));
}

// The same value in the dialog's form: booleans as true/false, names in the tables' spelling,
// compression with its level.
bool SameMeaning(const QString &AOld, const QString &ANew)
{
    const QString name = DirectiveName(AOld);
    const QString oldValue = DirectiveValue(AOld);
    const QString newValue = DirectiveValue(ANew);
    if (name.compare(DirectiveName(ANew), Qt::CaseInsensitive) != 0)
        return false;
    if (oldValue.compare(newValue, Qt::CaseInsensitive) == 0)
        return true;
    if (BoolFromValue(oldValue) && BoolFromValue(oldValue) == BoolFromValue(newValue))
        return true;
    return name.compare(QLatin1String("Compression"), Qt::CaseInsensitive) == 0 &&
           CompressionToValue(CompressionFromValue(oldValue)) == newValue;
}

TEST(ShowSettingsTest, ExampleScriptsSurviveOkWithoutChanges)
{
    const QDir dir(QStringLiteral(VARNOOK_TEST_DATA "/settings/inno-examples"));
    const QStringList files = dir.entryList({QStringLiteral("*.iss")}, QDir::Files, QDir::Name);
    ASSERT_GT(files.size(), 20);
    QStringList dialogNames;
    {
        TSettingsFixture f({});
        for (const QString &line : f.Dialog->Defaults())
            dialogNames.append(DirectiveName(line));
    }
    for (const QString &file : files) {
        SCOPED_TRACE(file.toStdString());
        TInnoScript script;
        ASSERT_TRUE(script.LoadFromFile(dir.filePath(file)));
        const QStringList before = script.Script().Text().split(QStringLiteral("\r\n"));
        const QStringList setupBefore = SectionLines(script, QStringLiteral("[Setup]"));
        EXPECT_TRUE(ShowAndAct(script, QString(), PressOk));
        const QStringList after = script.Script().Text().split(QStringLiteral("\r\n"));
        const QStringList setupAfter = SectionLines(script, QStringLiteral("[Setup]"));

        // Outside [Setup] nothing moves: the text before the header and after the section agree.
        const qsizetype header = before.indexOf(QStringLiteral("[Setup]"));
        ASSERT_GE(header, 0);
        EXPECT_EQ(before.mid(0, header), after.mid(0, header));
        EXPECT_EQ(before.mid(header + 1 + setupBefore.size()), after.mid(header + 1 + setupAfter.size()));

        // Inside, blank lines go (one closes the section) and directive lines keep their meaning.
        QStringList kept;
        for (const QString &line : setupBefore)
            if (!line.trimmed().isEmpty())
                kept.append(line);
        QStringList written = setupAfter;
        while (!written.isEmpty() && written.last().isEmpty())
            written.removeLast();
        ASSERT_EQ(written.size(), kept.size());
        for (qsizetype i = 0; i < kept.size(); ++i) {
            if (written[i] == kept[i])
                continue;
            EXPECT_TRUE(dialogNames.contains(DirectiveName(written[i]))) << written[i].toStdString();
            EXPECT_TRUE(SameMeaning(kept[i], written[i]))
                << kept[i].toStdString() << " -> " << written[i].toStdString();
        }

        // A second OK finds everything in the dialog's form already.
        const QString once = script.Script().Text();
        EXPECT_TRUE(ShowAndAct(script, QString(), PressOk));
        EXPECT_EQ(script.Script().Text(), once);
    }
}

} // namespace
} // namespace varnook
