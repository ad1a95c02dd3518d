/*
 * Connects the main window's actions and each list page's row events to commands that open entry
 * dialogs or import files into the script. BuildCommands lists each page's new commands, edit
 * command and optional double-click command; Connect wires them to actions, the page's
 * EditRequested signal and a TFileListEvents on its list. Every command goes through Run, which
 * merges pane typing first, signals a change and then refreshes the action states. Actions the
 * lookup cannot find are skipped.
 */
#include "dialogs/EntryPageActions.h"

#include "dialogs/ActionPagesDialogs.h"
#include "dialogs/IconsPageDialogs.h"
#include "dialogs/IniImport.h"
#include "dialogs/IniRegistryPageDialogs.h"
#include "dialogs/RegistryImport.h"
#include "dialogs/SetupPagesDialogs.h"

#include "pages/FilesPageCommands.h"
#include "pages/SectionPages.h"
#include "script/InnoScript.h"

#include <QAction>
#include <QDropEvent>
#include <QMenu>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace varnook {

TEntryPageActions::TEntryPageActions(TSectionPages *APages, const ActionLookup &AActions,
                                     const TEntryDialogServices &AServices, THooks AHooks, QObject *AParent)
    : QObject(AParent), FPages(APages), FActions(AActions), FServices(AServices), FHooks(std::move(AHooks))
{
    // FCommands has to be filled before the loop connects it and before RefreshStates reads it.
    BuildCommands();
    for (const TPageCommands &commands : FCommands)
        Connect(commands);
    MakeDropDownButton(PageIndex::InstallActions, "actInstallRunAction", "actInstallDeleteAction");
    MakeDropDownButton(PageIndex::UninstallActions, "actNewUninstallRun", "actNewUninstallDelete");

    // Connects only actions the lookup finds, so a missing action is ignored rather than
    // dereferenced.
    const auto on = [this](const char *AName, auto ASlot) {
        if (QAction *action = FActions(AName))
            connect(action, &QAction::triggered, this, ASlot);
    };
    on("actCreateUninstallIcon", [this] {
        // These commands pass false to Run because they change the document outside the page's own
        // rebuild, so ActivePageStale follows a change.
        if (TInnoScript *doc = Page(PageIndex::Icons)->Document())
            Run([this, doc] { return CreateUninstallIcon(*doc, FServices.Messages); }, PageIndex::Icons,
                false);
    });
    on("actCreateInternetShortcut", [this] {
        if (TInnoScript *doc = Page(PageIndex::IniFiles)->Document())
            Run([doc] { return CreateInternetShortcut(*doc); }, PageIndex::IniFiles, false);
    });
    on("actImportIniFromFile", [this] {
        TInnoScript *doc = Page(PageIndex::IniFiles)->Document();
        // Nothing runs when no hook is set, the user cancels or there is no document.
        const QString file = FHooks.ChooseIniFile ? FHooks.ChooseIniFile() : QString();
        if (doc && !file.isEmpty())
            Run([this, doc, file] { return ImportIniFile(*doc, file, FServices.Messages); },
                PageIndex::IniFiles, false);
    });

    connect(FPages, &TSectionPages::ActionStatesChanged, this, &TEntryPageActions::RefreshStates);
    // Called once here so the states are right before the first ActionStatesChanged arrives.
    RefreshStates();
}

TSectionPage *TEntryPageActions::Page(int APageIndex) const
{
    return FPages->Page(APageIndex);
}

