// The highlighter attributes and their colour file.

#include "script/HighlightAttribute.h"
#include "script/IniFile.h"
#include "script/InnoTokenizer.h"

#include "../TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

using namespace varnook;
using namespace varnook::test;
using namespace Qt::StringLiterals;

namespace {

// True when every attribute reports its default look, and also when there are no attributes.
bool AllDefault(const TSynCustomHighlighter &hl)
{
    for (const THighlightAttribute *a : hl.Attributes())
        if (!a->IsDefault())
            return false;
    return true;
}

} // namespace

TEST(HighlightAttribute, Colours)
{
    // Red goes in the lowest byte and blue in the third: 0x12, 0x34, 0x56 pack as 0x00563412.
    EXPECT_EQ(RGBToColor(0x12, 0x34, 0x56), 0x00563412);
    EXPECT_EQ(clRed, 0x000000FF);
    EXPECT_EQ(clBlue, 0x00FF0000);
    EXPECT_EQ(clNone, 0x1FFFFFFF);
    EXPECT_EQ(ColorToRgb(RGBToColor(1, 2, 3)), (TRgb{1, 2, 3}));
    EXPECT_EQ(ColorToRgb(clTeal), (TRgb{0, 128, 128}));
    EXPECT_FALSE(ColorToRgb(clNone).has_value());
    EXPECT_FALSE(ColorToRgb(clDefault).has_value());
    EXPECT_TRUE(IsEditorDefaultColor(clNone));
    EXPECT_FALSE(IsEditorDefaultColor(clBlack));
    // The system colours clWindow and clWindowText resolve to fixed white and black rather than to
    // a live theme.
    EXPECT_EQ(ColorToRgb(clWindow), (TRgb{255, 255, 255}));
    EXPECT_EQ(ColorToRgb(clWindowText), (TRgb{0, 0, 0}));
    EXPECT_FALSE(ColorToRgb(TColor(0x800000FFu)).has_value()); // no such system colour
    EXPECT_FALSE(ColorToRgb(TColor(0x90000001u)).has_value());
    // The top byte is dropped and the rest reads low byte first: 0x00 red, 0x80 green, 0xFF blue.
    EXPECT_EQ(ColorToRgb(0x02FF8000), (TRgb{0, 128, 255})); // palette flags ignored
}

TEST(HighlightAttribute, StyleAndDefaults)
{
    // The colours and style given here become the defaults; the 64 bit is no known style and is
    // dropped, leaving fsBold.
    THighlightAttribute a(u"Key"_s, u"Key word"_s, clNavy, clNone, fsBold | 64);
    EXPECT_EQ(a.Style(), fsBold);
    EXPECT_TRUE(a.Bold());
    EXPECT_FALSE(a.Italic());
    // -1 sets every bit and is cut down to the known styles, so all four flags are on.
    a.SetStyle(-1);
    EXPECT_EQ(a.Style(), fsAllStyles);
    EXPECT_TRUE(a.Underline() && a.StrikeOut());
    a.SetForeground(clRed);
    EXPECT_FALSE(a.IsDefault());
    // ResetToDefaults brings back the constructor's colours and style.
    a.ResetToDefaults();
    EXPECT_TRUE(a.IsDefault());
    EXPECT_EQ(a.Foreground(), clNavy);
    EXPECT_EQ(a.Style(), fsBold);
}

