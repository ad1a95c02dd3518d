// Loading [Setup] lines into the dialog's controls and what OK writes back.

#include "SettingsTestSupport.h"

#include "../script/QStringPrinter.h"

#include "settings/ColourCombo.h"

#include "controls/InnoBaseForm.h"
#include "controls/LookupCombo.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <tuple>

namespace varnook {
namespace {

using test::Lines;

// A key press and release as the keyboard delivers them to the focused widget.
void KeyClick(QWidget *AWidget, Qt::Key AKey)
{
    // sendEvent delivers both events at once, so the dialog has handled the key by the time
    // KeyClick returns.
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &release);
}
using test::TSettingsFixture;

// A directive is written only when the user changed its value: untouched lines stay as written,
// and what the user sets is written even when it is the compiler's default.
TEST(SettingsDialogTest, UseSetupLoaderIsWrittenOnlyWhenChanged)
{
    const struct
    {
        QStringList Setup;
        // Empty means the check box is left untouched.
        std::optional<bool> Set; // what the test does to the check box, if anything
        QStringList Expected;
    } cases[] = {
        {Lines({"AppName=A"}), std::nullopt, Lines({"AppName=A"})},
        {Lines({"AppName=A"}), true, Lines({"AppName=A"})},
        {Lines({"AppName=A"}), false, Lines({"AppName=A", "UseSetupLdr=no"})},
        {Lines({"UseSetupLdr=yes", "AppName=A"}), std::nullopt, Lines({"UseSetupLdr=yes", "AppName=A"})},
        {Lines({"UseSetupLdr=true", "AppName=A"}), true, Lines({"UseSetupLdr=true", "AppName=A"})},
        {Lines({"usesetupldr=no"}), std::nullopt, Lines({"usesetupldr=no"})},
        {Lines({"UseSetupLdr=no"}), true, Lines({"UseSetupLdr=yes"})},
        {Lines({"  UseSetupLdr = 0"}), true, Lines({"  UseSetupLdr = yes"})},
    };
    for (const auto &c : cases) {
        TSettingsFixture f(c.Setup);
        if (c.Set)
            f.Check("cbCompilerUseLoader")->setChecked(*c.Set);
        EXPECT_EQ(f.Ok(), c.Expected) << c.Setup.join(u'|').toStdString();
    }
}

TEST(SettingsDialogTest, ClearingApplicationNameRemovesItsLine)
{
    TSettingsFixture f(Lines({"; header", "AppName=My Program", "AppVersion=1.0"}));
    EXPECT_EQ(f.Edit("edtAppDetailsAppName")->text(), QStringLiteral("My Program"));
    // An emptied field removes its line; the comment and the other lines keep their order.
    f.Edit("edtAppDetailsAppName")->clear();
    EXPECT_EQ(f.Ok(), Lines({"; header", "AppVersion=1.0"}));
}

TEST(SettingsDialogTest, DirectiveTwiceUnderConditionsIsDisabledEmptiedAndLeftAlone)
{
    // AppName appears twice, once under #if and once under #else, and that still counts as a
    // duplicate.
    const QStringList setup = Lines({"#if DEMO_VERSION", "AppName={#MyAppName} Demo", "#else",
                                     "AppName={#MyAppName}", "#endif", "AppVersion=1.0"});
    TSettingsFixture f(setup);
    QLineEdit *name = f.Edit("edtAppDetailsAppName");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
    // The disabled directive is listed by its lower-cased name.
    EXPECT_EQ(f.Dialog->DisabledControls(), QStringList{QStringLiteral("appname")});
    auto *link = f.Find<QLabel>("lblDisabledSettings");
    EXPECT_FALSE(link->isHidden());
    // The label of the field follows it.
    for (QLabel *label : f.Dialog->findChildren<QLabel *>())
        if (label->buddy() == name) {
            EXPECT_FALSE(label->isEnabled());
        }

    // Emitting linkActivated stands in for clicking the label; the dialog's message is recorded in
    // Messages instead of being shown.
    emit link->linkActivated(QStringLiteral("why"));
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_TRUE(
        f.Messages.Texts[0].startsWith(QStringLiteral("Some of the settings are disabled because they appear "
                                                      "more than once in your [Setup] section.\r\n\r\n")));
    EXPECT_TRUE(f.Messages.Texts[0].endsWith(
        QStringLiteral("will disable the controls on the Settings screen and not "
                       "alter these values.")));
    EXPECT_EQ(f.Messages.Icons[0], TMsgIcon::Information);

    // Other fields still write: AppVersion changes while the whole conditional block is kept.
    f.Edit("edtUninsVersion")->setText(QStringLiteral("2.0"));
    EXPECT_EQ(f.Ok(), Lines({"#if DEMO_VERSION", "AppName={#MyAppName} Demo", "#else", "AppName={#MyAppName}",
                             "#endif", "AppVersion=2.0"}));
}

TEST(SettingsDialogTest, NoLinkWithoutDuplicates)
{
    TSettingsFixture f(Lines({"AppName=A"}));
    EXPECT_TRUE(f.Find<QLabel>("lblDisabledSettings")->isHidden());
    EXPECT_TRUE(f.Dialog->DisabledControls().isEmpty());
}

// The compiler reads "Name = value" and indented lines as directives: so does the dialog, and it
// changes such a line in place instead of adding a second one, which the compiler would refuse.
TEST(SettingsDialogTest, SpacedAndIndentedDirectivesAreChangedInPlace)
{
    {
        TSettingsFixture f(Lines({"AppName = My Program", "\tOutputDir\t=\t\"out put\"", "AppVersion=1"}));
        // The quotes around "out put" are dropped when the value is read.
        EXPECT_EQ(f.Edit("edtAppDetailsAppName")->text(), QStringLiteral("My Program"));
        EXPECT_EQ(f.Edit("edtCompilerOutputDir")->text(), QStringLiteral("out put"));
        f.Edit("edtAppDetailsAppName")->setText(QStringLiteral("Other"));
        f.Edit("edtCompilerOutputDir")->setText(QStringLiteral("bin"));
        // Indentation, tabs and the spaces around = are kept, and only the value is replaced; bin
        // is written without quotes.
        EXPECT_EQ(f.Ok(), Lines({"AppName = Other", "\tOutputDir\t=\tbin", "AppVersion=1"}));
    }
    {
        // Written twice, however spelled, it is a duplicate and left alone.
        TSettingsFixture f(Lines({"AppName=A", "  appname = B"}));
        EXPECT_FALSE(f.Edit("edtAppDetailsAppName")->isEnabled());
        EXPECT_EQ(f.Dialog->DisabledControls(), QStringList{QStringLiteral("appname")});
    }
    {
        // SignTool may repeat (dual signing): no duplicate, and the field edits the first line.
        TSettingsFixture f(Lines({"SignTool=one sha1", "SignTool=one sha256"}));
        EXPECT_TRUE(f.Dialog->DisabledControls().isEmpty());
        EXPECT_TRUE(f.Find<QLabel>("lblDisabledSettings")->isHidden());
        EXPECT_EQ(f.Edit("edtCompilerSignTool")->text(), QStringLiteral("one sha1"));
        f.Edit("edtCompilerSignTool")->setText(QStringLiteral("two sha1"));
        // Only the first SignTool line is edited; the second stays as written.
        EXPECT_EQ(f.Ok(), Lines({"SignTool=two sha1", "SignTool=one sha256"}));
    }
}

TEST(SettingsDialogTest, LastOccurrenceOfProgramSettingWins)
{
    // The second argument holds the program's own settings, not [Setup]: LogFile shows the last
    // value, b.log, and LogFileOverwrite=no checks the append button.
    TSettingsFixture f({}, Lines({"LogFile=a.log", "LogFile=b.log", "LogFileOverwrite=no"}));
    EXPECT_EQ(f.Edit("edtLogFileName")->text(), QStringLiteral("b.log"));
    EXPECT_TRUE(f.Find<QRadioButton>("cbLogAppend")->isChecked());
    // Duplicates only count in [Setup].
    EXPECT_TRUE(f.Edit("edtLogFileName")->isEnabled());
    f.Find<QRadioButton>("cbLogOverwrite")->setChecked(true);
    f.Ok();
    // The existing LogFileOverwrite line is changed in place to true, and both LogFile lines are
    // kept.
    EXPECT_EQ(f.Dialog->VarnookSettings(),
              Lines({"LogFile=a.log", "LogFile=b.log", "LogFileOverwrite=true"}));
}

TEST(SettingsDialogTest, AbsentDirectivesAtTheirDefaultsAreNotWritten)
{
    TSettingsFixture f({});
    // With an empty [Setup] and nothing touched, OK writes no lines at all.
    EXPECT_TRUE(f.Ok().isEmpty());
    EXPECT_TRUE(f.Dialog->VarnookSettings().isEmpty());
    // Every directive has exactly one default line; [Setup] ones come first.
    QStringList names;
    for (const QString &line : f.Dialog->Defaults())
        names.append(line.section(u'=', 0, 0).toLower());
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
    // The last default is the program setting LogFileOverwrite=true, which fits the rule that
    // [Setup] defaults come first.
    EXPECT_EQ(f.Dialog->Defaults().last(), QStringLiteral("LogFileOverwrite=true"));
    // The controls start at what Inno Setup 6.4 does without the directive.
    for (const char *line : {"WizardImageBackColor=$00400000",
                             "BackColor=clBlue",
                             "BackColor2=clBlack",
                             "BackColorDirection=toptobottom",
                             "Compression=lzma2/max",
                             "MinVersion=6.1sp1",
                             "OnlyBelowVersion=0",
                             "DefaultDirName=",
                             "UninstallLogMode=append",
                             "DiskSliceSize=max",
                             "DiskClusterSize=512",
                             "DefaultUserInfoName={sysuserinfoname}",
                             "DisableWelcomePage=yes",
                             "DisableDirPage=auto",
                             "DisableProgramGroupPage=auto",
                             "OutputBaseFilename=mysetup",
                             "WizardImageFile=",
                             "WizardSmallImageFile=",
                             "WizardStyle=classic",
                             "PrivilegesRequired=admin",
                             "UseSetupLdr=yes"})
        EXPECT_TRUE(f.Dialog->Defaults().contains(QString::fromLatin1(line))) << line;
}

TEST(SettingsDialogTest, ValuesOutsideAChoiceListStayAsWrittenUntilPicked)
{
    const QStringList setup =
        Lines({"PrivilegesRequired=poweruser", "Compression=lzma3/ultra", "SolidCompression={#Solid}",
               "DisableDirPage=Auto", "ExtraDiskSpaceRequired={#Extra}", "WizardStyle=modern dynamic"});
    {
        // Values outside the lists: poweruser, lzma3, a preprocessor {#Solid}, Auto in a different
        // case, and a WizardStyle with an extra word.
        TSettingsFixture f(setup);
        // Index -1 means no list item is selected.
        EXPECT_EQ(f.Combo("edtAppDetailsPrivileges")->currentIndex(), -1);
        EXPECT_EQ(f.Combo("edtCompressionMethod")->currentIndex(), -1);
        // Auto matches the auto item without regard to case, yet the line is written back as
        // "Auto" while untouched.
        EXPECT_EQ(f.Combo("cbAppDirDisableDirPage")->currentText(), QStringLiteral("auto"));
        EXPECT_EQ(f.Combo("edtAppearenceWizardStyle")->currentIndex(), -1);
        EXPECT_EQ(f.Ok(), setup);
    }
    {
        TSettingsFixture f(setup);
        f.Combo("edtAppDetailsPrivileges")->setCurrentText(QStringLiteral("admin"));
        f.Combo("edtCompressionMethod")->setCurrentText(QStringLiteral("zip"));
        f.Check("cbCompressionSolid")->setChecked(true);
        // Only the picked controls are rewritten: zip comes with level 7, and the checked box
        // replaces {#Solid} with yes.
        EXPECT_EQ(f.Ok(), Lines({"PrivilegesRequired=admin", "Compression=zip/7", "SolidCompression=yes",
                                 "DisableDirPage=Auto", "ExtraDiskSpaceRequired={#Extra}",
                                 "WizardStyle=modern dynamic"}));
    }
}

TEST(SettingsDialogTest, DirectivesInnoSetup6IgnoresAreWrittenOnlyWhenChanged)
{
    {
        TSettingsFixture f(Lines({"WindowVisible=yes", "BackColor=$FF0000"}));
        // A directive that Inno Setup 6 ignores is still loaded, and its control carries a
        // tooltip.
        EXPECT_TRUE(f.Check("cbAppearenceWindowVisible")->isChecked());
        EXPECT_FALSE(f.Check("cbAppearenceWindowVisible")->toolTip().isEmpty());
        EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColor=$FF0000"}));
    }
    {
        TSettingsFixture f(Lines({"WindowVisible=yes"}));
        f.Find<TColourCombo>("edtColor1")->SetValue(0x123456);
        // Colours are written as $00 followed by six hex digits: 0x123456 gives $00123456.
        EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColor=$00123456"}));
    }
}

TEST(SettingsDialogTest, CompressionNoneDisablesItsDependantsAndIsWrittenAlone)
{
    TSettingsFixture f({});
    QComboBox *method = f.Combo("edtCompressionMethod");
    // The default method lzma2 uses the named-level combo, so the numeric spin box is hidden.
    EXPECT_EQ(method->currentText(), QStringLiteral("lzma2"));
    EXPECT_FALSE(f.Widget("edtCompressionLevelStr")->isHidden());
    EXPECT_TRUE(f.Widget("edtCompressionLevelInt")->isHidden());
    method->setCurrentText(QStringLiteral("none"));
    for (const char *name : {"cbCompressionSolid", "edtCompressionLevelStr", "edtCompressionLevelInt",
                             "edtCompressionInternal", "edtCompressionThreads"})
        EXPECT_FALSE(f.Widget(name)->isEnabled()) << name;
    // none is written without a level.
    EXPECT_EQ(f.Ok(), Lines({"Compression=none"}));
}

TEST(SettingsDialogTest, CompressionLevelControlSuitsTheMethod)
{
    const struct
    {
        const char *Value;
        const char *Method;
        bool Numbered;
        const char *Level;
    } cases[] = {
        {"zip/abc", "zip", true, "7"},
        {"bzip/4", "bzip", true, "4"},
        {"lzma2", "lzma2", false, "max"},
        {"lzma", "lzma", false, "max"},
        {"lzma2/Ultra64", "lzma2", false, "ultra64"},
    };
    for (const auto &c : cases) {
        TSettingsFixture f({QStringLiteral("Compression=") + QLatin1String(c.Value)});
        EXPECT_EQ(f.Combo("edtCompressionMethod")->currentText(), QLatin1String(c.Method)) << c.Value;
        EXPECT_EQ(f.Widget("edtCompressionLevelInt")->isHidden(), !c.Numbered) << c.Value;
        EXPECT_EQ(f.Widget("edtCompressionLevelStr")->isHidden(), c.Numbered) << c.Value;
        const QString level =
            c.Numbered ? QString::number(int(f.Find<QDoubleSpinBox>("edtCompressionLevelInt")->value()))
                       : f.Combo("edtCompressionLevelStr")->currentText();
        EXPECT_EQ(level, QLatin1String(c.Level)) << c.Value;
        // Shown in the dialog's form, but kept as written while untouched.
        EXPECT_EQ(f.Ok(), QStringList{QStringLiteral("Compression=") + QLatin1String(c.Value)}) << c.Value;
    }
    {
        // "lzma" is the user's choice, not the default lzma2: it is written.
        TSettingsFixture f({});
        f.Combo("edtCompressionMethod")->setCurrentText(QStringLiteral("lzma"));
        // The picked method is written with its own level, max, because lzma is not the default
        // lzma2.
        EXPECT_EQ(f.Ok(), Lines({"Compression=lzma/max"}));
    }
    // Choosing a method as the user does starts it at its own level.
    TSettingsFixture f(Lines({"Compression=lzma/Fast"}));
    QComboBox *method = f.Combo("edtCompressionMethod");
    method->setCurrentText(QStringLiteral("bzip"));
    // activated is emitted by hand because setCurrentText alone, unlike a user's pick, does not
    // emit it; the pick resets the level from Fast to bzip's own, 9.
    emit method->activated(method->currentIndex());
    EXPECT_EQ(f.Ok(), Lines({"Compression=bzip/9"}));
}

TEST(SettingsDialogTest, SpanningPresetSetsSliceSizeAndCount)
{
    const struct
    {
        const char *Preset;
        QStringList Expected;
    } cases[] = {
        {"DVD - 8.5 GB (dual-layer)",
         Lines({"DiskSpanning=yes", "DiskClusterSize=1024", "DiskSliceSize=1708200000", "SlicesPerDisk=5"})},
        // The compiler's own slice size is 2.1 GB: the floppy's is written, though the count stays 1.
        {"Floppy Disk - 1.44 MB",
         Lines({"DiskSpanning=yes", "DiskClusterSize=1024", "DiskSliceSize=1457664"})},
    };
    for (const auto &c : cases) {
        TSettingsFixture f(Lines({"DiskSpanning=yes", "DiskClusterSize=1024"}));
        // The preset menu belongs to the tool button named JvSpeedButton1; an action is found by
        // its exact caption.
        auto *presets = f.Find<QToolButton>("JvSpeedButton1");
        ASSERT_NE(presets->menu(), nullptr);
        QAction *preset = nullptr;
        for (QAction *a : presets->menu()->actions())
            if (a->text() == QLatin1String(c.Preset))
                preset = a;
        ASSERT_NE(preset, nullptr) << c.Preset;
        // Triggering the action does what choosing it from the menu does.
        preset->trigger();
        EXPECT_EQ(f.Ok(), c.Expected) << c.Preset;
    }
}

// What 6.4 refuses is not written: a number outside its range, a Windows part of a version.
TEST(SettingsDialogTest, OkRefusesValuesTheCompilerRefuses)
{
    const struct
    {
        // Each row puts one refused value into one control and names the page that should be shown
        // for it.
        const char *Control, *Text, *Page;
    } cases[] = {
        {"edtSpanningSliceSize", "1000", "Disk Spanning"},
        {"edtSpanningSliceSize", "2100000001", "Disk Spanning"},
        {"edtCompressionThreads", "0", "Compression"},
        {"cbMinWindows", "4.1", "System Requirements"},
        {"cbOnlyBelowWindows", "5.0", "System Requirements"},
        {"edtAppearenceSizePercent", "120,99", "Appearance"},
        {"edtAppearenceSizePercent", "151", "Appearance"},
    };
    for (const auto &c : cases) {
        TSettingsFixture f(Lines({"AppName=A"}));
        QWidget *control = f.Widget(c.Control);
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setEditText(QLatin1String(c.Text));
        else
            qobject_cast<QLineEdit *>(control)->setText(QLatin1String(c.Text));
        // Button3 is the OK button here: after a refused value, the dialog stays Rejected, the
        // settings stay unchanged, one error is shown and the page with the bad control is
        // selected.
        f.Find<QPushButton>("Button3")->click();
        EXPECT_EQ(f.Dialog->result(), QDialog::Rejected) << c.Control << " " << c.Text;
        EXPECT_EQ(f.Dialog->CurrentSettings(), Lines({"AppName=A"})) << c.Control;
        ASSERT_EQ(f.Messages.Texts.size(), 1) << c.Control;
        EXPECT_EQ(f.Messages.Icons[0], TMsgIcon::Error);
        EXPECT_EQ(f.Dialog->CurrentTab(), QLatin1String(c.Page)) << c.Control;
    }
    {
        TSettingsFixture f({});
        f.Edit("edtAppearenceSizePercent")->setText(QStringLiteral("110,120"));
        // MAX is accepted in upper case and written as typed.
        f.Find<QComboBox>("edtSpanningSliceSize")->setEditText(QStringLiteral("MAX"));
        f.Find<QComboBox>("edtCompressionThreads")->setEditText(QStringLiteral("4"));
        // New lines come out in this order whatever order the controls were set in.
        EXPECT_EQ(f.Ok(), Lines({"WizardSizePercent=110,120", "CompressionThreads=4", "DiskSliceSize=MAX"}));
        EXPECT_TRUE(f.Messages.Texts.isEmpty());
    }
    // Spin boxes hold their range themselves.
    TSettingsFixture f({});
    for (const auto &[name, minimum, maximum] :
         {std::tuple{"edtAppDetailsTimeRounding", 0, 60}, std::tuple{"edtSpanningClusterSize", 1, 32768},
          std::tuple{"edtSpanningSlicesPerDisk", 1, 26}, std::tuple{"edtCompressionLevelInt", 1, 9}}) {
        auto *spin = f.Find<QDoubleSpinBox>(name);
        EXPECT_EQ(spin->minimum(), minimum) << name;
        EXPECT_EQ(spin->maximum(), maximum) << name;
    }
}

// A value without a comma is the Windows NT version; untouched it stays as written, and a changed
// one never gets an empty side of the comma, which 6.4 refuses.
TEST(SettingsDialogTest, MinVersionWithoutACommaIsTheWindowsNTVersion)
{
    const struct
    {
        QStringList Setup;
        const char *Windows, *WindowsNT;
        const char *NewNT; // typed into the NT box, when not null
        QStringList Expected;
    } cases[] = {
        {Lines({"MinVersion=6.1sp1"}), "", "6.1sp1", nullptr, Lines({"MinVersion=6.1sp1"})},
        {Lines({"MinVersion=6.1sp1"}), "", "6.1sp1", "6.2", Lines({"MinVersion=6.2"})},
        {Lines({"MinVersion=0,6.1"}), "0", "6.1", nullptr, Lines({"MinVersion=0,6.1"})},
        {Lines({"MinVersion=0,6.1"}), "0", "6.1", "10.0", Lines({"MinVersion=10.0"})},
        {Lines({"OnlyBelowVersion=0,6.2"}), "0", "6.2", "6.3", Lines({"OnlyBelowVersion=6.3"})},
        {{}, "", "6.1sp1", "6.2.9200", Lines({"MinVersion=6.2.9200"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Setup.join(u'|').toStdString());
        TSettingsFixture f(c.Setup);
        // value(0) gives empty text for an empty Setup, so that case uses the MinVersion boxes.
        const bool below = c.Setup.value(0).startsWith(QLatin1String("OnlyBelow"));
        QLineEdit *windows = f.Edit(below ? "cbOnlyBelowWindows" : "cbMinWindows");
        QLineEdit *nt = f.Edit(below ? "cbOnlyBelowWindowsNT" : "cbMinWindowsNT");
        EXPECT_EQ(windows->text(), QLatin1String(c.Windows));
        EXPECT_EQ(nt->text(), QLatin1String(c.WindowsNT));
        if (c.NewNT)
            nt->setText(QLatin1String(c.NewNT));
        EXPECT_EQ(f.Ok(), c.Expected);
    }
}

TEST(SettingsDialogTest, VersionMenuFillsTheFieldOfItsButton)
{
    TSettingsFixture f({});
    QMenu *nt = f.Dialog->Base()->popupWindowsNT();
    QAction *item = nullptr;
    // Menu items carry their version in data(), which is compared here rather than the caption.
    for (QAction *a : nt->findChildren<QAction *>())
        if (a->data().toString() == QLatin1String("6.1.7600"))
            item = a;
    ASSERT_NE(item, nullptr);
    // JvSpeedButton5 is the button for the MinVersion NT field, so the chosen version goes there.
    f.Dialog->WindowsNTVersionChosen(item, f.Widget("JvSpeedButton5"));
    EXPECT_EQ(f.Edit("cbMinWindowsNT")->text(), QStringLiteral("6.1.7600"));
    EXPECT_EQ(f.Ok(), Lines({"MinVersion=6.1.7600"}));
}

TEST(SettingsDialogTest, OneDuplicateDisablesOnlyItsOwnControl)
{
    TSettingsFixture f(Lines({"WindowVisible=yes", "WindowShowCaption=no", "WindowShowCaption=yes"}));
    EXPECT_FALSE(f.Check("cbAppearenceShowWindowCaption")->isEnabled());
    // The duplicated check box is shown unchecked, as a duplicated text field is emptied.
    EXPECT_FALSE(f.Check("cbAppearenceShowWindowCaption")->isChecked());
    for (const char *name :
         {"cbAppearenceStartMaximized", "cbAppearenceResizableWindow", "cbAppearenceWindowVisible"})
        EXPECT_TRUE(f.Check(name)->isEnabled()) << name;
    // Its governing box going off and on again neither enables it nor lets it write.
    f.Check("cbAppearenceWindowVisible")->setChecked(false);
    f.Check("cbAppearenceWindowVisible")->setChecked(true);
    EXPECT_FALSE(f.Check("cbAppearenceShowWindowCaption")->isEnabled());
    f.Check("cbAppearenceStartMaximized")->setChecked(false);
    // Only WindowStartMaximized=no is appended; both WindowShowCaption lines and WindowVisible
    // stay as they were.
    EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "WindowShowCaption=no", "WindowShowCaption=yes",
                             "WindowStartMaximized=no"}));
}

