// The text forms of directive values and the rule that writes the dialog's lines into a section.

#include "settings/SettingsValues.h"

#include <gtest/gtest.h>

namespace varnook {
namespace {

TEST(SettingsValuesTest, DirectiveNameIsUntrimmedTextBeforeFirstEquals)
{
    EXPECT_EQ(DirectiveName(QStringLiteral("AppName=a=b")), QStringLiteral("AppName"));
    EXPECT_EQ(DirectiveValue(QStringLiteral("AppName=a=b")), QStringLiteral("a=b"));
    EXPECT_EQ(DirectiveName(QStringLiteral("; comment")), QString());
    EXPECT_TRUE(IsDirectiveLine(QStringLiteral("appname=x"), QStringLiteral("AppName")));
    EXPECT_FALSE(IsDirectiveLine(QStringLiteral("AppName = x"), QStringLiteral("AppName")));
    EXPECT_FALSE(IsDirectiveLine(QStringLiteral(" AppName=x"), QStringLiteral("AppName")));
}

TEST(SettingsValuesTest, BooleanForms)
{
    const struct
    {
        const char *Value;
        std::optional<bool> Expected;
    } cases[] = {
        {"true", true},     {"YES", true},        {" yes ", true}, {"1", true},
        {"false", false},   {"No", false},        {"0", false},    {"{#Solid}", std::nullopt},
        {"", std::nullopt}, {"on", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(BoolFromValue(QString::fromLatin1(c.Value)), c.Expected) << c.Value;
    EXPECT_EQ(BoolToValue(true), QStringLiteral("true"));
    EXPECT_EQ(BoolToValue(false), QStringLiteral("false"));
}

TEST(SettingsValuesTest, EveryColourFormReadsAndWritesBack)
{
    const struct
    {
        const char *Value;
        std::optional<quint32> Colour;
        const char *Written;
    } cases[] = {
        {"clBlue", 0xFF0000, "clBlue"},
        {"CLBLACK", 0x000000, "clBlack"},
        {"clWhite", 0xFFFFFF, "clWhite"},
        {"$FF0000", 0xFF0000, "clBlue"},
        {"$00400000", 0x400000, "$00400000"},
        {"$00abcdef", 0xABCDEF, "$00ABCDEF"},
        {"16711680", 0xFF0000, "clBlue"},
        {"4194304", 0x400000, "$00400000"},
        {" $123 ", 0x123, "$00000123"},
        {"$FF00000F", 0xFF00000F, "$FF00000F"}, // a system colour keeps all eight digits
        {"blue", std::nullopt, ""},
        {"$xyz", std::nullopt, ""},
        {"", std::nullopt, ""},
        {"$1FFFFFFFF", std::nullopt, ""},
    };
    for (const auto &c : cases) {
        const std::optional<quint32> colour = ColourFromValue(QString::fromLatin1(c.Value));
        EXPECT_EQ(colour, c.Colour) << c.Value;
        if (colour) {
            EXPECT_EQ(ColourToValue(*colour), QString::fromLatin1(c.Written)) << c.Value;
        }
    }
    for (const TNamedColour &named : NamedColours())
        EXPECT_EQ(ColourFromValue(ColourToValue(named.Value)), named.Value) << named.Name;
}

TEST(SettingsValuesTest, CompressionMethodAndLevel)
{
    const struct
    {
        const char *Value, *Method, *Level, *Written;
    } cases[] = {
        {"lzma", "lzma", "max", "lzma/max"},
        {"lzma2/ultra64", "lzma2", "ultra64", "lzma2/ultra64"},
        {"LZMA/Fast", "lzma", "fast", "lzma/fast"},
        {" lzma2/max ", "lzma2", "max", "lzma2/max"},
        {"lzma/abc", "lzma", "max", "lzma/max"},
        {"zip", "zip", "7", "zip/7"},
        {"zip/abc", "zip", "7", "zip/7"},
        {"zip/3", "zip", "3", "zip/3"},
        {"zip/9", "zip", "9", "zip/9"},
        // 6.4 takes levels 1 to 9 only.
        {"zip/10", "zip", "7", "zip/7"},
        {"bzip", "bzip", "9", "bzip/9"},
        {"bzip/11", "bzip", "9", "bzip/9"},
        {"none", "none", "", "none"},
        {"lzma3/fast", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto &c : cases) {
        const TCompressionValue v = CompressionFromValue(QString::fromLatin1(c.Value));
        EXPECT_EQ(v.Method, QString::fromLatin1(c.Method)) << c.Value;
        EXPECT_EQ(v.Level, QString::fromLatin1(c.Level)) << c.Value;
        EXPECT_EQ(CompressionToValue(v), QString::fromLatin1(c.Written)) << c.Value;
    }
}

TEST(SettingsValuesTest, VersionPairsAndDisplayIcons)
{
    // A value without a comma is the Windows NT version; 6.4 refuses an empty side of the comma,
    // so none is written.
    const struct
    {
        const char *Value, *Windows, *WindowsNT, *Written;
    } versions[] = {
        {"6.1sp1", "", "6.1sp1", "6.1sp1"},
        {"0,6.1sp1", "0", "6.1sp1", "6.1sp1"},
        {",6.1.7600", "", "6.1.7600", "6.1.7600"},
        {" 0 , 6.2 ", "0", "6.2", "6.2"},
        {"4.1,6.1", "4.1", "6.1", "4.1,6.1"},
        {"4.1,", "4.1", "", "4.1,0"},
        {",", "", "", ""},
        {"", "", "", ""},
    };
    for (const auto &c : versions) {
        const TVersionPair pair = VersionPairFromValue(QString::fromLatin1(c.Value));
        EXPECT_EQ(pair.Windows, QLatin1String(c.Windows)) << c.Value;
        EXPECT_EQ(pair.WindowsNT, QLatin1String(c.WindowsNT)) << c.Value;
        EXPECT_EQ(VersionPairToValue(pair), QLatin1String(c.Written)) << c.Value;
    }

    const struct
    {
        const char *Value, *File;
        int Index;
        const char *Written;
    } icons[] = {
        {"{app}\\MyProg.exe", "{app}\\MyProg.exe", 0, "{app}\\MyProg.exe"},
        {"{app}\\MyProg.exe,2", "{app}\\MyProg.exe", 2, "{app}\\MyProg.exe,2"},
        {"{app}\\MyProg.exe,0", "{app}\\MyProg.exe", 0, "{app}\\MyProg.exe"},
        {"{app}\\a,b.exe", "{app}\\a,b.exe", 0, "{app}\\a,b.exe"},
    };
    for (const auto &c : icons) {
        const TDisplayIcon icon = DisplayIconFromValue(QString::fromLatin1(c.Value));
        EXPECT_EQ(icon.File, QString::fromLatin1(c.File)) << c.Value;
        EXPECT_EQ(icon.Index, c.Index) << c.Value;
        EXPECT_EQ(DisplayIconToValue(icon), QString::fromLatin1(c.Written)) << c.Value;
    }
}

// A changed directive changes its own line where it stands; a new one goes where the first section
// ends, outside any condition it ends with; nothing else moves.
TEST(SettingsValuesTest, ChangesEditOnlyTheirOwnLines)
{
    using C = TSettingChanges;
    const struct
    {
        QStringList Lines;
        C Changes;
        QStringList Expected;
    } cases[] = {
        // Replaced in place, keeping the name as written, the indentation and the blanks.
        {{"AppId={{A}", "", "AppName=x"}, C{{"AppId", "{{B}"}}, {"AppId={{B}", "", "AppName=x"}},
        {{"  appname = x", "; c"}, C{{"AppName", "y"}}, {"  appname = y", "; c"}},
        // Only the first line of a directive.
        {{"AppName=x", "AppName=y"}, C{{"AppName", "z"}}, {"AppName=z", "AppName=y"}},
        // Emptied, it goes; absent and empty, nothing happens.
        {{"AppName=x", "", "OutputDir=a"}, C{{"AppName", ""}, {"AppVersion", ""}}, {"", "OutputDir=a"}},
        // New lines in the order of the changes, after the last line that is not blank.
        {{"AppName=x", "", ""},
         C{{"AppVersion", "1"}, {"AppPublisher", "P"}},
         {"AppName=x", "AppVersion=1", "AppPublisher=P", "", ""}},
        // Not inside the condition the lines end with.
        {{"AppName=x", "#ifdef SIGN", "SignTool=a", "#endif", "#if X"},
         C{{"AppVersion", "1"}},
         {"AppName=x", "#ifdef SIGN", "SignTool=a", "#endif", "AppVersion=1", "#if X"}},
        {{"#if X", "AppName=x", "#endif"},
         C{{"AppVersion", "1"}},
         {"#if X", "AppName=x", "#endif", "AppVersion=1"}},
        {{"", "#ifdef A", "AppName=x"},
         C{{"AppVersion", "1"}},
         {"AppVersion=1", "", "#ifdef A", "AppName=x"}},
        // A value with blanks at its ends is quoted, or the compiler would strip them.
        {{}, C{{"AppName", " x "}}, {"AppName=\" x \""}},
    };
    for (const auto &c : cases) {
        QStringList lines = c.Lines;
        ApplyLineEdits(PlanSettingEdits(lines, SettingsInsertPoint(lines), c.Changes, TSettingRules::Setup),
                       lines);
        EXPECT_EQ(lines, c.Expected) << c.Lines.join(u'|').toStdString();
    }
    // The program's own settings go by the exact text before "=".
    QStringList program = {"LogFile = a.log", "logfile=b.log"};
    ApplyLineEdits(PlanSettingEdits(program, 2, {{"LogFile", "c.log"}}, TSettingRules::Program), program);
    EXPECT_EQ(program, QStringList({"LogFile = a.log", "logfile=c.log"}));
}

} // namespace
} // namespace varnook
