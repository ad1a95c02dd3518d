#pragma once
// What every window of the program shares: the edit menu with the Inno Setup constants, the two
// Windows-version menus, the main window's document and preferences, and the program's folders.
// A window owns one TfrmInnoBase (constructed with the window as host) and calls
// FillSetupDirectories from its showEvent.
//
// The version menus report a choice through callbacks rather than virtual functions, so a window
// uses the helper as it is instead of deriving from it.

#include "controls/ProgramFolders.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QLineEdit;
class QMenu;
class QWidget;

namespace varnook {

class TInnoScript;
class TInnoPreferences;

class TfrmInnoBase : public QObject
{
    Q_OBJECT
public:
    // chosen: the menu item, opener: the control the menu was opened on (a drop-down button).
    using TVersionChosenEvent = std::function<void(QAction *chosen, QWidget *opener)>;

    // host owns the helper and its menus.
    explicit TfrmInnoBase(QWidget *host);

    QWidget *Host() const { return m_host; }
    QMenu *popupEditWithDirs() const { return m_popupEditWithDirs; }
    QMenu *popupWindows() const { return m_popupWindows; }
    QMenu *popupWindowsNT() const { return m_popupWindowsNT; }
    // The submenu of the document's [Dirs] entries.
    QMenu *SetupDirectoriesMenu() const { return m_setupDirectories; }

    // The main window's document and preferences, asked for on every use; null without a main
    // window.
    TInnoScript *Script() const;
    TInnoPreferences *Preferences() const;

    // The program's folders, looked up anew on every use.
    QString CommonAppData() const;
    QString TempDir() const;
    QString HighlightInnoFile() const;
    QString HighlightPasFile() const;
    QString InnoSetupDirFromRegistry() const;
    int AppBuild() const;
    // Where the folder look-ups start; unset, they read the environment.
    void SetProgramPaths(const TProgramPaths &paths) { m_paths = paths; }

    // Called with the chosen item of popupWindows or popupWindowsNT and the control the menu was
    // opened on. Nothing happens until a window sets a handler.
    void SetOnWindowsVersionChosen(TVersionChosenEvent handler)
    {
        m_onWindowsVersionChosen = std::move(handler);
    }
    void SetOnWindowsNTVersionChosen(TVersionChosenEvent handler)
    {
        m_onWindowsNTVersionChosen = std::move(handler);
    }
    void WindowsVersionChosen(QAction *chosen, QWidget *opener);
    void WindowsNTVersionChosen(QAction *chosen, QWidget *opener);

    // Makes combo's current item the one whose text is text, ignoring case; -1 when none is.
    static void SelectComboText(QComboBox *combo, const QString &text);

    // Refills "Setup directories" with the Name of every [Dirs] entry of the document.
    void FillSetupDirectories() { FillSetupDirectories(Script()); }
    // From the given document: an entry dialog lists the directories of the script it edits.
    void FillSetupDirectories(TInnoScript *AScript);

    // The control the edit menu acts on.
    QWidget *Target() const;
    void SetTarget(QWidget *target);
    // Opens the edit menu for target at globalPos.
    void PopupFor(QWidget *target, QPoint globalPos);
    // Opens menu (such as popupWindowsNT) for opener, typically a drop-down button.
    static void PopupMenuFor(QMenu *menu, QWidget *opener, QPoint globalPos);
    // The edit menu becomes the context menu of control: a line edit, lookup combo or combo box.
    void InstallEditMenu(QWidget *control);
    // The same for every such control of the host.
    void InstallEditMenus();

    // Enables the edit commands from the target's selection and the clipboard; runs whenever
    // the edit menu is about to show.
    void UpdateEditCommands();
    // Gives the target value as its whole text, all selected, when it is a line edit, lookup
    // combo or editable combo box; leaves other controls alone.
    void ApplyConstant(const QString &value);
    // The constant of a menu caption: the caption up to its first space, without any "&".
    static QString ConstantValue(const QString &caption);
    // The line edit behind a line edit, lookup combo or editable combo box; null for others.
    static QLineEdit *EditOf(QWidget *control);

    // The version tables as ini text: a section per submenu, name=version per item.
    static QString WindowsVersions();
    static QString WindowsNTVersions();

private:
    TProgramFolders Folders() const;
    void BuildEditMenu();
    void AddConstantsMenu(const QString &title, const QString &objectName, const QStringList &captions,
                          int descriptionOffset, int menuWidth);
    void BuildVersionMenu(QMenu *menu, const QString &ini,
                          void (TfrmInnoBase::*chosen)(QAction *, QWidget *));

    QWidget *m_host;
    QMenu *m_popupEditWithDirs;
    QMenu *m_popupWindows;
    QMenu *m_popupWindowsNT;
    QMenu *m_setupDirectories = nullptr;
    QAction *m_undo = nullptr;
    QAction *m_cut = nullptr;
    QAction *m_copy = nullptr;
    QAction *m_paste = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_selectAll = nullptr;
    std::optional<TProgramPaths> m_paths;
    TVersionChosenEvent m_onWindowsVersionChosen;
    TVersionChosenEvent m_onWindowsNTVersionChosen;
};

} // namespace varnook
