/*
 * Each command opens the preferences dialog on a named page through m_show. Only when the result
 * is Accepted does it save the preferences to the file m_settingsFile names and run the main
 * window's hooks in a fixed order. A cancelled dialog leaves both the file and the window as they
 * were. Services and the file name are fetched anew for each command. A failed save shows an error
 * message, but the hooks still run.
 */
#include "prefs/dialog/PreferencesCommands.h"

#include "app/MessageService.h"
#include "prefs/Preferences.h"

#include <QBoxLayout>
#include <QTabBar>
#include <QWidget>

namespace varnook {

TPreferencesCommands::TPreferencesCommands(std::function<TPreferencesDialogServices()> services,
                                           std::function<QString()> settingsFile, THooks hooks,
                                           QWidget *window)
    : QObject(window), m_services(std::move(services)), m_settingsFile(std::move(settingsFile)),
      m_hooks(std::move(hooks)), m_window(window),
      m_show([this](const TPreferencesDialogServices &s, const QString &page) {
          // This is the default dialog; tests replace it through SetShowDialog.
          return ShowPreferencesDialog(s, page, m_window);
      })
{
}

void TPreferencesCommands::Run(const std::function<void()> &step)
{
    // An empty hook is skipped, so the main window may leave any of them unset.
    if (step)
        step();
}

bool TPreferencesCommands::Show(const QString &page)
{
    // m_services is called at each show, so the dialog gets the folders as they are now.
    return m_show(m_services(), page) == QDialog::Accepted;
}

void TPreferencesCommands::SavePreferences()
{
    const TPreferencesDialogServices services = m_services();
    const QString file = m_settingsFile();
    QString error;
    // The message names the file and the reason reported by SavePreferences.
    if (!services.Preferences->SavePreferences(file, &error))
        services.Messages->Show(TMsgIcon::Error,
                                QStringLiteral("Unable to save the preferences...\n\n") + file +
                                    QStringLiteral("\n\n") + error,
                                QMessageBox::Ok);
}

void TPreferencesCommands::actPreferencesExecute()
{
    if (!Show(QString()))
        return;
    SavePreferences();
    Run(m_hooks.LoadHighlighterFiles);
    Run(m_hooks.ApplyEditorOptionsToAll);
    Run(m_hooks.ApplyTabPosition);
    Run(m_hooks.ApplyListViewFontSize);
}

void TPreferencesCommands::actEditorOptionsExecute()
{
    if (!Show(QStringLiteral("Editor Options")))
        return;
    SavePreferences();
    Run(m_hooks.LoadHighlighterFiles);
    Run(m_hooks.ApplyEditorOptionsToAll);
}

void TPreferencesCommands::actScriptSyntaxHighlightingExecute()
{
    if (!Show(QStringLiteral("Inno Setup Highlighting")))
        return;
    // The dialog's other pages may have changed preferences too; keep them like the other commands.
    SavePreferences();
    // Here editor options are applied before the colour files are reloaded, which is the reverse
    // of the two commands above.
    Run(m_hooks.ApplyEditorOptionsToAll);
    Run(m_hooks.LoadHighlighterFiles);
}

void TPreferencesCommands::actCodeSyntaxHighlightingExecute()
{
    if (!Show(QStringLiteral("Pascal Highlighting")))
        return;
    SavePreferences();
    Run(m_hooks.ApplyEditorOptionsToAll);
    Run(m_hooks.LoadHighlighterFiles);
}

void TPreferencesCommands::actConfigureCodeSigningToolsExecute()
{
    // The tools are written as they change; the rest waits in memory for the next save.
    Show(QStringLiteral("Code Signing"));
}

bool TabsAboveScript(const QString &ATabPosition)
{
    // The comparison ignores case; any other text, including an empty one, puts the tabs below.
    return ATabPosition.toLower() == QStringLiteral("above script");
}

void ApplyTabPosition(QTabBar *tabs, const QString &ATabPosition)
{
    if (!tabs)
        return;
    const bool above = TabsAboveScript(ATabPosition);
    tabs->setShape(above ? QTabBar::RoundedNorth : QTabBar::RoundedSouth);
    QWidget *area = tabs->parentWidget();
    auto *box = area ? qobject_cast<QBoxLayout *>(area->layout()) : nullptr;
    // The bar moves only when its parent's layout is a box layout that holds it directly;
    // otherwise only its shape changes.
    if (!box || box->indexOf(tabs) < 0)
        return;
    box->removeWidget(tabs);
    // An insert index of -1 appends the bar after every other item in the layout.
    box->insertWidget(above ? 0 : -1, tabs);
}

} // namespace varnook
