/*
 * Builds the inputs for comparing the project checker with the real compiler. WriteCheckerScripts
 * reads each script path, writes any file the script names that is not yet in "checker/", and
 * writes a copy of the script together with the checker's first error line. For scripts the
 * checker finds clean, it then writes mutated copies from AllMutations, each with its own verdict.
 * The records build up in one list that goes to checker.txt at the end. A read or write failure
 * goes to AOut.Note and the loop moves on; CheckerScriptPaths supplies the paths in order.
 */
#include "CheckerAgreement.h"

#include "Workbench.h"

#include "check/ProjectChecker.h"
#include "check/ScriptMutator.h"
#include "script/TextFile.h"
#include "script/TextUtils.h"
#include "script/vocabulary/SetupDirectives.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace varnook::conformance {

namespace {

// The files a script names beside itself: [Files] sources and the texts of [Setup] and
// [Languages], as plain names without constants, wildcards or preprocessor parts.
QStringList NamedFiles(const QStringList &ALines)
{
    QStringList names;
    // take trims the name and strips one pair of surrounding quotes. It drops names with
    // constants, wildcards, a colon or a leading backslash, and turns backslashes into slashes.
    // For example, "docs\readme.txt" in quotes becomes docs/readme.txt, while {app}\x.dll is
    // skipped.
    auto take = [&](QString AName) {
        AName = Trim(AName);
        // The size check keeps a lone quote character, which both starts and ends with a quote,
        // from being cut to a negative length.
        if (AName.startsWith(u'"') && AName.endsWith(u'"') && AName.size() >= 2)
            AName = AName.mid(1, AName.size() - 2);
        if (AName.isEmpty() || AName.contains(u'{') || AName.contains(u'*') || AName.contains(u'?') ||
            AName.contains(u':') || AName.startsWith(u'\\'))
            return;
        names.append(AName.replace(u'\\', u'/'));
    };
    for (const QString &line : ALines) {
        // A file the preprocessor reads ({#file "x.txt"}, or built from SourcePath) is named by
        // the quoted file name in the expression.
        for (qsizetype at = line.indexOf(QLatin1String("{#")); at >= 0;
             at = line.indexOf(QLatin1String("{#"), at + 2)) {
            // Without a closing brace, the expression runs to the end of the line.
            const qsizetype end = line.indexOf(u'}', at);
            const QString expression = line.mid(at, end < 0 ? -1 : end - at);
            // Quotes are taken in pairs, and the search resumes after each closing quote. So
            // "a.txt" + "b.txt" gives both names and never the text between them.
            for (qsizetype q = expression.indexOf(u'"'); q >= 0;) {
                const qsizetype close = expression.indexOf(u'"', q + 1);
                if (close < 0)
                    break;
                const QString literal = expression.mid(q + 1, close - q - 1);
                // A literal counts as a file only if it has a dot and no space or percent sign.
                if (literal.contains(u'.') && !literal.contains(u' ') && !literal.contains(u'%'))
                    take(literal);
                q = expression.indexOf(u'"', close + 1);
            }
        }
        const QStringView name = SetupDirectiveName(line);
        for (const char *directive : {"LicenseFile", "InfoBeforeFile", "InfoAfterFile"})
            if (SameText(name, QString::fromLatin1(directive)))
                take(SetupDirectiveValue(line));
        // A match must start the line or follow a space or a semicolon, so a longer parameter name
        // that ends in one of these is not taken.
        for (const char *param : {"Source:", "LicenseFile:", "InfoBeforeFile:", "InfoAfterFile:"}) {
            const qsizetype at = IndexOfText(QString::fromLatin1(param), line);
            if (at < 0 || (at > 0 && line[at - 1] != u' ' && line[at - 1] != u';'))
                continue;
            const QString rest = line.mid(at + qsizetype(std::strlen(param)));
            // If the value is a quoted string after a space, it ends after the closing quote;
            // otherwise it ends at the next semicolon. For example, ' "a b.txt"; DestDir: x'
            // yields a b.txt. When neither end is found, end is 0 or -1 and the whole rest is
            // taken.
            const qsizetype end = rest.startsWith(u' ') && Trim(rest).startsWith(u'"')
                                      ? rest.indexOf(u'"', rest.indexOf(u'"') + 1) + 1
                                      : rest.indexOf(u';');
            take(end > 0 ? rest.left(end) : rest);
        }
    }
    return names;
}

// QSaveFile replaces the target only on commit. The function returns false if opening or
// committing fails.
bool WriteScript(const QString &APath, const QStringList &ALines)
{
    QSaveFile file(APath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // UTF-8 with a byte-order mark, as the examples with non-ASCII text need, and CR LF.
    file.write("\xEF\xBB\xBF");
    file.write(ALines.join(QStringLiteral("\r\n")).toUtf8());
    // Every line, the last included, ends with CR LF.
    file.write("\r\n");
    return file.commit();
}

// Returns the 1-based line of the first Error-severity problem, in the order Problems() lists
// them, or 0 if there is none. Warnings are ignored.
int CheckersFirstError(const QString &APath, const QStringList &ALines, const QString &ACompilerDir)
{
    TProjectChecker checker;
    checker.SetCompilerDir(ACompilerDir);
    checker.SetMainFile(APath);
    checker.UpdateMain(ALines);
    for (const TProblem &problem : checker.Problems())
        if (problem.Severity == TProblemSeverity::Error)
            return problem.Line + 1;
    return 0;
}

} // namespace

// The test-data examples come first, then AExamplesDir, each sorted by name. A folder that does
// not exist adds nothing.
QStringList CheckerScriptPaths(const QString &AExamplesDir)
{
    QStringList paths;
    for (const QString &folder :
         {QStringLiteral(VARNOOK_TEST_DATA "/settings/inno-examples"), AExamplesDir}) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({QStringLiteral("*.iss")}, QDir::Files, QDir::Name))
            paths.append(dir.filePath(name));
    }
    return paths;
}

