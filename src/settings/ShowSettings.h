#pragma once
// Opening the settings dialog over a script: the lines of [Setup] and [Varnook_Settings] go in,
// and on OK come back and replace those sections.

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

// Shows the dialog on APage (the first page when no caption matches) and, on OK, copies the two
// lists back. Returns QDialog::Accepted or QDialog::Rejected.
int ShowSettingsDialog(QStringList &ASetup, QStringList &AProgramSettings, const QString &APage,
                       const TSettingsDialogOptions &AOptions = {});

// The dialog over a document: on OK both sections lose their blank lines and replace the
// document's sections. True when the user pressed OK.
bool ShowSetupSettings(TInnoScript &AScript, const QString &APage, TSettingsDialogOptions AOptions = {});

// What OK hands back, written into the document: blank lines go, and a section whose text
// would not change is left alone. True when the document changed.
bool StoreSettingsInScript(TInnoScript &AScript, QStringList ASetup, QStringList AProgramSettings);

// The lines of a section without their line numbers.
QStringList SectionLines(const TInnoScript &AScript, const QString &ASection);

} // namespace varnook
