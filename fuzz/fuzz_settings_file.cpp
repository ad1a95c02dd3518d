// settings.ini as anyone may have left it: whatever the file holds, the preferences read from it
// are written back and read again unchanged, and writing them adds no section and changes no
// line of the file's other sections (a value cannot break out of its line).

#include "platform/IniFileLoad.h"
#include "platform/SecretStore.h"
#include "prefs/Preferences.h"
#include "script/IniFile.h"
#include "script/TextUtils.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace varnook;

namespace {

// Keeps secrets in base64, in the protected form's marked text.
class TFuzzSecrets final : public TSecretStore
{
public:
    std::optional<QString> Protect(const QString &, const QString &secret, QString *) override
    {
        if (secret.isEmpty())
            return QString();
        return kSecretCipherMark + QString::fromLatin1(secret.toUtf8().toBase64());
    }
    std::optional<QString> Unprotect(const QString &, const QString &stored) override
    {
        if (!stored.startsWith(kSecretCipherMark))
            return std::nullopt;
        const auto decoded =
            QByteArray::fromBase64Encoding(QStringView(stored).mid(kSecretCipherMark.size()).toLatin1(),
                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return std::nullopt;
        return QString::fromUtf8(decoded.decoded);
    }
};

[[noreturn]] void Fail()
{
    std::abort();
}

void ExpectSame(const TInnoPreferences &a, const TInnoPreferences &b)
{
    if (a.CompilerDir() != b.CompilerDir() || a.FontName() != b.FontName() || a.FontSize() != b.FontSize() ||
        a.ListViewFontSize() != b.ListViewFontSize() || a.InnoColorBackground() != b.InnoColorBackground() ||
        a.InnoColorActive() != b.InnoColorActive() ||
        a.PascalColorBackground() != b.PascalColorBackground() ||
        a.PascalColorActive() != b.PascalColorActive() || a.OpenLastProject() != b.OpenLastProject() ||
        a.RecentFiles() != b.RecentFiles() || a.StartupSection() != b.StartupSection() ||
        a.ProxyBasicAuth() != b.ProxyBasicAuth() || a.ProxyServer() != b.ProxyServer() ||
        a.ProxyPort() != b.ProxyPort() || a.ProxyUsername() != b.ProxyUsername() ||
        a.ProxyPassword() != b.ProxyPassword() ||
        a.ProxyPasswordUnreadable() != b.ProxyPasswordUnreadable() || a.TabIndent() != b.TabIndent() ||
        a.TabsToSpaces() != b.TabsToSpaces() || a.TabPosition() != b.TabPosition() ||
        a.CheckScript() != b.CheckScript() || a.AutoComplete() != b.AutoComplete() ||
        a.UseInnoSetupWizard() != b.UseInnoSetupWizard())
        Fail();
}

bool IsOwnSection(const QString &AName)
{
    for (const char *own : {"settings", "inno_editor", "pascal_editor", "proxy"})
        if (SameText(AName, QString::fromLatin1(own)))
            return true;
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TFuzzSecrets secrets;
    TIniFile ini;
    LoadIniBytesChecked(ini, bytes);
    TInnoPreferences prefs(secrets);
    prefs.LoadFromIni(ini);

    TIniFile written = ini;
    if (!prefs.WriteToIni(written))
        Fail();
    // What the file will hold once saved and read again, line breaks and all.
    const QString text = written.ToLines().join(QStringLiteral("\r\n"));
    if (LooksBinary(text))
        Fail();
    TIniFile reread;
    reread.LoadFromLines(SplitLines(text));

    TInnoPreferences again(secrets);
    again.LoadFromIni(reread);
    ExpectSame(prefs, again);

    // The sections are the file's own and, after them, the program's that it lacked.
    QStringList expected = ini.ReadSections();
    for (const char *own : {"settings", "inno_editor", "pascal_editor", "proxy"})
        if (!ini.SectionExists(QString::fromLatin1(own)))
            expected.append(QString::fromLatin1(own));
    if (reread.ReadSections() != expected)
        Fail();
    for (const QString &section : ini.ReadSections()) {
        if (IsOwnSection(section))
            continue;
        for (const QString &key : ini.ReadSection(section))
            if (reread.ReadString(section, key) != ini.ReadString(section, key))
                Fail();
    }
    return 0;
}