// A fresh highlighter is saved with its defaults, and every attribute gets a section named after
// its storage name holding exactly these three keys.
TEST(HighlightFile, SaveWritesEveryKeyOfEveryAttribute)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"highlight_inno.ini"_s);
    TSynInnoSyn syn;
    ASSERT_TRUE(syn.SaveToFile(path));
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path));
    QStringList sections = ini.ReadSections();
    EXPECT_EQ(sections.size(), syn.AttrCount());
    for (const THighlightAttribute *a : syn.Attributes()) {
        EXPECT_TRUE(sections.contains(a->StorageName())) << a->StorageName().toStdString();
        EXPECT_EQ(ini.ReadSection(a->StorageName()),
                  (QStringList{u"Background"_s, u"Foreground"_s, u"Style"_s}));
        EXPECT_EQ(ini.ReadInteger(a->StorageName(), u"Foreground", 0), a->Foreground());
        EXPECT_EQ(ini.ReadInteger(a->StorageName(), u"Background", 0), a->Background());
        EXPECT_EQ(ini.ReadInteger(a->StorageName(), u"Style", -1), a->Style());
    }
    // The Comment defaults are italic (saved as 2) in grey on no background.
    EXPECT_EQ(ini.ReadString(u"Comment", u"Style"), u"2"_s);
    EXPECT_EQ(ini.ReadString(u"Comment", u"Foreground"), u"8421504"_s);   // grey
    EXPECT_EQ(ini.ReadString(u"Comment", u"Background"), u"536870911"_s); // clNone
}

TEST(HighlightFile, RoundTrip)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"highlight_inno.ini"_s);
    TSynInnoSyn syn;
    // ApplyScriptEditorLook moves attributes off their defaults, and the two extra changes add a
    // system-colour background and a two-flag style to the round trip.
    ApplyScriptEditorLook(syn);
    syn.SymbolAttri()->SetBackground(clWindow);
    syn.SpaceAttri()->SetStyle(fsStrikeOut | fsUnderline);
    ASSERT_TRUE(syn.SaveToFile(path));

    TSynInnoSyn loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    // Attributes are compared by index, which relies on both instances listing them in the same
    // order.
    for (int i = 0; i < syn.AttrCount(); ++i)
        EXPECT_TRUE(loaded.Attribute(i)->SameLook(*syn.Attribute(i)))
            << syn.Attribute(i)->StorageName().toStdString();

    // Saving again gives the same file.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray first = f.readAll();
    f.close();
    ASSERT_TRUE(loaded.SaveToFile(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The bytes written by the loaded copy must equal the first save.
    EXPECT_EQ(f.readAll(), first);
}

TEST(HighlightFile, LoadChangesOnlyTheKeysPresent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"highlight_inno.ini"_s);
    // Comment sets only its foreground (255 is clRed); "[section]" and "style" reach the Section
    // attribute despite their case; [Unknown] names no attribute and [Number] is empty, so neither
    // changes anything.
    WriteTestFile(path, "; colours\r\n[Comment]\r\nForeground=255\r\n[section]\r\nstyle=0\r\n"
                    "[Unknown]\r\nForeground=1\r\n[Number]\r\n");
    TSynInnoSyn syn;
    ASSERT_TRUE(syn.LoadFromFile(path));
    EXPECT_EQ(syn.CommentAttri()->Foreground(), clRed);
    EXPECT_EQ(syn.CommentAttri()->Style(), fsItalic);    // not in the file
    EXPECT_EQ(syn.CommentAttri()->Background(), clNone); // not in the file
    EXPECT_EQ(syn.SectionAttri()->Style(), 0);           // names ignore case
    EXPECT_EQ(syn.SectionAttri()->Foreground(), clRed);
    EXPECT_TRUE(syn.NumberAttri()->IsDefault());
    EXPECT_TRUE(syn.KeyAttri()->IsDefault());

    // Loading onto a changed look keeps what the file does not name.
    TSynInnoSyn look;
    ApplyScriptEditorLook(look);
    ASSERT_TRUE(look.LoadFromFile(path));
    // KeyAttri keeps the blue that ApplyScriptEditorLook set, because the file has no [Key]
    // section.
    EXPECT_EQ(look.KeyAttri()->Foreground(), clBlue);
    EXPECT_EQ(look.CommentAttri()->Foreground(), clRed);
}

