/*
 * Checks one script line at a time for mistakes the compiler would report, and records facts about
 * it, such as declared and referenced names, a single directive set and an include, for checks
 * across lines. CheckLine skips blank lines, passes preprocessor lines to the shared preprocessor
 * state, and drops lines that state removes. Other lines go to CheckKeptLine, which hands section
 * headers, [Code], [Setup] and entry-section lines to their own checkers. A line with inline
 * preprocessor parts is checked in expanded form, and its columns are then mapped back.
 * TLineContext carries the section, the preprocessor state and the depth from line to line, so
 * lines must be checked in order.
 */
#include "check/LineChecker.h"

#include "check/ConstantScan.h"
#include "check/EntryParams.h"
#include "check/Suggestion.h"
#include "check/ValueForms.h"
#include "script/TextUtils.h"
#include "script/vocabulary/LaterVersions.h"
#include "script/vocabulary/RegistryRoots.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/vocabulary/SetupDirectives.h"
#include "script/vocabulary/WordMatch.h"

#include <QVarLengthArray>

#include <cstring>

namespace varnook {

namespace {

using Sev = TProblemSeverity;

// This is the one way every checker here appends to AFacts.Problems.
void Add(TLineFacts &AFacts, Sev ASeverity, const QString &AMessage, int AStart, int AEnd)
{
    AddLineProblem(AFacts.Problems, ASeverity, AMessage, AStart, AEnd);
}

// This only makes sense when APart is a view into ALine; the pointer difference is then its
// column.
int Column(QStringView ALine, QStringView APart)
{
    return int(APart.data() - ALine.data());
}

// ---- words of later versions ---------------------------------------------------------------

// Whether the compiler of AVersion takes the later word; else adds the Error that says which
// version does. False when the word is no later version's either.
bool JudgeLaterWord(TLaterWordKind AKind, QStringView AWhere, QStringView AWord, const QString &AWhat,
                    qint64 AVersion, int AStart, int AEnd, TLineFacts &AFacts)
{
    const TLaterWord *later = vocabulary::LaterWord(AKind, AWhere, AWord);
    if (!later)
        return false;
    // A word that a later version knows returns true even when the compiler is new enough, so
    // callers skip their unknown-word error in both cases.
    if (AVersion < later->Since)
        Add(AFacts, Sev::Error,
            QStringLiteral("%1 \"%2\" needs Inno Setup %3 or later; the compiler is %4")
                .arg(AWhat, AWord.toString(), VersionText(later->Since), VersionText(AVersion)),
            AStart, AEnd);
    return true;
}

// ---- preprocessor and section headers ----------------------------------------------------

// The directive word of a preprocessor line ("#  ifdef X" gives "ifdef").
QStringView PreprocessorWord(QStringView ATrimmed)
{
    // It skips the '#' and any blanks after it, then takes the run of letters; a line of just "#"
    // gives an empty word.
    QStringView rest = TrimLeftView(ATrimmed.sliced(1));
    qsizetype end = 0;
    while (end < rest.size() && rest[end].isLetter())
        ++end;
    return rest.first(end);
}

void CheckPreprocessorLine(QStringView ATrimmed, TLineContext &AContext, TLineFacts &AFacts)
{
    const QStringView word = PreprocessorWord(ATrimmed);
    // The region is read before ApplyPpLine because the line itself may change it.
    const bool dropped = AContext.Pp.Region() == TPpRegion::Dropped;
    ApplyPpLine(ATrimmed, AContext.Pp);
    // Depth counts open conditionals: each opening word raises it, and endif lowers it but never
    // below zero.
    for (const char *opening : {"if", "ifdef", "ifndef", "ifexist", "ifnexist"})
        if (vocabulary::SameWord(opening, word)) {
            ++AContext.Depth;
            return;
        }
    if (vocabulary::SameWord("endif", word)) {
        AContext.Depth = qint16(std::max(0, AContext.Depth - 1));
        return;
    }
    // An include inside a dropped region is not recorded.
    if (!dropped && vocabulary::SameWord("include", word)) {
        // The path is what follows the word "include" (7 characters), trimmed.
        const qsizetype at = IndexOfText(u"include", ATrimmed);
        AFacts.Include = Trim(ATrimmed.sliced(at + 7));
    }
}

// A known entry section gets its index in vocabulary::Sections(), which CheckKeptLine later uses
// as a direct index. [Setup], [Code], other compiler sections and unknown names get the fixed
// codes of TLineContext.
qint16 SectionCode(QStringView AName)
{
    const auto sections = vocabulary::Sections();
    for (std::size_t i = 0; i < sections.size(); ++i)
        if (vocabulary::SameWord(sections[i].Name, AName))
            return qint16(i);
    if (vocabulary::SameWord("Setup", AName))
        return TLineContext::SetupSection;
    if (vocabulary::SameWord("Code", AName))
        return TLineContext::CodeSection;
    if (vocabulary::CompilerSection(AName))
        return TLineContext::OtherSection;
    return TLineContext::UnknownSection;
}

void CheckHeader(QStringView ALine, QStringView ATrimmed, TLineContext &AContext, TLineFacts &AFacts)
{
    // The brackets are dropped and the rest trimmed: "[ Files ]" gives "Files".
    const QStringView name = TrimView(ATrimmed.sliced(1, ATrimmed.size() - 2));
    AContext.Section = SectionCode(name);
    AFacts.SetupHeader = AContext.Section == TLineContext::SetupSection;
    if (AContext.Section != TLineContext::UnknownSection)
        return;
    // Sections of other tools ([_ISTool], this program's own) are skipped on purpose.
    if (name.startsWith(u'_') || StartsText(u"Varnook_", name) || HasUnknownPpPart(name))
        return;
    // A section that only a later version knows gets the version error instead of the
    // unknown-section warning.
    if (JudgeLaterWord(TLaterWordKind::Section, u"", name, QStringLiteral("The section"), AContext.Pp.Version,
                       Column(ALine, ATrimmed), Column(ALine, ATrimmed) + int(ATrimmed.size()), AFacts))
        return;
    // The hint draws only on compiler section names.
    const QString hint = DidYouMean(name, u"sections", [](const auto &AVisit) {
        for (const char *section : vocabulary::CompilerSections())
            AVisit(QString::fromLatin1(section));
    });
    Add(AFacts, Sev::Warning,
        QStringLiteral("Unknown section \"[%1]\"; the compiler skips its lines%2").arg(name.toString(), hint),
        Column(ALine, ATrimmed), Column(ALine, ATrimmed) + int(ATrimmed.size()));
}

// ---- names of [Code] routines ------------------------------------------------------------

// A part of the line the preprocessor decides and the checker cannot tell.
bool HasPreprocessorPart(QStringView AText)
{
    return HasUnknownPpPart(AText);
}

bool IsIdentifierStart(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

bool IsIdentifierChar(QChar c)
{
    return IsIdentifierStart(c) || (c >= u'0' && c <= u'9');
}

void AddFunctionRef(QStringView AName, int AStart, TLineFacts &AFacts)
{
    AFacts.References.append(
        {TNameKind::Function, AsciiLowerCase(AName), AName.toString(), AStart, AStart + int(AName.size())});
}

// The functions a boolean expression of [Code] calls ("not IsWin64 and IsX('a')"): every name but
// the operators and the words yes/no, outside the arguments.
void CollectFunctionCalls(QStringView AExpression, int AColumn, TLineFacts &AFacts)
{
    // depth tracks parentheses, so names inside argument lists are not taken as calls.
    int depth = 0;
    qsizetype i = 0;
    while (i < AExpression.size()) {
        const QChar c = AExpression[i];
        // Quoted text is skipped up to the next quote of the same kind; an unclosed quote ends the
        // scan.
        if (c == u'\'' || c == u'"') {
            const qsizetype close = AExpression.indexOf(c, i + 1);
            i = close < 0 ? AExpression.size() : close + 1;
            continue;
        }
        if (c == u'(' || c == u')') {
            depth += c == u'(' ? 1 : -1;
            ++i;
            continue;
        }
        if (!IsIdentifierStart(c)) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < AExpression.size() && IsIdentifierChar(AExpression[end]))
            ++end;
        const QStringView word = AExpression.sliced(i, end - i);
        bool isOperator = false;
        for (const char *op : {"and", "or", "not", "xor", "true", "false", "yes", "no"})
            isOperator = isOperator || vocabulary::SameWord(op, word);
        // The check on the character before keeps a name glued to a digit out: in "2abc" the '2'
        // is skipped, then "abc" follows an identifier character and is not taken.
        if (depth == 0 && !isOperator && (i == 0 || !IsIdentifierChar(AExpression[i - 1])))
            AddFunctionRef(word, AColumn + int(i), AFacts);
        i = end;
    }
}

// The getters "{code:Name|Param}" of a value names.
void CollectCodeConstants(QStringView AValue, int AColumn, TLineFacts &AFacts)
{
    // Each "{code:" must be followed by an identifier that ends at '|', '}' or the end of the
    // value. For "{code:GetDir|x}" at offset 0, GetDir is recorded at column AColumn + 6.
    for (qsizetype at = IndexOfText(u"{code:", AValue); at >= 0;) {
        qsizetype start = at + 6, end = start;
        while (end < AValue.size() && IsIdentifierChar(AValue[end]))
            ++end;
        if (end > start && IsIdentifierStart(AValue[start]) &&
            (end == AValue.size() || AValue[end] == u'|' || AValue[end] == u'}'))
            AddFunctionRef(AValue.sliced(start, end - start), AColumn + int(start), AFacts);
        const qsizetype next = IndexOfText(u"{code:", AValue.sliced(end));
        // The next search runs on the text from end, so the offset it finds is added back to end.
        at = next < 0 ? -1 : end + next;
    }
}

// A routine [Code] declares: "function Name", "procedure Name" at the start of a line.
void CollectCodeDeclaration(QStringView ATrimmed, TLineFacts &AFacts)
{
    for (const char *keyword : {"function", "procedure"}) {
        const qsizetype length = qsizetype(std::strlen(keyword));
        // The keyword must be followed by a non-identifier character, so "functional" is not taken
        // for "function", and "function" alone, with nothing after it, is not taken either.
        if (ATrimmed.size() <= length || !vocabulary::SameWord(keyword, ATrimmed.first(length)) ||
            IsIdentifierChar(ATrimmed[length]))
            continue;
        const QStringView rest = TrimLeftView(ATrimmed.sliced(length));
        qsizetype end = 0;
        // PpUnknownMark is let into the name so that a name partly written by the preprocessor is
        // not cut short; it is then recorded with an empty key.
        while (end < rest.size() && (IsIdentifierChar(rest[end]) || rest[end] == PpUnknownMark))
            ++end;
        const QStringView name = rest.first(end);
        if (!name.isEmpty())
            AFacts.Declarations.append(
                {TNameKind::Function, HasPreprocessorPart(name) ? QString() : AsciiLowerCase(name)});
        // Only the first keyword that matches is used.
        return;
    }
}

// ---- [Setup] ------------------------------------------------------------------------------

// The files a directive names that the compiler reads: they must be there when it compiles.
bool NamesFileToRead(QStringView AName, bool &AList)
{
    // The wizard image directives take lists separated by commas; AList tells the caller to split
    // them.
    AList =
        vocabulary::SameWord("WizardImageFile", AName) || vocabulary::SameWord("WizardSmallImageFile", AName);
    if (AList)
        return true;
    for (const char *directive : {"LicenseFile", "InfoBeforeFile", "InfoAfterFile", "SetupIconFile"})
        if (vocabulary::SameWord(directive, AName))
            return true;
    return false;
}

void CheckDirectiveFile(const TSetupDirective &ADirective, const QString &AValue, int AStart, int AEnd,
                        const TSourceJudge &AJudge, TLineFacts &AFacts)
{
    bool list = false;
    // Nothing is judged when there is no judge, when the directive names no file the compiler
    // reads, or when a constant or preprocessor part leaves the path unknown.
    if (!AJudge || !NamesFileToRead(QString::fromLatin1(ADirective.Name), list) || AValue.contains(u'{') ||
        HasUnknownPpPart(AValue))
        return;
    // The wizard images take several files, separated by commas, for different screen scales.
    const QStringList files = list ? AValue.split(u',', Qt::SkipEmptyParts) : QStringList{AValue};
    for (const QString &part : files) {
        const QString file = Trim(part);
        if (file.isEmpty())
            continue;
        // The judge may give no answer; only a definite false raises the error, which is marked
        // MissingFile.
        const std::optional<bool> exists = AJudge(file);
        if (exists && !*exists) {
            Add(AFacts, Sev::Error,
                QStringLiteral("No file matches \"%1\", which %2 names").arg(file, ADirective.NameText()),
                AStart, AEnd);
            AFacts.Problems.last().Kind = TProblemKind::MissingFile;
        }
    }
}

void CheckSetupLine(QStringView ALine, const TLineContext &AContext, const TSourceJudge &AJudge,
                    TLineFacts &AFacts)
{
    const QStringView trimmedLine = TrimView(ALine);
    // A line that starts with '=' has no name to look up, so this error is the only one given.
    if (trimmedLine.startsWith(u'=')) {
        Add(AFacts, Sev::Error, QStringLiteral("Missing directive name before \"=\""),
            Column(ALine, trimmedLine), Column(ALine, trimmedLine) + 1);
        return;
    }
    const QStringView name = SetupDirectiveName(ALine);
    // A name with a constant or preprocessor part cannot be looked up; it is flagged as an unknown
    // directive, as a mistyped one is below.
    if (name.isEmpty() || name.contains(u'{') || HasUnknownPpPart(name)) {
        if (!name.isEmpty())
            AFacts.UnknownDirective = true;
        return;
    }
    const int start = Column(ALine, name), end = start + int(name.size());
    const TSetupDirective *directive = FindSetupDirective(name);
    if (!directive && JudgeLaterWord(TLaterWordKind::Directive, u"", name, QStringLiteral("The directive"),
                                     AContext.Pp.Version, start, end, AFacts))
        return;
    if (!directive) {
        const QString hint = DidYouMean(name, u"[Setup]", [](const auto &AVisit) {
            for (const TSetupDirective &d : SetupDirectives())
                if (!d.IsObsolete())
                    AVisit(d.NameText());
        });
        Add(AFacts, Sev::Error,
            QStringLiteral("Unknown [Setup] directive \"%1\"%2").arg(name.toString(), hint), start, end);
        // Likely a required directive mistyped: that is the mistake to show, not its absence.
        AFacts.UnknownDirective = true;
        return;
    }
    if (directive->IsObsolete())
        Add(AFacts, Sev::Warning,
            QStringLiteral("The directive \"%1\" is obsolete; Inno Setup 6.4 ignores it")
                .arg(directive->NameText()),
            start, end);
    // A non-repeatable directive in kept text is recorded with its index in SetupDirectives() and
    // its columns. In text the preprocessor may or may not keep, which is the only other region
    // that gets here, it is recorded only as MaybeDirective, whether or not it may repeat.
    if (AContext.Pp.Region() == TPpRegion::Kept && !directive->MayRepeat) {
        AFacts.Directive = int(directive - SetupDirectives().constData());
        AFacts.DirectiveStart = start;
        AFacts.DirectiveEnd = end;
    } else if (AContext.Pp.Region() != TPpRegion::Kept) {
        AFacts.MaybeDirective = int(directive - SetupDirectives().constData());
    }
    const qsizetype equals = ALine.indexOf(u'=');
    // rawValue is the text after '=' as written, used for columns and constant scans, while value
    // is the value as SetupDirectiveValue reads it.
    const QStringView rawValue = TrimView(ALine.sliced(equals + 1));
    const int valueStart = Column(ALine, rawValue), valueEnd = valueStart + int(rawValue.size());
    const QString value = SetupDirectiveValue(ALine);
    if (vocabulary::SameWord("SourceDir", name))
        AFacts.SourceDirValue = value.isEmpty() ? QStringLiteral(".") : value;
    AFacts.DirectiveValue = value;
    QString judged = value;
    // For a Words value such as "modern dynamic", each word a later version adds is judged against
    // the compiler version and left out, and the remaining words are judged as usual.
    if (directive->Kind == TSetupValueKind::Words && value.contains(u' ')) {
        // Later versions add words to some values ("modern dynamic"): those apart, the rest is
        // judged as 6.4 reads it.
        QStringList kept;
        bool later = false;
        for (const QString &word : value.split(u' ', Qt::SkipEmptyParts)) {
            if (JudgeLaterWord(TLaterWordKind::DirectiveWord, name, word,
                               QStringLiteral("The %1 word").arg(directive->NameText()), AContext.Pp.Version,
                               valueStart, valueEnd, AFacts))
                later = true;
            else
                kept.append(word);
        }
        if (later) {
            // If any problem already stands on this line, whether a version error or an earlier
            // warning such as obsolete, the value is not judged any further.
            if (!AFacts.Problems.isEmpty())
                return;
            judged = kept.join(u' ');
        }
    }
    // At most one of these branches runs: a value error, else a value warning, else collection of
    // constants and calls. The warning is judged on the full value, not on the kept words.
    if (const QString problem = SetupValueProblem(*directive, judged); !problem.isEmpty())
        Add(AFacts, Sev::Error, problem, valueStart, valueEnd);
    else if (const QString warning = SetupValueWarning(*directive, value); !warning.isEmpty())
        Add(AFacts, Sev::Warning, warning, valueStart, valueEnd);
    else if (directive->ExpandsConstants) {
        CheckConstants(rawValue, valueStart, AFacts.Problems);
        CollectCodeConstants(rawValue, valueStart, AFacts);
    } else if (directive->Kind == TSetupValueKind::YesNoOrExpression && !IsBooleanWord(value) &&
               !HasPreprocessorPart(value))
        CollectFunctionCalls(rawValue, valueStart, AFacts);
    // File existence is checked whatever the value checks found.
    CheckDirectiveFile(*directive, value, valueStart, valueEnd, AJudge, AFacts);
}

// ---- entry sections -----------------------------------------------------------------------

TNameKind DeclaredKind(const TSectionDef &ASection, bool &ADeclares)
{
    // Components, Tasks, Languages and Types declare names of their own kind; for any other
    // section ADeclares is false and the kind returned has no meaning.
    ADeclares = true;
    if (std::strcmp(ASection.Name, "Components") == 0)
        return TNameKind::Component;
    if (std::strcmp(ASection.Name, "Tasks") == 0)
        return TNameKind::Task;
    if (std::strcmp(ASection.Name, "Languages") == 0)
        return TNameKind::Language;
    if (std::strcmp(ASection.Name, "Types") == 0)
        return TNameKind::Type;
    ADeclares = false;
    return TNameKind::Component;
}

// The names in a Components/Tasks/Languages expression or a Types list: every word but the
// operators, each with its place in the line.
void CollectReferences(QStringView ALine, const TEntryParam &AParam, TNameKind AKind, TLineFacts &AFacts)
{
    // It works on the raw value as written, so columns index the line; blanks, quotes, commas and
    // parentheses separate words.
    const QStringView raw = ALine.sliced(AParam.ValueStart, AParam.ValueEnd - AParam.ValueStart);
    qsizetype i = 0;
    while (i < raw.size()) {
        const QChar c = raw[i];
        if (c <= u' ' || c == u'(' || c == u')' || c == u'"' || c == u',') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < raw.size() && raw[end] > u' ' && raw[end] != u'(' && raw[end] != u')' &&
               raw[end] != u'"' && raw[end] != u',')
            ++end;
        const QStringView word = raw.sliced(i, end - i);
        bool isOperator = false;
        for (const char *op : {"and", "or", "not"})
            isOperator = isOperator || vocabulary::SameWord(op, word);
        // "!" marks a task unchecked or a component excluded by default; "*" a task of a group.
        QStringView name = word;
        // Leading '!' and '*' are stripped, so "!main" refers to main and its column starts after
        // the marks.
        while (!name.isEmpty() && (name.front() == u'!' || name.front() == u'*'))
            name = name.sliced(1);
        if (!isOperator && !name.isEmpty() && !HasPreprocessorPart(name))
            AFacts.References.append({AKind, AsciiLowerCase(name), name.toString(),
                                      AParam.ValueStart + Column(raw, name),
                                      AParam.ValueStart + Column(raw, name) + int(name.size())});
        i = end;
    }
}

// Splits the raw value on blanks and quotes and judges each word against the section's words for
// that parameter, or against registry roots for Root. Current words are appended to AWordsSeen,
// and AChoice adds an error when more than one word is given.
void CheckWords(const TSectionDef &ASection, const TEntryParam &AParam, QStringView ALine, bool AChoice,
                qint64 AVersion, QStringList &AWordsSeen, TLineFacts &AFacts)
{
    const QStringView raw = ALine.sliced(AParam.ValueStart, AParam.ValueEnd - AParam.ValueStart);
    const QStringView paramName = AParam.Name;
    const bool isRoot = vocabulary::SameWord("Root", AParam.Name);
    int count = 0;
    qsizetype i = 0;
    while (i < raw.size()) {
        if (raw[i] <= u' ' || raw[i] == u'"') {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < raw.size() && raw[end] > u' ' && raw[end] != u'"')
            ++end;
        const QStringView word = raw.sliced(i, end - i);
        const int start = AParam.ValueStart + int(i), stop = AParam.ValueStart + int(end);
        i = end;
        // The count includes words with preprocessor parts, so a Choice value is still held to one
        // word.
        ++count;
        if (HasPreprocessorPart(word))
            continue;
        if (isRoot) {
            if (!vocabulary::RegistryRoot(word))
                Add(AFacts, Sev::Error,
                    QStringLiteral("Unknown registry root \"%1\"%2")
                        .arg(word.toString(), DidYouMean(word, u"roots",
                                                         [](const auto &AVisit) {
                                                             for (const QString &r :
                                                                  vocabulary::RegistryRootWords())
                                                                 AVisit(r);
                                                         })),
                    start, stop);
            continue;
        }
        const TWordDef *def = ASection.Word(AParam.Name, word);
        // Only Flags words are looked up among later versions; an unknown value of any other
        // parameter goes straight to the unknown error.
        if (!def && vocabulary::SameWord("Flags", AParam.Name) &&
            JudgeLaterWord(TLaterWordKind::Flag, QString::fromLatin1(ASection.Name), word,
                           QStringLiteral("The flag"), AVersion, start, stop, AFacts))
            continue;
        if (!def) {
            const QString hint =
                DidYouMean(word, QString::fromLatin1(ASection.Name) + u':' + paramName.toString(),
                           [&](const auto &AVisit) {
                               for (const TWordDef &w : ASection.WordsOf(AParam.Name))
                                   if (w.State == TWordState::Current)
                                       AVisit(QString::fromLatin1(w.Word));
                           });
            Add(AFacts, Sev::Error,
                QStringLiteral("Unknown %1 \"%2\" in [%3]%4")
                    .arg(vocabulary::SameWord("Flags", AParam.Name)
                             ? QStringLiteral("flag")
                             : QStringLiteral("%1 value").arg(paramName),
                         word.toString(), QString::fromLatin1(ASection.Name), hint),
                start, stop);
            continue;
        }
        // Removed and obsolete words are not added to AWordsSeen, so the flag-pair and flag-need
        // checks never see them.
        if (def->State == TWordState::Removed)
            Add(AFacts, Sev::Error,
                QStringLiteral("Inno Setup 6.4 no longer takes \"%1\" in %2").arg(word.toString(), paramName),
                start, stop);
        else if (def->State == TWordState::Obsolete)
            Add(AFacts, Sev::Warning,
                QStringLiteral("\"%1\" is obsolete%2")
                    .arg(word.toString(), *def->Replacement ? QStringLiteral("; use \"%1\" instead")
                                                                  .arg(QString::fromLatin1(def->Replacement))
                                                            : QString()),
                start, stop);
        else
            AWordsSeen.append(word.toString());
    }
    if (AChoice && count > 1)
        Add(AFacts, Sev::Error, QStringLiteral("%1 takes one word").arg(paramName), AParam.ValueStart,
            AParam.ValueEnd);
}

// Any parameter not named Components, Tasks or Languages is taken as one that names types.
TNameKind ReferredKind(const TParamDef &AParam)
{
    if (std::strcmp(AParam.Name, "Components") == 0)
        return TNameKind::Component;
    if (std::strcmp(AParam.Name, "Tasks") == 0)
        return TNameKind::Task;
    if (std::strcmp(AParam.Name, "Languages") == 0)
        return TNameKind::Language;
    return TNameKind::Type;
}

// A [Files] Source that matches nothing, unless the entry says that is fine.
void CheckSource(const QList<TEntryParam> &AParams, const QStringList &AFlags, const TSourceJudge &AJudge,
                 TLineFacts &AFacts)
{
    // Either flag allows a missing source, so nothing is checked.
    for (const QString &flag : AFlags)
        if (SameText(flag, u"external") || SameText(flag, u"skipifsourcedoesntexist"))
            return;
    // Only the first Source with sound quotes is judged. An empty value, a constant, a
    // preprocessor part or a missing judge ends the check without an error.
    for (const TEntryParam &param : AParams) {
        if (!vocabulary::SameWord("Source", param.Name) || param.BadQuotes)
            continue;
        // A constant (or a preprocessor expression) makes the path something only the compiler
        // can work out.
        if (param.Value.isEmpty() || param.Value.contains(u'{') || HasUnknownPpPart(param.Value) || !AJudge)
            return;
        const std::optional<bool> exists = AJudge(param.Value);
        if (exists && !*exists) {
            Add(AFacts, Sev::Error, QStringLiteral("No file matches the source \"%1\"").arg(param.Value),
                param.ValueStart, param.ValueEnd);
            AFacts.Problems.last().Kind = TProblemKind::MissingFile;
        }
        return;
    }
}

// Judges each parameter against the section, then what the line needs as a whole: required
// parameters, excluded flag pairs, flag needs, the [Files] source and the names it declares.
void CheckEntryLine(QStringView ALine, const TSectionDef &ASection, const TSourceJudge &ASourceJudge,
                    qint64 AVersion, TLineFacts &AFacts)
{
    const QList<TEntryParam> params = SplitEntryParams(ALine);
    // A part the preprocessor writes outside any value may be whole parameters: what the line
    // lacks or holds in all is then unknown. One inside a value hides only that value's words.
    bool preprocessed = false;
    for (const TEntryParam &param : params)
        preprocessed = preprocessed || HasPreprocessorPart(param.Name);
    QStringList flags;
    QVarLengthArray<const TParamDef *, 16> seen;
    bool misspelt = false;     // an unknown name is likely the required parameter mistyped
    bool flagsUnknown = false; // the preprocessor writes some of the words
    const QLatin1String section(ASection.Name);
    for (const TEntryParam &param : params) {
        // A name with a constant or preprocessor part cannot be looked up and is passed over.
        if (param.Name.contains(u'{') || HasPreprocessorPart(param.Name))
            continue;
        // A piece without a colon never matches a parameter, so it gets the not-a-parameter error.
        const TParamDef *def = param.HasColon ? ASection.Param(param.Name) : nullptr;
        if (!def && param.HasColon &&
            JudgeLaterWord(TLaterWordKind::Parameter, QString(section), param.Name,
                           QStringLiteral("The parameter"), AVersion, param.NameStart, param.NameEnd, AFacts))
            continue;
        if (!def) {
            const QString hint = DidYouMean(param.Name, QString(section), [&](const auto &AVisit) {
                for (const TParamDef &p : ASection.Params)
                    AVisit(QString::fromLatin1(p.Name));
            });
            Add(AFacts, Sev::Error,
                QString::fromLatin1(param.HasColon
                                        ? "Unknown parameter \"%1\" in [%2]%3"
                                        : "\"%1\" is not a parameter of [%2]: a parameter is written "
                                          "\"Name: value\"%3")
                    .arg(param.Name.toString(), section, hint),
                param.NameStart, param.NameEnd);
            // misspelt turns off every required-parameter error for this line.
            misspelt = true;
            continue;
        }
        // seen holds the definitions already met, so only the first parameter of a name has its
        // value judged; each later one is only reported.
        if (seen.contains(def)) {
            Add(AFacts, Sev::Error,
                QStringLiteral("Parameter \"%1\" is given twice").arg(QString::fromLatin1(def->Name)),
                param.NameStart, param.NameEnd);
            continue;
        }
        seen.append(def);
        if (param.BadQuotes) {
            Add(AFacts, Sev::Error,
                QStringLiteral("Mismatched or misplaced quotes in parameter \"%1\"")
                    .arg(QString::fromLatin1(def->Name)),
                param.ValueStart, param.ValueEnd);
            continue;
        }
        const QStringView raw = ALine.sliced(param.ValueStart, param.ValueEnd - param.ValueStart);
        // With a preprocessor part in the value, Text still has its constants scanned, Words still
        // has its words judged, though flagsUnknown then stops the flag checks below, and names
        // are still collected; other kinds are skipped.
        if (HasPreprocessorPart(raw)) {
            // Only the parts outside what the preprocessor writes are judged.
            if (def->Kind == TParamKind::Text) {
                CheckConstants(raw, param.ValueStart, AFacts.Problems);
                CollectCodeConstants(raw, param.ValueStart, AFacts);
            } else if (def->Kind == TParamKind::Words) {
                flagsUnknown = true;
                CheckWords(ASection, param, ALine, false, AVersion, flags, AFacts);
            } else if (def->Kind == TParamKind::Names || def->Kind == TParamKind::NameList) {
                CollectReferences(ALine, param, ReferredKind(*def), AFacts);
            }
            continue;
        }
        switch (def->Kind) {
        case TParamKind::Text:
            CheckConstants(raw, param.ValueStart, AFacts.Problems);
            CollectCodeConstants(raw, param.ValueStart, AFacts);
            break;
        case TParamKind::Function:
            CollectFunctionCalls(raw, param.ValueStart, AFacts);
            break;
        case TParamKind::Words:
            CheckWords(ASection, param, ALine, false, AVersion, flags, AFacts);
            break;
        case TParamKind::Choice:
            CheckWords(ASection, param, ALine, true, AVersion, flags, AFacts);
            break;
        case TParamKind::Integer:
            // An empty value is not reported here.
            if (!param.Value.isEmpty() && !IsInteger(param.Value))
                Add(AFacts, Sev::Error,
                    QStringLiteral("%1 takes a whole number, not \"%2\"")
                        .arg(QString::fromLatin1(def->Name), param.Value),
                    param.ValueStart, param.ValueEnd);
            break;
        case TParamKind::Version:
            // An empty value is not reported here either.
            if (!param.Value.isEmpty() && !IsWindowsVersion(param.Value))
                Add(AFacts, Sev::Error,
                    QStringLiteral("%1 takes a Windows version such as \"6.1sp1\", not \"%2\"")
                        .arg(QString::fromLatin1(def->Name), param.Value),
                    param.ValueStart, param.ValueEnd);
            break;
        case TParamKind::Names:
        case TParamKind::NameList:
            CollectReferences(ALine, param, ReferredKind(*def), AFacts);
            break;
        case TParamKind::Literal:
        case TParamKind::Permissions:
            break;
        }
    }

    // What the line needs beside what it has: required parameters, flag pairs, flag needs.
    if (!preprocessed) {
        // A required parameter is reported only when it is not seen, no name on the line was
        // misspelt, and its NotRequiredWithFlag flag is neither present nor possibly written by
        // the preprocessor. Whole-line errors use columns 0, 0, which MapToWrittenLine leaves
        // alone.
        for (const TParamDef &def : ASection.Params)
            if (def.Required && !misspelt && !seen.contains(&def) &&
                !(*def.NotRequiredWithFlag &&
                  (flagsUnknown ||
                   flags.contains(QString::fromLatin1(def.NotRequiredWithFlag), Qt::CaseInsensitive))))
                Add(AFacts, Sev::Error,
                    QStringLiteral("Required parameter \"%1\" is missing").arg(QString::fromLatin1(def.Name)),
                    0, 0);
        // Each pair of flags is tested once: with three flags, the pairs are (0,1), (0,2) and
        // (1,2).
        for (qsizetype a = 0; a < flags.size(); ++a)
            for (qsizetype b = a + 1; b < flags.size(); ++b)
                if (ASection.Excludes(u"Flags", flags[a], flags[b]))
                    Add(AFacts, Sev::Error,
                        QStringLiteral("Flags \"%1\" and \"%2\" cannot be used together")
                            .arg(flags[a], flags[b]),
                        0, 0);
        // With unknown flags no need can be judged, so the loop runs over an empty span.
        for (const TFlagNeed &need : flagsUnknown ? std::span<const TFlagNeed>() : ASection.Needs) {
            const QString needed = QString::fromLatin1(need.NeededFlag);
            bool has = false;
            for (const QString &f : flags)
                has = has || SameText(f, needed);
            if (has)
                continue;
            // A need is set off either by a flag word on the line or by a parameter that is
            // present; only then is the absent needed flag an error.
            const bool byFlag = vocabulary::SameWord("Flags", QString::fromLatin1(need.Param));
            bool needs = false;
            QString what;
            if (byFlag) {
                for (const QString &f : flags)
                    if (vocabulary::SameWord(need.Word, f)) {
                        needs = true;
                        what = QStringLiteral("flag \"%1\"").arg(f);
                    }
            } else {
                for (const TParamDef *p : seen)
                    if (vocabulary::SameWord(need.Param, QString::fromLatin1(p->Name))) {
                        needs = true;
                        what = QStringLiteral("parameter \"%1\"").arg(QString::fromLatin1(p->Name));
                    }
            }
            if (needs)
                Add(AFacts, Sev::Error, QStringLiteral("The %1 needs the flag \"%2\"").arg(what, needed), 0,
                    0);
        }
    }

    // The [Files] source is checked only when all parameters and flags are known, since a hidden
    // flag such as external could allow a missing source.
    if (std::strcmp(ASection.Name, "Files") == 0 && !preprocessed && !flagsUnknown)
        CheckSource(params, flags, ASourceJudge, AFacts);

    // Each Name parameter of a declaring section records a lower-cased declaration; a value with a
    // preprocessor part records an empty key.
    bool declares = false;
    const TNameKind kind = DeclaredKind(ASection, declares);
    if (declares)
        for (const TEntryParam &param : params)
            if (vocabulary::SameWord("Name", param.Name))
                AFacts.Declarations.append(
                    {kind, HasPreprocessorPart(param.Value) ? QString() : AsciiLowerCase(param.Value)});
}

} // namespace

