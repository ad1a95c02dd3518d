#pragma once
// The user's program preferences and recently opened scripts, read from and written to
// "settings.ini". The proxy password is kept in memory in clear and in the file only in the
// protected form of the secret store.

#include <QString>
#include <QStringList>

#include <optional>

namespace varnook {

class TIniFile;
class TSecretStore;

class TInnoPreferences
{
public:
    static constexpr qint32 WindowColor = -16777211;           // the system's window colour
    static constexpr qint32 DefaultActiveLineColor = 16049113; // red D9, green E3, blue F4
    static constexpr int MaxRecentFiles = 10;

    // secrets must outlive the preferences.
    explicit TInnoPreferences(TSecretStore &secrets);

    // Reads every preference from AFile; absent keys, or an unusable file, give the defaults.
    void LoadPreferences(const QString &AFile);
    // Writes every preference into AFile, keeping its other sections and keys. On failure the
    // file is left as it was and error (when given) says why.
    bool SavePreferences(const QString &AFile, QString *error = nullptr);
    // The same, from and into a file already read: every other line of AIni stays. WriteToIni
    // protects a changed password, which is kept as stored only once the file is written.
    void LoadFromIni(const TIniFile &AIni);
    struct TStoredPassword
    {
        QString Text; // as the file holds it
        bool Changed = false;
    };
    std::optional<TStoredPassword> WriteToIni(TIniFile &AIni, QString *error = nullptr);
    // Puts AFile at the top of RecentFiles, once, keeping at most MaxRecentFiles.
    void AddRecentFile(const QString &AFile);

    QString CompilerDir() const { return m_compilerDir; }
    void SetCompilerDir(const QString &value) { m_compilerDir = value; }
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &value) { m_fontName = value; }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int value) { m_fontSize = value; }
    int ListViewFontSize() const { return m_listViewFontSize; }
    void SetListViewFontSize(int value) { m_listViewFontSize = value; }

    qint32 InnoColorBackground() const { return m_innoColorBackground; }
    void SetInnoColorBackground(qint32 value) { m_innoColorBackground = value; }
    qint32 InnoColorActive() const { return m_innoColorActive; }
    void SetInnoColorActive(qint32 value) { m_innoColorActive = value; }
    qint32 PascalColorBackground() const { return m_pascalColorBackground; }
    void SetPascalColorBackground(qint32 value) { m_pascalColorBackground = value; }
    qint32 PascalColorActive() const { return m_pascalColorActive; }
    void SetPascalColorActive(qint32 value) { m_pascalColorActive = value; }

    bool OpenLastProject() const { return m_openLastProject; }
    void SetOpenLastProject(bool value) { m_openLastProject = value; }
    QStringList &RecentFiles() { return m_recentFiles; }
    const QStringList &RecentFiles() const { return m_recentFiles; }
    QString StartupSection() const { return m_startupSection; }
    void SetStartupSection(const QString &value) { m_startupSection = value; }

    bool ProxyBasicAuth() const { return m_proxyBasicAuth; }
    void SetProxyBasicAuth(bool value) { m_proxyBasicAuth = value; }
    QString ProxyServer() const { return m_proxyServer; }
    void SetProxyServer(const QString &value) { m_proxyServer = value; }
    int ProxyPort() const { return m_proxyPort; }
    void SetProxyPort(int value) { m_proxyPort = value; }
    QString ProxyUsername() const { return m_proxyUsername; }
    void SetProxyUsername(const QString &value) { m_proxyUsername = value; }
    QString ProxyPassword() const { return m_proxyPassword; }
    void SetProxyPassword(const QString &value) { m_proxyPassword = value; }
    // The file names a stored password that could not be read back (keychain locked or not
    // running, key file lost). It is kept as stored until a new password replaces it.
    bool ProxyPasswordUnreadable() const { return m_proxyPasswordUnreadable; }

    int TabIndent() const { return m_tabIndent; }
    void SetTabIndent(int value) { m_tabIndent = value; }
    bool TabsToSpaces() const { return m_tabsToSpaces; }
    void SetTabsToSpaces(bool value) { m_tabsToSpaces = value; }
    QString TabPosition() const { return m_tabPosition; }
    void SetTabPosition(const QString &value) { m_tabPosition = value; }

    // The live checker's squiggles and Problems list.
    bool CheckScript() const { return m_checkScript; }
    void SetCheckScript(bool value) { m_checkScript = value; }
    // The completion list opens by itself after two typed letters (Ctrl+Space always opens it).
    bool AutoComplete() const { return m_autoComplete; }
    void SetAutoComplete(bool value) { m_autoComplete = value; }
    // Script Wizard runs Inno Setup's own wizard when it can run, instead of the program's.
    bool UseInnoSetupWizard() const { return m_useInnoSetupWizard; }
    void SetUseInnoSetupWizard(bool value) { m_useInnoSetupWizard = value; }

private:
    void SetDefaults();

    TSecretStore &m_secrets;

    QString m_compilerDir;
    QString m_fontName;
    int m_fontSize = 0;
    int m_listViewFontSize = 0;
    qint32 m_innoColorBackground = 0;
    qint32 m_innoColorActive = 0;
    qint32 m_pascalColorBackground = 0;
    qint32 m_pascalColorActive = 0;
    bool m_openLastProject = false;
    QStringList m_recentFiles;
    QString m_startupSection;
    bool m_proxyBasicAuth = false;
    QString m_proxyServer;
    int m_proxyPort = 0;
    QString m_proxyUsername;
    QString m_proxyPassword;
    // The password's text in the file as last read or written, and the clear value it stood
    // for then: an unchanged password is written back in that form, never re-protected, so a
    // secret that could not be read is not replaced by an empty one.
    QString m_storedProxyPassword;
    QString m_storedProxyPasswordClear;
    bool m_proxyPasswordUnreadable = false;
    int m_tabIndent = 0;
    bool m_tabsToSpaces = false;
    QString m_tabPosition;
    bool m_checkScript = true;
    bool m_autoComplete = true;
    bool m_useInnoSetupWizard = false;
};

} // namespace varnook
