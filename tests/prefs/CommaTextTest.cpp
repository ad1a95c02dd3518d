/*
 * Tests the comma text used for string lists. ToCommaText quotes entries that hold a comma, blank,
 * tab or quote, and doubles inner quotes. FromCommaText splits on commas and unquoted white space,
 * keeps empty entries between commas, and reads an unclosed quote to the end.
 */
#include "prefs/CommaText.h"

#include <gtest/gtest.h>

using namespace varnook;

namespace {

TEST(CommaTextTest, WritesQuotesOnlyWhereNeeded)
{
    // An empty entry is written as nothing, so x, holds two entries.
    const QList<QPair<QStringList, QString>> cases = {
        {{}, ""},
        {{"a"}, "a"},
        {{"/a/b.iss", "c.iss"}, "/a/b.iss,c.iss"},
        {{"/my scripts/x.iss"}, "\"/my scripts/x.iss\""},
        {{"a,b"}, "\"a,b\""},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{QStringLiteral("tab\there")}, "\"tab\there\""},
        {{"x", ""}, "x,"},
    };
    for (const auto &[list, text] : cases)
        EXPECT_EQ(ToCommaText(list), text) << text.toStdString();
}

TEST(CommaTextTest, ReadsQuotedAndBlankSeparatedEntries)
{
    // Empty entries between or after commas are kept, unlike runs of blanks; tabs and line breaks
    // separate like blanks, while quoted blanks stay as an entry.
    const QList<QPair<QString, QStringList>> cases = {
        {"", {}},
        {"   ", {}},
        {"a,b", {"a", "b"}},
        {" a , b ", {"a", "b"}},
        {"a b", {"a", "b"}}, // an unquoted blank separates
        {"\"a b\",c", {"a b", "c"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"\"unclosed, quote", {"unclosed, quote"}},
        {QStringLiteral("a\tb\r\nc"), {"a", "b", "c"}},
        {"\"  \",x", {"  ", "x"}},
    };
    for (const auto &[text, list] : cases)
        EXPECT_EQ(FromCommaText(text), list) << text.toStdString();
}

TEST(CommaTextTest, AwkwardPathsRoundTrip)
{
    const QStringList paths = {"/home/u/My Scripts/setup.iss", "C:\\Program Files\\a,b\\x.iss",
                               "/q/\"quoted\" name.iss", "/plain.iss", QStringLiteral("/ünï/cödé.iss")};
    // Each awkward path comes back unchanged.
    EXPECT_EQ(FromCommaText(ToCommaText(paths)), paths);
}

} // namespace
