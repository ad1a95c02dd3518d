/*
 * Tests TWineRegistryStore reading the text registry files of a Wine prefix, and the mapping of
 * paths between Windows drive letters and host folders. The fixture writes kSystemReg as
 * system.reg in a fresh temporary prefix before each test, and LocalMachine lookups read that
 * file. Key paths and value names match regardless of case. ReadString gives only string-typed
 * values and skips the rest. The path tests build drive_c and dosdevices links by hand, check each
 * direction, and check that a mapped path maps back to the same file.
 */
#include "platform/WineRegistry.h"
#include "platform/WinePrefix.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// Key names double their backslashes. The first key holds one value of each shape the reader
// meets, including a hex list continued onto a second line, typed str values, escapes, an
// unterminated string and @ for the default value.
const char kSystemReg[] = R"(WINE REGISTRY Version 2
;; All keys relative to \\Machine

#arch=win64

[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 6_is1] 1700000000
#time=1da0b2c3d4e5f60
"DisplayName"="Inno Setup version 6.2.2"
"EstimatedSize"=dword:00000c00
"InstallLocation"="C:\\Program Files (x86)\\Inno Setup 6\\"
"Binary"=hex:00,01,02,\
  03,04
"Expand"=str(2):"%ProgramFiles%\\x"
"Multi"=str(7):"a\0b\0"
"Escapes"="q\"t\tx\x00e9y\101z"
"Broken"="no closing quote
@="the default"

[Software\\Other] 1700000001
"InstallLocation"="C:\\elsewhere"
)";

class WineRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QFile f(prefix.filePath(QStringLiteral("system.reg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kSystemReg);
    }
    QTemporaryDir prefix;
    // The store exists before SetUp writes the file, and a later test rewrites it, so lookups read
    // the file at that time and not at construction.
    TWineRegistryStore store{prefix.path()};
    // Spelt in a different case from the file's key, which lookups still match.
    const QString key =
        QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Inno Setup 6_is1");
};

TEST_F(WineRegistryTest, ReadsStringValuesAndSkipsTheOthers)
{
    const auto read = [&](const char16_t *name) {
        return store.ReadString(TRegistryRoot::LocalMachine, key, QStringView(name));
    };
    EXPECT_EQ(read(u"installlocation"), QStringLiteral("C:\\Program Files (x86)\\Inno Setup 6\\"));
    EXPECT_EQ(read(u"Expand"), QStringLiteral("%ProgramFiles%\\x"));
    // A hex escape and an octal escape each become one character, as the expected text shows.
    EXPECT_EQ(read(u"Escapes"), QStringLiteral("q\"t\tx\u00e9yAz"));
    EXPECT_EQ(read(u""), QStringLiteral("the default"));
    // Binary, multi-string, dword and unterminated values give nothing from ReadString.
    EXPECT_FALSE(read(u"Binary"));
    EXPECT_FALSE(read(u"Multi"));
    EXPECT_FALSE(read(u"EstimatedSize"));
    EXPECT_FALSE(read(u"Broken"));
    // dword:00000c00 reads as 0xc00, which is 3072.
    EXPECT_EQ(store.ReadInteger(TRegistryRoot::LocalMachine, key, u"EstimatedSize"), 0xc00);
    // Names come in file order; Broken is missing, and the default value is the empty name.
    EXPECT_EQ(store.ValueNames(TRegistryRoot::LocalMachine, key),
              (QStringList{"DisplayName", "EstimatedSize", "InstallLocation", "Binary", "Expand", "Multi",
                           "Escapes", ""}));
}

TEST_F(WineRegistryTest, KeysAndRoots)
{
    // A leading part of a stored key exists, but only at a whole component, so Micro does not
    // match Microsoft.
    EXPECT_TRUE(store.KeyExists(TRegistryRoot::LocalMachine, u"software\\microsoft"));
    EXPECT_TRUE(store.KeyExists(TRegistryRoot::LocalMachine, key));
    EXPECT_FALSE(store.KeyExists(TRegistryRoot::LocalMachine, u"Software\\Micro"));
    // HKEY_CURRENT_USER is user.reg, which this prefix lacks.
    EXPECT_FALSE(store.KeyExists(TRegistryRoot::CurrentUser, key));
    // WriteString fails on this store.
    EXPECT_FALSE(store.WriteString(TRegistryRoot::LocalMachine, key, u"x", QStringLiteral("y")));

    // Results follow the order of keys in the file, not the order of the request, and a missing
    // key is dropped.
    const QList<TWineKey> keys =
        wine::ReadKeys(store.RegistryFile(TRegistryRoot::LocalMachine),
                       {QStringLiteral("Software\\Other"), QStringLiteral("Software\\Missing"), key});
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(keys[0].Path, key);
    EXPECT_EQ(keys[1].Path, QStringLiteral("Software\\Other"));
}

TEST_F(WineRegistryTest, OverlongLinesAndBinaryFilesAreSkipped)
{
    QFile f(prefix.filePath(QStringLiteral("system.reg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A line twice kMaxLineBytes long is skipped, yet the short value after it still reads.
    f.write("[Software\\\\A]\n\"Long\"=\"");
    f.write(QByteArray(wine::kMaxLineBytes * 2, 'x'));
    f.write("\"\n\"Short\"=\"ok\"\n");
    // Sixteen bytes with zeros and invalid text, placed after the good lines.
    f.write(QByteArray("\0\xff\xfe[\0]\n\"Junk\0\"=\"\n", 16));
    f.close();
    EXPECT_FALSE(store.ReadString(TRegistryRoot::LocalMachine, u"Software\\A", u"Long"));
    EXPECT_EQ(store.ReadString(TRegistryRoot::LocalMachine, u"Software\\A", u"Short"), QStringLiteral("ok"));

    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A 1 MiB file of varying bytes replaces the registry; lookups find nothing rather than
    // failing.
    QByteArray junk(1 << 20, '\0');
    for (qsizetype i = 0; i < junk.size(); ++i)
        junk[i] = char((i * 7919) & 0xff);
    f.write(junk);
    f.close();
    EXPECT_FALSE(store.KeyExists(TRegistryRoot::LocalMachine, key));
    EXPECT_TRUE(store.ValueNames(TRegistryRoot::LocalMachine, key).isEmpty());
}

TEST(WinePathToHostTest, MapsDriveLettersThroughThePrefix)
{
    QTemporaryDir prefix;
    QDir p(prefix.path());
    ASSERT_TRUE(p.mkpath(QStringLiteral("drive_c/Program Files/Inno Setup 6")));
    ASSERT_TRUE(p.mkpath(QStringLiteral("elsewhere/tools")));
    ASSERT_TRUE(p.mkpath(QStringLiteral("dosdevices")));
    // The d: link is relative to dosdevices and points at a sibling folder.
    ASSERT_TRUE(
        QFile::link(QStringLiteral("../elsewhere"), prefix.filePath(QStringLiteral("dosdevices/d:"))));
    const QString canonical = QDir(prefix.path()).canonicalPath();

    // The result is resolved through the link to the canonical path, and the trailing backslash is
    // gone.
    EXPECT_EQ(WinePathToHost(prefix.path(), u"d:\\tools\\"), canonical + QStringLiteral("/elsewhere/tools"));
    // No "c:" link: C: is drive_c.
    EXPECT_EQ(WinePathToHost(prefix.path(), u"C:\\Program Files\\Inno Setup 6\\"),
              prefix.path() + QStringLiteral("/drive_c/Program Files/Inno Setup 6"));
    // A drive with no link and no drive folder, a UNC path, a relative path and an empty prefix
    // each give an empty string.
    EXPECT_TRUE(WinePathToHost(prefix.path(), u"E:\\x").isEmpty());
    EXPECT_TRUE(WinePathToHost(prefix.path(), u"\\\\server\\share").isEmpty());
    EXPECT_TRUE(WinePathToHost(prefix.path(), u"relative\\path").isEmpty());
    EXPECT_TRUE(WinePathToHost(QString(), u"C:\\x").isEmpty());
}

TEST(HostPathToWineTest, TakesTheDriveWithTheLongestMatchElseZ)
{
    QTemporaryDir prefix;
    QDir p(prefix.path());
    ASSERT_TRUE(p.mkpath(QStringLiteral("drive_c/users/me")));
    ASSERT_TRUE(p.mkpath(QStringLiteral("dosdevices")));
    // c: points at drive_c, and z: points at the host root.
    ASSERT_TRUE(QFile::link(QStringLiteral("../drive_c"), prefix.filePath(QStringLiteral("dosdevices/c:"))));
    ASSERT_TRUE(QFile::link(QStringLiteral("/"), prefix.filePath(QStringLiteral("dosdevices/z:"))));
    const QString driveC = QDir(prefix.filePath(QStringLiteral("drive_c"))).canonicalPath();

    const struct
    {
        QString Host;
        QString Windows;
    } cases[] = {
        {driveC + QStringLiteral("/users/me/setup.iss"), QStringLiteral("C:\\users\\me\\setup.iss")},
        {driveC + QStringLiteral("/users/me/"), QStringLiteral("C:\\users\\me\\")},
        {driveC, QStringLiteral("C:\\")},
        {QStringLiteral("/no/such/folder/x.iss"), QStringLiteral("Z:\\no\\such\\folder\\x.iss")},
        {QStringLiteral("/no/such/folder/"), QStringLiteral("Z:\\no\\such\\folder\\")},
    };
    // Paths under drive_c take C:, the longer match, over the / of Z:. Others fall to Z: even when
    // they do not exist, and a trailing slash stays a trailing backslash.
    for (const auto &c : cases) {
        EXPECT_EQ(HostPathToWine(prefix.path(), c.Host), c.Windows) << c.Host.toStdString();
        // The way back gives the same file.
        EXPECT_EQ(QDir::cleanPath(WinePathToHost(prefix.path(), c.Windows)), QDir::cleanPath(c.Host));
    }
    // Without a prefix every path is on Z:, Wine's root drive.
    EXPECT_EQ(HostPathToWine(QString(), QStringLiteral("/tmp/a b/")), QStringLiteral("Z:\\tmp\\a b\\"));
}

} // namespace