TEST(SettingsDialogTest, DuplicatedCompoundDirectivesDisableAllTheirControls)
{
    // Compression, MinVersion and DiskSpanning are each written twice.
    TSettingsFixture f(Lines({"Compression=zip", "Compression=lzma", "MinVersion=5.0", "MinVersion=6.0",
                              "DiskSpanning=yes", "DiskSpanning=no"}));
    for (const char *name :
         {"edtCompressionMethod", "edtCompressionLevelStr", "edtCompressionLevelInt", "cbMinWindows",
          "cbMinWindowsNT", "JvSpeedButton2", "JvSpeedButton5", "cbSpanning", "JvSpeedButton1"})
        EXPECT_FALSE(f.Widget(name)->isEnabled()) << name;
    // OnlyBelowVersion is not doubled, so its field stays enabled.
    EXPECT_TRUE(f.Edit("cbOnlyBelowWindows")->isEnabled());
    EXPECT_EQ(f.Ok(), Lines({"Compression=zip", "Compression=lzma", "MinVersion=5.0", "MinVersion=6.0",
                             "DiskSpanning=yes", "DiskSpanning=no"}));
}

// Which controls each governing value enables.
TEST(SettingsDialogTest, DependentControlsFollowTheirGoverningValues)
{
    const struct
    {
        // The empty-Setup row gives the default state; each later row sets one governing
        // directive.
        QStringList Setup;
        std::vector<const char *> Enabled;
        std::vector<const char *> Disabled;
    } cases[] = {
        {{},
         {"cbAppDirUsePrevDir", "edtAppDirDirectoryName", "cbCompressionSolid", "cbPagesDisableReadyMemo",
          "cbPagesShowDirOnReady", "cbGroupAllowNoIcons", "edtUninsDisplayName"},
         {"cbAppearenceShowWindowCaption", "cbAppearenceStartMaximized", "cbAppearenceResizableWindow",
          "edtColor1", "edtColor2", "edtAppearenceDirection", "edtSpanningClusterSize",
          "edtSpanningReserveBytes", "edtSpanningSliceSize", "edtSpanningSlicesPerDisk", "JvSpeedButton1",
          "cbUserUsePrevInfo", "edtUserDefaultName", "edtUserDefaultOrg", "edtUserDefaultSerial",
          "edtUninsIconIndex"}},
        {Lines({"WindowVisible=yes"}),
         {"cbAppearenceShowWindowCaption", "cbAppearenceStartMaximized", "cbAppearenceResizableWindow",
          "edtColor1", "edtColor2", "edtAppearenceDirection"},
         {}},
        {Lines({"CreateAppDir=no"}),
         {"cbAppDirCreateDir"},
         {"cbAppDirUsePrevDir", "cbAppDirDisableDirPage", "edtAppDirDirectoryName",
          "cbAppDirDoesntExistWarning", "cbAppDirAllowRootDir", "edtAppDirExistsWarning",
          "cbAppDirAllowUncPath", "cbAppDirAppendDirName"}},
        {Lines({"DiskSpanning=yes"}),
         {"edtSpanningClusterSize", "edtSpanningReserveBytes", "edtSpanningSliceSize",
          "edtSpanningSlicesPerDisk", "JvSpeedButton1"},
         {}},
        {Lines({"DisableReadyMemo=yes"}),
         {"cbPagesDisableReadyMemo"},
         {"cbPagesShowDirOnReady", "cbPagesShowGroupOnReady"}},
        {Lines({"DisableReadyPage=yes"}),
         {},
         {"cbPagesDisableReadyMemo", "cbPagesShowDirOnReady", "cbPagesShowGroupOnReady"}},
        {Lines({"DisableProgramGroupPage=yes"}),
         {"cbGroupDisableGroup", "cbGroupUsePrevious"},
         {"cbGroupAllowNoIcons", "cbGroupUsePersonal", "edtGroupDefaultName", "cbGroupAppendDefaultName"}},
        {Lines({"DisableProgramGroupPage=auto"}), {"cbGroupAllowNoIcons", "edtGroupDefaultName"}, {}},
        {Lines({"Uninstallable=no"}),
         {"cbUninsEnabled"},
         {"cbUninsCreateRegKey", "edtUninsLogMode", "edtUninsFilesDir", "edtUninsDisplayName",
          "edtUninsPhone", "edtUninsIcon", "edtUninsIconIndex"}},
        {Lines({"UserInfoPage=yes"}),
         {"cbUserUsePrevInfo", "edtUserDefaultName", "edtUserDefaultOrg", "edtUserDefaultSerial"},
         {}},
    };
    for (const auto &c : cases) {
        TSettingsFixture f(c.Setup);
        for (const char *name : c.Enabled)
            EXPECT_TRUE(f.Widget(name)->isEnabled()) << c.Setup.join(u'|').toStdString() << ": " << name;
        for (const char *name : c.Disabled)
            EXPECT_FALSE(f.Widget(name)->isEnabled()) << c.Setup.join(u'|').toStdString() << ": " << name;
    }
}

