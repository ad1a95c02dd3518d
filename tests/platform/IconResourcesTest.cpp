// The icons inside programs and icon files: counted and ordered as Windows numbers them, each
// drawn from its best image, and malformed files that give no icons instead of a crash.

#include "platform/IconResources.h"

#include "../TestFiles.h"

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

} // namespace
} // namespace varnook
