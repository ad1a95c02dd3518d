// The checker over real installer scripts users wrote (../shared/corpus/real-world, beside the
// clone): every Error on them must be one the real compiler was shown to refuse, listed in
// conformance/corpus-settled.tsv. A missing build output ("No file matches the source") is
// expected there and counted apart. Skipped where the corpus is not beside the clone.
//
// `make corpus-check` runs this test with VARNOOK_CORPUS_LIST=1, which lists every Error.

#include "CheckerTestSupport.h"

#include "script/TextFile.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTextStream>

#include <iostream>

namespace varnook::test {
namespace {

QString SourceRoot()
{
    return QDir::cleanPath(QStringLiteral(VARNOOK_TEST_DATA "/../.."));
}

// The corpus stands beside the clone, or beside a folder holding the clone (worktrees).
QString CorpusDir()
{
    const QString given = qEnvironmentVariable("VARNOOK_CORPUS");
    if (!given.isEmpty())
        return given;
    QDir dir(SourceRoot());
    while (dir.cdUp()) {
        const QString candidate = dir.filePath(QStringLiteral("shared/corpus/real-world"));
        if (QFileInfo(candidate + QStringLiteral("/sources.tsv")).isFile())
            return candidate;
    }
    return {};
}

QStringList MainScripts(const QString &ACorpus)
{
    QFile file(ACorpus + QStringLiteral("/sources.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList scripts;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(u'\t');
        if (fields.size() >= 5 && fields[4] == u"main")
            scripts.append(fields[0]);
    }
    return scripts;
}

// "script<TAB>line<TAB>message" per settled Error; "#" starts a comment line.
QSet<QString> SettledErrors()
{
    QFile file(SourceRoot() + QStringLiteral("/conformance/corpus-settled.tsv"));
    QSet<QString> settled;
    if (!file.open(QIODevice::ReadOnly))
        return settled;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!line.isEmpty() && !line.startsWith(u'#'))
            settled.insert(line);
    }
    return settled;
}

TEST(Corpus, EveryErrorIsOneTheCompilerRefuses)
{
    const QString corpus = CorpusDir();
    if (corpus.isEmpty())
        GTEST_SKIP() << "no shared/corpus/real-world beside the clone";
    const QStringList scripts = MainScripts(corpus);
    ASSERT_FALSE(scripts.isEmpty());
    const QSet<QString> settled = SettledErrors();
    const bool list = qEnvironmentVariableIsSet("VARNOOK_CORPUS_LIST");
    int missingFiles = 0, settledSeen = 0, unsettled = 0, scriptsWithUnsettled = 0;
    for (const QString &script : scripts) {
        const QString path = corpus + u'/' + script;
        TProjectChecker checker;
        checker.SetMainFile(path);
        TTextFileContent content;
        ASSERT_TRUE(ReadTextFile(path, content)) << path.toStdString();
        checker.UpdateMain(SplitLines(content.Decoded.Text));
        bool scriptUnsettled = false;
        for (const TProblem &problem : checker.Problems()) {
            if (problem.Severity != TProblemSeverity::Error)
                continue;
            if (problem.Kind == TProblemKind::MissingFile) {
                ++missingFiles;
                continue;
            }
            const QString file =
                problem.File.isEmpty() ? script : QDir(corpus).relativeFilePath(problem.File);
            const QString key =
                QStringLiteral("%1\t%2\t%3").arg(file).arg(problem.Line + 1).arg(problem.Message);
            const bool known = settled.contains(key);
            if (list)
                std::cout << (known ? "settled " : "NEW     ") << key.toStdString() << '\n';
            if (known) {
                ++settledSeen;
                continue;
            }
            ++unsettled;
            scriptUnsettled = true;
            ADD_FAILURE() << "an Error no probe settles: " << key.toStdString();
        }
        scriptsWithUnsettled += scriptUnsettled;
    }
    std::cout << scripts.size() << " scripts; " << scriptsWithUnsettled << " with an Error no probe settles ("
              << unsettled << " Errors); " << settledSeen << " settled Errors; " << missingFiles
              << " missing files named" << std::endl;
}

} // namespace
} // namespace varnook::test
