#pragma once
// Opening the settings dialog over a script: the lines of [Setup] and [Varnook_Settings] go in,
// and on OK come back and replace those sections.

#include "settings/SettingsValues.h"

#include <QDialog>
#include <QStringList>

#include <functional>

namespace varnook {

class IMessageService;
class TInnoScript;
class TfrmSettings;

struct TSettingsDialogOptions
{
    QWidget *Parent = nullptr;
    IMessageService *Messages = nullptr;
    // Where the uninstall icons come from; the main window's document when null.
    TInnoScript *Script = nullptr;
    // Runs once the dialog is built and before it is shown modally; tests answer it here.
    std::function<void(TfrmSettings &)> OnCreated;
};

// What the user changed in the two sections.
struct TSettingsDialogChanges
{
    TSettingChanges Setup;
    TSettingChanges Program;
};

// Shows the dialog on APage (the first page when no caption matches) and, on OK, copies the two
// lists back and, when AChanges is given, what the user changed. Returns QDialog::Accepted or
// QDialog::Rejected.
int ShowSettingsDialog(QStringList &ASetup, QStringList &AProgramSettings, const QString &APage,
                       const TSettingsDialogOptions &AOptions = {},
                       TSettingsDialogChanges *AChanges = nullptr);

// The dialog over a document: on OK the changed directives are written into the document's
// sections. True when the user pressed OK.
bool ShowSetupSettings(TInnoScript &AScript, const QString &APage, TSettingsDialogOptions AOptions = {});

// Writes changed directives into the document where their lines stand: a changed value replaces
// the value of the directive's first line in any occurrence of the section, an emptied one removes
// that line, and a directive the section lacks is added to its first occurrence (the section is
// created when the script has none). No other line moves or changes, so with no changes the
// document is untouched. True when the document changed.
bool StoreSettingsInScript(TInnoScript &AScript, const TSettingsDialogChanges &AChanges);
bool StoreSectionChanges(TInnoScript &AScript, const QString &ASection, const TSettingChanges &AChanges,
                         TSettingRules ARules);

// The lines of a section without their line numbers.
QStringList SectionLines(const TInnoScript &AScript, const QString &ASection);

} // namespace varnook
