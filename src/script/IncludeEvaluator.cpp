#include "script/IncludeEvaluator.h"

#include "script/TextUtils.h"

#include <QDir>

namespace varnook {

namespace {

// No include argument comes near these; they keep every input cheap and the recursion shallow.
constexpr qsizetype kMaxTextLength = 32767;
constexpr int kMaxNesting = 64;

struct TFunctionValues
{
    QString SourcePath;
    QString CompilerPath;
};

// Recursive descent over the argument of "EvaluateIncludes(...)":
//   expression = term { "+" term }
//   term       = literal | "(" expression ")" | ("AddBackslash" | "SetupSetting") "(" expression ")"
//              | ("SourcePath" | "CompilerPath") [ "(" ")" ]
// Tokens may be separated by blanks and control characters; anything else fails. Reading the
// whole text as one expression is the same as requiring that the program
// "program Evaluate; begin EvaluateIncludes(<text>); end." is that one call: without comments
// and with literals confined to their line, no token can reach across the argument's ends, so
// the argument must close itself exactly where the call does.
class TExpressionParser
{
public:
    TExpressionParser(QStringView text, const TFunctionValues &values) : FText(text), FValues(values) {}

    bool Run(QString &result)
    {
        if (!Expression(result))
            return false;
        SkipBlanks();
        return FPos == FText.size();
    }

private:
    QStringView FText;
    const TFunctionValues &FValues;
    qsizetype FPos = 0;
    int FDepth = 0;

    void SkipBlanks()
    {
        while (FPos < FText.size() && FText[FPos].unicode() <= u' ')
            ++FPos;
    }

    bool Accept(QChar c)
    {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    static bool Append(QString &out, QStringView piece)
    {
        if (out.size() + piece.size() > kMaxTextLength)
            return false;
        out += piece;
        return true;
    }

    bool Expression(QString &out)
    {
        if (++FDepth > kMaxNesting)
            return false;
        bool ok = Term(out);
        while (ok && Accept(u'+'))
            ok = Term(out);
        --FDepth;
        return ok;
    }

    bool Term(QString &out)
    {
        SkipBlanks();
        if (FPos >= FText.size())
            return false;
        const QChar c = FText[FPos];
        if (c == u'\'')
            return Literal(out);
        if (c == u'(') {
            ++FPos;
            return Expression(out) && Accept(u')');
        }
        return FunctionCall(out);
    }

    // A literal with doubled quotes inside; like Pascal, it must end on its line.
    bool Literal(QString &out)
    {
        ++FPos;
        for (;;) {
            const qsizetype start = FPos;
            while (FPos < FText.size() && FText[FPos] != u'\'' && FText[FPos] != u'\r' &&
                   FText[FPos] != u'\n')
                ++FPos;
            if (FPos >= FText.size() || FText[FPos] != u'\'')
                return false;
            if (!Append(out, FText.mid(start, FPos - start)))
                return false;
            ++FPos;
            if (FPos < FText.size() && FText[FPos] == u'\'') {
                if (!Append(out, u"'"))
                    return false;
                ++FPos;
                continue;
            }
            return true;
        }
    }

    static bool IsIdentStart(QChar c)
    {
        const char16_t u = c.unicode();
        return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || u == u'_';
    }

    static bool IsIdentChar(QChar c)
    {
        return IsIdentStart(c) || (c.unicode() >= u'0' && c.unicode() <= u'9');
    }

    bool FunctionCall(QString &out)
    {
        if (!IsIdentStart(FText[FPos]))
            return false;
        const qsizetype start = FPos;
        while (FPos < FText.size() && IsIdentChar(FText[FPos]))
            ++FPos;
        const QStringView name = FText.mid(start, FPos - start);

        if (SameText(name, u"AddBackslash") || SameText(name, u"SetupSetting")) {
            QString argument;
            if (!Accept(u'(') || !Expression(argument) || !Accept(u')'))
                return false;
            if (!argument.endsWith(u'\\') && !argument.endsWith(u'/'))
                argument += u'\\';
            return Append(out, argument);
        }
        const QString *value = SameText(name, u"SourcePath")     ? &FValues.SourcePath
                               : SameText(name, u"CompilerPath") ? &FValues.CompilerPath
                                                                 : nullptr;
        if (!value)
            return false;
        // Pascal lets a call without arguments carry empty parentheses.
        if (Accept(u'(') && !Accept(u')'))
            return false;
        return Append(out, *value);
    }
};

QString SourcePathValue(const IIncludeContext &context)
{
    QString folder = ScriptFolder(context);
    const QChar separator = QDir::separator();
    if (!folder.endsWith(separator))
        folder += separator;
    return folder;
}

} // namespace

QString ReplaceFolderReferences(const QString &text, const IIncludeContext &context)
{
    QString result = text;
    if (IndexOfText(u"{#compilerpath}", result) >= 0)
        result = ReplaceText(result, u"{#compilerpath}", CompilerFolder(context), false);
    if (IndexOfText(u"{#sourcepath}", result) >= 0)
        result = ReplaceText(result, u"{#sourcepath}", ScriptFolder(context), false);
    return result;
}

QString EvaluateIncludesPath(const QString &APath, const IIncludeContext &context)
{
    if (APath.size() > kMaxTextLength)
        return {};
    QString text = APath;
    text.replace(u'"', u'\'');
    text = ReplaceFolderReferences(text, context);
    if (text.size() > kMaxTextLength)
        return {};

    const TFunctionValues values{SourcePathValue(context), context.CompilerDir()};
    QString result;
    if (!TExpressionParser(text, values).Run(result))
        return {};
    return result;
}

} // namespace varnook