bool ContinuesOnNextLine(QStringView ALine)
{
    const QStringView text = TrimRightView(ALine);
    // A line continues when its last non-blank character is a backslash with a blank or control
    // character just before it; a backslash glued to text does not continue the line.
    return text.size() >= 2 && text.back() == u'\\' && text[text.size() - 2] <= u' ';
}

namespace {

void CheckKeptLine(QStringView ALine, QStringView trimmed, TLineContext &AContext,
                   const TSourceJudge &ASourceJudge, TLineFacts &AFacts)
{
    // The header test comes first, so a bracketed line always changes the section, even inside
    // [Code].
    if (trimmed.startsWith(u'[') && trimmed.endsWith(u']')) {
        CheckHeader(ALine, trimmed, AContext, AFacts);
        return;
    }
    // [Code] lines are only scanned for routine declarations; the ';' comment test below does not
    // apply to them.
    if (AContext.Section == TLineContext::CodeSection) {
        CollectCodeDeclaration(trimmed, AFacts);
        return;
    }
    if (trimmed.startsWith(u';'))
        return;
    if (AContext.Section == TLineContext::SetupSection) {
        CheckSetupLine(ALine, AContext, ASourceJudge, AFacts);
        return;
    }
    // Only a non-negative section code indexes vocabulary::Sections(); any other code is left
    // unchecked.
    if (AContext.Section < 0)
        return;
    const TSectionDef &section = vocabulary::Sections()[std::size_t(AContext.Section)];
    CheckEntryLine(ALine, section, ASourceJudge, AContext.Pp.Version, AFacts);
}

// Puts what was found on the expanded line back on the line as written.
void MapToWrittenLine(const TPpExpansion &AExpansion, TLineFacts &AFacts)
{
    for (TProblem &problem : AFacts.Problems) {
        // Problems whose start and end are equal, such as the whole-line ones at 0, 0, keep their
        // columns.
        if (problem.StartColumn == problem.EndColumn)
            continue;
        problem.StartColumn = AExpansion.LineColumn(problem.StartColumn, false);
        problem.EndColumn = AExpansion.LineColumn(problem.EndColumn, true);
    }
    for (TNameRef &ref : AFacts.References) {
        ref.StartColumn = AExpansion.LineColumn(ref.StartColumn, false);
        ref.EndColumn = AExpansion.LineColumn(ref.EndColumn, true);
    }
}

} // namespace

