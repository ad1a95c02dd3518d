#include "settings/ShowSettings.h"

#include "settings/SettingsDialog.h"

#include "script/InnoScript.h"
#include "script/TextHelpers.h"

namespace varnook {

namespace {
const QString SetupSection = QStringLiteral("[Setup]");
const QString ProgramSection = QStringLiteral("[Varnook_Settings]");

// True when writing ANew would give the section's text back: the section closes with one blank
// line, which the last section of a script may lack.
bool SameSection(const QStringList &AOld, const QStringList &ANew)
{
    if (AOld == ANew)
        return true;
    return AOld.size() == ANew.size() + 1 && AOld.last().isEmpty() && AOld.first(ANew.size()) == ANew;
}
} // namespace

int ShowSettingsDialog(QStringList &ASetup, QStringList &AProgramSettings, const QString &APage,
                       const TSettingsDialogOptions &AOptions)
{
    TfrmSettings dialog(AOptions.Parent, AOptions.Messages);
    dialog.SetScript(AOptions.Script);
    dialog.SetCurrentSettings(ASetup);
    dialog.SetVarnookSettings(AProgramSettings);
    dialog.SelectTab(APage);
    if (AOptions.OnCreated)
        AOptions.OnCreated(dialog);
    const int result = dialog.exec();
    if (result == QDialog::Accepted) {
        ASetup = dialog.CurrentSettings();
        AProgramSettings = dialog.VarnookSettings();
    }
    return result;
}

QStringList SectionLines(const TInnoScript &AScript, const QString &ASection)
{
    TNumberedLines numbered;
    AScript.SectionStrings(ASection, numbered);
    QStringList lines;
    lines.reserve(numbered.size());
    for (const TNumberedLine &line : numbered)
        lines.append(line.Text);
    return lines;
}

bool StoreSettingsInScript(TInnoScript &AScript, QStringList ASetup, QStringList AProgramSettings)
{
    RemoveBlankLines(ASetup, false);
    RemoveBlankLines(AProgramSettings, false);
    bool changed = false;
    // An untouched section keeps its text, so OK without a change leaves the script as it was.
    if (!SameSection(SectionLines(AScript, SetupSection), ASetup)) {
        AScript.ReplaceSection(SetupSection, ASetup);
        changed = true;
    }
    if (!SameSection(SectionLines(AScript, ProgramSection), AProgramSettings)) {
        AScript.ReplaceSection(ProgramSection, AProgramSettings);
        changed = true;
    }
    return changed;
}

bool ShowSetupSettings(TInnoScript &AScript, const QString &APage, TSettingsDialogOptions AOptions)
{
    QStringList setup = SectionLines(AScript, SetupSection);
    QStringList program = SectionLines(AScript, ProgramSection);
    if (!AOptions.Script)
        AOptions.Script = &AScript;
    if (ShowSettingsDialog(setup, program, APage, AOptions) != QDialog::Accepted)
        return false;
    StoreSettingsInScript(AScript, setup, program);
    return true;
}

} // namespace varnook
