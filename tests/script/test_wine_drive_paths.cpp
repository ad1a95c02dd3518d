/*
 * Tests mapping between host paths and the drive-letter paths that a script under Wine uses.
 * TWineDrives holds letter-to-folder maps, set with Map or read from the dosdevices links of a
 * prefix. ToScript writes a host path under the mapped folder that most closely contains it, with
 * Z: standing for /, and ToHost reads a drive path back. ScriptPathToRelative,
 * ScriptPathToAbsolute and the path resolver apply those drives against the script's folder. All
 * of it is built only off Windows.
 */
#include "script/ScriptPaths.h"
#include "script/SourcePaths.h"
#include "script/WineDrivePaths.h"

#include "../TestFiles.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

#ifndef Q_OS_WIN
TEST(WineDrives, HostPathsTakeTheNearestDrive)
{
    TWineDrives drives;
    // Letters may be given in either case; the drive paths come out upper-case.
    drives.Map(u'c', "/home/me/.wine/drive_c");
    drives.Map(u'D', "/data");
    const struct
    {
        const char *Host;
        const char *Script;
    } cases[] = {
        {"/home/me/proj/a.txt", "Z:\\home\\me\\proj\\a.txt"},
        {"/home/me/.wine/drive_c/Program Files/x.exe", "C:\\Program Files\\x.exe"},
        {"/data", "D:\\"},
        {"/data/sub/", "D:\\sub\\"},
        {"/database/x", "Z:\\database\\x"}, // a longer name is not inside /data
        {"/home/me/./proj/../b.txt", "Z:\\home\\me\\b.txt"},
        {"relative/a.txt", "relative\\a.txt"},
        {"C:\\already", "C:\\already"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drives.ToScript(c.Host), QString::fromUtf8(c.Script)) << c.Host;
}

TEST(WineDrives, DriveFormReadsBackOntoTheHost)
{
    TWineDrives drives;
    drives.Map(u'D', "/data");
    const struct
    {
        const char *Script;
        const char *Host;
    } cases[] = {
        {"Z:\\home\\me\\a.txt", "/home/me/a.txt"},
        {"z:/home/me/", "/home/me/"},
        {"d:\\Sub\\..\\x.dll", "/data/x.dll"},
        {"Q:\\unknown", ""},
        {"relative\\a.txt", ""},
        {"\\\\server\\share", ""},
        {"Z:", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(drives.ToHost(c.Script), QString::fromUtf8(c.Host)) << c.Script;
}

TEST(WineDrives, PrefixLinksBecomeDrives)
{
    QTemporaryDir dir;
    const QString prefix = dir.filePath("prefix");
    QDir().mkpath(prefix + "/dosdevices");
    QDir().mkpath(prefix + "/drive_c");
    QDir().mkpath(dir.filePath("shared/docs"));
    // The c: link is relative to dosdevices, so it must be resolved from the link's folder to
    // reach drive_c.
    ASSERT_TRUE(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
    ASSERT_TRUE(QFile::link(dir.filePath("shared"), prefix + "/dosdevices/s:"));
    ASSERT_TRUE(QFile::link("/", prefix + "/dosdevices/z:"));
    const TWineDrives drives = TWineDrives::FromPrefix(prefix);
    // Canonical paths are compared because the temporary folder may lie behind symbolic links.
    const QString shared = QDir(dir.filePath("shared")).canonicalPath();
    EXPECT_EQ(drives.Root(u'c'), QDir(prefix + "/drive_c").canonicalPath());
    EXPECT_EQ(drives.ToScript(shared + "/docs/a.txt"), QStringLiteral("S:\\docs\\a.txt"));
    EXPECT_EQ(drives.ToHost("s:\\docs\\a.txt"), shared + "/docs/a.txt");
    // A prefix that does not exist still gives Z: for /.
    EXPECT_EQ(TWineDrives::FromPrefix(dir.filePath("none")).ToScript("/x"), QStringLiteral("Z:\\x"));
}

TEST(WineDrives, SourcePathsConvertBetweenBothForms)
{
    QTemporaryDir dir;
    const QString script = QDir(dir.path()).canonicalPath();
    TWineDrives drives;
    drives.Map(u'P', script + "/proj");
    // z is the Z: form of the script's folder, the base for the expected absolute paths.
    const QString z = drives.ToScript(script);
    const struct
    {
        QString Path;
        QString Relative;
        QString Absolute;
    } cases[] = {
        {"files\\a.txt", "files\\a.txt", z + "\\files\\a.txt"},
        {z + "\\files\\a.txt", "files\\a.txt", z + "\\files\\a.txt"},
        {script + "/files/a.txt", "files\\a.txt", z + "\\files\\a.txt"},
        {"P:\\bin\\x.dll", "proj\\bin\\x.dll", "P:\\bin\\x.dll"},
        {"Q:\\elsewhere\\x.dll", "Q:\\elsewhere\\x.dll", "Q:\\elsewhere\\x.dll"},
        {"..\\up.txt", "..\\up.txt", drives.ToScript(QFileInfo(script).path()) + "\\up.txt"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ScriptPathToRelative(c.Path, script, drives), c.Relative) << c.Path.toStdString();
        EXPECT_EQ(ScriptPathToAbsolute(c.Path, script, drives), c.Absolute) << c.Path.toStdString();
    }
}

TEST(WineDrives, ResolvingReadsTheDriveFormIgnoringCase)
{
    QTemporaryDir dir;
    WriteTestFile(dir.filePath("Bin/App.exe"), {});
    const QString z = TWineDrives().ToScript(QDir(dir.path()).canonicalPath());
    TScriptPathResolver resolver;
    // Paths are matched without regard to case, so bin\app.EXE finds Bin/App.exe.
    EXPECT_TRUE(resolver.FileExists(z + "\\bin\\app.EXE", QString()));
    EXPECT_TRUE(ScriptFileExists(z + "\\Bin\\App.exe", "/elsewhere"));
    EXPECT_FALSE(resolver.FileExists(z + "\\bin\\other.exe", QString()));
}
#endif

} // namespace
