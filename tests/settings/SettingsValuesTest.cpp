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
        {"lzma", "lzma", "Max", "lzma/Max"},
        {"lzma2/ultra64", "lzma2", "Ultra64", "lzma2/Ultra64"},
        {"LZMA/fast", "lzma", "Fast", "lzma/Fast"},
        {"lzma/abc", "lzma", "Max", "lzma/Max"},
        {"zip", "zip", "7", "zip/7"},
        {"zip/abc", "zip", "7", "zip/7"},
        {"zip/3", "zip", "3", "zip/3"},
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
    EXPECT_EQ(VersionPairFromValue(QStringLiteral("4.1")).Windows, QStringLiteral("4.1"));
    EXPECT_EQ(VersionPairFromValue(QStringLiteral("4.1")).WindowsNT, QString());
    EXPECT_EQ(VersionPairToValue(VersionPairFromValue(QStringLiteral("4.1"))), QStringLiteral("4.1,"));
    EXPECT_EQ(VersionPairFromValue(QStringLiteral("0,6.1sp1")).WindowsNT, QStringLiteral("6.1sp1"));
    EXPECT_EQ(VersionPairToValue({QString(), QString()}), QStringLiteral(","));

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

TEST(SettingsValuesTest, SettingLinesReplaceAppendRemoveOrSkip)
{
    const QStringList defaults = {QStringLiteral("UseSetupLdr=true"), QStringLiteral("AppName="),
                                  QStringLiteral("OutputBaseFilename=setup")};
    const struct
    {
        QStringList Lines, Settings, Expected;
    } cases[] = {
        // An absent directive at its default stays absent; a changed one is appended.
        {{QStringLiteral("AppName=x")}, {QStringLiteral("UseSetupLdr=true")}, {QStringLiteral("AppName=x")}},
        {{QStringLiteral("AppName=x")},
         {QStringLiteral("UseSetupLdr=false")},
         {QStringLiteral("AppName=x"), QStringLiteral("UseSetupLdr=false")}},
        // A present one is rewritten in place even at its default, and the first occurrence only.
        {{QStringLiteral("; c"), QStringLiteral("usesetupldr=yes"), QStringLiteral("#endif")},
         {QStringLiteral("UseSetupLdr=true")},
         {QStringLiteral("; c"), QStringLiteral("UseSetupLdr=true"), QStringLiteral("#endif")}},
        // Emptied, it goes.
        {{QStringLiteral("AppName=x"), QStringLiteral("OutputBaseFilename=a")},
         {QStringLiteral("AppName=")},
         {QStringLiteral("OutputBaseFilename=a")}},
        // The default comparison ignores case.
        {{}, {QStringLiteral("OutputBaseFilename=SETUP")}, {}},
        // "Name = value" is another name.
        {{QStringLiteral("AppName = x")},
         {QStringLiteral("AppName=y")},
         {QStringLiteral("AppName = x"), QStringLiteral("AppName=y")}},
    };
    for (const auto &c : cases) {
        QStringList lines = c.Lines;
        ApplySettingLines(c.Settings, defaults, lines);
        EXPECT_EQ(lines, c.Expected) << c.Settings.join(u'|').toStdString();
    }
}

} // namespace
} // namespace varnook
