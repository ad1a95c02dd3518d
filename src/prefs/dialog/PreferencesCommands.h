#pragma once
// The main window's commands that open the preferences dialog, and what each does with the
// result: save "settings.ini", reload the colour files, re-apply the editor options, move the
// page tabs and resize the section lists. The main window hands in what to run; it keeps the
// panes and pages, this class the order of the steps.

#include "prefs/dialog/PreferencesDialog.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QTabBar;

namespace varnook {

class TPreferencesCommands : public QObject
{
    Q_OBJECT
public:
    // The main window's operations the commands run after OK.
    struct THooks
    {
        std::function<void()> LoadHighlighterFiles;
        std::function<void()> ApplyEditorOptionsToAll;
        std::function<void()> ApplyTabPosition;
        std::function<void()> ApplyListViewFontSize;
    };
    // Shows the dialog on a category and returns its modal result; replaced by tests.
    using TShowDialog = std::function<int(const TPreferencesDialogServices &services, const QString &page)>;

    // services: asked for on every command (the folders are looked up anew). settingsFile:
    // where OK saves the preferences. window: the parent of the dialog and message boxes.
    TPreferencesCommands(std::function<TPreferencesDialogServices()> services,
                         std::function<QString()> settingsFile, THooks hooks, QWidget *window);

    void SetShowDialog(TShowDialog show) { m_show = std::move(show); }

    void actPreferencesExecute();
    void actEditorOptionsExecute();
    void actScriptSyntaxHighlightingExecute();
    void actCodeSyntaxHighlightingExecute();
    void actConfigureCodeSigningToolsExecute();

private:
    bool Show(const QString &page);
    void SavePreferences();
    static void Run(const std::function<void()> &step);

    std::function<TPreferencesDialogServices()> m_services;
    std::function<QString()> m_settingsFile;
    THooks m_hooks;
    QWidget *m_window;
    TShowDialog m_show;
};

// True when the page tabs belong above the script: TabPosition is "Above Script" in any case.
bool TabsAboveScript(const QString &ATabPosition);
// Draws the tabs facing up and puts the bar first in its box layout when they belong above the
// script; otherwise facing down and last.
void ApplyTabPosition(QTabBar *tabs, const QString &ATabPosition);

} // namespace varnook
