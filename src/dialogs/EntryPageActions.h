#pragma once
// The commands that open entry dialogs on every list page except Files (which has its own set):
// each page's new and edit actions, a double click or Enter on a row, the action pages' new
// drop-down buttons, the Project menu's uninstall icon and internet shortcut, the INI import and
// the drop of registry export files. The main window hands its actions and services; this object
// connects them and keeps the edit actions' states.

#include "dialogs/EntryDialogServices.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <vector>

class QAction;
class QWidget;

namespace varnook {

class TSectionPages;
class TSectionPage;

class TEntryPageActions : public QObject
{
    Q_OBJECT
public:
    using ActionLookup = std::function<QAction *(const char *AName)>;

    struct THooks
    {
        // The INI file chosen for the import, as a host path; empty when cancelled.
        std::function<QString()> ChooseIniFile;
        // Takes typing of the editor panes into the document before a command changes it.
        std::function<void()> MergePanes;
    };

    TEntryPageActions(TSectionPages *APages, const ActionLookup &AActions,
                      const TEntryDialogServices &AServices, THooks AHooks, QObject *AParent);

    // Enables the new actions with a document and the edit actions when their list has a
    // focused row, whichever page is active.
    void RefreshStates();
    // Appends one [Registry] entry per value of every ".reg" file among the paths.
    void ImportRegFiles(const QStringList &AHostPaths);
    // Registry export files dropped on the widget (a pane's viewport) are imported; other drops
    // keep their usual meaning there.
    void AcceptRegDrops(QWidget *AWidget);

Q_SIGNALS:
    // A command changed the document; the page is already rebuilt.
    void DocumentModified();
    // A command outside the page commands changed the document: the active page shows old text.
    void ActivePageStale();

private:
    using Command = std::function<bool()>;
    struct TPageCommands
    {
        int Page;
        std::vector<std::pair<const char *, Command>> New;
        const char *EditAction;
        Command Edit;
        Command DoubleClick; // Edit when empty
    };

    void BuildCommands();
    void Connect(const TPageCommands &ACommands);
    void MakeDropDownButton(int APageIndex, const char *AFirst, const char *ASecond);
    // Page commands rebuild their page themselves; the others leave the active page to the caller.
    void Run(const Command &ACommand, int APageIndex, bool APageCommand = true);
    TSectionPage *Page(int APageIndex) const;

    TSectionPages *FPages;
    ActionLookup FActions;
    TEntryDialogServices FServices;
    THooks FHooks;
    std::vector<TPageCommands> FCommands;
};

} // namespace varnook
