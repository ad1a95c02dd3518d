// The icons inside programs and icon files: counted and ordered as Windows numbers them, each
// drawn from its best image, and malformed files that give no icons instead of a crash.

#include "platform/IconResources.h"

#include "../TestFiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace varnook {
namespace {

QCoreApplication &App()
{
    static int argc = 1;
    static char name[] = "icon_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
}

QString Fixture(const char *AName)
{
    return QStringLiteral(VARNOOK_TEST_DATA "/icons/") + QLatin1String(AName);
}

enum class Hue
{
    Red,
    Green,
    Blue
};

// The colour that dominates the middle of an image.
Hue HueOf(const QImage &AImage)
{
    const QColor c = AImage.pixelColor(AImage.width() / 2, AImage.height() / 2);
    if (c.red() > c.green() && c.red() > c.blue())
        return Hue::Red;
    return c.green() > c.blue() ? Hue::Green : Hue::Blue;
}

struct IconResourcesTest : ::testing::Test
{
    IconResourcesTest() { App(); }
};

// The program built from the fixtures' script: a named group ("APPICON", blue) before the
// numbered groups 5 (red) and 7 (green), whatever order the script lists them in.
class FixtureProgramTest : public IconResourcesTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(FixtureProgramTest, GroupsInResourceOrderWithTheirBestImages)
{
    const TIconResources icons = TIconResources::FromFile(Fixture(GetParam()));
    ASSERT_EQ(icons.Count(), 3);

    struct Case
    {
        int Index;
        int Size;
        Hue Colour;
        int Width;
    };
    const Case cases[] = {
        {0, 32, Hue::Blue, 32},   {0, 256, Hue::Blue, 256}, // the 256-pixel image is PNG-compressed
        {0, 200, Hue::Blue, 256}, {1, 16, Hue::Red, 16},    {1, 32, Hue::Red, 32},
        {1, 20, Hue::Red, 16},    {2, 16, Hue::Green, 48},  {2, 256, Hue::Green, 48},
    };
    for (const Case &c : cases) {
        const QImage image = icons.Image(c.Index, c.Size);
        ASSERT_FALSE(image.isNull()) << c.Index << " at " << c.Size;
        EXPECT_EQ(image.width(), c.Width) << c.Index << " at " << c.Size;
        EXPECT_EQ(image.height(), c.Width) << c.Index << " at " << c.Size;
        EXPECT_EQ(HueOf(image), c.Colour) << c.Index << " at " << c.Size;
    }
    // Of the two 32-pixel red images the full-colour one is drawn, not the dark palette one.
    EXPECT_GT(icons.Image(1, 32).pixelColor(16, 16).red(), 0xc0);
    EXPECT_TRUE(icons.Image(3).isNull());
    EXPECT_TRUE(icons.Image(-1).isNull());
}

INSTANTIATE_TEST_SUITE_P(Pe32AndPe32Plus, FixtureProgramTest,
                         ::testing::Values("icons64.exe", "icons32.exe"));

TEST_F(IconResourcesTest, AnIconFileIsOneIconWhateverItsSizes)
{
    const TIconResources icons = TIconResources::FromFile(Fixture("red.ico"));
    ASSERT_EQ(icons.Count(), 1);
    EXPECT_EQ(icons.Image(0, 16).width(), 16);
    EXPECT_EQ(icons.Image(0, 32).width(), 32);
    EXPECT_GT(icons.Image(0, 32).pixelColor(16, 16).red(), 0xc0);
    EXPECT_EQ(HueOf(TIconResources::FromFile(Fixture("blue.ico")).Image(0, 256)), Hue::Blue);
}

TEST_F(IconResourcesTest, InnoSetupsSetupProgram)
{
    const QString path = QDir::homePath() + QStringLiteral("/.local/share/Varnook/innosetup/Setup.e32");
    if (!QFileInfo::exists(path))
        GTEST_SKIP() << "Inno Setup is not installed (scripts/install-inno-setup): no " << path.toStdString();
    // MAINICON (13 images up to 256 pixels), then Z_DIRICON, Z_DISKICON, Z_GROUPICON, Z_STOPICON,
    // Z_UNINSTALLICON, as wrestool lists the groups.
    const TIconResources icons = TIconResources::FromFile(path);
    ASSERT_EQ(icons.Count(), 6);
    const int largest[] = {256, 64, 64, 64, 32, 64};
    const int smallest[] = {16, 32, 48, 32, 16, 32};
    for (int i = 0; i < icons.Count(); ++i) {
        EXPECT_EQ(icons.Image(i, 256).width(), largest[i]) << "icon " << i;
        EXPECT_EQ(icons.Image(i, 1).width(), smallest[i]) << "icon " << i;
        const QImage image = icons.Image(i, 32);
        EXPECT_EQ(image.width(), i == 2 ? 48 : 32) << "icon " << i;
    }
    // The 32-pixel main icon exists in 4, 8 and 32 bits: the full-colour one has an alpha channel.
    EXPECT_TRUE(icons.Image(0, 32).hasAlphaChannel());
}

TEST_F(IconResourcesTest, FilesWithoutIcons)
{
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("a.exe"));
    test::WriteTestFile(text, "MZ but nothing else");
    for (const QString &path : {text, dir.filePath(QStringLiteral("missing.exe")), dir.path()})
        EXPECT_EQ(TIconResources::FromFile(path).Count(), 0) << path.toStdString();
    EXPECT_EQ(TIconResources::FromData({}).Count(), 0);
    EXPECT_EQ(TIconResources::FromData(QByteArray(6, '\0')).Count(), 0);
}

