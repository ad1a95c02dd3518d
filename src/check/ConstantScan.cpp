/*
 * Finds the brace constants in one value and reports each whose name is unknown, removed or
 * renamed in the constant vocabulary. It walks the text once, skips a doubled opening brace, finds
 * each constant's matching brace by counting nesting, and judges only the name before the first
 * ':', '|' or ','. Bodies that start with '#', '%' or a backslash are passed over. Adding AColumn
 * turns each offset into a column of the whole line.
 */
#include "check/ConstantScan.h"

#include "check/Suggestion.h"
#include "script/vocabulary/Constants.h"

namespace varnook {

void CheckConstants(QStringView AValue, int AColumn, TProblemList &AProblems)
{
    const qsizetype n = AValue.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (AValue[i] != u'{')
            continue;
        if (i + 1 < n && AValue[i + 1] == u'{') {
            ++i; // "{{" is a brace of the text
            continue;
        }
        // The constant runs to its matching brace; arguments may hold constants of their own.
        qsizetype end = i + 1;
        int depth = 1;
        // Nesting is counted so that "{code:F|{app}}" ends at the outer brace: depth goes 1, 2, 1,
        // 0, and end stops one past the last '}'.
        while (end < n && depth > 0) {
            if (AValue[end] == u'{')
                ++depth;
            else if (AValue[end] == u'}')
                --depth;
            ++end;
        }
        if (depth > 0)
            return; // unterminated: what the compiler makes of the rest is not for a guess
        // end is one past the closing brace, so the body leaves out both braces: for "{app}" at i
        // = 0, end is 5 and the body is "app" (from 1, length 3).
        const QStringView body = AValue.sliced(i + 1, end - i - 2);
        const qsizetype at = i;
        // The scan goes on after the closing brace, so constants nested in arguments are not
        // judged on their own.
        i = end - 1;
        if (body.startsWith(u'#') || body.startsWith(u'%') || body.startsWith(u'\\'))
            continue;
        qsizetype nameEnd = 0;
        while (nameEnd < body.size() && body[nameEnd] != u':' && body[nameEnd] != u'|' &&
               body[nameEnd] != u',')
            ++nameEnd;
        const QStringView name = body.first(nameEnd);
        const int start = AColumn + int(at), stop = AColumn + int(end);
        const TConstantDef *constant = vocabulary::Constant(name);
        if (!constant) {
            // Only current constants are offered as hints, so a removed or renamed name is never
            // suggested.
            const QString hint = DidYouMean(name, u"constants", [](const auto &AVisit) {
                for (const TConstantDef &c : vocabulary::Constants())
                    if (c.State == TConstantState::Current)
                        AVisit(vocabulary::ConstantName(QString::fromLatin1(c.Text)).toString());
            });
            AddLineProblem(AProblems, TProblemSeverity::Error,
                           QStringLiteral("Unknown constant \"{%1}\"%2").arg(name.toString(), hint), start,
                           stop);
        } else if (constant->State == TConstantState::Removed) {
            AddLineProblem(AProblems, TProblemSeverity::Error,
                           QStringLiteral("Inno Setup 6.4 no longer knows the constant \"{%1}\"; use \"%2\"")
                               .arg(name.toString(), QString::fromLatin1(constant->Replacement)),
                           start, stop);
        } else if (constant->State == TConstantState::Renamed) {
            AddLineProblem(AProblems, TProblemSeverity::Warning,
                           QStringLiteral("The constant \"{%1}\" has been renamed; use \"%2\"")
                               .arg(name.toString(), QString::fromLatin1(constant->Replacement)),
                           start, stop);
        }
    }
}

} // namespace varnook
