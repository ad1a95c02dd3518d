/*
 * Tests a store that keeps registry-style values in an INI file, addressed by root, a
 * backslash-separated key and a value name. Each case writes through one TIniRegistryStore and
 * reads back through it or through a second one opened on the same file. The cases cover names and
 * values that clash with INI syntax, keys and names compared without case, roots kept apart,
 * strings and integers as separate types, deleting values and whole subtrees, and files that are
 * missing, damaged or blocked by a folder.
 */
#include "platform/IniRegistryStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

const QString kKey = QStringLiteral("Software\\Quorvik\\Inno Setup\\SignTools");

class IniRegistryStoreTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Declared after dir and before store, since members initialise in declaration order: the path
    // needs the temporary folder, and the store needs the path.
    QString file = dir.filePath(QStringLiteral("registry.ini"));
    TIniRegistryStore store{file};
};

TEST_F(IniRegistryStoreTest, NamesAndValuesThatClashWithIniSyntaxRoundTrip)
{
    // Each pair is a name and a value that would clash with INI syntax if stored raw; the empty
    // name and the empty value are among them.
    const QList<QPair<QString, QString>> cases = {
        {QString(), QStringLiteral("default value")},
        {QStringLiteral("@"), QStringLiteral("at")},
        {QStringLiteral("a=b"), QStringLiteral("x=y")},
        {QStringLiteral(";comment"), QStringLiteral(";not a comment")},
        {QStringLiteral("[section]"), QStringLiteral("[x]")},
        {QStringLiteral("#hash"), QStringLiteral("#")},
        {QStringLiteral(" padded "), QStringLiteral("  both ends  ")},
        {QStringLiteral("100%"), QStringLiteral("%41 stays %41")},
        {QStringLiteral("multi"), QStringLiteral("line one\r\nline two")},
        {QStringLiteral("unicode"), QStringLiteral("Ünïcödé \u4e2d\u6587")},
        {QStringLiteral("SignTool0"), QStringLiteral("signtool=\"C:\\sign.exe\" sign /a $f")},
        {QStringLiteral("empty"), QString()},
    };
    for (const auto &[name, value] : cases)
        ASSERT_TRUE(store.WriteString(TRegistryRoot::CurrentUser, kKey, name, value)) << name.toStdString();

    // A second store on the same file shows that the values reached the disk, not only the first
    // store's memory.
    const TIniRegistryStore reopened(file);
    QStringList expectedNames;
    for (const auto &[name, value] : cases) {
        EXPECT_EQ(reopened.ReadString(TRegistryRoot::CurrentUser, kKey, name), value) << name.toStdString();
        expectedNames.append(name);
    }
    // The names are expected in the order they were written.
    EXPECT_EQ(reopened.ValueNames(TRegistryRoot::CurrentUser, kKey), expectedNames);
}

TEST_F(IniRegistryStoreTest, KeysAndNamesIgnoreCaseAndRootsAreSeparate)
{
    // Leading and trailing backslashes and letter case in key and name are ignored when reading.
    ASSERT_TRUE(store.WriteString(TRegistryRoot::LocalMachine, u"\\SOFTWARE\\Vendor\\", u"InstallLocation",
                                  QStringLiteral("/opt/x")));
    EXPECT_EQ(store.ReadString(TRegistryRoot::LocalMachine, u"software\\vendor", u"installlocation"),
              QStringLiteral("/opt/x"));
    EXPECT_FALSE(store.ReadString(TRegistryRoot::CurrentUser, u"software\\vendor", u"installlocation"));

    // Writing the same name in other letter case replaces the value instead of adding a second
    // name.
    ASSERT_TRUE(store.WriteString(TRegistryRoot::LocalMachine, u"Software\\VENDOR", u"INSTALLLOCATION",
                                  QStringLiteral("/opt/y")));
    EXPECT_EQ(store.ValueNames(TRegistryRoot::LocalMachine, u"Software\\Vendor").size(), 1);
    EXPECT_EQ(store.ReadString(TRegistryRoot::LocalMachine, u"Software\\Vendor", u"InstallLocation"),
              QStringLiteral("/opt/y"));
}