void CheckLine(QStringView ALine, TLineContext &AContext, const TSourceJudge &ASourceJudge,
               TLineFacts &AFacts)
{
    const QStringView trimmed = TrimView(ALine);
    if (trimmed.isEmpty())
        return;
    // Preprocessor lines are handled first, so they update the state even inside a dropped region.
    if (trimmed.startsWith(u'#')) {
        CheckPreprocessorLine(trimmed, AContext, AFacts);
        return;
    }
    const TPpRegion region = AContext.Pp.Region();
    // The preprocessor takes these lines out before the compiler reads the script.
    if (region == TPpRegion::Dropped || IsPpCommentLine(trimmed))
        return;
    // Only lines with an inline "{#" are expanded; the checks then run on the expanded text, and
    // their columns are mapped back.
    if (!ALine.contains(QLatin1String("{#"))) {
        CheckKeptLine(ALine, trimmed, AContext, ASourceJudge, AFacts);
    } else {
        const TPpExpansion expansion = ExpandPpInline(ALine, AContext.Pp);
        CheckKeptLine(expansion.Text, TrimView(expansion.Text), AContext, ASourceJudge, AFacts);
        MapToWrittenLine(expansion, AFacts);
    }
    // In an unknown region every problem is lowered to a warning and the line is marked uncertain.
    if (region == TPpRegion::Unknown) {
        // Whether the compiler sees this line at all is not known: a mistake is only likely.
        for (TProblem &problem : AFacts.Problems)
            problem.Severity = TProblemSeverity::Warning;
        AFacts.Uncertain = true;
    }
}

} // namespace varnook
