/*
 * Scans script lines for navigator entries. Section captions are collected with one-based line
 * numbers, and a line is mapped to its section by binary search over them. Routine heads pass
 * through TRoutineCollector, which records every head and maps each lower-cased name to its latest
 * index, so Finish keeps only the last occurrence of each name. Check functions are found by
 * walking the Pascal tokenizer, carrying its range from one line to the next.
 */
#include "script/CodeFunctions.h"

#include "script/PascalTokenizer.h"
#include "script/TextUtils.h"

#include <algorithm>

namespace varnook {

bool SectionHeaderCaption(QStringView ALine, QString &ACaption)
{
    QStringView t = TrimView(ALine);
    // Only a leading "[" after trimming makes a header, and the closing "]" is optional: "[Setup"
    // gives "Setup", while "[Code] ; x" gives "Code] ; x".
    if (!t.startsWith(u'['))
        return false;
    t = t.sliced(1);
    if (t.endsWith(u']'))
        t.chop(1);
    ACaption = t.toString();
    return true;
}

void BuildSectionList(const QStringList &ALines, TNumberedLines &AList)
{
    AList.clear();
    QString caption;
    for (qsizetype i = 0; i < ALines.size(); ++i) {
        if (SectionHeaderCaption(ALines[i], caption))
            AList.append({caption, int(i + 1)});
    }
}

int SectionIndexOfLine(const TNumberedLines &AHeaders, int ALine)
{
    const auto after = std::upper_bound(AHeaders.cbegin(), AHeaders.cend(), ALine,
                                        [](int line, const TNumberedLine &h) { return line < h.Line; });
    return int(after - AHeaders.cbegin()) - 1;
}

bool RoutineHeadName(QStringView ALine, bool AFunctions, bool AProcedures, QString &AName)
{
    QStringView t = TrimView(ALine);
    // The keyword must be followed by a space and is matched ignoring case.
    const bool function = AFunctions && t.startsWith(u"function ", Qt::CaseInsensitive);
    const bool procedure = AProcedures && t.startsWith(u"procedure ", Qt::CaseInsensitive);
    if (!function && !procedure)
        return false;
    // The line is cut at each stop character in turn. "function Foo(A: Integer): Boolean;" becomes
    // "function Foo", and the name after the first space is "Foo".
    for (const QChar stop : {u';', u'(', u':'}) {
        const qsizetype at = t.indexOf(stop);
        if (at >= 0)
            t.truncate(at);
    }
    const qsizetype space = t.indexOf(u' ');
    AName = t.sliced(space + 1).toString();
    return true;
}

void TRoutineCollector::Add(QStringView AText, int ALine)
{
    QString name;
    if (!RoutineHeadName(AText, FFunctions, FProcedures, name))
        return;
    // FLast is set before the append, so it holds the index the new entry is about to get.
    FLast.insert(name.toLower(), FSeen.size());
    FSeen.append({std::move(name), ALine});
}

void TRoutineCollector::Finish(TNumberedLines &AList) const
{
    AList.clear();
    AList.reserve(FLast.size());
    for (qsizetype i = 0; i < FSeen.size(); ++i) {
        if (FLast.value(FSeen[i].Text.toLower()) == i)
            AList.append(FSeen[i]);
    }
}

void BuildFunctionList(const QStringList &ALines, TNumberedLines &AList, bool AFunctions, bool AProcedures)
{
    TRoutineCollector collector(AFunctions, AProcedures);
    for (qsizetype i = 0; i < ALines.size(); ++i)
        collector.Add(ALines[i], int(i + 1));
    collector.Finish(AList);
}

namespace {

// Whether the head on this line declares a parameterless Boolean function; "()" counts as no
// parameters.
bool IsParameterlessBooleanHead(const QString &line)
{
    // Spaces are removed, the text is lower-cased and "()" is dropped. "function IsOk ():
    // Boolean;" becomes "functionisok:boolean;" and passes, while a head with real parameters
    // keeps its "(" and fails.
    QString packed = line;
    packed.remove(u' ');
    packed = packed.toLower();
    packed.remove(QStringLiteral("()"));
    return packed.contains(QLatin1String(":boolean;")) && !packed.contains(u'(');
}

} // namespace

void BuildCheckFunctionList(const QStringList &ALines, TNumberedLines &AList)
{
    AList.clear();
    TSynPasSyn syn;
    int range = 0;
    bool wantName = false;
    for (qsizetype i = 0; i < ALines.size(); ++i) {
        const QString &line = ALines[i];
        // The range from the previous line tells the tokenizer whether the line starts inside a
        // comment or string.
        syn.SetLine(line, range);
        for (; !syn.GetEol(); syn.Next()) {
            const int kind = syn.GetTokenKind();
            if (wantName) {
                if (kind == TSynPasSyn::tkIdentifier) {
                    AList.append({syn.GetToken().toString(), int(i + 1)});
                    wantName = false;
                }
                continue;
            }
            // The "function" keyword sets wantName only when its whole line passes the head test.
            // The next identifier token, on this line or a later one, is then taken as the name,
            // and no keyword is examined while waiting.
            if (kind == TSynPasSyn::tkKey && syn.GetToken().compare(u"function", Qt::CaseInsensitive) == 0)
                wantName = IsParameterlessBooleanHead(line);
        }
        range = syn.GetRange();
    }
}

void SortByName(TNumberedLines &AList)
{
    // stable_sort keeps equal names, ignoring case, in their original order.
    std::stable_sort(AList.begin(), AList.end(), [](const TNumberedLine &a, const TNumberedLine &b) {
        return a.Text.compare(b.Text, Qt::CaseInsensitive) < 0;
    });
}

} // namespace varnook
