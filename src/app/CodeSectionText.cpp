#include "app/CodeSectionText.h"

#include "script/InnoScript.h"
#include "script/TextUtils.h"

namespace varnook {

QString PascalPaneText(const TInnoScript &AScript)
{
    TNumberedLines collected;
    AScript.SectionStrings(u"[code]", collected);
    QStringList lines;
    lines.reserve(collected.size());
    for (const TNumberedLine &l : collected)
        lines.append(l.Text);
    RemoveBlankLines(lines, true);
    return lines.join(QLatin1String("\r\n"));
}

bool PascalTextDiffers(const QString &APaneText, const QString &ACodeText)
{
    return TrimView(APaneText) != TrimView(ACodeText);
}

void MergePascalText(TInnoScript &AScript, const QString &APaneText)
{
    const bool changed = AScript.Changed();
    AScript.ReplaceSection(u"[code]", SplitLines(APaneText));
    AScript.SetChanged(changed);
}

} // namespace varnook
