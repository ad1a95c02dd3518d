/*
 * Builds the hover and F1 help for the word at a column of a script line: a text and a help topic,
 * looked up in the vocabulary tables. WordHelpAt finds the word's bounds, then tries in turn a
 * section name in a header, a Pascal support or event function, a constant in braces, a [Setup]
 * directive or a word of its value, and finally an entry's parameter or one of a parameter's
 * words. The helpers turn vocabulary records into sentences; AcceptedValues and TakesWords both
 * read a directive's value kind.
 */
#include "editor/completion/WordHelp.h"

#include "script/TextUtils.h"
#include "script/vocabulary/Constants.h"
#include "script/vocabulary/Descriptions.h"
#include "script/vocabulary/HelpTopics.h"
#include "script/vocabulary/RegistryRoots.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/vocabulary/SetupDirectives.h"
#include "script/vocabulary/SupportFunctions.h"

#include <limits>

namespace varnook {

namespace {

bool IsWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool Same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Example: "a", "b", "c" with "or" give "a, b or c"; a single word stands alone and an empty list
// gives an empty text.
QString Joined(const QStringList &AWords, const QString &ALast)
{
    if (AWords.size() < 2)
        return AWords.join(QString());
    return QStringList(AWords.mid(0, AWords.size() - 1)).join(QStringLiteral(", ")) + u' ' + ALast + u' ' +
           AWords.last();
}

QString AcceptedValues(const TSetupDirective &ADirective)
{
    using K = TSetupValueKind;
    switch (ADirective.Kind) {
    case K::YesNo:
        return QStringLiteral("yes or no");
    case K::YesNoOrExpression:
        return QStringLiteral("yes, no or a boolean expression");
    case K::Words:
        return Joined(ADirective.WordsList(), QStringLiteral("or"));
    case K::WordList:
        return QStringLiteral("any of ") + Joined(ADirective.WordsList(), QStringLiteral("and"));
    case K::Number: {
        // A Maximum of the largest qint64 means no upper bound. Example: 1 and 10 give "a number
        // from 1 to 10"; listed words follow after ", or ".
        QString range = QStringLiteral("a number from %1").arg(ADirective.Minimum);
        if (ADirective.Maximum != std::numeric_limits<qint64>::max())
            range += QStringLiteral(" to %1").arg(ADirective.Maximum);
        const QStringList words = ADirective.WordsList();
        return words.isEmpty() ? range
                               : range + QStringLiteral(", or ") + Joined(words, QStringLiteral("or"));
    }
    case K::Text:
        return QStringLiteral("text; constants allowed");
    case K::File:
        return QStringLiteral("a file name");
    case K::Folder:
        return QStringLiteral("a folder name");
    case K::WindowsVersion:
        return QStringLiteral("a Windows version such as 6.1sp1");
    case K::FileVersion:
        return QStringLiteral("up to four numbers separated by dots");
    case K::Compression:
        return QStringLiteral("zip, bzip, lzma, lzma2 or none, optionally with \"/\" and a level");
    case K::Architectures:
        return QStringLiteral("architecture identifiers or an expression of them");
    case K::SizePair:
        return QStringLiteral("width,height in percent from %1 to %2")
            .arg(ADirective.Minimum)
            .arg(ADirective.Maximum);
    case K::Colour:
        return QStringLiteral("a colour");
    }
    return {};
}

// Whether a word in the directive's value gets the directive's help; a Number directive qualifies
// only when it also has words.
bool TakesWords(const TSetupDirective &ADirective)
{
    using K = TSetupValueKind;
    switch (ADirective.Kind) {
    case K::YesNo:
    case K::YesNoOrExpression:
    case K::Words:
    case K::WordList:
    case K::Compression:
    case K::Architectures:
        return true;
    case K::Number:
        return !ADirective.WordsList().isEmpty();
    default:
        return false;
    }
}

TWordHelp DirectiveHelp(const TSetupDirective &ADirective)
{
    QString text = ADirective.NameText() + QStringLiteral(": ") +
                   vocabulary::DirectiveDescription(ADirective.NameText());
    text += QStringLiteral("\nValues: ") + AcceptedValues(ADirective);
    // Default is tested at its first character, so an empty default adds nothing.
    if (ADirective.Default[0])
        text += QStringLiteral(". Default: ") + ADirective.DefaultText();
    return {text, vocabulary::DirectiveHelpTopic(ADirective.NameText())};
}

// The constant "{...}" around AIndex, or empty.
QString ConstantAround(const QString &ALine, int AIndex)
{
    // The search includes AIndex itself, so an index on the "{" counts. Example: in "{app}\{sys}"
    // at 2, open is 0 and close 4, giving "{app}".
    const qsizetype open = ALine.lastIndexOf(u'{', AIndex);
    if (open < 0)
        return {};
    const qsizetype close = ALine.indexOf(u'}', open);
    // No "}" at or after the index, or another "{" before the closing one, means the index is not
    // inside a single constant.
    if (close < AIndex || (ALine.indexOf(u'{', open + 1) >= 0 && ALine.indexOf(u'{', open + 1) < close))
        return {};
    return ALine.mid(open, close - open + 1);
}

TWordHelp CodeHelp(const QString &AWord)
{
    // Support functions are tried before event functions, so a name listed as both gets the
    // support function's text.
    if (const TSupportFunctionDef *function = vocabulary::SupportFunction(AWord))
        return {QString::fromLatin1(function->Prototype) + u'\n' + QString::fromLatin1(function->Description),
                vocabulary::CodeFunctionHelpTopic(AWord)};
    if (const TEventFunctionDef *event = vocabulary::EventFunctionDef(AWord))
        return {QStringLiteral("Event function: ") + QString::fromLatin1(event->Prototype) + u'\n' +
                    QString::fromLatin1(event->Description),
                vocabulary::CodeFunctionHelpTopic(AWord)};
    return {};
}

TWordHelp EntryHelp(const QString &ALine, int AStart, const QString &AWord, const TSectionDef &ASection)
{
    // The parameter piece of the line that holds the word, split as the entry parser splits it.
    bool inQuotes = false;
    int pieceStart = 0;
    // A quote toggles quoting and a ";" outside quotes starts a new piece; the scan stops at the
    // word, so inQuotes tells whether the word itself is quoted.
    for (int i = 0; i < AStart; ++i) {
        if (ALine[i] == u'"')
            inQuotes = !inQuotes;
        else if (ALine[i] == u';' && !inQuotes)
            pieceStart = i + 1;
    }
    const QString section = QString::fromLatin1(ASection.Name);
    const qsizetype colon = ALine.indexOf(u':', pieceStart);
    // No colon between the piece start and the word means the word is the parameter name. Example:
    // in "Source: a.txt; Flags: x", "Flags" is a name, while for "x" the text before its colon
    // gives the name "Flags".
    if (colon < 0 || colon >= AStart) {
        const TParamDef *param = ASection.Param(AWord);
        if (!param)
            return {};
        QString text = QString::fromLatin1(param->Name) + QStringLiteral(": ") +
                       vocabulary::ParameterDescription(section, AWord);
        return {text, vocabulary::ParameterHelpTopic(section, AWord)};
    }
    const QString name = TrimView(QStringView(ALine).mid(pieceStart, colon - pieceStart)).toString();
    const TParamDef *param = ASection.Param(name);
    if (!param || inQuotes)
        return {};
    // Registry roots are looked up in their own table; a root with no long name gets the text for
    // the mode-dependent root, and a "32" or "64" ending adds the view.
    if (Same(name, u"Root") && Same(QString::fromLatin1(ASection.Name), u"Registry")) {
        const TRegistryRootDef *root = vocabulary::RegistryRoot(AWord);
        if (!root)
            return {};
        QString text = AWord + QStringLiteral(" (Root): ");
        text +=
            root->Long[0]
                ? QString::fromLatin1(root->Long)
                : QStringLiteral("HKEY_LOCAL_MACHINE in administrative install mode, else HKEY_CURRENT_USER");
        if (AWord.endsWith(u"32") || AWord.endsWith(u"64"))
            text += QStringLiteral(", its ") + AWord.right(2) + QStringLiteral("-bit view");
        return {text, vocabulary::ParameterHelpTopic(section, name)};
    }
    const TWordDef *word = ASection.Word(name, AWord);
    if (!word)
        return {};
    QString text = QString::fromLatin1(word->Word) + QStringLiteral(" (") + QString::fromLatin1(param->Name) +
                   QStringLiteral("): ") + vocabulary::WordDescription(section, name, AWord);
    return {text, vocabulary::ParameterHelpTopic(section, name)};
}

} // namespace

TWordHelp WordHelpAt(const QString &ALine, int AIndex, const QString &ASection, bool APascalPane)
{
    // AIndex may equal the line length, for a caret at the line's end.
    if (AIndex < 0 || AIndex > ALine.size())
        return {};
    int start = AIndex;
    // The word extends on both sides of the index, so a caret just after a word still finds it.
    while (start > 0 && IsWordChar(ALine[start - 1]))
        --start;
    int end = AIndex;
    while (end < ALine.size() && IsWordChar(ALine[end]))
        ++end;
    const QString word = ALine.mid(start, end - start);
    const bool pascal = APascalPane || Same(ASection, u"Code");
    const QStringView trimmed = TrimLeftView(ALine);
    // A header needs its "]" at or after the word's end; without one indexOf gives -1 and no
    // section help is tried.
    if (!APascalPane && trimmed.startsWith(u'[') && !word.isEmpty() && ALine.indexOf(u']') >= end) {
        const QString description = vocabulary::SectionDescription(word);
        if (!description.isEmpty())
            return {u'[' + word + QStringLiteral("]: ") + description, vocabulary::SectionHelpTopic(word)};
    }
    if (pascal)
        return word.isEmpty() ? TWordHelp{} : CodeHelp(word);
    // Lines starting with ";" or "#" get no help outside Pascal text.
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return {};
    // Constants are tried before the empty-word test, so an index on a "{" still finds its
    // constant.
    const QString constant = ConstantAround(ALine, AIndex);
    if (!constant.isEmpty()) {
        const TConstantDef *def = vocabulary::Constant(constant);
        if (!def)
            return {};
        QString text =
            QString::fromUtf8(def->Text) + QStringLiteral(": ") + QString::fromUtf8(def->Description);
        if (def->State == TConstantState::Renamed)
            text += QStringLiteral("\nRenamed: write ") + QString::fromUtf8(def->Replacement);
        else if (def->State == TConstantState::Removed)
            text += QStringLiteral("\nNot known to Inno Setup 6.4");
        return {text, vocabulary::ConstantsHelpTopic()};
    }
    if (word.isEmpty())
        return {};
    if (Same(ASection, u"Setup")) {
        const QStringView name = SetupDirectiveName(ALine);
        const TSetupDirective *directive = name.isEmpty() ? nullptr : FindSetupDirective(name);
        if (!directive)
            return {};
        // A word of a directive that takes words explains the directive and what it accepts.
        const bool inValue = start > ALine.indexOf(u'=');
        if (!inValue ? Same(name, word) : TakesWords(*directive))
            return DirectiveHelp(*directive);
        return {};
    }
    if (const TSectionDef *section = vocabulary::Section(ASection))
        return EntryHelp(ALine, start, word, *section);
    return {};
}

} // namespace varnook
