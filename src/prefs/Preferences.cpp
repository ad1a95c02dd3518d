#include "prefs/Preferences.h"

#include "platform/IniFileLoad.h"
#include "platform/SecretStore.h"
#include "prefs/CommaText.h"
#include "script/TextUtils.h"

namespace varnook {

namespace {

constexpr QStringView kSettings = u"settings";
constexpr QStringView kInnoEditor = u"inno_editor";
constexpr QStringView kPascalEditor = u"pascal_editor";
constexpr QStringView kProxy = u"proxy";
// The secret store's entry for the proxy password.
constexpr QStringView kProxyPasswordEntry = u"proxy_password";

constexpr QStringView kDefaultFontName = u"Courier New";
constexpr QStringView kDefaultTabPosition = u"Below Script";
constexpr int kDefaultFontSize = 9;
constexpr int kDefaultListViewFontSize = 8;
constexpr int kDefaultTabIndent = 2;

} // namespace

TInnoPreferences::TInnoPreferences(TSecretStore &secrets) : m_secrets(secrets)
{
    SetDefaults();
}

void TInnoPreferences::SetDefaults()
{
    m_compilerDir.clear();
    m_fontName = kDefaultFontName.toString();
    m_fontSize = kDefaultFontSize;
    m_listViewFontSize = kDefaultListViewFontSize;
    m_innoColorBackground = WindowColor;
    m_innoColorActive = DefaultActiveLineColor;
    m_pascalColorBackground = WindowColor;
    m_pascalColorActive = DefaultActiveLineColor;
    m_openLastProject = false;
    m_recentFiles.clear();
    m_startupSection.clear();
    m_proxyBasicAuth = false;
    m_proxyServer.clear();
    m_proxyPort = 0;
    m_proxyUsername.clear();
    m_proxyPassword.clear();
    m_storedProxyPassword.clear();
    m_storedProxyPasswordClear.clear();
    m_proxyPasswordUnreadable = false;
    m_tabIndent = kDefaultTabIndent;
    m_tabsToSpaces = true;
    m_tabPosition = kDefaultTabPosition.toString();
    m_checkScript = true;
    m_autoComplete = true;
    // Inno Setup's wizard is a Windows dialog; elsewhere it runs under Wine, if at all.
#ifdef Q_OS_WIN
    m_useInnoSetupWizard = true;
#else
    m_useInnoSetupWizard = false;
#endif
}

void TInnoPreferences::LoadPreferences(const QString &AFile)
{
    TIniFile ini;
    LoadIniFileChecked(ini, AFile); // anything but a readable INI file reads as defaults
    SetDefaults();

    m_compilerDir = ini.ReadString(kSettings, u"compiler_dir", m_compilerDir);
    m_fontName = ini.ReadString(kSettings, u"font_name", m_fontName);
    m_fontSize = ini.ReadInteger(kSettings, u"font_size", m_fontSize);
    m_listViewFontSize = ini.ReadInteger(kSettings, u"list_view_font_size", m_listViewFontSize);
    m_openLastProject = ini.ReadBool(kSettings, u"open_last_project", m_openLastProject);
    m_recentFiles = FromCommaText(ini.ReadString(kSettings, u"recent_files"));
    m_startupSection = ini.ReadString(kSettings, u"startup_section", m_startupSection);
    m_tabIndent = ini.ReadInteger(kSettings, u"tab_indent", m_tabIndent);
    m_tabsToSpaces = ini.ReadBool(kSettings, u"tabs_to_spaces", m_tabsToSpaces);
    m_tabPosition = ini.ReadString(kSettings, u"tab_position", m_tabPosition);
    m_checkScript = ini.ReadBool(kSettings, u"check_script", m_checkScript);
    m_autoComplete = ini.ReadBool(kSettings, u"auto_complete", m_autoComplete);
    m_useInnoSetupWizard = ini.ReadBool(kSettings, u"use_inno_setup_wizard", m_useInnoSetupWizard);

    m_innoColorBackground = ini.ReadInteger(kInnoEditor, u"background", m_innoColorBackground);
    m_innoColorActive = ini.ReadInteger(kInnoEditor, u"active_line", m_innoColorActive);
    m_pascalColorBackground = ini.ReadInteger(kPascalEditor, u"background", m_pascalColorBackground);
    m_pascalColorActive = ini.ReadInteger(kPascalEditor, u"active_line", m_pascalColorActive);

    m_proxyBasicAuth = ini.ReadBool(kProxy, u"basic_auth", m_proxyBasicAuth);
    m_proxyServer = ini.ReadString(kProxy, u"server", m_proxyServer);
    m_proxyPort = ini.ReadInteger(kProxy, u"port", m_proxyPort);
    m_proxyUsername = ini.ReadString(kProxy, u"username", m_proxyUsername);
    m_storedProxyPassword = ini.ReadString(kProxy, u"password");
    if (IsProtectedSecret(m_storedProxyPassword)) {
        // One that cannot be read now (a locked keychain, a dismissed prompt, a lost key) is
        // no password for this run, but stays stored.
        const std::optional<QString> clear =
            m_secrets.Unprotect(kProxyPasswordEntry.toString(), m_storedProxyPassword);
        m_proxyPassword = clear.value_or(QString());
        m_proxyPasswordUnreadable = !clear;
    } else {
        // A plain value from an older file is the password itself; it is protected on save.
        m_proxyPassword = m_storedProxyPassword;
    }
    m_storedProxyPasswordClear = m_proxyPassword;

    if (m_fontName.isEmpty())
        m_fontName = kDefaultFontName.toString();
    if (m_fontSize == 0)
        m_fontSize = kDefaultFontSize;
    if (m_listViewFontSize == 0)
        m_listViewFontSize = kDefaultListViewFontSize;
    if (m_tabIndent == 0)
        m_tabIndent = kDefaultTabIndent;
    m_recentFiles.removeIf([](const QString &s) { return TrimView(s).isEmpty(); });
}

bool TInnoPreferences::SavePreferences(const QString &AFile, QString *error)
{
    TIniFile ini;
    const TIniLoadStatus status = LoadIniFileChecked(ini, AFile);
    if (status == TIniLoadStatus::Unreadable) {
        // Writing now would drop the file's other sections unseen.
        if (error)
            *error = QStringLiteral("Cannot read %1").arg(AFile);
        return false;
    }
    // A binary file holds nothing to keep: it is replaced by a new one.

    const bool passwordUnchanged =
        m_proxyPassword == m_storedProxyPasswordClear && IsProtectedSecret(m_storedProxyPassword);
    const std::optional<QString> password =
        passwordUnchanged ? m_storedProxyPassword
                          : m_secrets.Protect(kProxyPasswordEntry.toString(), m_proxyPassword, error);
    if (!password)
        return false;

    ini.WriteString(kSettings, u"compiler_dir", m_compilerDir);
    ini.WriteString(kSettings, u"font_name", m_fontName);
    ini.WriteInteger(kSettings, u"font_size", m_fontSize);
    ini.WriteInteger(kSettings, u"list_view_font_size", m_listViewFontSize);
    ini.WriteBool(kSettings, u"open_last_project", m_openLastProject);
    ini.WriteString(kSettings, u"recent_files", ToCommaText(m_recentFiles));
    ini.WriteString(kSettings, u"startup_section", m_startupSection);
    ini.WriteInteger(kSettings, u"tab_indent", m_tabIndent);
    ini.WriteBool(kSettings, u"tabs_to_spaces", m_tabsToSpaces);
    ini.WriteString(kSettings, u"tab_position", m_tabPosition);
    ini.WriteBool(kSettings, u"check_script", m_checkScript);
    ini.WriteBool(kSettings, u"auto_complete", m_autoComplete);
    ini.WriteBool(kSettings, u"use_inno_setup_wizard", m_useInnoSetupWizard);

    ini.WriteInteger(kInnoEditor, u"background", m_innoColorBackground);
    ini.WriteInteger(kInnoEditor, u"active_line", m_innoColorActive);
    ini.WriteInteger(kPascalEditor, u"background", m_pascalColorBackground);
    ini.WriteInteger(kPascalEditor, u"active_line", m_pascalColorActive);

    ini.WriteBool(kProxy, u"basic_auth", m_proxyBasicAuth);
    ini.WriteString(kProxy, u"server", m_proxyServer);
    ini.WriteInteger(kProxy, u"port", m_proxyPort);
    ini.WriteString(kProxy, u"username", m_proxyUsername);
    ini.WriteString(kProxy, u"password", *password);

    // A file read as Windows-1252 becomes UTF-8 when a value has characters it cannot hold.
    if (!CanEncode(ini.ToLines().join(u'\n'), ini.Encoding()))
        ini.SetEncoding(TextEncoding::Utf8);
    QString saveError;
    if (!ini.SaveToFile(AFile, &saveError)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(AFile, saveError);
        return false;
    }
    if (!passwordUnchanged) {
        m_storedProxyPassword = *password;
        m_storedProxyPasswordClear = m_proxyPassword;
        m_proxyPasswordUnreadable = false;
    }
    return true;
}

void TInnoPreferences::AddRecentFile(const QString &AFile)
{
    if (TrimView(AFile).isEmpty())
        return;
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        if (SameText(m_recentFiles[i], AFile)) {
            m_recentFiles.removeAt(i);
            break;
        }
    }
    m_recentFiles.prepend(AFile);
    while (m_recentFiles.size() > MaxRecentFiles)
        m_recentFiles.removeLast();
}

} // namespace varnook
