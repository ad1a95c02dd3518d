// varnook_conformance: writes the scripts `make conformance` compiles with the real compiler,
// each made by Varnook's own dialogs and commands and saved by its own save.
//
//   varnook_conformance --out DIR [--compiler-dir DIR] [--examples DIR]
//
// DIR receives the scripts, the files their [Files] entries name, "scripts.txt" (one script a
// line, examples under "examples/") and "notes.txt" (what a dialog refused while the scripts were
// made; empty when nothing was).

#include "CheckerAgreement.h"
#include "Scripts.h"
#include "Workbench.h"

#include "script/InnoScript.h"
#include "script/SourcePaths.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace varnook::conformance {

void CopyExamples(TOutput &AOut, const QString &AExamplesDir)
{
    QDir target(AOut.Dir.filePath(QStringLiteral("examples")));
    target.mkpath(QStringLiteral("."));
    QDirIterator it(AExamplesDir, {QStringLiteral("*.iss")}, QDir::Files);
    QStringList names;
    while (it.hasNext())
        names.append(QFileInfo(it.next()).fileName());
    names.sort();
    for (const QString &name : names) {
        const QString copy = target.filePath(name);
        QFile::remove(copy);
        if (!QFile::copy(QDir(AExamplesDir).filePath(name), copy)) {
            AOut.Note(QStringLiteral("examples/") + name, QStringLiteral("cannot copy"));
            continue;
        }
        // The sources the example names, found as the compiler finds them, so that its [Files]
        // entries resolve.
        TInnoScript doc;
        QString error;
        if (!doc.LoadFromFile(copy, &error)) {
            AOut.Note(QStringLiteral("examples/") + name, error);
            continue;
        }
        doc.ScriptFiles().Refresh();
        for (int i = 0; i < doc.ScriptFiles().Count(); ++i) {
            const QString source =
                ExpandFileSource(doc.ScriptFiles().Items(i)->ParamText(u"Source"), doc.ISPP_Defines());
            if (source.contains(u'*') || source.contains(u'?') || source.contains(u'{'))
                continue;
            // A relative source is looked for beside the script; a missing one is made there.
            if (!IsForeignAbsolutePath(source) && !source.startsWith(u'/'))
                WriteSourceFile(target, QString(source).replace(u'\\', u'/'));
        }
        AOut.Scripts.append(QStringLiteral("examples/") + name);
    }
}

bool WriteList(const QString &APath, const QStringList &ALines)
{
    QSaveFile file(APath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (const QString &line : ALines)
        file.write(line.toUtf8() + '\n');
    return file.commit();
}

} // namespace varnook::conformance

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Folder for the scripts."),
                                 QStringLiteral("dir"));
    const QCommandLineOption compiler(QStringLiteral("compiler-dir"),
                                      QStringLiteral("Folder of the compiler's Default.isl."),
                                      QStringLiteral("dir"), QStringLiteral(VARNOOK_TEST_DATA "/messages"));
    const QCommandLineOption examples(QStringLiteral("examples"),
                                      QStringLiteral("Folder of example scripts."), QStringLiteral("dir"));
    parser.addOptions({out, compiler, examples});
    parser.process(app);
    if (!parser.isSet(out)) {
        std::fprintf(stderr, "varnook_conformance: --out DIR is required\n");
        return 2;
    }

    using namespace varnook::conformance;
    TOutput output;
    output.Dir = QDir(parser.value(out));
    output.Dir.mkpath(QStringLiteral("."));
    output.Dir.makeAbsolute();
    output.CompilerDir = QDir(parser.value(compiler)).absolutePath() + u'/';
    // Opening a script makes its folder the current one: relative paths are taken now.
    const QString examplesDir =
        parser.isSet(examples) ? QDir(parser.value(examples)).absolutePath() : QString();
    WriteEntryScripts(output);
    WriteSettingsScripts(output);
    WriteWindowScripts(output);
    WriteWizardScripts(output);
    if (!examplesDir.isEmpty())
        CopyExamples(output, examplesDir);
    WriteCheckerScripts(output, CheckerScriptPaths(examplesDir),
                        qEnvironmentVariableIsSet("CONFORMANCE_CHECKER_ALL"));

    if (!WriteList(output.Dir.filePath(QStringLiteral("scripts.txt")), output.Scripts) ||
        !WriteList(output.Dir.filePath(QStringLiteral("notes.txt")), output.Notes)) {
        std::fprintf(stderr, "varnook_conformance: cannot write the lists in %s\n",
                     qPrintable(output.Dir.path()));
        return 1;
    }
    std::printf("%lld scripts in %s, %lld notes\n", qlonglong(output.Scripts.size()),
                qPrintable(output.Dir.path()), qlonglong(output.Notes.size()));
    return output.Scripts.isEmpty() ? 1 : 0;
}
