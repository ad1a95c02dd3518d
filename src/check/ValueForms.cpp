/*
 * Checks the value of a [Setup] directive against the form Inno Setup 6.4 reads, and returns
 * either a problem in plain words or an empty string. SetupValueProblem trims the value and skips
 * empty values and preprocessor values. It then switches on the directive's kind and hands
 * composite values to small checkers: Windows and file versions, compression, architecture
 * expressions and size pairs. The words lists and numeric ranges come from the TSetupDirective.
 * OneOf builds the quoted "takes a, b or c" part of each message, and nothing is kept between
 * calls.
 */
#include "check/ValueForms.h"

#include "script/TextUtils.h"
#include "script/VersionPairs.h"
#include "script/vocabulary/WordMatch.h"

namespace varnook {

namespace {

// Only ASCII 0 to 9 count, and an empty view is false. So "6." fails at its empty second part, and
// "sp" with nothing after it fails too.
bool AllDigits(QStringView s)
{
    if (s.isEmpty())
        return false;
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Checks one version of a MinVersion-style value. For "6.1sp1" the tail "1" after "sp" must be
// digits, and the head "6.1" may have at most three parts, each all digits.
bool IsOneWindowsVersion(QStringView v)
{
    v = TrimView(v);
    // "sp" and a service-pack number may follow the numbers.
    const qsizetype sp = IndexOfText(u"sp", v);
    if (sp >= 0) {
        if (!AllDigits(v.sliced(sp + 2)))
            return false;
        v = v.first(sp);
    }
    const auto parts = v.split(u'.');
    if (parts.size() > 3)
        return false;
    for (QStringView part : parts)
        if (!AllDigits(part))
            return false;
    return true;
}

QString Quoted(QStringView s)
{
    return u'"' + s.toString() + u'"';
}

// Quotes each word and joins them as a list: ["zip","lzma"] gives "zip" or "lzma", three words
// give "a", "b" or "c", one word gives just "a", and none gives an empty string.
QString OneOf(const QStringList &AWords)
{
    QStringList quoted;
    for (const QString &w : AWords)
        quoted << Quoted(w);
    if (quoted.size() <= 1)
        return quoted.join(QString());
    return quoted.mid(0, quoted.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") +
           quoted.last();
}

bool IsYesNo(QStringView v)
{
    for (const char *w : {"yes", "no", "true", "false", "1", "0"})
        if (vocabulary::SameWord(w, v))
            return true;
    return false;
}

bool InWords(const TSetupDirective &ADirective, QStringView AWord)
{
    for (const QString &w : ADirective.WordsList())
        if (SameText(w, AWord))
            return true;
    return false;
}

bool IsArchitecture(QStringView AWord)
{
    for (const QString &id : ArchitectureIdentifiers())
        if (SameText(id, AWord))
            return true;
    return false;
}

// An architecture list or boolean expression: identifiers, "and", "or", "not" and parentheses.
QString ArchitecturesProblem(QStringView AValue)
{
    // Separators end the word gathered so far, and judge then looks at that word and clears it.
    // The words and, or and not pass. Any other word must be a known architecture identifier. An
    // empty word, from two separators in a row, passes.
    QString word;
    auto judge = [&]() -> QString {
        if (word.isEmpty())
            return {};
        const QString w = std::exchange(word, QString());
        for (const char *op : {"and", "or", "not"})
            if (vocabulary::SameWord(op, w))
                return {};
        if (!IsArchitecture(w))
            return QStringLiteral("Unknown architecture identifier \"%1\"").arg(w);
        return {};
    };
    // Counts the parentheses still open. A ')' with none open fails at once. For "(x64 and
    // (arm64)" the depth ends at 1, which fails after the loop.
    int depth = 0;
    for (QChar c : AValue) {
        if (c == u'(' || c == u')' || c <= u' ') {
            if (QString problem = judge(); !problem.isEmpty())
                return problem;
            depth += c == u'(' ? 1 : c == u')' ? -1 : 0;
            if (depth < 0)
                return QStringLiteral("Unbalanced parentheses");
        } else {
            word += c;
        }
    }
    // The last word has no separator after it, so it is judged here.
    if (QString problem = judge(); !problem.isEmpty())
        return problem;
    return depth == 0 ? QString() : QStringLiteral("Unbalanced parentheses");
}

// The value is a method, optionally followed by "/" and a level. The method must be in the
// directive's words. "zip/9" needs a number within the numbered range. "lzma2/ultra64" needs a
// listed LZMA level. Any other listed method followed by a slash gets the "takes no level"
// message.
QString CompressionProblem(const TSetupDirective &ADirective, QStringView AValue)
{
    const qsizetype slash = AValue.indexOf(u'/');
    const QStringView method = TrimView(slash < 0 ? AValue : AValue.first(slash));
    if (!InWords(ADirective, method))
        return QStringLiteral("Unknown compression method \"%1\"; it takes %2")
            .arg(method.toString(), OneOf(ADirective.WordsList()));
    if (slash < 0)
        return {};
    const QStringView level = TrimView(AValue.sliced(slash + 1));
    if (vocabulary::SameWord("zip", method) || vocabulary::SameWord("bzip", method)) {
        bool ok = false;
        const int n = level.toInt(&ok);
        if (ok && n >= NumberedCompressionLevelMinimum && n <= NumberedCompressionLevelMaximum)
            return {};
        return QStringLiteral("Compression level of %1 must be a number from %2 to %3")
            .arg(method.toString())
            .arg(NumberedCompressionLevelMinimum)
            .arg(NumberedCompressionLevelMaximum);
    }
    if (vocabulary::SameWord("lzma", method) || vocabulary::SameWord("lzma2", method)) {
        for (const QString &l : LzmaCompressionLevels())
            if (SameText(l, level))
                return {};
        return QStringLiteral("Unknown compression level \"%1\"; %2 takes %3")
            .arg(level.toString(), method.toString(), OneOf(LzmaCompressionLevels()));
    }
    return QStringLiteral("Compression \"%1\" takes no level").arg(method.toString());
}

// Takes one or two comma-separated numbers, each trimmed and compared in 64 bits with the
// directive's Minimum and Maximum. "1,2,3" is refused before any number is read.
QString SizePairProblem(const TSetupDirective &ADirective, QStringView AValue)
{
    const auto parts = AValue.split(u',');
    if (parts.size() > 2)
        return QStringLiteral("%1 takes one or two numbers separated by a comma").arg(ADirective.NameText());
    for (QStringView part : parts) {
        bool ok = false;
        const qint64 n = TrimView(part).toLongLong(&ok);
        if (!ok || n < ADirective.Minimum || n > ADirective.Maximum)
            return QStringLiteral("%1 takes numbers from %2 to %3")
                .arg(ADirective.NameText())
                .arg(ADirective.Minimum)
                .arg(ADirective.Maximum);
    }
    return {};
}

} // namespace

// A comma splits the old pair, so "0,6.1" checks "0" and "6.1" separately. A value with no comma
// is a single version.
bool IsWindowsVersion(QStringView AValue)
{
    const auto parts = AValue.split(u',');
    if (parts.size() > 2)
        return false;
    for (QStringView part : parts)
        if (!IsOneWindowsVersion(part))
            return false;
    return true;
}

// AllDigits keeps out anything but digits, and the 65535 cap bounds each part: "1.2.3.65536"
// fails, "1.2" passes, and "1..2" fails at its empty part.
bool IsFileVersion(QStringView AValue)
{
    const auto parts = TrimView(AValue).split(u'.');
    if (parts.size() > 4)
        return false;
    for (QStringView part : parts) {
        bool ok = false;
        const int n = part.toInt(&ok);
        if (!AllDigits(part) || !ok || n > 65535)
            return false;
    }
    return true;
}

// A lone "-" leaves an empty view, which AllDigits refuses.
bool IsInteger(QStringView AValue)
{
    AValue = TrimView(AValue);
    if (AValue.startsWith(u'-'))
        AValue = AValue.sliced(1);
    return AllDigits(AValue);
}

QString SetupValueProblem(const TSetupDirective &ADirective, QStringView AValue)
{
    AValue = TrimView(AValue);
    // The preprocessor decides such a value; an empty one is left to the compiler's own rules.
    if (AValue.isEmpty() || AValue.contains(QLatin1String("{#")))
        return {};
    const QString name = ADirective.NameText();
    using K = TSetupValueKind;
    switch (ADirective.Kind) {
    case K::YesNo:
        return IsYesNo(AValue) ? QString()
                               : QStringLiteral("%1 takes yes or no, not \"%2\"").arg(name, AValue);
    // Some number directives also take words. When AcceptsNumber refuses a non-integer such as
    // "auto", the message offers those words. An integer out of range gets the range message
    // instead.
    case K::Number:
        if (ADirective.AcceptsNumber(AValue))
            return {};
        if (!ADirective.WordsList().isEmpty() && !IsInteger(AValue))
            return QStringLiteral("%1 takes a number or %2, not \"%3\"")
                .arg(name, OneOf(ADirective.WordsList()), AValue);
        return QStringLiteral("%1 takes a number from %2 to %3, not \"%4\"")
            .arg(name)
            .arg(ADirective.Minimum)
            .arg(ADirective.Maximum)
            .arg(AValue);
    case K::Words:
        return InWords(ADirective, AValue) ? QString()
                                           : QStringLiteral("%1 takes %2, not \"%3\"")
                                                 .arg(name, OneOf(ADirective.WordsList()), AValue);
    // Checks each space-separated word in turn, and only the first unknown word is reported.
    case K::WordList:
        for (QStringView word : AValue.split(u' ', Qt::SkipEmptyParts))
            if (!InWords(ADirective, word))
                return QStringLiteral("Unknown word \"%1\"; %2 takes %3")
                    .arg(word.toString(), name, OneOf(ADirective.WordsList()));
        return {};
    case K::WindowsVersion: {
        if (!IsWindowsVersion(AValue))
            return QStringLiteral("%1 takes a Windows version such as \"6.1sp1\", not \"%2\"")
                .arg(name, AValue);
        // Setup itself no longer starts on the old non-NT Windows, so 6.4 wants no version of
        // it; entries and OnlyBelowVersion still take one.
        QString windows, nt;
        // The windows part is checked only when the directive's name is MinVersion, compared
        // without case. For "4.0,6.1" the windows part "4.0" is not zero, so the message proposes
        // the nt part on its own.
        SplitVersionPair(AValue, windows, nt);
        if (name.compare(u"MinVersion", Qt::CaseInsensitive) == 0 && !windows.isEmpty() &&
            !IsZeroVersion(windows))
            return QStringLiteral("The Windows 95/98/Me part of MinVersion must be 0; write \"%1\"").arg(nt);
        return {};
    }
    case K::FileVersion:
        return IsFileVersion(AValue)
                   ? QString()
                   : QStringLiteral("%1 takes up to four numbers separated by dots, not \"%2\"")
                         .arg(name, AValue);
    case K::Compression:
        return CompressionProblem(ADirective, AValue);
    case K::Architectures:
        return ArchitecturesProblem(AValue);
    case K::SizePair:
        return SizePairProblem(ADirective, AValue);
    case K::YesNoOrExpression: // an expression calls [Code]: nothing to judge here
    case K::Text:
    case K::File:
    case K::Folder:
    case K::Colour:
        return {};
    }
    // Every listed kind returns inside the switch, so this is reached only for a Kind outside the
    // enumerators.
    return {};
}

} // namespace varnook
