/*
 * Checks the helpers that build navigator lists from script lines. They cover section headers and
 * which section holds a line, routine heads with functions or procedures switched off, forward
 * declarations folded into the implementation, sorting by name, and the list of parameterless
 * Boolean functions that skips comments and strings. Every list is a TNumberedLines of text and
 * 1-based line, and Show prints it as Name@line so that a failing comparison reads as the list.
 */
#include "script/CodeFunctions.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace varnook;

namespace {

// Splits on LF only, so a CR left in the text would stay at the end of each line.
QStringList Lines(const char *text)
{
    return QString::fromUtf8(text).split(u'\n');
}

// "Name@line Name@line" so failures read as the list.
QString Show(const TNumberedLines &list)
{
    // An empty list gives an empty string.
    QStringList parts;
    for (const TNumberedLine &entry : list)
        parts << entry.Text + u'@' + QString::number(entry.Line);
    return parts.join(u' ');
}

// The expected lines are 1-based: the header at index 9 is reported as Files@10. Headers are found
// with surrounding spaces trimmed, and "[Code" still counts even without its closing bracket.
TEST(NavigatorSections, HeadersWithTheirCaptionsAndTheSectionOfALine)
{
    QStringList lines(20, QStringLiteral("x=1"));
    lines[0] = QStringLiteral("[Setup]");
    lines[9] = QStringLiteral("  [Files]  ");
    lines[14] = QStringLiteral("[Run] ; after the bracket");
    lines[16] = QStringLiteral("[Code");
    TNumberedLines headers;
    BuildSectionList(lines, headers);
    // Only a final bracket goes: a comment after it keeps the bracket and the comment.
    EXPECT_EQ(Show(headers), QStringLiteral("Setup@1 Files@10 Run] ; after the bracket@15 Code@17"));

    const struct
    {
        int Line;
        int Index;
    } cases[] = {{1, 0}, {9, 0}, {10, 1}, {12, 1}, {15, 2}, {20, 3}};
    for (const auto &c : cases)
        EXPECT_EQ(SectionIndexOfLine(headers, c.Line), c.Index) << "line " << c.Line;

    lines.prepend(QStringLiteral("; before any section"));
    BuildSectionList(lines, headers);
    EXPECT_EQ(SectionIndexOfLine(headers, 1), -1);
}

TEST(NavigatorRoutines, RoutineHeads)
{
    const struct
    {
        const char *Line;
        bool Functions;
        bool Procedures;
        const char *Name; // null: not a head
    } cases[] = {
        {"function Check: Boolean;", true, true, "Check"},
        {"   procedure DoIt(const A: String; B: Integer);", true, true, "DoIt"},
        {"\tFUNCTION Upper(S: String): String; forward;", true, true, "Upper"},
        {"function NoParams(): Boolean;", true, true, "NoParams"},
        {"procedure DoIt;", true, false, nullptr},
        {"function Check: Boolean;", false, true, nullptr},
        {"functionality := 1;", true, true, nullptr},
        {"// function Commented;", true, true, nullptr},
    };
    // Keywords match case-insensitively and after leading spaces or tabs, and a trailing
    // "forward;" still makes a head. The keyword must be a whole word ("functionality" is not a
    // head), a commented line is not a head, and switching a kind off rejects its heads.
    for (const auto &c : cases) {
        QString name;
        const bool head = RoutineHeadName(QString::fromUtf8(c.Line), c.Functions, c.Procedures, name);
        EXPECT_EQ(head, c.Name != nullptr) << c.Line;
        if (c.Name) {
            EXPECT_EQ(name, QString::fromUtf8(c.Name)) << c.Line;
        }
    }
}

TEST(NavigatorRoutines, ForwardDeclarationGivesOneEntryAtTheImplementation)
{
    QStringList lines(45, QString());
    lines[1] = QStringLiteral("procedure First;");
    lines[4] = QStringLiteral("function Check: Boolean; forward;");
    lines[9] = QStringLiteral("  procedure DoIt(A: Integer);");
    lines[39] = QStringLiteral("function check: Boolean;");
    TNumberedLines list;
    BuildFunctionList(lines, list, true, true);
    EXPECT_EQ(Show(list), QStringLiteral("First@2 DoIt@10 check@40"));

    // The list is replaced, not appended to. With functions off, the implementation of check goes
    // as well.
    BuildFunctionList(lines, list, false, true);
    EXPECT_EQ(Show(list), QStringLiteral("First@2 DoIt@10"));

    TNumberedLines sorted = {{QStringLiteral("b"), 1}, {QStringLiteral("A"), 2}, {QStringLiteral("a"), 3}};
    // The order ignores case between letters, and "A" stays ahead of "a".
    SortByName(sorted);
    EXPECT_EQ(Show(sorted), QStringLiteral("A@2 a@3 b@1"));
}

TEST(CheckFunctionList, ParameterlessBooleanFunctionsOnly)
{
    const QStringList lines = Lines("function IsAdmin: Boolean;\n"
                                    "function Empty(): boolean;\n"
                                    "function WithArg(S: String): Boolean;\n"
                                    "function Count: Integer;\n"
                                    "procedure Proc;\n"
                                    "{ function InComment: Boolean; }\n"
                                    "(* spans\n"
                                    "function StillComment: Boolean;\n"
                                    "*)\n"
                                    "  function   Spaced  :  Boolean ;\n"
                                    "var s: String; begin s := 'function Str: Boolean;'; end;\n"
                                    "function Forwarded: Boolean; forward;");
    TNumberedLines list;
    list.append({QStringLiteral("stale"), 1});
    // The stale entry must vanish, so the call clears the list first. Only parameterless Boolean
    // functions count, whether or not they have empty parentheses, odd spacing or any case of
    // "boolean". Brace comments, (* *) comments spanning lines and string literals are skipped,
    // and unlike the function list, a forward declaration is listed.
    BuildCheckFunctionList(lines, list);
    EXPECT_EQ(Show(list), QStringLiteral("IsAdmin@1 Empty@2 Spaced@10 Forwarded@12"));
}

} // namespace