void TEntryPageActions::BuildCommands()
{
    // Binds a page command to its page and the dialog services; it shows its dialog itself.
    const auto cmd = [this](int APage, auto AFunction) -> Command {
        // The page is looked up when the command runs, not when it is built; the last argument is
        // passed default-constructed.
        return [this, APage, AFunction] { return AFunction(*Page(APage), FServices, {}); };
    };
    // The standard-message commands find the messages file through the services' main window.
    const auto msg = [this](int APage, auto AFunction) -> Command {
        return [this, APage, AFunction] { return AFunction(*Page(APage), FServices, QString(), {}); };
    };
    using namespace PageIndex;
    FCommands.push_back(
        {Icons, {{"actNewIcon", cmd(Icons, NewIconEntry)}}, "actEditIcons", cmd(Icons, EditIconEntries), {}});
    FCommands.push_back({IniFiles,
                         {{"actNewIniEntry", cmd(IniFiles, NewIniEntry)}},
                         "actEditIniEntry",
                         cmd(IniFiles, EditIniEntries),
                         {}});
    FCommands.push_back({Registry,
                         {{"actNewRegisteyEntry", cmd(Registry, NewRegistryEntry)}},
                         "actEditRegistryEntry",
                         cmd(Registry, EditRegistryEntries),
                         {}});
    FCommands.push_back({InstallActions,
                         {{"actInstallRunAction", cmd(InstallActions, NewInstallRunAction)},
                          {"actInstallDeleteAction", cmd(InstallActions, NewInstallDeleteAction)}},
                         "actEditInstallAction",
                         cmd(InstallActions, EditInstallActions),
                         {}});
    FCommands.push_back({UninstallActions,
                         {{"actNewUninstallRun", cmd(UninstallActions, NewUninstallRunAction)},
                          {"actNewUninstallDelete", cmd(UninstallActions, NewUninstallDeleteAction)}},
                         "actEditUninstallDelete",
                         cmd(UninstallActions, EditUninstallActions),
                         {}});
    FCommands.push_back({Messages,
                         {{"actMessageNew", msg(Messages, NewMessage)}},
                         "actMessageEdit",
                         msg(Messages, EditMessage),
                         {}});
    // The one page whose double click and Enter run a different command from its edit action.
    FCommands.push_back({CustomMessages,
                         {{"actCustomMessageNew", cmd(CustomMessages, NewCustomMessage)}},
                         "actCustomMessageEdit",
                         cmd(CustomMessages, EditCustomMessageAtFocus),
                         cmd(CustomMessages, EditCustomMessageSelected)});
    FCommands.push_back(
        {Types, {{"actNewType", cmd(Types, NewType)}}, "actEditType", cmd(Types, EditTypes), {}});
    FCommands.push_back({Components,
                         {{"actComponentNew", cmd(Components, NewComponent)}},
                         "actComponentEdit",
                         cmd(Components, EditComponents),
                         {}});
    FCommands.push_back(
        {Tasks, {{"actNewTask", cmd(Tasks, NewTask)}}, "actEditTasks", cmd(Tasks, EditTasks), {}});
    FCommands.push_back({Languages,
                         {{"actLanguageAdd", cmd(Languages, NewLanguage)}},
                         "actLanguageEdit",
                         cmd(Languages, EditLanguages),
                         {}});
    FCommands.push_back({PreCompile,
                         {{"actNewPreCompileAction", cmd(PreCompile, NewPreCompileAction)}},
                         "actEditPreCompileAction",
                         cmd(PreCompile, EditPreCompileActions),
                         {}});
    FCommands.push_back({PostCompile,
                         {{"actNewPostCompileAction", cmd(PostCompile, NewPostCompileAction)}},
                         "actEditPostCompileAction",
                         cmd(PostCompile, EditPostCompileActions),
                         {}});
}

void TEntryPageActions::Connect(const TPageCommands &ACommands)
{
    const int page = ACommands.Page;
    // Command and page are copied into each lambda, so it stays valid after ACommands is gone.
    for (const auto &[name, command] : ACommands.New)
        if (QAction *action = FActions(name))
            connect(action, &QAction::triggered, this, [this, command, page] { Run(command, page); });
    if (QAction *action = FActions(ACommands.EditAction))
        connect(action, &QAction::triggered, this,
                [this, command = ACommands.Edit, page] { Run(command, page); });
    // A double click and Enter on a row edit it, as the edit action does.
    const Command rowCommand = ACommands.DoubleClick ? ACommands.DoubleClick : ACommands.Edit;
    const auto editRow = [this, rowCommand, page] { Run(rowCommand, page); };
    connect(Page(page), &TSectionPage::EditRequested, this, editRow);
    // Only the Registry list takes dropped files: registry exports.
    auto *events = new TFileListEvents(Page(page)->List(), page == PageIndex::Registry);
    connect(events, &TFileListEvents::EnterPressed, this, editRow);
    // Connected on every page; the flag passed above decides whether a list takes drops.
    connect(events, &TFileListEvents::PathsDropped, this, &TEntryPageActions::ImportRegFiles);
}

