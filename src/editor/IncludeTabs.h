#pragma once
// The include files opened next to the script: the tab bar "tabsMain" (tab 0 is the script, tab
// k the k-th include), their panes beside the script pane, the "# includes" drop-down, opening an
// include from an "#include" line, the close question and the check for changes made outside.

#include "editor/IncludeFiles.h"
#include "editor/Qsci.h"

#include <QMessageBox>
#include <QObject>
#include <QPointer>

#include <functional>

class QMenu;
class QTabBar;
class QVBoxLayout;

namespace varnook {

class TInnoScript;

struct TIncludeTabsHost
{
    QsciScintilla *ScriptPane = nullptr;
    std::function<TInnoScript *()> Document;
    // The Inno Setup folder the preferences name, for "{#compilerpath}".
    std::function<QString()> CompilerDir;
    std::function<QMessageBox::StandardButton(QMessageBox::Icon, const QString &,
                                              QMessageBox::StandardButtons)>
        Ask;
    // Once for every new include pane: the window connects its keys and menus.
    std::function<void(QsciScintilla *)> NewPane;
    // At every opening: the pane takes the editor options.
    std::function<void(QsciScintilla *)> PreparePane;
    // Closing the script's own tab closes the script (the window asks first).
    std::function<void()> ResetScript;
    // After another tab was selected or the tabs were rebuilt.
    std::function<void()> TabChanged;
    std::function<bool()> ScriptPageActive;
};

class TIncludeTabs : public QObject
{
    Q_OBJECT
public:
    TIncludeTabs(TIncludeTabsHost AHost, QObject *parent = nullptr);
    ~TIncludeTabs() override;

    // The tab bar and the panes, the script pane moved into it; the window places it.
    QWidget *Area() const { return FArea; }
    QTabBar *Tabs() const { return tabsMain; }
    QMenu *IncludesMenu() const { return popupIncludes; }
    TInnoIncludeFileList &Includes() { return FIncludes; }
    // The pane of the selected tab.
    QsciScintilla *CurrentPane() const;
    // The include shown in the pane, or null for the script pane.
    TInnoIncludeFile *IncludeOfPane(const QsciScintilla *APane) const;

    // "Above Script" (any case) puts the tabs above the panes, anything else below.
    void ApplyTabPosition(const QString &APosition);

    // Opens the include an "#include" argument names; false (after the message) when it names
    // no existing file or the file cannot be read. A file already open, the script included,
    // is shown where it is open.
    bool OpenIncludeFile(const QString &AArgument);
    // Selects the tab that shows this file, the script's or an include's; false when none does.
    bool ShowOpenFile(const QString &APath);
    // The script's tab takes the script's current file name.
    void RenameScriptTab();
    // Ctrl+Enter and "Open #Include File": the "#include" line under the caret of the pane.
    void actOpenIncludeFileExecute(QsciScintilla *APane);
    void RebuildFileTabs(int ASelectInclude);
    void RebuildIncludesMenu();
    // Whether the include tab may close; asks about unsaved changes.
    bool CloseQuery(int ATab);
    // The tab bar's close button: tab 0 closes the script, an include tab closes after CloseQuery.
    void CloseTab(int ATab);
    // Closes every include tab without asking.
    void Clear();

    // The file names (without folder) of the changed includes, in list order.
    QStringList ChangedNames() const;
    bool AnyChanged() const;
    // Saves every changed include (SaveInclude). True when every changed include was saved.
    bool SaveAll();
    // The one way an include tab reaches the disk: a file changed on disk since it was read is
    // written over only when the user agrees; a failure is reported. True when it was saved.
    bool SaveInclude(TInnoIncludeFile *AFile);
    // Closes the tabs whose edits the user chose not to save when the script was replaced.
    void CloseChanged();
    // Offers each include changed on disk for reloading; one with unsaved edits says they go.
    // A reload the user declined is not offered again until the file changes once more.
    void CheckModifiedExternally();

private:
    void TabSelected(int ATab);
    // Resolves an argument against the script; with AIncludingFile, against that file instead.
    QString ResolveArgument(const QString &AArgument, const QString &AIncludingFile) const;
    bool OpenResolved(const QString &APath);

    TIncludeTabsHost FHost;
    TInnoIncludeFileList FIncludes;
    QPointer<QWidget> FArea; // the window frees it with its page, possibly before this object
    QVBoxLayout *FAreaLayout = nullptr;
    QWidget *FPaneHolder = nullptr;
    QVBoxLayout *FPaneLayout = nullptr;
    QTabBar *tabsMain = nullptr;
    QMenu *popupIncludes = nullptr;
    bool FRebuilding = false;
};

} // namespace varnook
