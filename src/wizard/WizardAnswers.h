#pragma once
// What the user answered in the New Script wizard: plain values, host paths as chosen. The script
// text is made from these alone, so every answer set can be tested without a window.

#include <QList>
#include <QString>

namespace varnook {

// A file or folder to install besides the main program.
struct TWizardSourceItem
{
    QString HostPath;
    bool IsFolder = false;
    bool SubFolders = false; // a folder only: its sub-folders too
};

enum class TWizardInstallMode
{
    Administrative,
    PerUser,
    Ask // the user of the setup chooses
};

// One [Languages] entry: the internal name and the messages file as the compiler reads it.
struct TWizardLanguage
{
    QString Name;         // "english"
    QString MessagesFile; // "compiler:Default.isl"
};

struct TWizardAnswers
{
    // Application
    QString AppName; // required
    QString AppVersion;
    QString AppPublisher;
    QString AppUrl;

    // Folder
    bool CreateAppDir = true;
    QString AppDirName; // below {autopf}
    bool AllowDirChange = true;

    // Files (only with a folder)
    QString MainProgram; // host path; required with a folder
    bool RunAfterInstall = false;
    QList<TWizardSourceItem> OtherFiles;

    // File association (needs the main program); no extension: none
    QString AssocExtension; // with or without the leading dot
    QString AssocDescription;

    // Shortcuts
    bool CreateGroup = false; // a Start menu folder with the program's shortcut
    QString GroupName;
    bool DesktopIcon = false; // offered to the user of the setup as a task
    bool UninstallIcon = false;
    bool AllowNoIcons = false;

    // Documents: host paths, empty when not wanted
    QString LicenseFile;
    QString InfoBeforeFile;
    QString InfoAfterFile;

    // Install mode
    TWizardInstallMode InstallMode = TWizardInstallMode::Administrative;
    bool Use64BitMode = false;

    // Languages, English first; empty means English alone
    QList<TWizardLanguage> Languages;

    // Compiler output
    QString OutputDir; // host folder; empty: the compiler's default
    QString OutputBaseName;
    QString SetupIcon; // host path
    QString Password;  // written only as typed, never logged

    // Preprocessor
    bool UseDefines = false;
};

} // namespace varnook