void WriteCheckerScripts(TOutput &AOut, const QStringList &AScriptPaths, bool AAllKinds)
{
    const QDir dir(AOut.Dir.filePath(QStringLiteral("checker")));
    dir.mkpath(QStringLiteral("."));
    QStringList list;
    // turn shifts which three mutations a script gets. With 7 mutations, the first clean script
    // takes i = 0..2, the next i = 4..6 and the third i = 1..3. turn advances only for scripts
    // that get past the clean check.
    int turn = 0;
    for (const QString &path : AScriptPaths) {
        TTextFileContent content;
        QString error;
        if (!ReadTextFile(path, content, &error)) {
            AOut.Note(QStringLiteral("checker/") + QFileInfo(path).fileName(), error);
            continue;
        }
        const QStringList lines = WithSixFourForms(SplitLines(content.Decoded.Text));
        // A named file is written only if it is missing, so scripts that share a name write it
        // once.
        for (const QString &name : NamedFiles(lines))
            if (!QFileInfo::exists(dir.filePath(name)))
                WriteSourceFile(dir, name);
        const QString base = QFileInfo(path).completeBaseName();
        // On a write failure, add leaves a note and adds no record, so checker.txt lists only
        // copies that exist.
        auto add = [&](const QString &AName, const QStringList &ALines, int AChanged, const QString &AWhat) {
            const QString copy = dir.filePath(AName);
            if (!WriteScript(copy, ALines)) {
                AOut.Note(QStringLiteral("checker/") + AName, QStringLiteral("cannot write"));
                return;
            }
            list.append(QStringLiteral("checker/%1\t%2\t%3\t%4")
                            .arg(AName)
                            .arg(CheckersFirstError(copy, ALines, AOut.CompilerDir))
                            .arg(AChanged)
                            .arg(AWhat));
        };
        add(base + QStringLiteral(".iss"), lines, 0, QStringLiteral("as it is"));
        // A mistake is put only into a script the checker finds clean, so that it is the first.
        if (CheckersFirstError(dir.filePath(base + QStringLiteral(".iss")), lines, AOut.CompilerDir) != 0)
            continue;
        const QList<TMutation> mutations = AllMutations(lines);
        for (qsizetype i = 0; i < mutations.size(); ++i) {
            // Three kinds per script, a different three for the next one, keep the compiles few.
            if (!AAllKinds && (i + turn) % mutations.size() >= 3)
                continue;
            const TMutation &mutation = mutations[i];
            add(QStringLiteral("%1-%2.iss").arg(base, MutationKindName(mutation.Kind)), mutation.Lines,
                mutation.Line + 1, mutation.Description);
        }
        turn += 3;
    }
    // checker.txt is written once, after all scripts, with a newline after the last record. If
    // opening or committing fails, a note is left, and the copies written earlier stay.
    QSaveFile file(AOut.Dir.filePath(QStringLiteral("checker.txt")));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(list.join(u'\n').toUtf8() + '\n');
        if (file.commit())
            return;
    }
    AOut.Note(QStringLiteral("checker.txt"), QStringLiteral("cannot write"));
}

} // namespace varnook::conformance
