/*
 * Lets the user edit a script's [Setup] and [Varnook_Settings] sections and writes the edits back
 * into the script. ShowSetupSettings copies both sections' lines into the dialog. On OK, it passes
 * the dialog's changes to StoreSettingsInScript, which runs StoreSectionChanges once per section.
 * StoreSectionChanges reads the section's lines together with their script line numbers and asks
 * PlanSettingEdits for the edits. It then applies those edits to the script's lines from the
 * bottom up, inside one BeginUpdate/EndUpdate pair.
 */
#include "settings/ShowSettings.h"

#include "settings/SettingsDialog.h"

#include "script/InnoScript.h"
#include "script/TextHelpers.h"

#include <algorithm>

namespace varnook {

namespace {
const QString SetupSection = QStringLiteral("[Setup]");
const QString ProgramSection = QStringLiteral("[Varnook_Settings]");
} // namespace

// ASetup and AProgramSettings are overwritten only when the dialog is accepted; after a cancel the
// caller's lists and AChanges are left as they were.
int ShowSettingsDialog(QStringList &ASetup, QStringList &AProgramSettings, const QString &APage,
                       const TSettingsDialogOptions &AOptions, TSettingsDialogChanges *AChanges)
{
    TfrmSettings dialog(AOptions.Parent, AOptions.Messages);
    dialog.SetScript(AOptions.Script);
    dialog.SetCurrentSettings(ASetup);
    dialog.SetVarnookSettings(AProgramSettings);
    dialog.SelectTab(APage);
    // OnCreated runs after the lists and the page are set, so the callback sees the dialog just as
    // it will be shown.
    if (AOptions.OnCreated)
        AOptions.OnCreated(dialog);
    const int result = dialog.exec();
    if (result == QDialog::Accepted) {
        ASetup = dialog.CurrentSettings();
        AProgramSettings = dialog.VarnookSettings();
        if (AChanges)
            *AChanges = {dialog.SetupChanges(), dialog.ProgramChanges()};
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

bool StoreSectionChanges(TInnoScript &AScript, const QString &ASection, const TSettingChanges &AChanges,
                         TSettingRules ARules)
{
    if (AChanges.isEmpty())
        return false;
    TNumberedLines numbered;
    // The result is the zero-based script index of the section's header, or negative when the
    // script has no such section; each numbered Line is one-based.
    const int header = AScript.SectionStrings(ASection, numbered);
    QStringList lines;
    lines.reserve(numbered.size());
    qsizetype firstSection = 0; // the lines of the section's first occurrence
    for (const TNumberedLine &line : std::as_const(numbered)) {
        if (line.Line == header + 2 + firstSection)
            ++firstSection;
        lines.append(line.Text);
    }
    // The insert point is found in the first occurrence only, while PlanSettingEdits still sees
    // every occurrence, so replacements and removals reach any of them.
    const qsizetype insertAt = SettingsInsertPoint(lines.first(firstSection));
    const TLineEdits edits = PlanSettingEdits(lines, insertAt, AChanges, ARules);
    if (edits.isEmpty())
        return false;
    // With no header there are no lines to replace or remove, so every planned edit is an insert,
    // and their texts become the new section.
    if (header < 0) {
        QStringList added;
        for (const TLineEdit &edit : edits)
            added.append(edit.Text);
        AScript.ReplaceSection(ASection, added);
        return true;
    }
    // Script line indices (zero-based) of each edit; new lines go below the line before the
    // insertion point, or below the header.
    const int insertBelow = insertAt == 0 ? header : numbered[insertAt - 1].Line - 1;
    QStringList inserted;
    for (const TLineEdit &edit : edits)
        if (edit.Kind == TLineEdit::TKind::Insert)
            inserted.append(edit.Text);
    // Section indices are turned into zero-based script indices, so that the sort and the
    // comparison with insertBelow below work on script positions.
    TLineEdits lineEdits;
    for (const TLineEdit &edit : edits)
        if (edit.Kind != TLineEdit::TKind::Insert)
            lineEdits.append({edit.Kind, numbered[edit.Index].Line - 1, edit.Text});
    // From the bottom up, so that every index still names its line.
    std::sort(lineEdits.begin(), lineEdits.end(),
              [](const TLineEdit &A, const TLineEdit &B) { return A.Index > B.Index; });
    TScriptLines &script = AScript.Script();
    script.BeginUpdate();
    bool inserting = !inserted.isEmpty();
    for (const TLineEdit &edit : std::as_const(lineEdits)) {
        if (inserting && edit.Index <= insertBelow) {
            script.InsertLines(insertBelow + 1, inserted);
            inserting = false;
        }
        if (edit.Kind == TLineEdit::TKind::Remove)
            script.Delete(int(edit.Index));
        else if (script[int(edit.Index)] != edit.Text)
            script.SetStrings(int(edit.Index), edit.Text);
    }
    // No remaining edit lay at or above insertBelow, so the block has not gone in yet.
    if (inserting)
        script.InsertLines(insertBelow + 1, inserted);
    script.EndUpdate();
    return true;
}

// Both sections are always stored, because the two results are computed separately before they are
// combined.
bool StoreSettingsInScript(TInnoScript &AScript, const TSettingsDialogChanges &AChanges)
{
    const bool setup = StoreSectionChanges(AScript, SetupSection, AChanges.Setup, TSettingRules::Setup);
    const bool program =
        StoreSectionChanges(AScript, ProgramSection, AChanges.Program, TSettingRules::Program);
    return setup || program;
}

bool ShowSetupSettings(TInnoScript &AScript, const QString &APage, TSettingsDialogOptions AOptions)
{
    QStringList setup = SectionLines(AScript, SetupSection);
    QStringList program = SectionLines(AScript, ProgramSection);
    // The dialog's uninstall icons come from this document unless the caller named another script.
    if (!AOptions.Script)
        AOptions.Script = &AScript;
    TSettingsDialogChanges changes;
    if (ShowSettingsDialog(setup, program, APage, AOptions, &changes) != QDialog::Accepted)
        return false;
    // Returns true for OK even when nothing in the script changed.
    StoreSettingsInScript(AScript, changes);
    return true;
}

} // namespace varnook