TEST(SettingsDialogTest, GenerateAsksBeforeReplacingAnApplicationId)
{
    TSettingsFixture f({});
    QLineEdit *id = f.Edit("edtCompilerAppID");
    auto *generate = f.Find<QPushButton>("Button1");
    generate->click();
    // With the field empty, Generate fills it without asking.
    EXPECT_TRUE(f.Messages.Texts.isEmpty());
    const QString first = id->text();
    EXPECT_TRUE(first.startsWith(QStringLiteral("{{"))) << first.toStdString();
    // 39 = 2 for the leading "{{" + 36 for the GUID + 1 for the closing "}".
    EXPECT_EQ(first.size(), 39);
    EXPECT_EQ(first, first.toUpper());

    // Answers queues the reply for the next question; No keeps the current ID.
    f.Messages.Answers = {QMessageBox::No};
    generate->click();
    EXPECT_EQ(id->text(), first);
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_EQ(f.Messages.Texts[0],
              QStringLiteral(
                  "An Application ID already exists... \r\n\r\nAre you sure you wish to generate a new ID?"));
    EXPECT_EQ(f.Messages.Icons[0], TMsgIcon::Confirmation);

    f.Messages.Answers = {QMessageBox::Yes};
    generate->click();
    EXPECT_NE(id->text(), first);
    // AppId is written because the user changed it.
    EXPECT_EQ(f.Ok(), QStringList{QStringLiteral("AppId=") + id->text()});
}

