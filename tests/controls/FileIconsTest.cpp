/*
 * Tests the file-icon helpers: the fallback icon name chosen by extension, the icon a script entry
 * gets, and the icons read from .ico files and programs. Each test that makes pixmaps or icons
 * calls App() first, so the shared QApplication exists before any image is built.
 */
#include "controls/FileIcons.h"

#include "../TestApplication.h"

#include "script/Entries.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// Pixmaps need a QApplication, so every test that draws calls this before making one.
QApplication &App()
{
    return test::TestApplication();
}

TEST(FileIcons, FallbackNamesFollowTheExtensionTable)
{
    EXPECT_EQ(FallbackIconName(".EXE"), FallbackIconName(".COM"));
    EXPECT_EQ(FallbackIconName(".TXT"), FallbackIconName(".SQL"));
    EXPECT_EQ(FallbackIconName(".OCX"), FallbackIconName(".DLL"));
    EXPECT_NE(FallbackIconName(".DLL"), FallbackIconName(".TXT"));
    EXPECT_EQ(FallbackIconName(".XYZ"), FallbackIconName(QString()));
}

TEST(FileIcons, EveryEntryGetsAnIcon)
{
    App();
    TInnoScriptFile file;
    file.SetSource(QStringLiteral("files\\no such file.qqzz"));
    QPixmap pixmap;
    // The source does not exist and its extension is unknown, yet LoadIcon still fills the pixmap
    // and makes it 20x20.
    LoadIcon(file, pixmap);
    EXPECT_EQ(pixmap.size(), QSize(20, 20));
    EXPECT_FALSE(GetFileIcon(QStringLiteral("x.qqzz")).isNull());

    TInnoScriptDir dir;
    dir.SetName(QStringLiteral("{app}\\data"));
    QPixmap sized(32, 24);
    // A directory entry loaded into a 32x24 pixmap keeps that size, unlike the file entry above.
    LoadIcon(dir, sized);
    EXPECT_EQ(sized.size(), QSize(32, 24)) << "other entries keep the caller's size";
}

TEST(FileIcons, IconFilesGiveTheirImages)
{
    App();
    QTemporaryDir dir;
    const QString path = dir.filePath("app.ico");
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::red);
    // Writing ICO needs Qt's ico image plugin; the ASSERT ends the test here if it cannot save.
    ASSERT_TRUE(image.save(path, "ICO"));
    EXPECT_EQ(LoadIconsFromFile(path).size(), 1);
    EXPECT_FALSE(GetAssociatedIcon(path).isNull());
    EXPECT_TRUE(LoadIconsFromFile(dir.filePath("missing.ico")).isEmpty());
}

TEST(FileIcons, ProgramsGiveTheirOwnIcons)
{
    App();
    const QString program = QStringLiteral(VARNOOK_TEST_DATA "/icons/icons64.exe");
    const QList<QPixmap> icons = LoadIconsFromFile(program);
    ASSERT_EQ(icons.size(), 3);
    EXPECT_EQ(icons[0].size(), QSize(32, 32));
    // The row icon of a program is its first icon, not the generic program icon.
    const QImage shown = GetAssociatedIcon(program).pixmap(32, 32).toImage();
    // Both images are converted to ARGB32 first, so only their pixels are compared and not their
    // formats.
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32),
              icons[0].toImage().convertToFormat(QImage::Format_ARGB32));
    EXPECT_FALSE(GetFileIcon(program, 3).isNull()) << "an index past the icons falls back";
}

} // namespace
