/*
 * Connects the Pascal pane to the document: it reads [Code] lines through CodeSectionLines,
 * compares texts without outer white space, and merges edits back through MergeCodeSections.
 */
#include "app/CodeSectionText.h"

#include "script/CodeSectionMerge.h"
#include "script/InnoScript.h"
#include "script/TextUtils.h"

namespace varnook {

TNumberedLines PascalPaneSource(const TInnoScript &AScript)
{
    return CodeSectionLines(AScript);
}

QString PascalPaneText(const TInnoScript &AScript)
{
    const TNumberedLines source = PascalPaneSource(AScript);
    QStringList lines;
    lines.reserve(source.size());
    for (const TNumberedLine &l : source)
        lines.append(l.Text);
    // The lines are joined with CRLF and get no final line break.
    return lines.join(QLatin1String("\r\n"));
}

bool PascalTextDiffers(const QString &APaneText, const QString &ACodeText)
{
    return TrimView(APaneText) != TrimView(ACodeText);
}

void MergePascalText(TInnoScript &AScript, const QString &APaneText)
{
    // The merge may mark the document modified, so the flag is saved first and put back
    // afterwards.
    const bool changed = AScript.Changed();
    MergeCodeSections(AScript, SplitLines(APaneText));
    AScript.SetChanged(changed);
}

} // namespace varnook
