// The differences of a recovered text from its file: exact hunks for the usual edits, one pass for
// an edit in a long script, and a whole changed run when the texts have nothing in common.

#include "recovery/LineDiff.h"

#include <gtest/gtest.h>

namespace varnook {
namespace {

QStringList L(const char *AText)
{
    // Splits on '|' and keeps empty parts, so L("a|") gives "a" and an empty line, and L("") gives
    // one empty line, not none. That is why the cases below write an empty file as {} rather than
    // L("").
    return QString::fromUtf8(AText).split(u'|', Qt::KeepEmptyParts);
}

struct TDiffCase
{
    const char *Name;
    QStringList Old;
    QStringList New;
    const char *Hunks; // what follows the two name lines
};

TEST(LineDiff, GivesUnifiedHunksWithThreeLinesOfContext)
{
    const TDiffCase cases[] = {
        {"one line changed", L("a|b|c|d|e|f|g|h"), L("a|b|c|d|X|f|g|h"),
         "@@ -2,7 +2,7 @@\n b\n c\n d\n-e\n+X\n f\n g\n h\n"},
        {"a line added at the start", L("a|b"), L("new|a|b"), "@@ -1,2 +1,3 @@\n+new\n a\n b\n"},
        {"a line removed at the end", L("a|b|c"), L("a|b"), "@@ -1,3 +1,2 @@\n a\n b\n-c\n"},
        {"into an empty file", {}, L("ä|日本語"), "@@ -0,0 +1,2 @@\n+ä\n+日本語\n"},
        {"everything removed", L("x"), {}, "@@ -1 +0,0 @@\n-x\n"},
        {"two edits far apart make two hunks", L("1|2|3|4|5|6|7|8|9|10|11|12|13|14"),
         L("1|A|3|4|5|6|7|8|9|10|11|12|B|14"),
         "@@ -1,5 +1,5 @@\n 1\n-2\n+A\n 3\n 4\n 5\n@@ -10,5 +10,5 @@\n 10\n 11\n 12\n-13\n+B\n 14\n"},
        {"two edits close together make one", L("1|2|3|4|5|6|7|8"), L("1|A|3|4|5|6|B|8"),
         "@@ -1,8 +1,8 @@\n 1\n-2\n+A\n 3\n 4\n 5\n 6\n-7\n+B\n 8\n"},
        {"a moved line", L("a|b|c|d"), L("b|c|a|d"), "@@ -1,4 +1,4 @@\n-a\n b\n c\n+a\n d\n"},
    };
    for (const TDiffCase &c : cases) {
        // Names the failing case in the gtest output.
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(UnifiedLineDiff(c.Old, c.New, QStringLiteral("old"), QStringLiteral("new")),
                  QStringLiteral("--- old\n+++ new\n") + QString::fromUtf8(c.Hunks));
    }
    // Identical texts give an empty string, without even the two name lines.
    EXPECT_TRUE(UnifiedLineDiff(L("a|b"), L("a|b"), QStringLiteral("old"), QStringLiteral("new")).isEmpty());
}

TEST(LineDiff, OneEditInAHundredThousandLinesIsOneSmallHunk)
{
    QStringList old;
    for (int i = 0; i < 100000; ++i)
        old << QStringLiteral("Source: \"file%1.txt\"; DestDir: \"{app}\"").arg(i);
    QStringList edited = old;
    edited[50000] = QStringLiteral("typed");
    edited.insert(90000, QStringLiteral("added"));
    const QString diff = UnifiedLineDiff(old, edited, QStringLiteral("old"), QStringLiteral("new"));
    // The newline before "@@ " also matches the first hunk, because that hunk follows the "+++"
    // line.
    EXPECT_EQ(diff.count(QStringLiteral("\n@@ ")), 2);
    EXPECT_TRUE(diff.contains(QStringLiteral("\n-") + old[50000] + QStringLiteral("\n+typed\n")));
    EXPECT_TRUE(diff.contains(QStringLiteral("@@ -89998,6 +89998,7 @@")));
    // The whole diff is about 19 lines: 2 name lines, a 9-line hunk and an 8-line hunk.
    EXPECT_LT(diff.count(u'\n'), 30);
}

TEST(LineDiff, TextsWithNothingInCommonShowTheWholeRunRemovedAndAdded)
{
    // Past the bound of differences the search stops; the output is still a correct diff.
    QStringList old;
    QStringList changed;
    for (int i = 0; i < 3000; ++i) {
        old << QStringLiteral("old %1").arg(i);
        changed << QStringLiteral("new %1").arg(i);
    }
    const QString diff =
        UnifiedLineDiff(L("same") + old, L("same") + changed, QStringLiteral("o"), QStringLiteral("n"));
    EXPECT_TRUE(diff.startsWith(QStringLiteral("--- o\n+++ n\n@@ -1,3001 +1,3001 @@\n same\n-old 0\n")));
    // All removals come before all additions, with no interleaving.
    EXPECT_TRUE(diff.contains(QStringLiteral("\n-old 2999\n+new 0\n")));
    EXPECT_TRUE(diff.endsWith(QStringLiteral("\n+new 2999\n")));
}

TEST(LineDiff, SplitsLinesAtEveryKindOfBreak)
{
    // "\r\n", "\n" and a lone "\r" each end a line.
    EXPECT_EQ(DiffLines(QStringLiteral("a\r\nb\nc\rd")), L("a|b|c|d"));
    // A final line break does not add an empty last line.
    EXPECT_EQ(DiffLines(QStringLiteral("a\r\n")), L("a"));
    // Only the final break is dropped, so a blank line before it survives.
    EXPECT_EQ(DiffLines(QStringLiteral("a\n\n")), L("a|"));
    // A null string gives no lines at all.
    EXPECT_TRUE(DiffLines(QString()).isEmpty());
}

} // namespace
} // namespace varnook
