#pragma once
// The groups of generated scripts; each writes its scripts into the output folder.

#include <QString>

namespace varnook::conformance {

struct TOutput;

// One script per entry dialog, its entries made through the page's New command.
void WriteEntryScripts(TOutput &AOut);
// For each page of the [Setup] settings dialog, a script with the page's controls changed away
// from their defaults, and one with them changed and put back.
void WriteSettingsScripts(TOutput &AOut);
// The main window's commands: Add File(s), Create Directory, path conversion, the uninstall icon,
// the message box expert's forms in [Code], and the registry and INI imports.
void WriteWindowScripts(TOutput &AOut);
// The program's own New Script wizard: one script per answer set, as the wizard writes it.
void WriteWizardScripts(TOutput &AOut);
// The example scripts, copied as they are, with the [Files] sources they name.
void CopyExamples(TOutput &AOut, const QString &AExamplesDir);

} // namespace varnook::conformance