TEST(SettingsDialogTest, ColourListOffersNamedAndCustomColours)
{
    TSettingsFixture f(Lines({"WindowVisible=yes", "BackColor=clRed", "BackColor2=$00ABCDEF"}));
    auto *color1 = f.Find<TColourCombo>("edtColor1");
    auto *color2 = f.Find<TColourCombo>("edtColor2");
    EXPECT_EQ(color1->currentText(), QStringLiteral("clRed"));
    EXPECT_EQ(color2->currentText(), QStringLiteral("$00ABCDEF"));
    // "Custom..." asks for a colour; cancelling keeps the one before.
    std::optional<quint32> answer;
    // The picker is replaced by a lambda that returns answer, where nullopt acts as cancel.
    color1->SetColourPicker([&answer](quint32, QWidget *) { return answer; });
    color1->setCurrentIndex(color1->CustomItemIndex());
    emit color1->activated(color1->CustomItemIndex());
    EXPECT_EQ(color1->currentText(), QStringLiteral("clRed"));
    answer = 0x00FF00;
    color1->setCurrentIndex(color1->CustomItemIndex());
    emit color1->activated(color1->CustomItemIndex());
    // 0x00FF00 is shown by its name clLime, so a picked value that matches a named colour gets
    // that name.
    EXPECT_EQ(color1->currentText(), QStringLiteral("clLime"));
    EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColor=clLime", "BackColor2=$00ABCDEF"}));
}