// Reading a program from disk stops where its sections end: data appended after them (as a setup
// program carries its payload) changes nothing, and the file reads as its bytes do.
TEST_F(IconResourcesTest, AppendedDataIsNotPartOfTheIcons)
{
    QTemporaryDir dir;
    for (const char *name : {"icons64.exe", "icons32.exe", "blue.ico"}) {
        const QByteArray whole = test::ReadTestFile(Fixture(name));
        ASSERT_FALSE(whole.isEmpty()) << name;
        const TIconResources expected = TIconResources::FromData(whole);
        const bool program = QByteArray(name).endsWith(".exe");
        const QString withPayload = dir.filePath(QString::fromLatin1(name));
        test::WriteTestFile(withPayload, whole + QByteArray(3 * 1024 * 1024, '\xff'));
        const TIconResources fromFile = TIconResources::FromFile(Fixture(name));
        const TIconResources fromPayload = TIconResources::FromFile(withPayload);
        ASSERT_EQ(fromFile.Count(), expected.Count()) << name;
        if (program) {
            ASSERT_EQ(fromPayload.Count(), expected.Count()) << name;
        }
        for (int i = 0; i < expected.Count(); ++i) {
            EXPECT_EQ(fromFile.Image(i, 32), expected.Image(i, 32)) << name << " icon " << i;
            if (program) {
                EXPECT_EQ(fromPayload.Image(i, 32), expected.Image(i, 32)) << name << " icon " << i;
            }
        }
    }
}

// Every prefix of the programs and the icon file reads without a crash or a read outside the data
// (the sanitizers watch), and never finds more icons than the whole file.
TEST_F(IconResourcesTest, EveryTruncationIsReadSafely)
{
    for (const char *name : {"icons64.exe", "icons32.exe", "blue.ico"}) {
        const QByteArray whole = test::ReadTestFile(Fixture(name));
        ASSERT_FALSE(whole.isEmpty()) << name;
        const int full = TIconResources::FromData(whole).Count();
        for (qsizetype length = 0; length < whole.size(); ++length) {
            // A detached copy, so a read past the prefix is a read past the allocation.
            const QByteArray prefix(whole.constData(), length);
            const TIconResources icons = TIconResources::FromData(prefix);
            ASSERT_LE(icons.Count(), full) << name << " cut at " << length;
            if (length % 997 == 0)
                for (int i = 0; i < icons.Count(); ++i)
                    (void)icons.Image(i, 32);
        }
    }
}

// Flipped bytes in the headers and the resource directory: offsets that point outside the file,
// at themselves or anywhere else give the sound icons or none.
TEST_F(IconResourcesTest, CorruptedOffsetsAreReadSafely)
{
    const QByteArray whole = test::ReadTestFile(Fixture("icons64.exe"));
    ASSERT_FALSE(whole.isEmpty());
    // The first kilobyte holds the headers and section table; the resource section is at the end.
    std::vector<qsizetype> positions;
    for (qsizetype i = 0; i < 1024; ++i)
        positions.push_back(i);
    for (qsizetype i = whole.size() - 6000; i < whole.size(); i += 3)
        positions.push_back(i);
    const quint8 patterns[] = {0xff, 0x80, 0x00, 0x10};
    for (qsizetype at : positions) {
        for (quint8 pattern : patterns) {
            QByteArray bad = whole;
            bad[at] = char(quint8(bad[at]) ^ pattern);
            const TIconResources icons = TIconResources::FromData(bad);
            ASSERT_LE(icons.Count(), 3) << "byte " << at;
            if (at % 61 == 0)
                for (int i = 0; i < icons.Count(); ++i)
                    (void)icons.Image(i, 48);
        }
    }
}

