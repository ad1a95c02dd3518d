#pragma once
// The scripts that measure how far the live checker agrees with the real compiler: Inno Setup's
// example scripts and the program's example, each as it is and in copies with one typing mistake
// put in, with the checker's own verdict on each written beside them.

#include <QString>
#include <QStringList>

namespace varnook::conformance {

struct TOutput;

// Writes the copies into "checker/" of the output folder, the files their entries name, and
// "checker.txt": one script a line, "NAME<TAB>CHECKER-LINE<TAB>CHANGED-LINE<TAB>WHAT", where
// CHECKER-LINE is the 1-based line of the checker's first error (0: none) and CHANGED-LINE the
// line the mistake was put on (0: the script as it is). AAllKinds: every kind of mistake for
// every script instead of three kinds each, taken in turn.
void WriteCheckerScripts(TOutput &AOut, const QStringList &AScriptPaths, bool AAllKinds);
// Inno Setup's example scripts from the test data, then the *.iss of AExamplesDir.
QStringList CheckerScriptPaths(const QString &AExamplesDir);

} // namespace varnook::conformance