void TEntryPageActions::MakeDropDownButton(int APageIndex, const char *AFirst, const char *ASecond)
{
    QAction *first = FActions(AFirst);
    QAction *second = FActions(ASecond);
    if (!first || !second)
        return;
    // widgetForAction gives the button the toolbar made for the first action; without such a tool
    // button the toolbar is left as it is.
    auto *button = qobject_cast<QToolButton *>(Page(APageIndex)->ToolBar()->widgetForAction(first));
    if (!button)
        return;
    auto *menu = new QMenu(button);
    menu->addAction(first);
    menu->addAction(second);
    button->setMenu(menu);
    // With MenuButtonPopup a click on the button triggers the first action and the arrow opens a
    // menu with both.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

void TEntryPageActions::Run(const Command &ACommand, int APageIndex, bool APageCommand)
{
    // Without a document nothing runs, not even MergePanes.
    if (!Page(APageIndex)->Document())
        return;
    // Pane typing is merged first so the command works on the current text.
    if (FHooks.MergePanes)
        FHooks.MergePanes();
    // The command returns true only when the document changed; false emits nothing, though the
    // states are still refreshed below.
    if (ACommand()) {
        emit DocumentModified();
        if (!APageCommand)
            emit ActivePageStale();
    }
    RefreshStates();
}

namespace {

// Takes the drops that carry registry export files and lets every other event through.
class TRegDropFilter : public QObject
{
public:
    TRegDropFilter(QWidget *AWidget, std::function<void(const QStringList &)> AImport)
        : QObject(AWidget), FImport(std::move(AImport))
    {
        AWidget->setAcceptDrops(true);
        AWidget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override
    {
        const QEvent::Type type = AEvent->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return QObject::eventFilter(AWatched, AEvent);
        // The cast holds for all three types, since drag-enter and drag-move events derive from
        // QDropEvent.
        auto *drop = static_cast<QDropEvent *>(AEvent);
        const QStringList paths = TFileListEvents::DroppedPaths(drop->mimeData());
        // A drag with no registry export file is passed on, so the widget's own drop handling
        // still works.
        if (std::none_of(paths.cbegin(), paths.cend(), IsRegistryExportFile))
            return QObject::eventFilter(AWatched, AEvent);
        // Accepting the enter and move events is what lets the drop arrive; returning true keeps
        // the widget from handling them too.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        // The whole path list goes to the import, not only the registry files.
        if (type == QEvent::Drop)
            FImport(paths);
        return true;
    }

private:
    std::function<void(const QStringList &)> FImport;
};

} // namespace

void TEntryPageActions::AcceptRegDrops(QWidget *AWidget)
{
    // The filter is parented to AWidget, so it lives and dies with the widget; the pointer is not
    // kept.
    new TRegDropFilter(AWidget, [this](const QStringList &APaths) { ImportRegFiles(APaths); });
}

void TEntryPageActions::ImportRegFiles(const QStringList &AHostPaths)
{
    // The namespace qualifier calls the free import function rather than this member again.
    if (TInnoScript *doc = Page(PageIndex::Registry)->Document())
        Run([this, doc, AHostPaths] { return varnook::ImportRegFiles(*doc, AHostPaths, FServices.Messages); },
            PageIndex::Registry, false);
}

void TEntryPageActions::RefreshStates()
{
    // The Icons page's document decides the states for every page.
    const bool document = Page(PageIndex::Icons)->Document() != nullptr;
    for (const TPageCommands &commands : FCommands) {
        for (const auto &entry : commands.New)
            if (QAction *action = FActions(entry.first))
                action->setEnabled(document);
        // The uninstall actions' edit action is left enabled, as it always was.
        if (QAction *action = FActions(commands.EditAction))
            action->setEnabled(document && (commands.Page == PageIndex::UninstallActions ||
                                            FPages->HasFocusedRow(commands.Page)));
    }
    for (const char *name : {"actCreateUninstallIcon", "actCreateInternetShortcut", "actImportIniFromFile"})
        if (QAction *action = FActions(name))
            action->setEnabled(document);
}

} // namespace varnook
