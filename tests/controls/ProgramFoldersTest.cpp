/*
 * Tests for TProgramPaths and TProgramFolders, run on a small directory tree built inside a
 * QTemporaryDir and backed by a registry stored in an INI file in that tree. The fixture builds
 * the user and shared data roots, a temp root and a prefix, so no test touches the real home
 * directory. The first group checks how CommonAppData picks the user folder, copies the shared
 * folder into it or creates it. The second group checks how InnoSetupDirFromRegistry tries the
 * program's own registry first, then the prefix's system.reg with its drive letters mapped through
 * the dosdevices links, then the bundled folder. The last two tests check that environment
 * variables fill TProgramPaths and how the version text is built.
 */
#include "controls/ProgramFolders.h"

#include "platform/IniRegistryStore.h"

#include "../TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Uninstall keys written into the program's own registry under LocalMachine. When both keys hold
// an InstallLocation, the one named 6 wins.
const QString kUninstall6 =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 6_is1");
const QString kUninstall5 =
    QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 5_is1");

// Members are built in the order they are declared: root first, then registry and folders, which
// both take their paths from root. folders keeps the address of registry, so registry must be
// declared before it and outlive it.
class ProgramFoldersTest : public ::testing::Test
{
protected:
    // Every root lies under the temporary directory. The two shared roots are searched in the
    // order given, and the tests put shared files only in the second one, so the search must pass
    // over a missing first root.
    TProgramPaths Paths() const
    {
        TProgramPaths p;
        p.UserDataRoot = root.filePath(QStringLiteral("home/.local/share"));
        p.SharedDataRoots = {root.filePath(QStringLiteral("usr/local/share")),
                             root.filePath(QStringLiteral("usr/share"))};
        p.TempRoot = root.filePath(QStringLiteral("tmp"));
        p.WinePrefix = root.filePath(QStringLiteral("wine"));
        return p;
    }
    // Paths handed out by TProgramFolders end in a separator, so the expected user folder ends in
    // one too.
    QString UserFolder() const { return root.filePath(QStringLiteral("home/.local/share/Varnook/")); }

    QTemporaryDir root;
    TIniRegistryStore registry{root.filePath(QStringLiteral("registry.ini"))};
    // folders is built before any test body writes a file, yet the copy in the first test still
    // sees those files. So the choice of folder happens when CommonAppData is called, not in the
    // constructor.
    TProgramFolders folders{Paths(), &registry};
};

