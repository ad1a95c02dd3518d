#pragma once
// The work the main window hands to other programs: the Inno Setup IDE (its script wizard, or the
// current script opened in it), the help files, and the web pages.

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace varnook {

class IMessageService;
class IShell;
class TRegistryStore;

// What the tools need of the main window.
struct TExternalToolsHost
{
    QWidget *Window = nullptr; // disabled while a program it waits for runs
    IMessageService *Messages = nullptr;
    IShell *Shell = nullptr;
    QString WinePrefix;                      // where Windows programs of the compiler folder run
    std::function<QString()> CompilerDir;    // the Inno Setup folder, with a trailing separator
    std::function<QString()> InnoToolsDir;   // the downloader add-on's folder; empty when absent
    std::function<QString()> TempDir;        // with a trailing separator; holds the wizard's folder
    std::function<bool()> ScriptChanged;     // the document's Changed
    std::function<QString()> ScriptFileName; // empty for an untitled script
    std::function<bool()> QuerySaveChanges;  // false: the user cancelled
    // Starts a new script, asking to save first; false when the user cancelled.
    std::function<bool()> ResetScriptAsking;
    // Makes the text the document's, shows the script page and its pane.
    std::function<void(const QString &AText)> LoadWizardScript;
    // True when the user prefers Inno Setup's own wizard wherever it can run.
    std::function<bool()> UseInnoSetupWizard;
    // Runs the program's own wizard and returns its script, empty when it was cancelled; unset,
    // the wizard is shown over Window.
    std::function<QString()> RunOwnWizard;
};

class TExternalTools : public QObject
{
    Q_OBJECT
public:
    explicit TExternalTools(TExternalToolsHost AHost, QObject *parent = nullptr);

    QString InnoSetupIde() const;     // compiler folder + "Compil32.exe"
    QString InnoSetupHelp() const;    // compiler folder + "ISetup.chm"
    QString PreprocessorHelp() const; // compiler folder + "ISPP.chm"
    QString InnoToolsHelp() const;    // add-on folder + "ITDHelp.chm"; empty without the add-on
    // A host path as the IDE sees it: Wine's form when the IDE is a Windows program run through
    // Wine, otherwise unchanged.
    QString PathForIde(const QString &AHostPath) const;
    QStringList WizardArguments(const QString &AResultFile) const;

    // The wizard writes its script into a folder made for this run, which only this user can
    // enter and which is removed afterwards: a fixed name in the shared temporary folder could be
    // created first by another account and be taken for the wizard's result.
    // Inno Setup's wizard runs only where it can and the user prefers it; otherwise the
    // program's own.
    void actWizardExecute();
    // True when Inno Setup's wizard is preferred and its IDE can run here.
    bool InnoSetupWizardChosen() const;
    void actOpenInInnoSetupExecute();
    void actOpenInnoSetupExecute();
    void actInnoSetupHelpExecute();
    // Opens Inno Setup's help at a page ("topic_setup_appname.htm"); false when the help file is
    // not installed, so the caller can leave the key to the plain help command.
    bool OpenInnoSetupHelpTopic(const QString &ATopic);
    void actISPPHelpExecute();
    void actInnoToolsHelpExecute();
    void actInnoSetupExtensionsKBExecute();
    void actFacebookExecute();
    void actVisitWebsiteExecute();

private:
    bool IdeRunsUnderWine() const;
    // Shows why when a path holds a double quote: Inno Setup's programs read their command line
    // with rules that know no way to quote one, so such a path would reach them cut in pieces,
    // the pieces read as further options.
    bool RefuseQuotedPaths(const QStringList &APaths) const;
    void RunInnoSetupWizard();
    void RunProgramsWizard();
    void OpenHelp(const QString &AFile);

    TExternalToolsHost m_host;
};

// Why the paths cannot be handed to Inno Setup's programs (one holds a double quote), or empty.
QString QuotedPathProblem(const QStringList &APaths);

// The InnoTools Downloader's folder from a registry, with a trailing separator; empty when the
// add-on is not installed. A Windows path of a Wine prefix's registry becomes a host path.
QString InnoToolsDirFromRegistry(const TRegistryStore &ARegistry, const QString &AWinePrefix);

} // namespace varnook