TEST(HighlightFile, BrokenFilesGiveDefaults)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"broken.ini"_s);
    // Every entry loads successfully but changes nothing: an empty file, unreadable bytes,
    // non-numeric or empty values, keys outside any section, numbers too large or fractional, an
    // empty key name and a commented-out key.
    const QByteArray broken[] = {
        QByteArray(),
        QByteArray("\x00\xFF\xFE garbage \x01\x02[[[]]]=\n=\n", 24),
        "[Comment]\r\nForeground=red\r\nBackground=\r\nStyle=bold\r\n",
        "Foreground=255\r\nStyle=1\r\n",
        "[Comment]\r\nForeground=99999999999999999999\r\nStyle=1.5\r\n",
        QByteArray("\xEF\xBB\xBF[Comment]\r\n=5\r\n;Foreground=1\r\n"),
    };
    for (const QByteArray &bytes : broken) {
        WriteTestFile(path, bytes);
        TSynInnoSyn syn;
        EXPECT_TRUE(syn.LoadFromFile(path));
        EXPECT_TRUE(AllDefault(syn)) << bytes.toStdString();
    }
    TSynInnoSyn syn;
    // A missing path or a folder makes LoadFromFile return false and leaves every attribute at its
    // default.
    EXPECT_FALSE(syn.LoadFromFile(dir.filePath(u"missing.ini"_s)));
    EXPECT_FALSE(syn.LoadFromFile(dir.path())); // a folder cannot be read
    EXPECT_TRUE(AllDefault(syn));
}

TEST(HighlightFile, OddValuesThatAreNumbers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"odd.ini"_s);
    // A negative number is read as a colour in its signed form and gives clWindow; "$FF" is read
    // as hexadecimal 255, i.e. clRed; blanks around " 16711680 " are trimmed, giving 0x00FF0000,
    // i.e. clBlue; style 255 and -1 are both cut to the known flags.
    WriteTestFile(path, "[Comment]\r\nForeground=-2147483643\r\nBackground=$FF\r\nStyle=255\r\n"
                    "[String]\r\nForeground= 16711680 \r\nStyle=-1\r\n");
    TSynInnoSyn syn;
    ASSERT_TRUE(syn.LoadFromFile(path));
    EXPECT_EQ(syn.CommentAttri()->Foreground(), clWindow);
    EXPECT_EQ(syn.CommentAttri()->Background(), clRed);
    EXPECT_EQ(syn.CommentAttri()->Style(), fsAllStyles);
    EXPECT_EQ(syn.StringAttri()->Foreground(), clBlue);
    EXPECT_EQ(syn.StringAttri()->Style(), fsAllStyles);
}

TEST(HighlightFile, SaveKeepsOtherContentAndFailsCleanly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"shared.ini"_s);
    // The existing file has a leading note, an unrelated section and an extra key inside
    // [Comment]; saving must overwrite only the attribute keys and keep the rest.
    WriteTestFile(path, "; my notes\r\n[Other]\r\nKey=Value\r\n[Comment]\r\nForeground=1\r\nExtra=2\r\n");
    TSynInnoSyn syn;
    ASSERT_TRUE(syn.SaveToFile(path));
    TIniFile ini;
    ASSERT_TRUE(ini.LoadFromFile(path));
    EXPECT_EQ(ini.ReadString(u"Other", u"Key"), u"Value"_s);
    EXPECT_EQ(ini.ReadString(u"Comment", u"Extra"), u"2"_s);
    EXPECT_EQ(ini.ReadInteger(u"Comment", u"Foreground", 0), syn.CommentAttri()->Foreground());
    EXPECT_TRUE(ini.ToLines().first().startsWith(u"; my notes"));

    QString error;
    // When the folder does not exist, SaveToFile returns false and fills the error text.
    EXPECT_FALSE(syn.SaveToFile(dir.filePath(u"no/such/folder/x.ini"_s), &error));
    EXPECT_FALSE(error.isEmpty());
}
