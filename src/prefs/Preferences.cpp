/*
 * Loads, holds and saves the editor's preferences in an INI file, keeping the proxy password
 * protected through a TSecretStore. Loading resets every field to its default and then overrides
 * each one from the file, so a missing key keeps its default. Saving loads the existing file,
 * writes every field over it through TSettingsWriter, and replaces the file with owner-only
 * permissions. The password is tracked three ways: the clear text in use, the stored text, and the
 * clear text that stored text stands for. Comparing these lets WriteToIni reuse a protected value
 * instead of protecting it again.
 */
#include "prefs/Preferences.h"

#include "platform/IniFileLoad.h"
#include "platform/SecretStore.h"
#include "prefs/CommaText.h"
#include "prefs/SettingsValue.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QSaveFile>

namespace varnook {

namespace {

// Section names in the INI file.
constexpr QStringView kSettings = u"settings";
constexpr QStringView kInnoEditor = u"inno_editor";
constexpr QStringView kPascalEditor = u"pascal_editor";
constexpr QStringView kProxy = u"proxy";
// The secret store's entry for the proxy password.
constexpr QStringView kProxyPasswordEntry = u"proxy_password";

// Defaults that LoadFromIni also uses to replace an empty font name, or a zero size or indent,
// read from the file.
constexpr QStringView kDefaultFontName = u"Courier New";
constexpr QStringView kDefaultTabPosition = u"Below Script";
constexpr int kDefaultFontSize = 9;
constexpr int kDefaultListViewFontSize = 8;
constexpr int kDefaultTabIndent = 2;

QString ReadText(const TIniFile &AIni, QStringView ASection, QStringView AKey, const QString &ADefault = {})
{
    // Only a key that is present gets decoded. A missing key returns ADefault untouched, and
    // callers pass the current field value for it.
    return AIni.ValueExists(ASection, AKey) ? DecodeSettingsValue(AIni.ReadString(ASection, AKey)) : ADefault;
}

// Writes keys into the file, each value in a form the file keeps as it is; a key the file could
// not hold is refused, and the whole save with it.
class TSettingsWriter
{
public:
    explicit TSettingsWriter(TIniFile &AIni) : m_ini(AIni) {}
    void Text(QStringView ASection, QStringView AKey, const QString &AValue)
    {
        // A refused key is recorded instead of written, so the caller can fail the whole save once
        // every key has been tried.
        if (!IsWritableSettingsKey(AKey)) {
            m_refused.append(AKey.toString());
            return;
        }
        m_ini.WriteString(ASection, AKey, EncodeSettingsValue(AValue));
    }
    void Integer(QStringView ASection, QStringView AKey, int AValue)
    {
        // Integers and booleans go through Text as well, so they face the same key check and
        // encoding.
        Text(ASection, AKey, QString::number(AValue));
    }
    void Bool(QStringView ASection, QStringView AKey, bool AValue)
    {
        Text(ASection, AKey, AValue ? QStringLiteral("1") : QStringLiteral("0"));
    }
    const QStringList &Refused() const { return m_refused; }

private:
    TIniFile &m_ini;
    QStringList m_refused;
};

// The file holds the proxy's user name and server and the scripts the user works on: only its
// owner reads it, whatever the umask or the mode an older file had.
bool SaveOwnerOnly(const TIniFile &AIni, const QString &AFile, QString *AError)
{
    // Every line, the last one included, ends with CRLF, and the whole text is encoded in the
    // file's own encoding.
    QString text;
    for (const QString &line : AIni.ToLines()) {
        text += line;
        text += QLatin1String("\r\n");
    }
    const QByteArray bytes = EncodeText(text, AIni.Encoding());
    QSaveFile file(AFile);
    // If the owner-only permissions cannot be set, the save fails before any byte is written.
    if (file.open(QIODevice::WriteOnly) &&
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
        file.write(bytes) == bytes.size() && file.commit())
        return true;
    *AError = file.errorString();
    return false;
}

} // namespace

TInnoPreferences::TInnoPreferences(TSecretStore &secrets) : m_secrets(secrets)
{
    // Fields start at their defaults, so an object that was never loaded still holds usable
    // values.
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
    LoadFromIni(ini);
}

void TInnoPreferences::LoadFromIni(const TIniFile &ini)
{
    // Resetting first means a key missing from the file keeps its default, not a value left from
    // an earlier load.
    SetDefaults();

    m_compilerDir = ReadText(ini, kSettings, u"compiler_dir", m_compilerDir);
    m_fontName = ReadText(ini, kSettings, u"font_name", m_fontName);
    m_fontSize = ini.ReadInteger(kSettings, u"font_size", m_fontSize);
    m_listViewFontSize = ini.ReadInteger(kSettings, u"list_view_font_size", m_listViewFontSize);
    m_openLastProject = ini.ReadBool(kSettings, u"open_last_project", m_openLastProject);
    // Stored as comma text. A missing key reads as an empty string, which becomes an empty list.
    m_recentFiles = FromCommaText(ReadText(ini, kSettings, u"recent_files"));
    m_startupSection = ReadText(ini, kSettings, u"startup_section", m_startupSection);
    m_tabIndent = ini.ReadInteger(kSettings, u"tab_indent", m_tabIndent);
    m_tabsToSpaces = ini.ReadBool(kSettings, u"tabs_to_spaces", m_tabsToSpaces);
    m_tabPosition = ReadText(ini, kSettings, u"tab_position", m_tabPosition);
    m_checkScript = ini.ReadBool(kSettings, u"check_script", m_checkScript);
    m_autoComplete = ini.ReadBool(kSettings, u"auto_complete", m_autoComplete);
    m_useInnoSetupWizard = ini.ReadBool(kSettings, u"use_inno_setup_wizard", m_useInnoSetupWizard);

    m_innoColorBackground = ini.ReadInteger(kInnoEditor, u"background", m_innoColorBackground);
    m_innoColorActive = ini.ReadInteger(kInnoEditor, u"active_line", m_innoColorActive);
    m_pascalColorBackground = ini.ReadInteger(kPascalEditor, u"background", m_pascalColorBackground);
    m_pascalColorActive = ini.ReadInteger(kPascalEditor, u"active_line", m_pascalColorActive);

    m_proxyBasicAuth = ini.ReadBool(kProxy, u"basic_auth", m_proxyBasicAuth);
    m_proxyServer = ReadText(ini, kProxy, u"server", m_proxyServer);
    m_proxyPort = ini.ReadInteger(kProxy, u"port", m_proxyPort);
    m_proxyUsername = ReadText(ini, kProxy, u"username", m_proxyUsername);
    // No default here: this is the raw stored text, possibly protected, and an absent key reads as
    // empty.
    m_storedProxyPassword = ReadText(ini, kProxy, u"password");
    if (IsProtectedSecret(m_storedProxyPassword)) {
        // One that cannot be read now (a locked keychain, a dismissed prompt, a lost key) is
        // no password for this run, but stays stored.
        const std::optional<QString> clear =
            m_secrets.Unprotect(kProxyPasswordEntry.toString(), m_storedProxyPassword);
        m_proxyPassword = clear.value_or(QString());
        // Set when Unprotect gives nothing, which would otherwise look the same as an empty
        // password.
        m_proxyPasswordUnreadable = !clear;
    } else {
        // A plain value from an older file is the password itself; it is protected on save.
        m_proxyPassword = m_storedProxyPassword;
    }
    // Records which clear text the stored value stands for, so WriteToIni can tell whether to
    // protect again. For an unreadable password this is empty, so leaving the password empty on
    // save keeps the stored value instead of overwriting it.
    m_storedProxyPasswordClear = m_proxyPassword;

    if (m_fontName.isEmpty())
        m_fontName = kDefaultFontName.toString();
    // A zero size or indent from the file falls back to the default.
    if (m_fontSize == 0)
        m_fontSize = kDefaultFontSize;
    if (m_listViewFontSize == 0)
        m_listViewFontSize = kDefaultListViewFontSize;
    if (m_tabIndent == 0)
        m_tabIndent = kDefaultTabIndent;
    // Blank entries left over from the comma text are dropped.
    m_recentFiles.removeIf([](const QString &s) { return TrimView(s).isEmpty(); });
}

bool TInnoPreferences::SavePreferences(const QString &AFile, QString *error)
{
    TIniFile ini;
    // The existing file is loaded first so that sections and keys not written here survive the
    // save.
    const TIniLoadStatus status = LoadIniFileChecked(ini, AFile);
    if (status == TIniLoadStatus::Unreadable) {
        // Writing now would drop the file's other sections unseen.
        if (error)
            *error = QStringLiteral("Cannot read %1").arg(AFile);
        return false;
    }
    // A binary file holds nothing to keep: it is replaced by a new one.

    std::optional<TStoredPassword> password = WriteToIni(ini, error);
    // WriteToIni has already filled in error on this path.
    if (!password)
        return false;
    // A file read as Windows-1252 becomes UTF-8 when a value has characters it cannot hold.
    if (!CanEncode(ini.ToLines().join(u'\n'), ini.Encoding()))
        ini.SetEncoding(TextEncoding::Utf8);
    QString saveError;
    if (!SaveOwnerOnly(ini, AFile, &saveError)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(AFile, saveError);
        return false;
    }
    // The stored password fields change only once the file is on disk, so a failed save leaves
    // them describing the file as it was.
    if (password->Changed) {
        m_storedProxyPassword = password->Text;
        m_storedProxyPasswordClear = m_proxyPassword;
        m_proxyPasswordUnreadable = false;
    }
    return true;
}

std::optional<TInnoPreferences::TStoredPassword> TInnoPreferences::WriteToIni(TIniFile &ini, QString *error)
{
    // The password counts as unchanged only when its clear text matches what the stored value
    // stands for and that value is already protected. A plain password from an older file always
    // counts as changed, so it gets protected on this save.
    const bool passwordUnchanged =
        m_proxyPassword == m_storedProxyPasswordClear && IsProtectedSecret(m_storedProxyPassword);
    const std::optional<QString> stored =
        passwordUnchanged ? m_storedProxyPassword
                          : m_secrets.Protect(kProxyPasswordEntry.toString(), m_proxyPassword, error);
    // If Protect fails, nothing is written to the INI and the save stops.
    if (!stored)
        return std::nullopt;

    // Every field is written even after a refusal, so the error names all refused keys at once.
    // The INI is local, so a refused save changes nothing on disk.
    TSettingsWriter writer(ini);
    writer.Text(kSettings, u"compiler_dir", m_compilerDir);
    writer.Text(kSettings, u"font_name", m_fontName);
    writer.Integer(kSettings, u"font_size", m_fontSize);
    writer.Integer(kSettings, u"list_view_font_size", m_listViewFontSize);
    writer.Bool(kSettings, u"open_last_project", m_openLastProject);
    writer.Text(kSettings, u"recent_files", ToCommaText(m_recentFiles));
    writer.Text(kSettings, u"startup_section", m_startupSection);
    writer.Integer(kSettings, u"tab_indent", m_tabIndent);
    writer.Bool(kSettings, u"tabs_to_spaces", m_tabsToSpaces);
    writer.Text(kSettings, u"tab_position", m_tabPosition);
    writer.Bool(kSettings, u"check_script", m_checkScript);
    writer.Bool(kSettings, u"auto_complete", m_autoComplete);
    writer.Bool(kSettings, u"use_inno_setup_wizard", m_useInnoSetupWizard);

    writer.Integer(kInnoEditor, u"background", m_innoColorBackground);
    writer.Integer(kInnoEditor, u"active_line", m_innoColorActive);
    writer.Integer(kPascalEditor, u"background", m_pascalColorBackground);
    writer.Integer(kPascalEditor, u"active_line", m_pascalColorActive);

    writer.Bool(kProxy, u"basic_auth", m_proxyBasicAuth);
    writer.Text(kProxy, u"server", m_proxyServer);
    writer.Integer(kProxy, u"port", m_proxyPort);
    writer.Text(kProxy, u"username", m_proxyUsername);
    // The password goes into the file only in its stored form, never as clear text.
    writer.Text(kProxy, u"password", *stored);
    if (!writer.Refused().isEmpty()) {
        if (error)
            *error = QStringLiteral("Cannot write the setting %1").arg(writer.Refused().join(u", "));
        return std::nullopt;
    }
    // Changed tells SavePreferences whether to update the stored password fields after writing.
    return TStoredPassword{*stored, !passwordUnchanged};
}

void TInnoPreferences::AddRecentFile(const QString &AFile)
{
    // Blank names are never added.
    if (TrimView(AFile).isEmpty())
        return;
    for (qsizetype i = 0; i < m_recentFiles.size(); ++i) {
        // A name already in the list, compared with SameText, is moved to the front instead of
        // being repeated.
        if (SameText(m_recentFiles[i], AFile)) {
            m_recentFiles.removeAt(i);
            break;
        }
    }
    m_recentFiles.prepend(AFile);
    // Trims from the end down to MaxRecentFiles, dropping the oldest entries.
    while (m_recentFiles.size() > MaxRecentFiles)
        m_recentFiles.removeLast();
}

} // namespace varnook
