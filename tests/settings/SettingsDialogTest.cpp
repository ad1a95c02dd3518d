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

namespace varnook {
namespace {

using test::Lines;

// A key press and release as the keyboard delivers them to the focused widget.
void KeyClick(QWidget *AWidget, Qt::Key AKey)
{
    QKeyEvent press(QEvent::KeyPress, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &press);
    QKeyEvent release(QEvent::KeyRelease, AKey, Qt::NoModifier);
    QApplication::sendEvent(AWidget, &release);
}
using test::TSettingsFixture;

TEST(SettingsDialogTest, UseSetupLoaderAbsentYesOrOff)
{
    const struct
    {
        QStringList Setup;
        std::optional<bool> Set; // what the test does to the check box, if anything
        QStringList Expected;
    } cases[] = {
        {Lines({"AppName=A"}), std::nullopt, Lines({"AppName=A"})},
        {Lines({"AppName=A"}), true, Lines({"AppName=A"})},
        {Lines({"AppName=A"}), false, Lines({"AppName=A", "UseSetupLdr=false"})},
        {Lines({"UseSetupLdr=yes", "AppName=A"}), std::nullopt, Lines({"UseSetupLdr=true", "AppName=A"})},
        {Lines({"usesetupldr=no"}), std::nullopt, Lines({"UseSetupLdr=false"})},
        {Lines({"UseSetupLdr=no"}), true, Lines({"UseSetupLdr=true"})},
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
    f.Edit("edtAppDetailsAppName")->clear();
    EXPECT_EQ(f.Ok(), Lines({"; header", "AppVersion=1.0"}));
}

TEST(SettingsDialogTest, DirectiveTwiceUnderConditionsIsDisabledEmptiedAndLeftAlone)
{
    const QStringList setup = Lines({"#if DEMO_VERSION", "AppName={#MyAppName} Demo", "#else",
                                     "AppName={#MyAppName}", "#endif", "AppVersion=1.0"});
    TSettingsFixture f(setup);
    QLineEdit *name = f.Edit("edtAppDetailsAppName");
    EXPECT_FALSE(name->isEnabled());
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(f.Dialog->DisabledControls(), QStringList{QStringLiteral("appname")});
    auto *link = f.Find<QLabel>("lblDisabledSettings");
    EXPECT_FALSE(link->isHidden());
    // The label of the field follows it.
    for (QLabel *label : f.Dialog->findChildren<QLabel *>())
        if (label->buddy() == name) {
            EXPECT_FALSE(label->isEnabled());
        }

    emit link->linkActivated(QStringLiteral("why"));
    ASSERT_EQ(f.Messages.Texts.size(), 1);
    EXPECT_TRUE(
        f.Messages.Texts[0].startsWith(QStringLiteral("Some of the settings are disabled because they appear "
                                                      "more than once in your [Setup] section.\r\n\r\n")));
    EXPECT_TRUE(f.Messages.Texts[0].endsWith(
        QStringLiteral("will disable the controls on the Settings screen and not "
                       "alter these values.")));
    EXPECT_EQ(f.Messages.Icons[0], TMsgIcon::Information);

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

TEST(SettingsDialogTest, SpacesAroundEqualsAreNotRecognised)
{
    TSettingsFixture f(Lines({"AppName = My Program"}));
    EXPECT_TRUE(f.Edit("edtAppDetailsAppName")->text().isEmpty());
    EXPECT_EQ(f.Ok(), Lines({"AppName = My Program"}));
}

TEST(SettingsDialogTest, LastOccurrenceOfProgramSettingWins)
{
    TSettingsFixture f({}, Lines({"LogFile=a.log", "LogFile=b.log", "LogFileOverwrite=no"}));
    EXPECT_EQ(f.Edit("edtLogFileName")->text(), QStringLiteral("b.log"));
    EXPECT_TRUE(f.Find<QRadioButton>("cbLogAppend")->isChecked());
    // Duplicates only count in [Setup].
    EXPECT_TRUE(f.Edit("edtLogFileName")->isEnabled());
    f.Find<QRadioButton>("cbLogOverwrite")->setChecked(true);
    f.Ok();
    EXPECT_EQ(f.Dialog->VarnookSettings(),
              Lines({"LogFile=b.log", "LogFile=b.log", "LogFileOverwrite=true"}));
}

TEST(SettingsDialogTest, AbsentDirectivesAtTheirDefaultsAreNotWritten)
{
    TSettingsFixture f({});
    EXPECT_TRUE(f.Ok().isEmpty());
    EXPECT_TRUE(f.Dialog->VarnookSettings().isEmpty());
    // Every directive has exactly one default line; [Setup] ones come first.
    QStringList names;
    for (const QString &line : f.Dialog->Defaults())
        names.append(line.section(u'=', 0, 0).toLower());
    EXPECT_EQ(names.size(), QSet<QString>(names.begin(), names.end()).size());
    EXPECT_EQ(f.Dialog->Defaults().last(), QStringLiteral("LogFileOverwrite=true"));
    for (const char *line :
         {"WizardImageBackColor=$00400000", "BackColor=clBlue", "BackColor2=clBlack",
          "BackColorDirection=toptobottom", "Compression=lzma/Max", "MinVersion=,", "DefaultDirName={pf}\\",
          "UninstallLogMode=", "DiskSliceSize=1457664", "DefaultUserInfoName={sysuserinfoname}"})
        EXPECT_TRUE(f.Dialog->Defaults().contains(QString::fromLatin1(line))) << line;
}

TEST(SettingsDialogTest, ValuesOutsideAChoiceListStayAsWrittenUntilPicked)
{
    const QStringList setup =
        Lines({"PrivilegesRequired=lowest", "Compression=lzma3/ultra", "SolidCompression={#Solid}",
               "DisableDirPage=Auto", "ExtraDiskSpaceRequired={#Extra}"});
    {
        TSettingsFixture f(setup);
        EXPECT_EQ(f.Combo("edtAppDetailsPrivileges")->currentIndex(), -1);
        EXPECT_EQ(f.Combo("cbAppDirDisableDirPage")->currentText(), QStringLiteral("auto"));
        EXPECT_EQ(f.Ok(),
                  Lines({"PrivilegesRequired=lowest", "Compression=lzma3/ultra", "SolidCompression={#Solid}",
                         "DisableDirPage=auto", "ExtraDiskSpaceRequired={#Extra}"}));
    }
    {
        TSettingsFixture f(setup);
        f.Combo("edtAppDetailsPrivileges")->setCurrentText(QStringLiteral("admin"));
        f.Combo("edtCompressionMethod")->setCurrentText(QStringLiteral("zip"));
        f.Check("cbCompressionSolid")->setChecked(true);
        EXPECT_EQ(f.Ok(), Lines({"PrivilegesRequired=admin", "Compression=zip/7", "SolidCompression=true",
                                 "DisableDirPage=auto", "ExtraDiskSpaceRequired={#Extra}"}));
    }
}

TEST(SettingsDialogTest, DirectivesInnoSetup6IgnoresAreWrittenOnlyWhenChanged)
{
    {
        TSettingsFixture f(Lines({"WindowVisible=yes", "BackColor=$FF0000"}));
        EXPECT_TRUE(f.Check("cbAppearenceWindowVisible")->isChecked());
        EXPECT_FALSE(f.Check("cbAppearenceWindowVisible")->toolTip().isEmpty());
        EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColor=$FF0000"}));
    }
    {
        TSettingsFixture f(Lines({"WindowVisible=yes"}));
        f.Find<TColourCombo>("edtColor1")->SetValue(0x123456);
        EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColor=$00123456"}));
    }
}

TEST(SettingsDialogTest, CompressionNoneDisablesItsDependantsAndIsWrittenAlone)
{
    TSettingsFixture f({});
    QComboBox *method = f.Combo("edtCompressionMethod");
    EXPECT_EQ(method->currentText(), QStringLiteral("lzma"));
    EXPECT_FALSE(f.Widget("edtCompressionLevelStr")->isHidden());
    EXPECT_TRUE(f.Widget("edtCompressionLevelInt")->isHidden());
    method->setCurrentText(QStringLiteral("none"));
    for (const char *name : {"cbCompressionSolid", "edtCompressionLevelStr", "edtCompressionLevelInt",
                             "edtCompressionInternal", "edtCompressionThreads"})
        EXPECT_FALSE(f.Widget(name)->isEnabled()) << name;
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
        const char *Written;
    } cases[] = {
        {"zip/abc", "zip", true, "7", "Compression=zip/7"},
        {"bzip/4", "bzip", true, "4", "Compression=bzip/4"},
        {"lzma2", "lzma2", false, "Max", "Compression=lzma2/Max"},
        {"lzma2/ultra64", "lzma2", false, "Ultra64", "Compression=lzma2/Ultra64"},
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
        EXPECT_EQ(f.Ok(), QStringList{QLatin1String(c.Written)}) << c.Value;
    }
    // Choosing a method as the user does starts it at its own level.
    TSettingsFixture f(Lines({"Compression=lzma/Fast"}));
    QComboBox *method = f.Combo("edtCompressionMethod");
    method->setCurrentText(QStringLiteral("bzip"));
    emit method->activated(method->currentIndex());
    EXPECT_EQ(f.Ok(), Lines({"Compression=bzip/9"}));
}

TEST(SettingsDialogTest, SpanningPresetSetsSliceSizeAndCount)
{
    TSettingsFixture f(Lines({"DiskSpanning=yes", "DiskClusterSize=1024"}));
    auto *presets = f.Find<QToolButton>("JvSpeedButton1");
    ASSERT_NE(presets->menu(), nullptr);
    QAction *dual = nullptr;
    for (QAction *a : presets->menu()->actions())
        if (a->text() == QLatin1String("DVD - 8.5 GB (dual-layer)"))
            dual = a;
    ASSERT_NE(dual, nullptr);
    dual->trigger();
    EXPECT_EQ(f.Ok(), Lines({"DiskSpanning=true", "DiskClusterSize=1024", "DiskSliceSize=1708200000",
                             "SlicesPerDisk=5"}));
}

TEST(SettingsDialogTest, MinVersionSplitsAtTheComma)
{
    TSettingsFixture f(Lines({"MinVersion=4.1", "OnlyBelowVersion=0,6.2"}));
    EXPECT_EQ(f.Edit("cbMinWindows")->text(), QStringLiteral("4.1"));
    EXPECT_TRUE(f.Edit("cbMinWindowsNT")->text().isEmpty());
    EXPECT_EQ(f.Edit("cbOnlyBelowWindowsNT")->text(), QStringLiteral("6.2"));
    EXPECT_EQ(f.Ok(), Lines({"MinVersion=4.1,", "OnlyBelowVersion=0,6.2"}));
}

TEST(SettingsDialogTest, VersionMenuFillsTheFieldOfItsButton)
{
    TSettingsFixture f({});
    QMenu *nt = f.Dialog->Base()->popupWindowsNT();
    QAction *item = nullptr;
    for (QAction *a : nt->findChildren<QAction *>())
        if (a->data().toString() == QLatin1String("6.1.7600"))
            item = a;
    ASSERT_NE(item, nullptr);
    f.Dialog->WindowsNTVersionChosen(item, f.Widget("JvSpeedButton5"));
    EXPECT_EQ(f.Edit("cbMinWindowsNT")->text(), QStringLiteral("6.1.7600"));
    EXPECT_EQ(f.Ok(), Lines({"MinVersion=,6.1.7600"}));
}

TEST(SettingsDialogTest, OneDuplicateDisablesOnlyItsOwnControl)
{
    TSettingsFixture f(Lines({"WindowVisible=yes", "WindowShowCaption=no", "WindowShowCaption=yes"}));
    EXPECT_FALSE(f.Check("cbAppearenceShowWindowCaption")->isEnabled());
    EXPECT_FALSE(f.Check("cbAppearenceShowWindowCaption")->isChecked());
    for (const char *name :
         {"cbAppearenceStartMaximized", "cbAppearenceResizableWindow", "cbAppearenceWindowVisible"})
        EXPECT_TRUE(f.Check(name)->isEnabled()) << name;
    // Its governing box going off and on again neither enables it nor lets it write.
    f.Check("cbAppearenceWindowVisible")->setChecked(false);
    f.Check("cbAppearenceWindowVisible")->setChecked(true);
    EXPECT_FALSE(f.Check("cbAppearenceShowWindowCaption")->isEnabled());
    f.Check("cbAppearenceStartMaximized")->setChecked(false);
    EXPECT_EQ(f.Ok(), Lines({"WindowVisible=true", "WindowShowCaption=no", "WindowShowCaption=yes",
                             "WindowStartMaximized=false"}));
}

TEST(SettingsDialogTest, DuplicatedCompoundDirectivesDisableAllTheirControls)
{
    TSettingsFixture f(Lines({"Compression=zip", "Compression=lzma", "MinVersion=5.0", "MinVersion=6.0",
                              "DiskSpanning=yes", "DiskSpanning=no"}));
    for (const char *name :
         {"edtCompressionMethod", "edtCompressionLevelStr", "edtCompressionLevelInt", "cbMinWindows",
          "cbMinWindowsNT", "JvSpeedButton2", "JvSpeedButton5", "cbSpanning", "JvSpeedButton1"})
        EXPECT_FALSE(f.Widget(name)->isEnabled()) << name;
    EXPECT_TRUE(f.Edit("cbOnlyBelowWindows")->isEnabled());
    EXPECT_EQ(f.Ok(), Lines({"Compression=zip", "Compression=lzma", "MinVersion=5.0", "MinVersion=6.0",
                             "DiskSpanning=yes", "DiskSpanning=no"}));
}

// Which controls each governing value enables.
TEST(SettingsDialogTest, DependentControlsFollowTheirGoverningValues)
{
    const struct
    {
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
    EXPECT_TRUE(f.Messages.Texts.isEmpty());
    const QString first = id->text();
    EXPECT_TRUE(first.startsWith(QStringLiteral("{{"))) << first.toStdString();
    EXPECT_EQ(first.size(), 39);
    EXPECT_EQ(first, first.toUpper());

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
    EXPECT_EQ(f.Ok(), QStringList{QStringLiteral("AppID=") + id->text()});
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
    color1->SetColourPicker([&answer](quint32, QWidget *) { return answer; });
    color1->setCurrentIndex(color1->CustomItemIndex());
    emit color1->activated(color1->CustomItemIndex());
    EXPECT_EQ(color1->currentText(), QStringLiteral("clRed"));
    answer = 0x00FF00;
    color1->setCurrentIndex(color1->CustomItemIndex());
    emit color1->activated(color1->CustomItemIndex());
    EXPECT_EQ(color1->currentText(), QStringLiteral("clLime"));
    EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColor=clLime", "BackColor2=$00ABCDEF"}));
}

TEST(SettingsDialogTest, UnreadableColourStaysAsWritten)
{
    TSettingsFixture f(Lines({"WizardImageBackColor=teal-ish", "AppName=A"}));
    EXPECT_FALSE(f.Find<TColourCombo>("edtAppearenceBackgroundColour")->Value().has_value());
    f.Edit("edtAppDetailsAppName")->setText(QStringLiteral("B"));
    EXPECT_EQ(f.Ok(), Lines({"WizardImageBackColor=teal-ish", "AppName=B"}));
}

TEST(SettingsDialogTest, DirectionIsWrittenWithoutSpacesLowerCased)
{
    TSettingsFixture f(Lines({"WindowVisible=yes", "BackColorDirection=LeftToRight"}));
    auto *direction = f.Find<TLookupCombo>("edtAppearenceDirection");
    EXPECT_EQ(direction->Text(), QStringLiteral("Left to right"));
    direction->SetItemIndex(0);
    EXPECT_EQ(f.Ok(), Lines({"WindowVisible=yes", "BackColorDirection=toptobottom"}));
}

TEST(SettingsDialogTest, PageKeysStepThroughTheCategories)
{
    TSettingsFixture f({});
    auto *categories = f.Find<QListWidget>("listCategories");
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Appearance"));
    KeyClick(f.Edit("edtAppearenceIcon"), Qt::Key_PageUp);
    EXPECT_EQ(categories->currentRow(), 0);
    KeyClick(f.Edit("edtAppearenceIcon"), Qt::Key_PageDown);
    KeyClick(categories, Qt::Key_PageDown);
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Application Directory"));
    f.Dialog->SelectTab(QStringLiteral("Version Information"));
    KeyClick(f.Dialog.get(), Qt::Key_PageDown);
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Version Information"));
    KeyClick(f.Find<QDoubleSpinBox>("edtSpanningSliceSize"), Qt::Key_PageUp);
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("User Information"));
    EXPECT_EQ(categories->currentItem()->text(), QStringLiteral("User Information"));
}

TEST(SettingsDialogTest, EveryPageCaptionSelectsItsPage)
{
    TSettingsFixture f({});
    auto *categories = f.Find<QListWidget>("listCategories");
    ASSERT_EQ(categories->count(), 13);
    for (const QString &caption : TfrmSettings::PageCaptions()) {
        f.Dialog->SelectTab(caption);
        EXPECT_EQ(f.Dialog->CurrentTab(), caption);
        EXPECT_EQ(categories->currentItem()->text(), caption);
    }
    f.Dialog->SelectTab(QStringLiteral("log file"));
    EXPECT_EQ(f.Dialog->CurrentTab(), QStringLiteral("Appearance"));
}

} // namespace
} // namespace varnook
