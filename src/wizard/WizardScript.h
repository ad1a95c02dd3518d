#pragma once
// The script the New Script wizard writes, made from the answers alone: Inno Setup 6.4 forms,
// sections in their usual order, and nothing the user did not ask for.

#include "script/WineDrivePaths.h"
#include "wizard/WizardAnswers.h"

#include <QString>
#include <QStringList>

namespace varnook {

// A new application identity in the form AppId takes: "{{XXXXXXXX-XXXX-...}", the first brace
// doubled so that the compiler does not read it as a constant.
QString NewWizardAppId();

// The script text, lines ended by CR LF. Host paths are written as the compiler under Wine sees
// them (ADrives), as Add File(s) writes them for a script not yet saved.
QString WizardScriptText(const TWizardAnswers &AAnswers, const QString &AAppId, const TWineDrives &ADrives);

// The characters Windows refuses in a file name.
bool HasForbiddenNameCharacter(const QString &AName);
// True when a host path holds a character Windows refuses in a file or folder name: the compiler
// could neither read such a path nor take it in a Source.
bool HasForbiddenPathCharacter(const QString &AHostPath);
// The name with those characters left out, for a shortcut or folder named after the program.
QString WithoutForbiddenNameCharacters(QString AName);

// The languages a compiler folder offers: English ("compiler:Default.isl") always first, then
// each Languages\*.isl in name order. Without a folder only English.
QList<TWizardLanguage> AvailableWizardLanguages(const QString &ACompilerDir);

} // namespace varnook