TEST_F(IniRegistryStoreTest, IntegersAndTypesAreKeptApart)
{
    ASSERT_TRUE(store.WriteInteger(TRegistryRoot::CurrentUser, kKey, u"Count", -42));
    ASSERT_TRUE(store.WriteString(TRegistryRoot::CurrentUser, kKey, u"Text", QStringLiteral("7")));
    EXPECT_EQ(store.ReadInteger(TRegistryRoot::CurrentUser, kKey, u"Count"), -42);
    // A value written as an integer is not read as a string, and the string "7" is not read as an
    // integer.
    EXPECT_FALSE(store.ReadString(TRegistryRoot::CurrentUser, kKey, u"Count"));
    EXPECT_FALSE(store.ReadInteger(TRegistryRoot::CurrentUser, kKey, u"Text"));
    EXPECT_FALSE(store.ReadInteger(TRegistryRoot::CurrentUser, kKey, u"Missing"));
}

TEST_F(IniRegistryStoreTest, DeletingValuesAndKeys)
{
    ASSERT_TRUE(store.WriteString(TRegistryRoot::CurrentUser, u"A\\B\\C", u"v", QStringLiteral("1")));
    ASSERT_TRUE(store.WriteString(TRegistryRoot::CurrentUser, u"A\\B", u"v", QStringLiteral("2")));
    ASSERT_TRUE(store.WriteString(TRegistryRoot::CurrentUser, u"A\\Bx", u"v", QStringLiteral("3")));
    EXPECT_TRUE(store.KeyExists(TRegistryRoot::CurrentUser, u"A")); // through its subkeys
    EXPECT_FALSE(store.KeyExists(TRegistryRoot::CurrentUser, u"A\\C"));

    // Value names match without case, and deleting a value that is not there still reports
    // success.
    ASSERT_TRUE(store.DeleteValue(TRegistryRoot::CurrentUser, u"A\\B", u"V"));
    EXPECT_FALSE(store.ReadString(TRegistryRoot::CurrentUser, u"A\\B", u"v"));
    EXPECT_TRUE(store.DeleteValue(TRegistryRoot::CurrentUser, u"A\\B", u"gone"));

    // Deleting A\B removes its subkey C too, while A\Bx, which only shares the prefix, keeps its
    // value.
    ASSERT_TRUE(store.DeleteKey(TRegistryRoot::CurrentUser, u"a\\b"));
    EXPECT_FALSE(store.KeyExists(TRegistryRoot::CurrentUser, u"A\\B\\C"));
    EXPECT_EQ(store.ReadString(TRegistryRoot::CurrentUser, u"A\\Bx", u"v"), QStringLiteral("3"));
}

TEST_F(IniRegistryStoreTest, UnusableFiles)
{
    // Missing: empty, and the first write creates it.
    EXPECT_TRUE(store.ValueNames(TRegistryRoot::CurrentUser, kKey).isEmpty());

    // Binary: reads as empty, a write replaces it.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("[HKEY_CURRENT_USER]\r\nx=str:1\r\n\0\0\xff", 26));
    }
    EXPECT_FALSE(store.ReadString(TRegistryRoot::CurrentUser, u"", u"x"));
    ASSERT_TRUE(store.WriteString(TRegistryRoot::CurrentUser, kKey, u"n", QStringLiteral("v")));
    EXPECT_EQ(store.ReadString(TRegistryRoot::CurrentUser, kKey, u"n"), QStringLiteral("v"));

    // Unreadable (a folder in its place): writes fail rather than replace what they cannot see.
    TIniRegistryStore blocked(dir.filePath(QStringLiteral("folder")));
    // The store is built on a path that does not exist yet, and only then is the folder made, so
    // the failure comes at write time, with LastError set.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_FALSE(blocked.WriteString(TRegistryRoot::CurrentUser, kKey, u"n", QStringLiteral("v")));
    EXPECT_FALSE(blocked.LastError().isEmpty());
}

} // namespace