TEST(SettingsDialogTest, UnreadableColourStaysAsWritten)
{
    TSettingsFixture f(Lines({"WizardImageBackColor=teal-ish", "AppName=A"}));
    // Unreadable text leaves the combo with no value, and the line is written back unchanged.
    EXPECT_FALSE(f.Find<TColourCombo>("edtAppearenceBackgroundColour")->Value().has_value());
    f.Edit("edtAppDetailsAppName")->setText(QStringLiteral("B"));
    EXPECT_EQ(f.Ok(), Lines({"WizardImageBackColor=teal-ish", "AppName=B"}));
}

TEST(SettingsDialogTest, DirectionIsWrittenWithoutSpacesLowerCased)
{
    TSettingsFixture f(Lines({"WindowVisible=yes", "BackColorDirection=LeftToRight"}));
    auto *direction = f.Find<TLookupCombo>("edtAppearenceDirection");
    // LeftToRight is shown as "Left to right".
    EXPECT_EQ(direction->Text(), QStringLiteral("Left to right"));
    direction->SetItemIndex(0);
    // Item 0 is written as toptobottom: lower case with no spaces.
    EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColorDirection=toptobottom"}));
}

TEST(SettingsDialogTest, PageKeysStepThroughTheCategories)
{
    TSettingsFixture f({});
    auto *categories = f.Find<QListWidget>("listCategories");
    // The dialog opens on Appearance.
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Appearance"));
    KeyClick(f.Edit("edtAppearenceIcon"), Qt::Key_PageUp);
    // PageUp on the first page stays on row 0.
    EXPECT_EQ(categories->currentRow(), 0);
    KeyClick(f.Edit("edtAppearenceIcon"), Qt::Key_PageDown);
    KeyClick(categories, Qt::Key_PageDown);
    // A PageDown sent to a field and a PageDown sent to the list each move one page, which takes
    // Appearance to Application Directory.
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Application Directory"));
    f.Dialog->SelectTab(QStringLiteral("Version Information"));
    KeyClick(f.Dialog.get(), Qt::Key_PageDown);
    // PageDown on Version Information does not move, so it is the last page.
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Version Information"));
    KeyClick(f.Widget("edtSpanningSliceSize"), Qt::Key_PageUp);
    // The step is taken from the current page, not from the page holding the widget that got the
    // key.
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("User Information"));
    EXPECT_EQ(categories->currentItem()->text(), QStringLiteral("User Information"));
}

TEST(SettingsDialogTest, EveryPageCaptionSelectsItsPage)
{
    TSettingsFixture f({});
    auto *categories = f.Find<QListWidget>("listCategories");
    // One category row for each of the 13 pages.
    ASSERT_EQ(categories->count(), 13);
    for (const QString &caption : TfrmSettings::PageCaptions()) {
        f.Dialog->SelectTab(caption);
        EXPECT_EQ(f.Dialog->CurrentTab(), caption);
        EXPECT_EQ(categories->currentItem()->text(), caption);
    }
    // A caption not in the list in this spelling leaves the dialog on Appearance.
    f.Dialog->SelectTab(QStringLiteral("log file"));
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Appearance"));
}

} // namespace
} // namespace varnook
