// The [code] scheme switch of the script editor's multi-highlighter.

#include "script/SectionScheme.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

using namespace varnook;
using namespace Qt::StringLiterals;

namespace {

using Kind = TSectionHeaderKind;

// The two expressions that define the scheme switch.
const QRegularExpression &StartExpr()
{
    // Optional leading tabs or blanks, then "[code]" in any letter case; whatever follows on the
    // line does not matter.
    static const QRegularExpression re(u"^[\\t ]*\\[[Cc][Oo][Dd][Ee]\\]"_s);
    return re;
}
const QRegularExpression &EndExpr()
{
    // Matches any bracketed name other than "code" in any case; where the name is a prefix of
    // "code" the empty alternative wins first, so "[cod] x ]" ends at the first bracket (5), while
    // "[Setup] ; see [x]" runs greedily to the last one (17).
    static const QRegularExpression re(
        u"^[\\t ]*\\[(|[^Cc].*|[Cc](|[^Oo].*|[Oo](|[^dD].*|[Dd](|[^eE].*|[Ee][^\\]].*))))\\]"_s);
    return re;
}

void CheckAgainstExpressions(const QString &line)
{
    const TSectionHeaderMatch m = MatchSectionHeader(line);
    const QRegularExpressionMatch start = StartExpr().match(line);
    const QRegularExpressionMatch end = EndExpr().match(line);
    // The two expressions must never both match one line; otherwise the scheme switch would be
    // ambiguous.
    ASSERT_FALSE(start.hasMatch() && end.hasMatch()) << line.toStdString();
    if (start.hasMatch()) {
        EXPECT_EQ(m.Kind, Kind::Code) << line.toStdString();
        // MatchSectionHeader must report the same kind and the same matched length as whichever
        // expression matches.
        EXPECT_EQ(m.Length, start.capturedLength()) << line.toStdString();
    } else if (end.hasMatch()) {
        EXPECT_EQ(m.Kind, Kind::Other) << line.toStdString();
        EXPECT_EQ(m.Length, end.capturedLength()) << line.toStdString();
    } else {
        EXPECT_EQ(m.Kind, Kind::None) << line.toStdString();
        EXPECT_EQ(m.Length, 0) << line.toStdString();
    }
}

} // namespace

TEST(SectionScheme, Headers)
{
    struct Case
    {
        QString Line;
        Kind K;
        int Length;
    };
    const Case cases[] = {
        {u"[code]"_s, Kind::Code, 6},
        {u"[Code]"_s, Kind::Code, 6},
        {u" \t [CODE] ; the code"_s, Kind::Code, 9},
        {u"[Code]]"_s, Kind::Code, 6},
        {u"[Setup]"_s, Kind::Other, 7},
        {u"\t[Files]"_s, Kind::Other, 8},
        {u"[Setup] ; see [x]"_s, Kind::Other, 17},
        {u"[]"_s, Kind::Other, 2},
        {u"[c]"_s, Kind::Other, 3},
        {u"[cod] x ]"_s, Kind::Other, 5},
        {u"[codex]"_s, Kind::Other, 7},
        {u"[CodeDlg]"_s, Kind::Other, 9},
        {u"[Setup"_s, Kind::None, 0},
        {u"[code"_s, Kind::None, 0},
        {u"[codex"_s, Kind::None, 0},
        {u"x [Setup]"_s, Kind::None, 0},
        {u"; [Setup]"_s, Kind::None, 0},
        {u""_s, Kind::None, 0},
        {u"   "_s, Kind::None, 0},
        {u"\u00A0[Setup]"_s, Kind::None, 0},
    };
    for (const Case &c : cases) {
        const TSectionHeaderMatch m = MatchSectionHeader(c.Line);
        EXPECT_EQ(m.Kind, c.K) << c.Line.toStdString();
        EXPECT_EQ(m.Length, c.Length) << c.Line.toStdString();
        CheckAgainstExpressions(c.Line);
    }
    EXPECT_TRUE(IsCodeSectionHeader(u"  [code]"));
    EXPECT_TRUE(IsOtherSectionHeader(u"  [Run]"));
    EXPECT_FALSE(IsOtherSectionHeader(u"[code]"));
}

TEST(SectionScheme, SameAsTheRegularExpressions)
{
    // Lines built from the characters that matter, compared with the expressions themselves.
    const QString alphabet = u" \t[]cCoOdDeExX;"_s;
    // A fixed seed makes the 20000 lines the same on every run, so a failure can be reproduced.
    QRandomGenerator rng(20240611);
    for (int i = 0; i < 20000; ++i) {
        QString line;
        const int len = int(rng.bounded(12));
        // Half the lines begin with a prefix of "[code" of 0 to 5 characters, which makes
        // near-miss headers common.
        if (rng.bounded(2))
            line = u"[code"_s.left(int(rng.bounded(6)));
        for (int j = 0; j < len; ++j)
            line += alphabet[int(rng.bounded(alphabet.size()))];
        CheckAgainstExpressions(line);
        // The loop stops at the first failing line so that one mismatch is not reported thousands
        // of times.
        if (HasFailure())
            break;
    }
}

TEST(SectionScheme, SwitchesFromCodeHeaderToNextSection)
{
    const QStringList script = {u"[Setup]"_s,  u"AppName=x"_s,  u"  [Code]"_s, u"procedure A;"_s,
                                u"  [code]"_s, u"begin end;"_s, u"[Run]"_s,    u"Filename: x"_s};
    // A code header switches the scheme on, any other header switches it off, and all other lines
    // keep the previous state, so the second "[code]" leaves it on.
    const bool expectedAfter[] = {false, false, true, true, true, true, false, false};
    bool inCode = false;
    for (int i = 0; i < script.size(); ++i) {
        inCode = InCodeSchemeAfterLine(inCode, script[i]);
        EXPECT_EQ(inCode, expectedAfter[i]) << i;
    }
}
