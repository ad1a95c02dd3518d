// Include arguments are evaluated as string expressions. Whatever the text, evaluation must not
// crash, must stay within its bounds, and must produce a result only for text made of nothing
// but literals, "+", parentheses, blanks and the four path functions.

#include "script/IncludeEvaluator.h"
#include "script/IncludePaths.h"
#include "script/TextUtils.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace varnook;

namespace {

class TFuzzContext : public IIncludeContext
{
public:
    QString ScriptFileName() const override
    {
        return QStringLiteral("/nonexistent-varnook/scripts/Main.iss");
    }
    QString CompilerDir() const override { return QStringLiteral("C:\\Inno Setup 6\\"); }
    QString CurrentDir() const override { return QStringLiteral("/nonexistent-varnook/current"); }
};

bool IsIdentChar(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'_';
}

// A plain scan, independent of the evaluator's grammar: closed single-line literals, and outside
// them only blanks, "+", balanced parentheses and the names of the four functions.
bool OnlyAllowedTokens(const QString &text)
{
    int depth = 0;
    bool any = false;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c.unicode() <= u' ' || c == u'+') {
            ++i;
        } else if (c == u'(' || c == u')') {
            depth += c == u'(' ? 1 : -1;
            if (depth < 0)
                return false;
            ++i;
        } else if (c == u'\'') {
            any = true;
            for (++i;; ++i) {
                if (i >= text.size() || text[i] == u'\r' || text[i] == u'\n')
                    return false;
                if (text[i] == u'\'') {
                    if (i + 1 < text.size() && text[i + 1] == u'\'') {
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
            }
        } else if (IsIdentChar(c)) {
            const qsizetype start = i;
            while (i < text.size() && IsIdentChar(text[i]))
                ++i;
            const QStringView name = QStringView(text).mid(start, i - start);
            if (!SameText(name, u"AddBackslash") && !SameText(name, u"SetupSetting") &&
                !SameText(name, u"SourcePath") && !SameText(name, u"CompilerPath"))
                return false;
            any = true;
        } else {
            return false;
        }
    }
    return depth == 0 && any;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TFuzzContext context;

    const QString result = EvaluateIncludesPath(input, context);
    if (!result.isEmpty()) {
        QString text = input;
        text.replace(u'"', u'\'');
        if (!OnlyAllowedTokens(ReplaceFolderReferences(text, context)) || result.size() > 32767)
            std::abort();
    }

    // The same text as the lines of a script: every listed line holds a directive, in order.
    QStringList lines = SplitLines(input);
    if (lines.size() > 16)
        lines.resize(16);
    QList<TIncludeLine> includes;
    GetIncludes(lines, context, includes);
    int previous = -1;
    for (const TIncludeLine &include : includes) {
        if (include.Line <= previous || include.Line >= lines.size() ||
            IncludesFileFromLine(lines, context, include.Line + 1) != include.Path)
            std::abort();
        previous = include.Line;
    }
    return 0;
}
