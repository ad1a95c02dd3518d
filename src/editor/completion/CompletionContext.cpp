/*
 * Works out what kind of word is being typed at the caret, and where it starts, from the line text
 * before the caret and the name of the line's section. CompletionContextAt chooses the builder by
 * pane and section: a section header, a [Setup] directive or its value, an entry parameter or its
 * value, a constant, or a [Code] routine. It then fills in Prefix, WordEnd and Given, the words
 * the line already has. CompletionItems turns a context into candidates from the vocabulary
 * tables, leaving out those in Given, and sorts them. FilterCompletionItems narrows the list by
 * prefix, and CompletionEditFor builds the replacement text, reusing a "=" or ":" already on the
 * line.
 */
#include "editor/completion/CompletionContext.h"

#include "script/CodeFunctions.h"
#include "script/SectionListItem.h"
#include "script/TextHelpers.h"
#include "script/TextUtils.h"
#include "script/vocabulary/Constants.h"
#include "script/vocabulary/Descriptions.h"
#include "script/vocabulary/RegistryRoots.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/vocabulary/SetupDirectives.h"
#include "script/vocabulary/SupportFunctions.h"

#include <algorithm>

namespace varnook {

namespace {

using K = TCompletionKind;

// An entry line read with the document's own parameter splitting, to learn what it already has.
class TLineEntry final : public TInnoSectionListItem
{
public:
    // An empty header is enough here, because the entry is only used to split a line into its
    // parameters.
    QString GetSectionHeader() const override { return {}; }
};

bool IsIdentChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool Same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The index where the word of kind AKind that ends at AEnd starts.
int WordStartBefore(const QString &ALine, int AEnd, TCompletionKind AKind, int ALimit = 0)
{
    int start = AEnd;
    // ALimit stops the walk at a value's start. For example, in "Compression=lzma2/ul" with '/'
    // counted as a word character, the walk stops at 12 and gives "lzma2/ul".
    while (start > ALimit && IsCompletionWordChar(AKind, ALine[start - 1]))
        --start;
    return start;
}

bool AllWordChars(QStringView AText, TCompletionKind AKind)
{
    return std::all_of(AText.begin(), AText.end(),
                       [AKind](QChar c) { return IsCompletionWordChar(AKind, c); });
}

// The index of a "{" that opens a constant still open at the end of AText (from AFrom on), or -1.
// "{{" is a literal brace.
int OpenConstantStart(const QString &AText, int AFrom)
{
    const int open = int(AText.lastIndexOf(u'{'));
    // Only the last "{" counts, and a "}" anywhere after it closes it. For example, "{app}\{sy"
    // gives 6.
    if (open < AFrom || AText.indexOf(u'}', open) >= 0)
        return -1;
    // A "{" just before the last one makes a literal brace. The check is skipped when the brace
    // sits exactly at AFrom.
    if (open > AFrom && AText[open - 1] == u'{')
        return -1;
    // Constant word characters include ':', '%' and '\', so "{reg:HKLM\Soft" still counts as open.
    return AllWordChars(QStringView(AText).mid(open + 1), K::Constant) ? open : -1;
}

QStringList WordsOfValue(QStringView AValue)
{
    QStringList words;
    // Only spaces separate words; tabs and commas stay inside a word.
    for (QStringView word : AValue.split(u' ', Qt::SkipEmptyParts))
        words.append(word.toString());
    return words;
}

bool Contains(const QStringList &AList, QStringView AWord)
{
    return std::any_of(AList.begin(), AList.end(), [AWord](const QString &w) { return Same(w, AWord); });
}

TCompletionContext CodeContext(const QString &ABefore)
{
    TCompletionContext context;
    bool inString = false;
    for (qsizetype i = 0; i < ABefore.size(); ++i) {
        // Single quotes toggle the string state, so a doubled quote leaves it unchanged. "//" only
        // counts outside a string.
        if (ABefore[i] == u'\'')
            inString = !inString;
        else if (!inString && ABefore[i] == u'/' && i + 1 < ABefore.size() && ABefore[i + 1] == u'/')
            return context; // a line comment
    }
    if (inString)
        return context;
    const int start = WordStartBefore(ABefore, int(ABefore.size()), K::CodeFunction);
    // A word after "." belongs to an object, so no routines are offered.
    if (start > 0 && ABefore[start - 1] == u'.')
        return context; // a member of an object, not a routine of the script
    // A word starting with a digit is a number.
    if (start < ABefore.size() && ABefore[start].isDigit())
        return context;
    context.Kind = K::CodeFunction;
    context.WordStart = start;
    return context;
}

TCompletionContext SetupContext(const QString &ABefore)
{
    TCompletionContext context;
    const QStringView trimmed = TrimLeftView(ABefore);
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return context;
    // The first "=" splits the directive name from its value.
    const int eq = int(ABefore.indexOf(u'='));
    if (eq < 0) {
        // Everything after the leading blanks must be directive characters, so "Name Space" gets
        // no completion.
        if (!AllWordChars(trimmed, K::Directive))
            return context;
        context.Kind = K::Directive;
        context.WordStart = int(ABefore.size() - trimmed.size());
        return context;
    }
    context.Name = TrimView(QStringView(ABefore).left(eq)).toString();
    // An unknown directive name gives no completion at all.
    const TSetupDirective *directive = FindSetupDirective(context.Name);
    if (!directive)
        return context;
    const int constant = OpenConstantStart(ABefore, eq + 1);
    if (constant >= 0) {
        // An open constant in a directive that is not Text gives no completion, rather than value
        // words.
        if (directive->Kind == TSetupValueKind::Text) {
            context.Kind = K::Constant;
            context.WordStart = constant;
        }
        return context;
    }
    context.Kind = K::DirectiveValue;
    context.WordStart = WordStartBefore(ABefore, int(ABefore.size()), K::DirectiveValue, eq + 1);
    // Given holds the words before the one being typed. For example, "ArchitecturesAllowed=x64
    // arm6" gives Given = {"x64"} and the word "arm6".
    context.Given = WordsOfValue(QStringView(ABefore).mid(eq + 1, context.WordStart - eq - 1));
    return context;
}

TCompletionContext EntryContext(const QString &ALine, const QString &ABefore, const TSectionDef &ASection)
{
    TCompletionContext context;
    const QStringView trimmed = TrimLeftView(ABefore);
    if (trimmed.startsWith(u';') || trimmed.startsWith(u'#'))
        return context;
    bool inQuotes = false;
    int pieceStart = 0;
    // Parameters are split at ";" outside double quotes, and the last piece is the one under the
    // caret.
    for (int i = 0; i < ABefore.size(); ++i) {
        if (ABefore[i] == u'"')
            inQuotes = !inQuotes;
        else if (ABefore[i] == u';' && !inQuotes)
            pieceStart = i + 1;
    }
    const QStringView piece = QStringView(ABefore).mid(pieceStart);
    const int colon = int(piece.indexOf(u':'));
    if (colon < 0) {
        const QStringView name = TrimLeftView(piece);
        if (!AllWordChars(name, K::Parameter))
            return context;
        // The whole line, text after the caret included, is parsed, so every parameter it names
        // goes into Given.
        TLineEntry entry;
        entry.SetAsText(ALine);
        for (int i = 0; i < entry.ParamCount(); ++i)
            context.Given.append(entry.ParamNameAt(i));
        context.Kind = K::Parameter;
        context.WordStart = int(ABefore.size() - name.size());
        return context;
    }
    context.Name = TrimView(piece.left(colon)).toString();
    // A parameter this section does not define gives no completion.
    const TParamDef *param = ASection.Param(context.Name);
    if (!param)
        return context;
    const int valueStart = pieceStart + colon + 1;
    const int constant = OpenConstantStart(ABefore, valueStart);
    if (constant >= 0) {
        if (param->Kind == TParamKind::Text) {
            context.Kind = K::Constant;
            context.WordStart = constant;
        }
        return context;
    }
    // Only these four parameter kinds complete their values; any other kind gives none.
    switch (param->Kind) {
    case TParamKind::Words:
    case TParamKind::Choice:
        context.Kind = K::Word;
        break;
    case TParamKind::Names:
    case TParamKind::NameList:
        context.Kind = K::DeclaredName;
        break;
    default:
        return context;
    }
    context.WordStart = WordStartBefore(ABefore, int(ABefore.size()), context.Kind, valueStart);
    // A Choice value with text already before the word returns an empty context, so nothing is
    // offered.
    if (param->Kind == TParamKind::Choice) {
        // One word only: a second one would not be read.
        if (!TrimView(QStringView(ABefore).mid(valueStart, context.WordStart - valueStart)).isEmpty())
            return {};
    }
    QString given = ABefore.mid(valueStart, context.WordStart - valueStart);
    // Brackets and quotes become blanks, so "(a or b)" splits into a, or and b.
    given.replace(u'(', u' ').replace(u')', u' ').replace(u'"', u' ');
    context.Given = WordsOfValue(given);
    return context;
}

TCompletionItem Item(const QString &AText, const QString &AInsert, const QString &ADescription)
{
    return {AText, AInsert, ADescription};
}

void AddDirectiveValues(const TCompletionContext &AContext, QList<TCompletionItem> &AItems)
{
    const TSetupDirective *directive = FindSetupDirective(AContext.Name);
    if (!directive)
        return;
    QStringList words;
    switch (directive->Kind) {
    case TSetupValueKind::YesNo:
    case TSetupValueKind::YesNoOrExpression:
        // Both yes/no kinds offer only these two words.
        words = {QStringLiteral("yes"), QStringLiteral("no")};
        break;
    case TSetupValueKind::Words:
    case TSetupValueKind::WordList:
    case TSetupValueKind::Number:
        words = directive->WordsList();
        break;
    case TSetupValueKind::Compression:
        for (const QString &method : directive->WordsList()) {
            words.append(method);
            // Each method is offered alone and then with every level. lzma methods take the LZMA
            // level names; zip and bzip take each number from the minimum to the maximum level.
            if (method.startsWith(u"lzma")) {
                for (const QString &level : LzmaCompressionLevels())
                    words.append(method + u'/' + level);
            } else if (method == u"zip" || method == u"bzip") {
                for (int level = NumberedCompressionLevelMinimum; level <= NumberedCompressionLevelMaximum;
                     ++level)
                    words.append(method + u'/' + QString::number(level));
            }
        }
        break;
    case TSetupValueKind::Architectures:
        words = ArchitectureIdentifiers();
        break;
    default:
        break;
    }
    for (const QString &word : words) {
        if (!Contains(AContext.Given, word))
            AItems.append(Item(word, word,
                               Same(word, directive->DefaultText()) ? QStringLiteral("Default") : QString()));
    }
}

void AddWords(const TCompletionContext &AContext, QList<TCompletionItem> &AItems)
{
    // Root in [Registry] takes its words from the registry roots, not from the section table.
    if (Same(AContext.Name, u"Root") && Same(AContext.Section, u"Registry")) {
        for (const QString &root : vocabulary::RegistryRootWords())
            AItems.append(Item(root, root, {}));
        return;
    }
    const TSectionDef *section = vocabulary::Section(AContext.Section);
    if (!section)
        return;
    for (const TWordDef &word : section->WordsOf(AContext.Name)) {
        const QString text = QString::fromLatin1(word.Word);
        // Only Current words are offered, and none that the value already has.
        if (word.State != TWordState::Current || Contains(AContext.Given, text))
            continue;
        AItems.append(Item(text, text, vocabulary::WordDescription(AContext.Section, AContext.Name, text)));
    }
}

void AddConstants(const TCompletionContext &AContext, QList<TCompletionItem> &AItems)
{
    // Registry-value constants are offered only for ValueData in [Registry].
    const bool registryValue = Same(AContext.Section, u"Registry") && Same(AContext.Name, u"ValueData");
    for (const TConstantDef &constant : vocabulary::Constants()) {
        if (constant.State != TConstantState::Current)
            continue;
        if (constant.Group == TConstantGroup::RegistryValue && !registryValue)
            continue;
        const QString text = QString::fromUtf8(constant.Text);
        // A constant with arguments inserts its name only; the user writes the arguments.
        QString insert = text;
        // For example, a text "{name:args}" inserts "{name:"; any constant starting "{%" inserts
        // "{%" alone.
        if (text.startsWith(u"{%"))
            insert = QStringLiteral("{%");
        else if (const qsizetype colon = text.indexOf(u':'); colon > 0)
            insert = text.left(colon + 1);
        AItems.append(Item(text, insert, QString::fromUtf8(constant.Description)));
    }
}

void AddCodeFunctions(QList<TCompletionItem> &AItems)
{
    // Event functions come first, then support functions, whose description starts with the
    // prototype line.
    for (const TEventFunctionDef &event : vocabulary::EventFunctionDefs()) {
        const QString name = QString::fromLatin1(event.Name);
        AItems.append(Item(name, name, QString::fromLatin1(event.Description)));
    }
    for (const TSupportFunctionDef &function : vocabulary::SupportFunctions()) {
        const QString name = QString::fromLatin1(function.Name);
        AItems.append(Item(name, name,
                           QString::fromLatin1(function.Prototype) + u'\n' +
                               QString::fromLatin1(function.Description)));
    }
}

} // namespace

bool IsCompletionWordChar(TCompletionKind AKind, QChar AChar)
{
    switch (AKind) {
    case K::DirectiveValue:
        // Each kind adds its own characters to letters, digits and '_'. These decide both where a
        // word starts and ends and what counts as closing text.
        return IsIdentChar(AChar) || AChar == u'/';
    case K::Constant:
        return IsIdentChar(AChar) || AChar == u'%' || AChar == u'\\' || AChar == u':';
    case K::DeclaredName:
        return IsIdentChar(AChar) || AChar == u'\\' || AChar == u'-';
    default:
        return IsIdentChar(AChar);
    }
}

TCompletionEdit CompletionEditFor(const QString &ALine, const TCompletionContext &AContext,
                                  const TCompletionItem &AItem)
{
    // The closing text is what the insert has after its last word character.
    QString word = AItem.Insert;
    qsizetype cut = word.size();
    // For example, "Flags: " as a Parameter gives the word "Flags" and the closing ": ". "{app}"
    // as a Constant gives the closing "}". "{reg:" gives no closing, since ':' is a Constant word
    // character.
    while (cut > 0 && !IsCompletionWordChar(AContext.Kind, word[cut - 1]))
        --cut;
    const QString closing = word.mid(cut);
    word.truncate(cut);

    TCompletionEdit edit;
    // The typed word from WordStart to WordEnd is replaced, with To kept at or after From and both
    // inside the line.
    edit.From = std::clamp(AContext.WordStart, 0, int(ALine.size()));
    edit.To = std::clamp(AContext.WordEnd, edit.From, int(ALine.size()));
    edit.Text = word;
    edit.CaretAfter = edit.From + int(word.size());
    const QStringView key = TrimView(closing);
    // A closing that is empty or only blanks is always inserted.
    if (key.isEmpty()) {
        edit.Text += closing;
        edit.CaretAfter += int(closing.size());
        return edit;
    }
    // "AppName =" and "Flags :" have their closing already, blanks before it or not; the caret
    // goes past it, and past the blank after ": " when there is one.
    const QStringView rest = QStringView(ALine).mid(edit.To);
    qsizetype at = 0;
    while (at < rest.size() && (rest[at] == u' ' || rest[at] == u'\t'))
        ++at;
    // For example, with the insert "Source: " on the line "Sou: x", rest is ": x" and the key ":"
    // matches. past becomes 2 after the blank, and the caret lands past ": " without adding text.
    if (!rest.mid(at).startsWith(key)) {
        edit.Text += closing;
        edit.CaretAfter += int(closing.size());
        return edit;
    }
    qsizetype past = at + key.size();
    if (closing.endsWith(u' ') && past < rest.size() && rest[past] == u' ')
        ++past;
    edit.CaretAfter += int(past);
    return edit;
}

QString SectionOfLine(const std::function<QString(int ALine)> &ALineText, int ALine)
{
    QString caption;
    // Searches upward from ALine itself, so a header line names its own section.
    for (int line = ALine; line >= 0; --line) {
        if (SectionHeaderCaption(ALineText(line), caption)) {
            // A comment after the bracket stays in the caption; the name ends at "]".
            const qsizetype close = caption.indexOf(u']');
            return TrimView(close < 0 ? QStringView(caption) : QStringView(caption).left(close)).toString();
        }
    }
    return {};
}

TCompletionContext CompletionContextAt(const QString &ALine, int ACaret, const QString &ASection,
                                       bool APascalPane)
{
    // The caret is clamped into the line before the text ahead of it is taken.
    const QString before = ALine.left(std::clamp(ACaret, 0, int(ALine.size())));
    TCompletionContext context;
    const QStringView trimmed = TrimLeftView(before);
    // "[" followed only by section characters is a header being typed, and its word starts just
    // after the "[".
    if (!APascalPane && trimmed.startsWith(u'[') && AllWordChars(trimmed.mid(1), K::Section)) {
        context.Kind = K::Section;
        context.WordStart = int(before.size() - trimmed.size()) + 1;
    } else if (APascalPane || Same(ASection, u"Code")) {
        context = CodeContext(before);
    } else if (Same(ASection, u"Setup")) {
        context = SetupContext(before);
    } else if (const TSectionDef *section = vocabulary::Section(ASection)) {
        context = EntryContext(ALine, before, *section);
    }
    if (context.Kind == K::None)
        return {};
    context.Section = APascalPane ? QStringLiteral("Code") : ASection;
    context.Prefix = before.mid(context.WordStart);
    context.WordEnd = int(before.size());
    // WordEnd runs on over word characters after the caret, so a completion replaces the whole
    // word.
    while (context.WordEnd < ALine.size() && IsCompletionWordChar(context.Kind, ALine[context.WordEnd]))
        ++context.WordEnd;
    // The parameter being typed over is not one the line already has.
    if (context.Kind == K::Parameter) {
        const QStringView word =
            QStringView(ALine).mid(context.WordStart, context.WordEnd - context.WordStart);
        // Only the first matching name is removed, so a parameter that appears twice on the line
        // still counts as given once.
        const auto at = std::find_if(context.Given.begin(), context.Given.end(),
                                     [word](const QString &AName) { return Same(AName, word); });
        if (at != context.Given.end())
            context.Given.erase(at);
    }
    return context;
}

QString DeclaringSectionOf(const QString &ASection, const QString &AParam)
{
    // Types in [Components] refers to [Types]. A Components, Tasks or Languages parameter refers
    // to the section of the same name, and anything else has no declaring section.
    if (Same(AParam, u"Types") && Same(ASection, u"Components"))
        return QStringLiteral("Types");
    for (const char *name : {"Components", "Tasks", "Languages"})
        if (Same(AParam, QString::fromLatin1(name)))
            return QString::fromLatin1(name);
    return {};
}

void CollectDeclaredNames(QStringView ALine, QStringList &ANames)
{
    // Comments, headers and preprocessor lines declare nothing. Otherwise the unquoted Name
    // parameter is added unless it is already there, case ignored.
    if (IsCommentLine(ALine) || IsSectionHeader(ALine) || TrimLeftView(ALine).startsWith(u'#'))
        return;
    TLineEntry entry;
    entry.SetAsText(ALine.toString());
    const QString name = UnquoteValue(entry.ParamText(u"Name"));
    if (!name.isEmpty() && !Contains(ANames, name))
        ANames.append(name);
}

QList<TCompletionItem> CompletionItems(const TCompletionContext &AContext, const TDeclaredNames &ANames)
{
    QList<TCompletionItem> items;
    switch (AContext.Kind) {
    case K::None:
        break;
    case K::Section:
        for (const QString &name : vocabulary::ScriptSectionNames())
            items.append(Item(name, name + u']', vocabulary::SectionDescription(name)));
        break;
    case K::Directive:
        for (const TSetupDirective &directive : SetupDirectives()) {
            if (!directive.IsObsolete())
                items.append(Item(directive.NameText(), directive.NameText() + u'=',
                                  vocabulary::DirectiveDescription(directive.NameText())));
        }
        break;
    case K::DirectiveValue:
        AddDirectiveValues(AContext, items);
        break;
    case K::Parameter:
        if (const TSectionDef *section = vocabulary::Section(AContext.Section)) {
            for (const TParamDef &param : section->Params) {
                const QString name = QString::fromLatin1(param.Name);
                if (!Contains(AContext.Given, name))
                    items.append(Item(name, name + QStringLiteral(": "),
                                      vocabulary::ParameterDescription(AContext.Section, name)));
            }
        }
        break;
    case K::Word:
        AddWords(AContext, items);
        break;
    case K::Constant:
        AddConstants(AContext, items);
        break;
    case K::DeclaredName: {
        const QString declaring = DeclaringSectionOf(AContext.Section, AContext.Name);
        // Without a declaring section or a names callback the list stays empty.
        if (declaring.isEmpty() || !ANames)
            break;
        const QString where = QStringLiteral("Declared in [%1]").arg(declaring);
        for (const QString &name : ANames(declaring))
            if (!Contains(AContext.Given, name))
                items.append(Item(name, name, where));
        break;
    }
    case K::CodeFunction:
        AddCodeFunctions(items);
        break;
    }
    // By name: the braces of a constant do not count, so "{autopf}" comes before "{autopf32}".
    const auto key = [](const QString &AText) {
        QStringView text(AText);
        if (text.startsWith(u'{') && text.endsWith(u'}'))
            text = text.mid(1, text.size() - 2);
        return text;
    };
    // The sort is stable, so items with equal keys keep the order they were added in.
    std::stable_sort(items.begin(), items.end(), [&key](const TCompletionItem &a, const TCompletionItem &b) {
        return key(a.Text).compare(key(b.Text), Qt::CaseInsensitive) < 0;
    });
    return items;
}

QList<TCompletionItem> FilterCompletionItems(const QList<TCompletionItem> &AItems, QStringView APrefix)
{
    QList<TCompletionItem> kept;
    for (const TCompletionItem &item : AItems)
        if (item.Text.startsWith(APrefix, Qt::CaseInsensitive))
            kept.append(item);
    return kept;
}

} // namespace varnook
