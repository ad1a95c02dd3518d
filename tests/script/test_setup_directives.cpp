// The [Setup] half of the vocabulary: what Inno Setup 6.4 accepts and how it reads a line.

#include "script/vocabulary/SetupDirectives.h"

#include "QStringPrinter.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// Every entry is usable by a dialog: one entry per name, a default the directive itself accepts,
// words for the kinds that choose among words, a range for numbers.
TEST(SetupDirectives, EveryEntryIsConsistent)
{
    // Names are stored in lower case so two entries that differ only in case count as a duplicate.
    QSet<QString> names;
    for (const TSetupDirective &d : SetupDirectives()) {
        SCOPED_TRACE(d.Name);
        EXPECT_FALSE(names.contains(d.NameText().toLower()));
        names.insert(d.NameText().toLower());
        // Lookup ignores case and returns the address of the table entry itself, not a copy.
        EXPECT_EQ(FindSetupDirective(d.NameText().toUpper()), &d);
        const QString def = d.DefaultText();
        switch (d.Kind) {
        case TSetupValueKind::YesNo:
        case TSetupValueKind::YesNoOrExpression:
            // A yes/no directive may have no default at all.
            EXPECT_TRUE(def.isEmpty() || def == QLatin1String("yes") || def == QLatin1String("no"));
            break;
        case TSetupValueKind::Number:
            EXPECT_LE(d.Minimum, d.Maximum);
            EXPECT_TRUE(def.isEmpty() || d.AcceptsNumber(def));
            break;
        case TSetupValueKind::Words:
        case TSetupValueKind::WordList:
            // A word kind needs at least two words to choose between, and its default must be one
            // of them.
            EXPECT_GE(d.WordsList().size(), 2);
            EXPECT_TRUE(def.isEmpty() || d.WordsList().contains(def));
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(FindSetupDirective(u"NoSuchDirective"), nullptr);
    // The lookup does not trim blanks, so a leading blank finds nothing.
    EXPECT_EQ(FindSetupDirective(u" AppName"), nullptr);
}

// What the 6.4 documentation says, where the program's older forms differed.
TEST(SetupDirectives, DefaultsAndRangesOfInnoSetup64)
{
    // Entries that take no number are expected to carry 0 for both bounds. Words are one
    // space-separated string, and DiskSliceSize takes both the word "max" and a number range.
    const struct
    {
        const char *Name, *Default;
        qint64 Minimum, Maximum;
        const char *Words;
    } cases[] = {
        {"DisableWelcomePage", "yes", 0, 0, ""},
        {"DisableDirPage", "auto", 0, 0, "auto yes no"},
        {"DisableProgramGroupPage", "auto", 0, 0, "auto yes no"},
        {"OutputBaseFilename", "mysetup", 0, 0, ""},
        {"Compression", "lzma2/max", 0, 0, "zip bzip lzma lzma2 none"},
        {"WizardImageFile", "", 0, 0, ""},
        {"WizardSmallImageFile", "", 0, 0, ""},
        {"MinVersion", "6.1sp1", 0, 0, ""},
        {"TimeStampRounding", "2", 0, 60, ""},
        {"DiskClusterSize", "512", 1, 32768, ""},
        {"DiskSliceSize", "max", 262144, 2100000000, "max"},
        {"SlicesPerDisk", "1", 1, 26, ""},
        {"PrivilegesRequired", "admin", 0, 0, "admin lowest"},
        {"WizardStyle", "classic", 0, 0, "classic modern"},
    };
    for (const auto &c : cases) {
        const TSetupDirective &d = SetupDirective(QString::fromLatin1(c.Name));
        // Default and Words are C strings, so EXPECT_STREQ compares their text rather than their
        // pointers.
        EXPECT_STREQ(d.Default, c.Default) << c.Name;
        EXPECT_EQ(d.Minimum, c.Minimum) << c.Name;
        EXPECT_EQ(d.Maximum, c.Maximum) << c.Name;
        EXPECT_STREQ(d.Words, c.Words) << c.Name;
    }
    EXPECT_TRUE(SetupDirective(u"SignTool").MayRepeat);
    EXPECT_FALSE(SetupDirective(u"AppName").MayRepeat);
    EXPECT_TRUE(SetupDirective(u"WindowVisible").IsObsolete());
    EXPECT_FALSE(SetupDirective(u"WizardStyle").IsObsolete());
    EXPECT_EQ(LzmaCompressionLevels(), QStringList({"fast", "normal", "max", "ultra", "ultra64"}));
    for (const char *arch : {"x64compatible", "x64os", "arm64"})
        EXPECT_TRUE(ArchitectureIdentifiers().contains(QLatin1String(arch))) << arch;

    const TSetupDirective &slice = SetupDirective(u"DiskSliceSize");
    // The bounds are inclusive: 262144 and 2100000000 pass, one below or above fails. The word
    // "max" is accepted with blanks around it and in any case, while empty text, a fraction and
    // "maxi" are refused.
    for (const char *ok : {"max", " MAX ", "262144", "2100000000"})
        EXPECT_TRUE(slice.AcceptsNumber(QString::fromLatin1(ok))) << ok;
    for (const char *bad : {"262143", "2100000001", "", "1.5", "maxi"})
        EXPECT_FALSE(slice.AcceptsNumber(QString::fromLatin1(bad))) << bad;
}

TEST(SetupDirectives, LinesAreReadAsTheCompilerReadsThem)
{
    const struct
    {
        // The first '=' splits name from value, and the value is trimmed unless it is quoted, in
        // which case one pair of quotes is removed and inner blanks are kept. A lone quote stays
        // as the value. Comments, preprocessor lines, section headers and lines without '=' give
        // an empty name and value.
        const char *Line, *Name, *Value;
    } cases[] = {
        {"AppName=My Program", "AppName", "My Program"},
        {"AppName = My Program ", "AppName", "My Program"},
        {"\t  AppId={{ABC}", "AppId", "{{ABC}"},
        {"AppName=\"  padded  \"", "AppName", "  padded  "},
        {"AppName=\"", "AppName", "\""},
        {"AppName=a=b", "AppName", "a=b"},
        {"; AppName=x", "", ""},
        {"#define AppName=x", "", ""},
        {"  [Setup]", "", ""},
        {"AppName", "", ""},
        {"", "", ""},
    };
    for (const auto &c : cases) {
        const QString line = QString::fromLatin1(c.Line);
        // The name is returned as a view into the line, hence toString.
        EXPECT_EQ(SetupDirectiveName(line).toString(), QLatin1String(c.Name)) << c.Line;
        EXPECT_EQ(SetupDirectiveValue(line), QLatin1String(c.Value)) << c.Line;
    }
    EXPECT_TRUE(IsSetupDirectiveLine(u"  appname = x", u"AppName"));
    // The whole name must match; a longer name that starts with it does not.
    EXPECT_FALSE(IsSetupDirectiveLine(u"AppNameX=x", u"AppName"));
}

TEST(SetupDirectives, ANewValueKeepsTheLineAsWritten)
{
    const struct
    {
        // Only the value text is replaced, so indentation, blanks around '=' and the name's
        // spelling stay. A value that starts with a blank or a quote gets one more pair of quotes
        // around it: "quoted" becomes ""quoted"".
        const char *Line, *Value, *Written;
    } cases[] = {
        {"AppName=Old", "New", "AppName=New"},
        {"  AppId = {{Old}", "{{New}", "  AppId = {{New}"},
        {"appname=\told", "new", "appname=\tnew"},
        {"AppName=Old", " padded", "AppName=\" padded\""},
        {"AppName=Old", "\"quoted\"", "AppName=\"\"quoted\"\""},
    };
    for (const auto &c : cases) {
        const QString written =
            WithSetupDirectiveValue(QString::fromLatin1(c.Line), QString::fromLatin1(c.Value));
        EXPECT_EQ(written, QLatin1String(c.Written)) << c.Line;
        // Reading the written line back must give the value passed in, so the added quotes are
        // exactly the pair the reader strips.
        EXPECT_EQ(SetupDirectiveValue(written), QLatin1String(c.Value)) << c.Line;
    }
}

} // namespace
