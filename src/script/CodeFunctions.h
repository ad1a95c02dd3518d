#pragma once
// The navigators' view of a text: its section headers and the routine heads of its Pascal code.
// Each works line by line, so a caller holding the text in another form (an editor buffer) feeds
// only the lines worth looking at.

#include "script/TextHelpers.h"

#include <QHash>
#include <QStringList>

namespace varnook {

// The text a section header shows in the navigator: the trimmed line without one leading "[" and
// one final "]" (a comment after the bracket keeps both). False when the line is no header.
bool SectionHeaderCaption(QStringView ALine, QString &ACaption);

// The headers of the lines with their one-based line numbers, in text order.
void BuildSectionList(const QStringList &ALines, TNumberedLines &AList);

// The index into a header list (sorted by line) of the section holding the one-based line: the
// number of headers at or above it, minus one; -1 above the first header.
int SectionIndexOfLine(const TNumberedLines &AHeaders, int ALine);

// The routine name of a "function " / "procedure " head, as wanted; false for any other line.
bool RoutineHeadName(QStringView ALine, bool AFunctions, bool AProcedures, QString &AName);

// Collects routine heads line by line. A name seen again (ignoring case) moves to its later line,
// so a forward declaration and its implementation make one entry, at the implementation.
class TRoutineCollector
{
public:
    TRoutineCollector(bool AFunctions, bool AProcedures) : FFunctions(AFunctions), FProcedures(AProcedures) {}
    // ALine is one-based.
    void Add(QStringView AText, int ALine);
    // The entries in the order of their last occurrence.
    void Finish(TNumberedLines &AList) const;

private:
    bool FFunctions;
    bool FProcedures;
    TNumberedLines FSeen;
    QHash<QString, qsizetype> FLast; // lower-cased name -> index of its latest entry in FSeen
};

void BuildFunctionList(const QStringList &ALines, TNumberedLines &AList, bool AFunctions, bool AProcedures);

// The parameterless Boolean functions of Pascal text, found through the Pascal tokenizer so that
// a "function" in a comment or string does not count; each with its one-based line.
void BuildCheckFunctionList(const QStringList &ALines, TNumberedLines &AList);

// Sorts entries by name, ignoring case, keeping equal names in order.
void SortByName(TNumberedLines &AList);

} // namespace varnook