// The shared folder exists only under the second shared root. Its files, including those in a
// subfolder, are copied byte for byte, and SettingsFile points into the copy.
TEST_F(ProgramFoldersTest, FirstStartCopiesTheSharedFolder)
{
    const QString shared = root.filePath(QStringLiteral("usr/share/Varnook/"));
    WriteTestFile(shared + QStringLiteral("settings.ini"), "[settings]\r\nfont_size=12\r\n");
    WriteTestFile(shared + QStringLiteral("forms.ini"), "[main]\r\n");
    WriteTestFile(shared + QStringLiteral("sub/highlight_inno.ini"), "x");

    EXPECT_EQ(folders.CommonAppData(), UserFolder());
    EXPECT_EQ(ReadTestFile(UserFolder() + QStringLiteral("settings.ini")), "[settings]\r\nfont_size=12\r\n");
    EXPECT_EQ(ReadTestFile(UserFolder() + QStringLiteral("forms.ini")), "[main]\r\n");
    EXPECT_EQ(ReadTestFile(UserFolder() + QStringLiteral("sub/highlight_inno.ini")), "x");
    EXPECT_EQ(folders.SettingsFile(), UserFolder() + QStringLiteral("settings.ini"));
    // No copy in progress is left beside it.
    EXPECT_EQ(
        QDir(root.filePath(QStringLiteral("home/.local/share"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
        QStringList{"Varnook"});
}

// Writing forms.ini creates the user folder first. It is then taken as it stands: settings.ini is
// not filled in from the shared folder even though the user folder lacks it.
TEST_F(ProgramFoldersTest, ExistingUserFolderIsUsedAsItIs)
{
    WriteTestFile(root.filePath(QStringLiteral("usr/share/Varnook/settings.ini")), "shared");
    WriteTestFile(UserFolder() + QStringLiteral("forms.ini"), "mine");

    EXPECT_EQ(folders.CommonAppData(), UserFolder());
    EXPECT_FALSE(QFile::exists(UserFolder() + QStringLiteral("settings.ini")));
    EXPECT_EQ(ReadTestFile(UserFolder() + QStringLiteral("forms.ini")), "mine");
}

// The user folder is created with all its missing parents. The file and temp paths are then built
// from their roots with a separator added, for example tmp becomes tmp/.
TEST_F(ProgramFoldersTest, WithoutEitherFolderTheUserFolderIsCreatedWithItsParents)
{
    EXPECT_EQ(folders.CommonAppData(), UserFolder());
    EXPECT_TRUE(QFileInfo(UserFolder()).isDir());
    EXPECT_EQ(folders.HighlightInnoFile(), UserFolder() + QStringLiteral("highlight_inno.ini"));
    EXPECT_EQ(folders.HighlightPasFile(), UserFolder() + QStringLiteral("highlight_pas.ini"));
    EXPECT_EQ(folders.TempDir(), root.filePath(QStringLiteral("tmp/")));
}

// With no registry entry and no bundled compiler, the result is an empty folder with the separator
// added, which leaves just "/".
TEST_F(ProgramFoldersTest, NoInstallationGivesALoneSeparator)
{
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(), QStringLiteral("/"));
    // An empty bundled folder is no installation either.
    QDir().mkpath(folders.BundledInnoSetupDir());
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(), QStringLiteral("/"));
}

// A value stored without a trailing slash, such as "/opt/is6", comes back with one. The 5 key
// alone is used until a 6 key appears, and then the 6 key wins.
TEST_F(ProgramFoldersTest, OwnRegistryPrefersVersion6)
{
    ASSERT_TRUE(registry.WriteString(TRegistryRoot::LocalMachine, kUninstall5, u"InstallLocation",
                                     QStringLiteral("/opt/is5/")));
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(), QStringLiteral("/opt/is5/"));
    ASSERT_TRUE(registry.WriteString(TRegistryRoot::LocalMachine, kUninstall6, u"InstallLocation",
                                     QStringLiteral("/opt/is6")));
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(), QStringLiteral("/opt/is6/"));
}

// Builds a prefix with two trees, drive_c and tools, plus dosdevices links c: and d: that point at
// them. Drive letters found in the prefix's registry values are resolved through these links.
class WinePrefixFoldersTest : public ProgramFoldersTest
{
protected:
    void SetUp() override
    {
        const QString prefix = Paths().WinePrefix;
        QDir(prefix).mkpath(QStringLiteral("drive_c/Program Files (x86)/Inno Setup 5"));
        QDir(prefix).mkpath(QStringLiteral("tools/Inno Setup 6"));
        QDir(prefix).mkpath(QStringLiteral("dosdevices"));
        // The link targets are relative, so they resolve from inside dosdevices. For example c:
        // becomes prefix/drive_c.
        QFile::link(QStringLiteral("../drive_c"), prefix + QStringLiteral("/dosdevices/c:"));
        QFile::link(QStringLiteral("../tools"), prefix + QStringLiteral("/dosdevices/d:"));
    }
    // Writes the header lines of system.reg, then the given key blocks.
    void WriteSystemReg(const QByteArray &keys)
    {
        WriteTestFile(Paths().WinePrefix + QStringLiteral("/system.reg"),
                      "WINE REGISTRY Version 2\n;; All keys relative to \\\\Machine\n\n#arch=win64\n\n" +
                          keys);
    }
    // Expected results use the canonical form of the prefix, because resolving a path through a
    // drive link yields canonical paths. The comparison then still holds when the temporary path
    // itself passes through a link.
    QString Canonical(const QString &relative) const
    {
        return QDir(Paths().WinePrefix).canonicalPath() + u'/' + relative;
    }
};

