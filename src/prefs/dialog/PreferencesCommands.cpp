#include "prefs/dialog/PreferencesCommands.h"

#include "app/MessageService.h"
#include "prefs/Preferences.h"

#include <QWidget>

namespace varnook {

TPreferencesCommands::TPreferencesCommands(std::function<TPreferencesDialogServices()> services,
                                           std::function<QString()> settingsFile, THooks hooks,
                                           QWidget *window)
    : QObject(window), m_services(std::move(services)), m_settingsFile(std::move(settingsFile)),
      m_hooks(std::move(hooks)), m_window(window),
      m_show([this](const TPreferencesDialogServices &s, const QString &page) {
          return ShowPreferencesDialog(s, page, m_window);
      })
{
}

void TPreferencesCommands::Run(const std::function<void()> &step)
{
    if (step)
        step();
}

bool TPreferencesCommands::Show(const QString &page)
{
    return m_show(m_services(), page) == QDialog::Accepted;
}

void TPreferencesCommands::SavePreferences()
{
    const TPreferencesDialogServices services = m_services();
    const QString file = m_settingsFile();
    QString error;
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
    return ATabPosition.toLower() == QStringLiteral("above script");
}

const QStringList &SectionListViewNames()
{
    static const QStringList names = {
        QStringLiteral("listFiles"),          QStringLiteral("listIcons"),
        QStringLiteral("listIniFiles"),       QStringLiteral("listRegistry"),
        QStringLiteral("listInstallActions"), QStringLiteral("listUninstallActions"),
        QStringLiteral("listMessages"),       QStringLiteral("listCustomMessages"),
        QStringLiteral("listTypes"),          QStringLiteral("listComponents"),
        QStringLiteral("listTasks"),          QStringLiteral("listLanguage"),
        QStringLiteral("listPreCompile"),     QStringLiteral("listPostCompile"),
    };
    return names;
}

void ApplyListViewFontSize(QWidget *root, int ASize)
{
    if (!root || ASize <= 0)
        return;
    for (const QString &name : SectionListViewNames())
        for (QWidget *list : root->findChildren<QWidget *>(name)) {
            QFont font = list->font();
            font.setPointSize(ASize);
            list->setFont(font);
        }
}

} // namespace varnook
