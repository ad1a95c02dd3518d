/*
 * Checks how the list of "name=command" sign tools is kept. Storage goes through numbered
 * SignToolN values in an INI-backed registry under a temporary folder. The list operations check
 * adding, sorting, replacing, looking up by name and turning the list into compiler options. The
 * fixture's Put writes one raw value, so a test can lay out numbering the read must cope with.
 */
#include "compile/SignTools.h"
#include "../TestFiles.h"
#include "../script/QStringPrinter.h"
#include "platform/IniRegistryStore.h"

#include <QTemporaryDir>

namespace varnook::test {
namespace {

struct SignToolStore : ::testing::Test
{
    QTemporaryDir Dir;
    TIniRegistryStore Registry{Dir.filePath(QStringLiteral("registry.ini"))};

    void Put(const char *AName, const QString &AValue)
    {
        ASSERT_TRUE(Registry.WriteString(TRegistryRoot::CurrentUser, kSignToolsKey,
                                         QString::fromLatin1(AName), AValue));
    }
};

TEST_F(SignToolStore, ReadStopsAtTheFirstGapAndWriteRenumbersFromZero)
{
    // SignTool1 is left out, so reading ends after SignTool0 and never reaches SignTool2.
    Put("SignTool0", QStringLiteral("A=a.exe"));
    Put("SignTool2", QStringLiteral("C=c.exe"));
    // A read replaces what the list held rather than appending to it.
    QStringList tools{QStringLiteral("stale")};
    ReadSignTools(Registry, tools);
    EXPECT_EQ(tools, QStringList{QStringLiteral("A=a.exe")});

    // Values are written as SignTool0, SignTool1 in the list's own order, unsorted, and the old
    // SignTool2 is gone.
    ASSERT_TRUE(WriteSignTools(Registry, {QStringLiteral("B=b"), QStringLiteral("A=a")}));
    EXPECT_EQ(Registry.ValueNames(TRegistryRoot::CurrentUser, kSignToolsKey),
              QStringList({QStringLiteral("SignTool0"), QStringLiteral("SignTool1")}));
    ReadSignTools(Registry, tools);
    EXPECT_EQ(tools, QStringList({QStringLiteral("B=b"), QStringLiteral("A=a")}));

    ASSERT_TRUE(WriteSignTools(Registry, {}));
    ReadSignTools(Registry, tools);
    EXPECT_TRUE(tools.isEmpty());
}

TEST(SignToolList, AddRefusesNamesThatDifferOnlyInCase)
{
    QStringList tools{QStringLiteral("b=2"), QStringLiteral("Sign=1")};
    // The name is compared without regard to case, so "SIGN" clashes with "Sign", and a refused
    // add leaves the list as it was.
    EXPECT_EQ(AddSignTool(tools, QStringLiteral("SIGN"), QStringLiteral("x")),
              TAddSignToolResult::DuplicateName);
    EXPECT_EQ(tools, QStringList({QStringLiteral("b=2"), QStringLiteral("Sign=1")}));

    EXPECT_EQ(AddSignTool(tools, QStringLiteral("a"), QStringLiteral("3")), TAddSignToolResult::Added);
    // After an add, the list is sorted without regard to case, so "a" goes before "b" and "Sign".
    EXPECT_EQ(tools, QStringList({QStringLiteral("a=3"), QStringLiteral("b=2"), QStringLiteral("Sign=1")}));
}

TEST(SignToolList, EmptyCommandAddsNothingButSorts)
{
    QStringList tools{QStringLiteral("z=1"), QStringLiteral("A=2")};
    EXPECT_EQ(AddSignTool(tools, QStringLiteral("m"), QString()), TAddSignToolResult::EmptyCommand);
    EXPECT_EQ(tools, QStringList({QStringLiteral("A=2"), QStringLiteral("z=1")}));
}

TEST(SignToolList, EditKeepsPlaceAndAllowsASecondToolOfTheSameName)
{
    QStringList tools{QStringLiteral("a=1"), QStringLiteral("b=2")};
    // Replacing keeps index 1 and skips the duplicate check. The command is cut at the first "="
    // only, so "x=y" survives whole, and a lookup by "A" finds the first case-insensitive match,
    // "a" at index 0.
    ReplaceSignTool(tools, 1, QStringLiteral("A"), QStringLiteral("x=y"));
    EXPECT_EQ(tools, QStringList({QStringLiteral("a=1"), QStringLiteral("A=x=y")}));
    EXPECT_EQ(SignToolName(tools.at(1)), QStringLiteral("A"));
    EXPECT_EQ(SignToolCommand(tools.at(1)), QStringLiteral("x=y"));
    EXPECT_EQ(IndexOfSignTool(tools, QStringLiteral("A")), 0);
}

TEST(SignToolList, OptionsOnePerToolInOrder)
{
    EXPECT_TRUE(SignToolOptions({}).isEmpty());
    EXPECT_EQ(SignToolOptions({QStringLiteral("z=1"), QStringLiteral("a=2")}),
              QStringList({QStringLiteral("SignTool-z=1"), QStringLiteral("SignTool-a=2")}));
}

} // namespace
} // namespace varnook::test