// The version 5 entry sits under Wow6432Node and carries a number after the key name plus a #time
// line, both of which the reader has to get past. Its value doubles each backslash and ends with
// one.
const QByteArray kWine5 =
    "[Software\\\\Wow6432Node\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Inno Setup "
    "5_is1] 1700000000\n#time=1d9\n\"InstallLocation\"=\"C:\\\\Program Files (x86)\\\\Inno Setup "
    "5\\\\\"\n\n";
// The version 6 entry has no Wow6432Node part and lives on drive D:, which maps to tools and not
// to drive_c.
const QByteArray kWine6 =
    "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Inno Setup 6_is1] "
    "1700000001\n\"InstallLocation\"=\"D:\\\\Inno Setup 6\\\\\"\n\n";

TEST_F(WinePrefixFoldersTest, FindsVersion5ThroughDriveC)
{
    WriteSystemReg(kWine5);
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(),
              Canonical(QStringLiteral("drive_c/Program Files (x86)/Inno Setup 5/")));
}

// With both entries present, version 6 is chosen, and its D: is mapped through the d: link.
TEST_F(WinePrefixFoldersTest, PrefersVersion6AndMapsItsDrive)
{
    WriteSystemReg(kWine5 + kWine6);
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(), Canonical(QStringLiteral("tools/Inno Setup 6/")));
}

// An entry in the program's own registry beats system.reg. Once that entry is deleted and the
// folder named in system.reg is removed, the system.reg entry is skipped. The bundled innosetup
// folder is then used, because it now holds ISCmplr.dll.
TEST_F(WinePrefixFoldersTest, OwnRegistryComesFirstAndMissingFoldersAreSkipped)
{
    WriteSystemReg(kWine5);
    ASSERT_TRUE(registry.WriteString(TRegistryRoot::LocalMachine, kUninstall5, u"InstallLocation",
                                     QStringLiteral("/opt/own")));
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(), QStringLiteral("/opt/own/"));

    ASSERT_TRUE(registry.DeleteKey(TRegistryRoot::LocalMachine, kUninstall5));
    QDir(Canonical(QStringLiteral("drive_c/Program Files (x86)/Inno Setup 5"))).removeRecursively();
    WriteTestFile(folders.BundledInnoSetupDir() + QStringLiteral("ISCmplr.dll"), "MZ");
    EXPECT_EQ(folders.InnoSetupDirFromRegistry(), UserFolder() + QStringLiteral("innosetup/"));
}

// Each variable is restored right after FromEnvironment returns, before any check runs, so later
// tests see the environment as before. XDG_DATA_DIRS is split at the colon, and its order is kept.
TEST(ProgramPathsTest, EnvironmentPathsFollowXdg)
{
    QTemporaryDir dir;
    const QByteArray oldHome = qgetenv("XDG_DATA_HOME");
    const QByteArray oldDirs = qgetenv("XDG_DATA_DIRS");
    const QByteArray oldPrefix = qgetenv("WINEPREFIX");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
    qputenv("XDG_DATA_DIRS",
            QFile::encodeName(dir.filePath(QStringLiteral("a")) + u':' + dir.filePath(QStringLiteral("b"))));
    qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("wine"))));
    const TProgramPaths paths = TProgramPaths::FromEnvironment();
    qputenv("XDG_DATA_HOME", oldHome);
    qputenv("XDG_DATA_DIRS", oldDirs);
    qputenv("WINEPREFIX", oldPrefix);

    EXPECT_EQ(paths.UserDataRoot, dir.filePath(QStringLiteral("home")));
    EXPECT_EQ(paths.SharedDataRoots,
              (QStringList{dir.filePath(QStringLiteral("a")), dir.filePath(QStringLiteral("b"))}));
    EXPECT_EQ(paths.WinePrefix, dir.filePath(QStringLiteral("wine")));
}

// The version text is VARNOOK_VERSION, a dot, and the build number padded with zeros to four
// digits, so build 7 gives "0007".
TEST(AppVersionTest, BuildIsTheLastCMakeField)
{
    EXPECT_EQ(AppBuild(), VARNOOK_VERSION_PATCH);
    EXPECT_EQ(AppVersionText(), QStringLiteral(VARNOOK_VERSION ".") +
                                    QStringLiteral("%1").arg(AppBuild(), 4, 10, QLatin1Char('0')));
}

} // namespace
