// The main window's commands that hand work to other windows and programs: the message box
// expert, the Inno Setup IDE, help and web pages, the update check and the About box.

#include "app/AboutBox.h"
#include "app/ExternalTools.h"
#include "app/MainWindow.h"
#include "app/MessageBoxExpert.h"
#include "app/PaneSync.h"
#include "platform/IniRegistryStore.h"
#include "platform/Shell.h"
#include "platform/WinePrefix.h"
#include "prefs/Preferences.h"
#include "script/InnoScript.h"
#include "update/UpdateCheck.h"

#include "editor/Qsci.h"
#include <QAction>
#include <QScopeGuard>
#include <QStackedWidget>

namespace varnook {

void TfrmMain::ConnectTools()
{
    if (!FServices.Shell) {
        FOwnShell = std::make_unique<TDesktopShell>(FServices.Paths.WinePrefix);
        FServices.Shell = FOwnShell.get();
    }
    QString innoToolsDir = InnoToolsDirFromRegistry(*FRegistry, FServices.Paths.WinePrefix);
    if (innoToolsDir.isEmpty() && !FServices.Paths.WinePrefix.isEmpty())
        innoToolsDir = InnoToolsDirFromRegistry(TWineRegistryStore(FServices.Paths.WinePrefix),
                                                FServices.Paths.WinePrefix);

    TExternalToolsHost host;
    host.Window = this;
    host.Messages = FServices.Messages;
    host.Shell = FServices.Shell;
    host.WinePrefix = FServices.Paths.WinePrefix;
    host.CompilerDir = [this] { return FPreferences->CompilerDir(); };
    host.InnoToolsDir = [innoToolsDir] { return innoToolsDir; };
    host.TempDir = [this] { return FFolders.TempDir(); };
    host.ScriptChanged = [this] { return Doc().Changed(); };
    host.ScriptFileName = [this] { return Doc().Filename(); };
    host.QuerySaveChanges = [this] { return QuerySaveChanges(); };
    // The save question was asked before the wizard ran, and nothing could change the script
    // while it ran: asked again, a Yes default would save what the user had just declined.
    host.ResetScriptAsking = [this] {
        ResetScript(true);
        return true;
    };
    host.LoadWizardScript = [this](const QString &text) { LoadWizardScript(text); };
    host.UseInnoSetupWizard = [this] { return FPreferences->UseInnoSetupWizard(); };
    FExternalTools = new TExternalTools(std::move(host), this);

    const struct
    {
        const char *Name;
        void (TExternalTools::*Execute)();
    } tools[] = {
        {"actWizard", &TExternalTools::actWizardExecute},
        {"actOpenInInnoSetup", &TExternalTools::actOpenInInnoSetupExecute},
        {"actOpenInnoSetup", &TExternalTools::actOpenInnoSetupExecute},
        {"actInnoSetupHelp", &TExternalTools::actInnoSetupHelpExecute},
        {"actISPPHelp", &TExternalTools::actISPPHelpExecute},
        {"actInnoToolsHelp", &TExternalTools::actInnoToolsHelpExecute},
        {"actInnoSetupExtensionsKB", &TExternalTools::actInnoSetupExtensionsKBExecute},
        {"actFacebook", &TExternalTools::actFacebookExecute},
        {"actVisitWebsite", &TExternalTools::actVisitWebsiteExecute},
    };
    for (const auto &tool : tools) {
        Action(tool.Name)->setEnabled(true);
        connect(Action(tool.Name), &QAction::triggered, FExternalTools, tool.Execute);
    }
    Action("actInnoToolsHelp")->setEnabled(!innoToolsDir.isEmpty());
    for (const char *name : {"actCheckForUpdate", "actAbout"})
        Action(name)->setEnabled(true);
    // The expert writes [Code] text, so it is offered on the Pascal page only.
    const auto expertState = [this] {
        Action("actExpertMessageBox")->setEnabled(ActivePage() == TPage::Code);
    };
    connect(PageControl, &QStackedWidget::currentChanged, this, expertState);
    expertState();
    connect(Action("actExpertMessageBox"), &QAction::triggered, this, &TfrmMain::actExpertMessageBoxExecute);
    connect(Action("actCheckForUpdate"), &QAction::triggered, this, &TfrmMain::actCheckForUpdateExecute);
    connect(Action("actAbout"), &QAction::triggered, this, &TfrmMain::actAboutExecute);
}

void TfrmMain::LoadWizardScript(const QString &AText)
{
    BeginUpdate();
    Doc().Script().SetText(AText);
    SynEditInno->setText(Doc().Script().Text());
    FPaneSync->ResetMissed();
    FPaneGeneration = Doc().Script().Generation();
    FRebuildSections = true;
    FRebuildFunctions = true;
    LoadPascalPane();
    EndUpdate();
    ClearUndoHistory();
    // The wizard's script is new: it is saved only when the user says so.
    Doc().SetChanged(true);
    ShowPage(TPage::Script);
    UpdateCaption();
    RefreshActionStates();
}

void TfrmMain::actExpertMessageBoxExecute()
{
    if (ActivePage() != TPage::Code || FExpertTyping)
        return;
    {
        // The expert's dialog runs its own event loop; pages and the outside-change check wait
        // until its text is in the pane (ShowPage, CheckFilesChangedOutside).
        FExpertTyping = true;
        const auto typed = qScopeGuard([this] { FExpertTyping = false; });
        RunMessageBoxExpert(SynEditPascal, this, FServices.MessageBoxExpert);
    }
    if (FPendingPage >= 0) {
        const TPage page = TPage(FPendingPage);
        FPendingPage = -1;
        ShowPage(page);
    }
}

void TfrmMain::actCheckForUpdateExecute()
{
    TUpdateCheckServices services;
    services.Messages = FServices.Messages;
    services.Parent = this;
    services.Proxy = TProxySettings::FromPreferences(*FPreferences);
    services.TempDir = FFolders.TempDir();
    services.QuerySaveChanges = [this] { return QuerySaveChanges(); };
    services.CloseMainWindow = [this] { close(); };
    services.OpenWebPage = [this](const QString &page) { FServices.Shell->Open(page, {}); };
    if (FServices.UpdateServices)
        FServices.UpdateServices(services);
    TUpdateCheck(std::move(services)).CheckForUpdate();
}

void TfrmMain::actAboutExecute()
{
    TfrmAbout about([this](const QString &page) { FServices.Shell->Open(page, {}); }, this);
    about.exec();
}

} // namespace varnook
