// The Pascal pane's copy of the [Code] sections written back: every line the edit left alone
// stays on its own document line, in scripts with several [Code] sections and #if around one.

#include "script/CodeSectionMerge.h"
#include "script/InnoScript.h"
#include "script/LineDiff.h"

#include "QStringPrinter.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

using namespace varnook;

namespace {

// Three [Code] sections; the third sits inside #if/#endif whose lines belong to other sections'
// bodies, so moving [Code] lines under the first header breaks the #if nesting.
const QStringList kThreeSections = {
    QStringLiteral("[Setup]"),
    QStringLiteral("AppName=Grüße 日本語"),
    QStringLiteral(""),
    QStringLiteral("[Code]"),
    QStringLiteral("procedure A;"),
    QStringLiteral("begin"),
    QStringLiteral("  Log('ä');"),
    QStringLiteral("end;"),
    QStringLiteral(""),
    QStringLiteral("[Files]"),
    QStringLiteral("Source: a.txt; DestDir: {app}"),
    QStringLiteral("[Code]"),
    QStringLiteral("procedure B;"),
    QStringLiteral("begin"),
    QStringLiteral("  Log('日本語 \U0001F600');"),
    QStringLiteral("end;"),
    QStringLiteral("#if Ver > 1"),
    QStringLiteral("[Code]"),
    QStringLiteral("procedure C;"),
    QStringLiteral("begin"),
    QStringLiteral("  Log('c');"),
    QStringLiteral("end;   "),
    QStringLiteral("#endif"),
    QStringLiteral(""),
    QStringLiteral(""),
};

QStringList ShownLines(const TInnoScript &doc)
{
    QStringList lines;
    for (const TNumberedLine &line : CodeSectionLines(doc))
        lines.append(line.Text);
    return lines;
}

void Load(TInnoScript &doc, const QStringList &lines)
{
    doc.Script().Assign(lines);
}

TEST(CodeSectionMerge, EachEditStaysInTheSectionItWasMadeIn)
{
    // The shown lines of each section: where its first, middle and last line are in the pane.
    TInnoScript probe;
    Load(probe, kThreeSections);
    const TNumberedLines shown = CodeSectionLines(probe);
    ASSERT_EQ(shown.size(), 17);
    struct TSection
    {
        const char *Name;
        int First, Last; // pane lines; the pane's blank lines at its end are not text
    };
    const TSection sections[] = {{"first", 0, 4}, {"second", 5, 9}, {"third", 10, 14}};

    enum TKind
    {
        Change,
        Remove,
        AddAfter,
        AddTwoAfter
    };
    for (const TSection &section : sections) {
        for (const int at : {section.First, (section.First + section.Last) / 2, section.Last}) {
            for (const TKind kind : {Change, Remove, AddAfter, AddTwoAfter}) {
                const std::string what = std::string(section.Name) + " section, pane line " +
                                         std::to_string(at) + ", edit " + std::to_string(int(kind));
                TInnoScript doc;
                Load(doc, kThreeSections);
                QStringList pane = ShownLines(doc);
                QStringList expected = kThreeSections;
                const int docLine = shown[at].Line - 1;
                const QString typed = QStringLiteral("  Typed('ü 日 \U0001F600');");
                switch (kind) {
                case Change:
                    pane[at] = typed;
                    expected[docLine] = typed;
                    break;
                case Remove:
                    pane.removeAt(at);
                    expected.removeAt(docLine);
                    break;
                case AddAfter:
                    pane.insert(at + 1, typed);
                    expected.insert(docLine + 1, typed);
                    break;
                case AddTwoAfter:
                    pane.insert(at + 1, typed);
                    pane.insert(at + 2, QStringLiteral("//"));
                    expected.insert(docLine + 1, typed);
                    expected.insert(docLine + 2, QStringLiteral("//"));
                    break;
                }
                EXPECT_TRUE(MergeCodeSections(doc, pane)) << what;
                EXPECT_EQ(doc.Script().Lines(), expected) << what;
            }
        }
    }
}

TEST(CodeSectionMerge, EditsInSeveralSectionsAtOnceLandEachInItsOwn)
{
    TInnoScript doc;
    Load(doc, kThreeSections);
    QStringList pane = ShownLines(doc);
    // First section: a line changed. Second: two lines added under its first. Third: one removed.
    pane[2] = QStringLiteral("  Log('A');");
    pane.insert(6, QStringLiteral("var X: Integer;"));
    pane.insert(6, QStringLiteral("// B's variables"));
    pane.removeAt(pane.indexOf(QStringLiteral("  Log('c');")));
    ASSERT_TRUE(MergeCodeSections(doc, pane));

    QStringList expected = kThreeSections;
    expected[6] = QStringLiteral("  Log('A');");
    expected.removeAt(20);
    expected.insert(13, QStringLiteral("var X: Integer;"));
    expected.insert(13, QStringLiteral("// B's variables"));
    EXPECT_EQ(doc.Script().Lines(), expected);
    EXPECT_EQ(ShownLines(doc), pane) << "the pane shows the same text again";
}

TEST(CodeSectionMerge, LinesTheEditLeftAloneKeepTheirText)
{
    TInnoScript doc;
    Load(doc, kThreeSections);
    // Blank lines typed at the ends of the pane are not text of the [Code] body.
    QStringList pane = ShownLines(doc);
    pane.prepend(QString());
    pane.append(QStringLiteral("   "));
    const quint64 generation = doc.Script().Generation();
    EXPECT_FALSE(MergeCodeSections(doc, pane));
    EXPECT_EQ(doc.Script().Generation(), generation);
    EXPECT_EQ(doc.Script().Lines(), kThreeSections);

    // The pane shows the body's last line without its trailing blanks; the document keeps them
    // when another line is edited, and when the line stops being the last one.
    const QStringList script = {"[Code]", "procedure A;", "end;   ", "", "[Files]"};
    const struct
    {
        QStringList Pane;
        QStringList Expected;
    } cases[] = {
        {{"procedure A;", "end;"}, script},
        {{"procedure B;", "end;"}, {"[Code]", "procedure B;", "end;   ", "", "[Files]"}},
        {{"procedure A;", "end;", "// more"},
         {"[Code]", "procedure A;", "end;   ", "// more", "", "[Files]"}},
        {{"procedure A;", "end;  // x"}, {"[Code]", "procedure A;", "end;  // x", "", "[Files]"}},
    };
    for (const auto &c : cases) {
        Load(doc, script);
        MergeCodeSections(doc, c.Pane);
        EXPECT_EQ(doc.Script().Lines(), c.Expected) << c.Pane.join(u'|').toStdString();
    }
}

TEST(CodeSectionMerge, TextTypedWhereThereIsNoCodeBody)
{
    const struct
    {
        const char *Name;
        QStringList Script;
        QStringList Pane;
        QStringList Expected;
    } cases[] = {
        {"no [Code] section",
         {"[Setup]", "AppName=x"},
         {"", "procedure Ä;", "begin end;", ""},
         {"[Setup]", "AppName=x", "", "[code]", "procedure Ä;", "begin end;", ""}},
        {"an empty script", {}, {"procedure A;"}, {"[code]", "procedure A;", ""}},
        {"an empty [Code] section before another section",
         {"[CODE] ; here", "[Files]", "Source: a"},
         {"procedure A;"},
         {"[CODE] ; here", "procedure A;", "", "[Files]", "Source: a"}},
        {"a [Code] section of blank lines",
         {"[Code]", "", "  ", "[Files]"},
         {"procedure A;"},
         {"[Code]", "procedure A;", "", "  ", "[Files]"}},
        {"nothing typed", {"[Setup]"}, {"", "  "}, {"[Setup]"}},
    };
    for (const auto &c : cases) {
        TInnoScript doc;
        Load(doc, c.Script);
        MergeCodeSections(doc, c.Pane);
        EXPECT_EQ(doc.Script().Lines(), c.Expected) << c.Name;
    }
}

TEST(CodeSectionMerge, AllTextReplacedGoesIntoTheFirstSection)
{
    TInnoScript doc;
    Load(doc, kThreeSections);
    ASSERT_TRUE(MergeCodeSections(doc, {QStringLiteral("procedure New;"), QStringLiteral("begin end;")}));
    // The pane showed #if and #endif too, and the user replaced them with the rest.
    const QStringList expected = {"[Setup]",
                                  "AppName=Grüße 日本語",
                                  "",
                                  "[Code]",
                                  "procedure New;",
                                  "begin end;",
                                  "[Files]",
                                  "Source: a.txt; DestDir: {app}",
                                  "[Code]",
                                  "[Code]",
                                  "",
                                  ""};
    EXPECT_EQ(doc.Script().Lines(), expected);
}

// The length of the longest common subsequence, the most lines any matching can keep.
int CommonLength(const QStringList &a, const QStringList &b)
{
    std::vector<std::vector<int>> t(size_t(a.size() + 1), std::vector<int>(size_t(b.size() + 1), 0));
    for (qsizetype i = a.size() - 1; i >= 0; --i)
        for (qsizetype j = b.size() - 1; j >= 0; --j)
            t[size_t(i)][size_t(j)] =
                a[i] == b[j] ? t[size_t(i + 1)][size_t(j + 1)] + 1
                             : std::max(t[size_t(i + 1)][size_t(j)], t[size_t(i)][size_t(j + 1)]);
    return t[0][0];
}

void ExpectValidMatch(const QStringList &a, const QStringList &b, const std::vector<TLineMatch> &m,
                      const std::string &what)
{
    for (size_t i = 0; i < m.size(); ++i) {
        ASSERT_EQ(a[m[i].Old], b[m[i].New]) << what;
        if (i > 0) {
            ASSERT_LT(m[i - 1].Old, m[i].Old) << what;
            ASSERT_LT(m[i - 1].New, m[i].New) << what;
        }
    }
}

TEST(LineDiff, FewEditsKeepTheMostLinesAnyMatchingCan)
{
    // Lines from a small alphabet repeat often, the hard case for matching.
    QRandomGenerator random(33);
    const auto randomLines = [&](int count) {
        QStringList lines;
        for (int i = 0; i < count; ++i)
            lines.append(QString(QChar(u'a' + random.bounded(4))));
        return lines;
    };
    for (int round = 0; round < 300; ++round) {
        const QStringList a = randomLines(random.bounded(30));
        QStringList b = a;
        for (int edits = random.bounded(8); edits > 0; --edits) {
            const int at = b.isEmpty() ? 0 : random.bounded(int(b.size()));
            if (random.bounded(2) && !b.isEmpty())
                b.removeAt(at);
            else
                b.insert(at, randomLines(1 + random.bounded(3)).join(QString()));
        }
        const std::string what = (a.join(u',') + QStringLiteral(" -> ") + b.join(u',')).toStdString();
        const std::vector<TLineMatch> m = MatchLines(a, b);
        ExpectValidMatch(a, b, m, what);
        EXPECT_EQ(int(m.size()), CommonLength(a, b)) << what;
    }
}

TEST(LineDiff, ManyEditsStillKeepTheLinesLeftAlone)
{
    // Every third line of 30,000 changed and every fifth one doubled: far past the few-edits
    // search, so the landmarks do the work; each untouched line must still be found.
    QStringList a;
    for (int i = 0; i < 30000; ++i)
        a.append(QStringLiteral("line %1 ü").arg(i));
    QStringList b;
    std::vector<int> untouched;
    for (int i = 0; i < a.size(); ++i) {
        if (i % 3 == 0) {
            b.append(a[i] + QStringLiteral(" changed"));
            continue;
        }
        untouched.push_back(i);
        b.append(a[i]);
        if (i % 5 == 0)
            b.append(QStringLiteral("end;")); // the same text many times: never a landmark
    }
    const std::vector<TLineMatch> m = MatchLines(a, b);
    ExpectValidMatch(a, b, m, "many edits");
    ASSERT_EQ(m.size(), untouched.size());
    for (size_t i = 0; i < m.size(); ++i)
        EXPECT_EQ(m[i].Old, untouched[i]);
}

} // namespace