// A PE32+ file whose one section, at relative address 0x1000, holds the resource bytes given.
QByteArray SyntheticPe(const QByteArray &AResources)
{
    QByteArray pe(0x200, '\0');
    const auto put16 = [&pe](int AAt, quint16 AValue) {
        pe[AAt] = char(AValue & 0xff);
        pe[AAt + 1] = char(AValue >> 8);
    };
    const auto put32 = [&put16](int AAt, quint32 AValue) {
        put16(AAt, quint16(AValue & 0xffff));
        put16(AAt + 2, quint16(AValue >> 16));
    };
    put16(0, 0x5a4d);
    put32(0x3c, 0x40);
    put32(0x40, 0x00004550);
    put16(0x44, 0x8664);
    put16(0x46, 1);     // one section
    put16(0x54, 0xf0);  // optional header size
    put16(0x58, 0x20b); // PE32+
    put32(0x58 + 108, 16);
    put32(0x58 + 112 + 16, 0x1000); // resource directory
    put32(0x58 + 112 + 20, quint32(AResources.size()));
    const int section = 0x58 + 0xf0;
    pe.replace(section, 5, ".rsrc");
    put32(section + 8, quint32(AResources.size()));
    put32(section + 12, 0x1000);
    put32(section + 16, quint32(AResources.size()));
    put32(section + 20, 0x200);
    return pe + AResources;
}

// Resource directories: a 16-byte header with the number of numbered entries, then the entries.
QByteArray Directory(const std::vector<std::pair<quint32, quint32>> &AEntries)
{
    QByteArray out(16, '\0');
    out[14] = char(AEntries.size());
    for (const auto &[name, target] : AEntries)
        for (quint32 value : {name, target})
            for (int i = 0; i < 4; ++i)
                out.append(char((value >> (8 * i)) & 0xff));
    return out;
}

QByteArray Le32(quint32 AValue)
{
    QByteArray out;
    for (int i = 0; i < 4; ++i)
        out.append(char((AValue >> (8 * i)) & 0xff));
    return out;
}

// Directories that point at themselves or at their parents end the walk: no endless loop.
TEST_F(IconResourcesTest, DirectoriesThatLoopGiveNoIcons)
{
    constexpr quint32 sub = 0x80000000u;
    // First the sound form of the same tree: one group of one 16-pixel PNG image.
    QImage green(16, 16, QImage::Format_ARGB32);
    green.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) && green.save(&buffer, "PNG"));
    QByteArray sound = Directory({{3, sub | 0x20}, {14, sub | 0x38}}) + Directory({{1, sub | 0x50}}) +
                       Directory({{1, sub | 0x68}}) + Directory({{1033, 0x80}}) + Directory({{1033, 0x90}});
    sound += Le32(0x10a0) + Le32(quint32(png.size())) + QByteArray(8, '\0');
    sound += Le32(0x10a0 + quint32(png.size())) + Le32(20) + QByteArray(8, '\0');
    ASSERT_EQ(sound.size(), 0xa0);
    sound += png;
    sound += QByteArray("\0\0\1\0\1\0\x10\x10\0\0\1\0\x20\0", 14) + Le32(quint32(png.size())) +
             QByteArray("\1\0", 2);
    const TIconResources soundIcons = TIconResources::FromData(SyntheticPe(sound));
    ASSERT_EQ(soundIcons.Count(), 1);
    EXPECT_EQ(soundIcons.Image(0).width(), 16);

    // The icon group type names the root itself as its directory.
    EXPECT_EQ(TIconResources::FromData(SyntheticPe(Directory({{14, sub | 0}}))).Count(), 0);
    // The group names its own directory as its language directory; and one names the root.
    const QByteArray root = Directory({{14, sub | 0x18}});
    EXPECT_EQ(TIconResources::FromData(SyntheticPe(root + Directory({{1, sub | 0x18}}))).Count(), 0);
    EXPECT_EQ(
        TIconResources::FromData(SyntheticPe(root + Directory({{1, sub | 0}, {2, sub | 0x18}}))).Count(), 0);
    // Offsets past the section, and a directory claiming more entries than the section holds.
    EXPECT_EQ(TIconResources::FromData(SyntheticPe(Directory({{14, sub | 0x7ffffff0}}))).Count(), 0);
    QByteArray claims = Directory({{14, sub | 0x18}});
    claims += Directory({});
    claims[0x18 + 14] = char(0xff);
    claims[0x18 + 15] = char(0xff);
    EXPECT_EQ(TIconResources::FromData(SyntheticPe(claims)).Count(), 0);
}

} // namespace
} // namespace varnook
