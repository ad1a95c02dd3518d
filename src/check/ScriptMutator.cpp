/*
 * Builds copies of a script with exactly one line broken in a chosen way, each tagged with its
 * kind and a description. MutableLines walks the script with CheckLine to keep each line's section
 * context and keeps only plain lines that check without problems. MutateLine tries one kind of
 * break on one such line. Mutate returns the first line in script order that accepts the kind, and
 * AllMutations collects at most one mutation per kind, in kind order.
 */
#include "check/ScriptMutator.h"

#include "check/EntryParams.h"
#include "check/LineChecker.h"
#include "script/TextUtils.h"
#include "script/vocabulary/Constants.h"
#include "script/vocabulary/SectionVocabulary.h"
#include "script/vocabulary/SetupDirectives.h"

#include <functional>

namespace varnook {

namespace {

// AWord with two neighbouring letters swapped, unknown to AKnown; empty when no swap gives one.
QString Misspelt(const QString &AWord, const std::function<bool(const QString &)> &AKnown)
{
    // Starts at 1, so the first letter never moves; words under three characters return empty.
    // Example: "Compression" first tries "Cmopression".
    for (qsizetype i = 1; i + 1 < AWord.size(); ++i) {
        // Swapping letters that differ only in case would give back a known word.
        if (AsciiLower(AWord[i]) == AsciiLower(AWord[i + 1]))
            continue;
        QString word = AWord;
        std::swap(word[i], word[i + 1]);
        if (!AKnown(word))
            return word;
    }
    return {};
}

QString Replaced(const QString &ALine, int AStart, int AEnd, const QString &AText)
{
    // Replaces the half-open range [AStart, AEnd): "abcdef", 1, 3, "X" gives "aXdef".
    return ALine.left(AStart) + AText + ALine.mid(AEnd);
}

struct TMutableLine
{
    int Index;
    // The section a mutation sees is the one in force when this line starts.
    TLineContext Context; // before the line
};

// The lines the compiler surely reads as written: outside #if blocks, not joined, no
// preprocessor expressions.
QList<TMutableLine> MutableLines(const QStringList &ALines)
{
    QList<TMutableLine> lines;
    TLineContext context;
    for (qsizetype i = 0; i < ALines.size(); ++i) {
        const TLineContext before = context;
        TLineFacts facts;
        // Joined lines are skipped without CheckLine, so the context only tracks whether the join
        // goes on.
        if (context.Continues || ContinuesOnNextLine(ALines[i])) {
            context.Continues = ContinuesOnNextLine(ALines[i]);
            continue;
        }
        CheckLine(ALines[i], context, {}, facts);
        const QStringView trimmed = TrimView(ALines[i]);
        // A line qualifies only if it leaves nesting at zero, is not blank, a comment, a directive
        // or a section header, has no inline {#, has no problems and is not an include.
        if (before.Depth == 0 && context.Depth == 0 && !trimmed.isEmpty() && !trimmed.startsWith(u';') &&
            !trimmed.startsWith(u'#') && !trimmed.startsWith(u'[') && !ALines[i].contains(u"{#") &&
            facts.Problems.isEmpty() && !facts.Include.size())
            lines.append({int(i), before});
        if (!facts.Include.isEmpty())
            break; // what follows may stand in another section
    }
    return lines;
}

const TSectionDef *EntrySection(const TLineContext &AContext)
{
    // A negative section index means no entry section, so no parameters are split.
    return AContext.Section >= 0 ? &vocabulary::Sections()[std::size_t(AContext.Section)] : nullptr;
}

std::optional<TMutation> MutateLine(const QStringList &ALines, const TMutableLine &AAt, TMutationKind AKind)
{
    const QString &line = ALines[AAt.Index];
    // The mutation carries a full copy of the script, and only the line at Index is changed.
    TMutation mutation{AKind, AAt.Index, ALines, {}};
    auto done = [&](const QString &ANewLine, const QString &ADescription) {
        mutation.Lines[AAt.Index] = ANewLine;
        mutation.Description = ADescription;
        return std::optional<TMutation>(mutation);
    };
    const TSectionDef *section = EntrySection(AAt.Context);
    const bool inSetup = AAt.Context.Section == TLineContext::SetupSection;
    // Parameters are split only when there is a section, so the later cases that dereference
    // section run their loops only when it is non-null.
    const QList<TEntryParam> params = section ? SplitEntryParams(line) : QList<TEntryParam>();

    switch (AKind) {
    case TMutationKind::MisspeltDirective: {
        if (!inSetup)
            return std::nullopt;
        const QStringView name = SetupDirectiveName(line);
        if (name.isEmpty())
            return std::nullopt;
        const QString wrong =
            Misspelt(name.toString(), [](const QString &w) { return FindSetupDirective(w); });
        if (wrong.isEmpty())
            return std::nullopt;
        // The name view points into the line itself, so the pointer difference gives its column.
        const int start = int(name.data() - line.data());
        return done(Replaced(line, start, start + int(name.size()), wrong),
                    QStringLiteral("misspelt directive \"%1\"").arg(wrong));
    }
    case TMutationKind::MisspeltParameter: {
        if (params.isEmpty())
            return std::nullopt;
        // Only the first parameter's name is tried.
        const TEntryParam &param = params.first();
        const QString wrong =
            Misspelt(param.Name.toString(), [&](const QString &w) { return section->Param(w) != nullptr; });
        if (wrong.isEmpty())
            return std::nullopt;
        return done(Replaced(line, param.NameStart, param.NameEnd, wrong),
                    QStringLiteral("misspelt parameter \"%1\"").arg(wrong));
    }
    case TMutationKind::MisspeltFlag:
        for (const TEntryParam &param : params) {
            if (!SameText(param.Name, u"Flags") || param.Value.isEmpty() || param.BadQuotes)
                continue;
            // Only the first word of the first usable Flags value is tried, and its column is
            // found by searching from the value's start.
            const QString first = param.Value.split(u' ', Qt::SkipEmptyParts).value(0);
            const QString wrong =
                Misspelt(first, [&](const QString &w) { return section->Word(u"Flags", w) != nullptr; });
            const qsizetype at = line.indexOf(first, param.ValueStart);
            if (wrong.isEmpty() || at < 0)
                return std::nullopt;
            return done(Replaced(line, int(at), int(at + first.size()), wrong),
                        QStringLiteral("misspelt flag \"%1\"").arg(wrong));
        }
        return std::nullopt;
    case TMutationKind::MisspeltConstant:
        for (const TEntryParam &param : params) {
            const TParamDef *def = section->Param(param.Name);
            if (!def || def->Kind != TParamKind::Text)
                continue;
            const QStringView raw =
                QStringView(line).sliced(param.ValueStart, param.ValueEnd - param.ValueStart);
            for (qsizetype i = 0; i + 1 < raw.size(); ++i) {
                // Skips a doubled brace and an inline {# expression.
                if (raw[i] != u'{' || raw[i + 1] == u'{' || raw[i + 1] == u'#')
                    continue;
                qsizetype end = i + 1;
                while (end < raw.size() && raw[end].isLetterOrNumber())
                    ++end;
                // The name must be letters or digits closed by '}' and at least three characters
                // long: "{app}" gives i 0 and end 4, so it passes. A break moves on to the next
                // parameter.
                if (end >= raw.size() || raw[end] != u'}' || end - i < 4)
                    break;
                const QString name = raw.sliced(i + 1, end - i - 1).toString();
                const QString wrong =
                    Misspelt(name, [](const QString &w) { return vocabulary::Constant(w) != nullptr; });
                if (wrong.isEmpty())
                    break;
                // The +1 steps past the opening brace, so only the name changes.
                const int start = param.ValueStart + int(i) + 1;
                return done(Replaced(line, start, start + int(name.size()), wrong),
                            QStringLiteral("misspelt constant \"{%1}\"").arg(wrong));
            }
        }
        return std::nullopt;
    case TMutationKind::MissingRequired: {
        // Lines mentioning "dontcopy" anywhere are left alone.
        if (!section || line.contains(QLatin1String("dontcopy"), Qt::CaseInsensitive))
            return std::nullopt;
        for (const TEntryParam &param : params) {
            const TParamDef *def = section->Param(param.Name);
            // The first parameter stays: a line of one parameter would become blank.
            if (!def || !def->Required || &param == &params.first())
                continue;
            // Cut from the end of the previous value to the end of this one.
            const qsizetype index = &param - params.constData();
            // Example: "Source: a; DestDir: b" with DestDir required cuts from after "a" to after
            // "b", which leaves "Source: a".
            const int from = params[index - 1].ValueEnd;
            return done(
                Replaced(line, from, param.ValueEnd, QString()),
                QStringLiteral("required parameter \"%1\" left out").arg(QString::fromLatin1(def->Name)));
        }
        return std::nullopt;
    }
    case TMutationKind::BadVersion: {
        // Only sections that define MinVersion, and only lines that set neither MinVersion nor
        // OnlyBelowVersion, are used.
        if (!section || !section->Param(u"MinVersion"))
            return std::nullopt;
        for (const TEntryParam &param : params)
            if (SameText(param.Name, u"MinVersion") || SameText(param.Name, u"OnlyBelowVersion"))
                return std::nullopt;
        const QString trimmed = TrimRightView(line).toString();
        // A line ending in ';' gets only a space, so no doubled separator appears.
        const QString separator = trimmed.endsWith(u';') ? QStringLiteral(" ") : QStringLiteral("; ");
        return done(trimmed + separator + QStringLiteral("MinVersion: 6.x"),
                    QStringLiteral("bad version \"6.x\""));
    }
    case TMutationKind::ExclusiveFlags: {
        if (!section || section->Exclusive.empty())
            return std::nullopt;
        for (const TEntryParam &param : params)
            if (SameText(param.Name, u"Flags"))
                return std::nullopt;
        // Only the section's first exclusive pair is used, and only on lines with no Flags
        // parameter.
        const TExclusivePair &pair = section->Exclusive.front();
        const QString trimmed = TrimRightView(line).toString();
        const QString separator = trimmed.endsWith(u';') ? QStringLiteral(" ") : QStringLiteral("; ");
        return done(trimmed + separator +
                        QStringLiteral("Flags: %1 %2")
                            .arg(QString::fromLatin1(pair.First), QString::fromLatin1(pair.Second)),
                    QStringLiteral("flags \"%1\" and \"%2\" together")
                        .arg(QString::fromLatin1(pair.First), QString::fromLatin1(pair.Second)));
    }
    }
    // Reached for a value outside the listed kinds.
    return std::nullopt;
}

} // namespace

// A short name for each kind; an unlisted value gives an empty string.
QString MutationKindName(TMutationKind AKind)
{
    switch (AKind) {
    case TMutationKind::MisspeltDirective:
        return QStringLiteral("directive");
    case TMutationKind::MisspeltParameter:
        return QStringLiteral("parameter");
    case TMutationKind::MisspeltFlag:
        return QStringLiteral("flag");
    case TMutationKind::MisspeltConstant:
        return QStringLiteral("constant");
    case TMutationKind::MissingRequired:
        return QStringLiteral("missing-required");
    case TMutationKind::BadVersion:
        return QStringLiteral("bad-version");
    case TMutationKind::ExclusiveFlags:
        return QStringLiteral("exclusive-flags");
    }
    return {};
}

// Takes the lines by value and rewrites only WizardStyle lines whose value equals "modern
// dynamic", ignoring case, to "modern"; every other line is returned unchanged.
QStringList WithSixFourForms(QStringList ALines)
{
    for (QString &line : ALines)
        if (IsSetupDirectiveLine(line, u"WizardStyle") &&
            SameText(SetupDirectiveValue(line), u"modern dynamic"))
            line = WithSetupDirectiveValue(line, QStringLiteral("modern"));
    return ALines;
}

std::optional<TMutation> Mutate(const QStringList &ALines, TMutationKind AKind)
{
    // MutableLines is computed once per call, and the earliest line that accepts the kind wins;
    // nullopt when none does.
    for (const TMutableLine &at : MutableLines(ALines))
        if (std::optional<TMutation> mutation = MutateLine(ALines, at, AKind))
            return mutation;
    return std::nullopt;
}

QList<TMutation> AllMutations(const QStringList &ALines)
{
    QList<TMutation> mutations;
    // Assumes the kinds are numbered 0 to MutationKindCount - 1, and a kind no line accepts is
    // left out.
    for (int kind = 0; kind < MutationKindCount; ++kind)
        if (std::optional<TMutation> mutation = Mutate(ALines, TMutationKind(kind)))
            mutations.append(std::move(*mutation));
    return mutations;
}

} // namespace varnook
