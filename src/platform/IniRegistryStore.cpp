/*
 * Keeps registry keys and values in an INI file. Each key becomes a section named by its root and
 * escaped segments, and each value becomes a line whose key is the escaped name and whose data is
 * a type tag plus text. Reads reload the file through Load, which ignores the load status, so a
 * missing, unreadable or binary file reads as empty. Writes go through WriteRaw, which reloads the
 * file, edits one line and saves it, and refuses when the file exists but cannot be read.
 */
#include "platform/IniRegistryStore.h"

#include "platform/IniEscape.h"
#include "platform/IniFileLoad.h"
#include "script/TextUtils.h"

#include <utility>

namespace varnook {

namespace {

const QLatin1String kStringTag("str:");
const QLatin1String kDwordTag("dword:");

using EscapeKind = TIniEscapeKind;

QString Escape(QStringView s, EscapeKind kind)
{
    return EscapeIniText(s, kind);
}

QString Unescape(QStringView s)
{
    return UnescapeIniText(s);
}

// The default value (empty name) is "@"; a value really named "@" escapes it.
QString NameKey(QStringView name)
{
    if (name.isEmpty())
        return QStringLiteral("@");
    // Without this, a value named "@" would read back as the default value; NameFromKey unescapes
    // "%40" back to "@".
    if (name == u"@")
        return QStringLiteral("%40");
    return Escape(name, EscapeKind::Name);
}

QString NameFromKey(QStringView key)
{
    return key == u"@" ? QString() : Unescape(key);
}

QString SectionName(TRegistryRoot root, QStringView key)
{
    QString out = RegistryRootName(root);
    // Empty segments are already dropped, so CurrentUser with "\Software\\X\" gives
    // "HKEY_CURRENT_USER\Software\X", and an empty key gives the bare root name.
    for (const QString &segment : RegistryKeySegments(key))
        out += u'\\' + Escape(segment, EscapeKind::Segment);
    return out;
}

TIniFile Load(const QString &fileName)
{
    TIniFile ini;
    // The status is dropped: on Missing, Unreadable or Binary the object is left empty, so reads
    // simply find nothing.
    LoadIniFileChecked(ini, fileName);
    return ini;
}

} // namespace

TIniRegistryStore::TIniRegistryStore(QString fileName) : m_fileName(std::move(fileName)) {}

bool TIniRegistryStore::KeyExists(TRegistryRoot root, QStringView key) const
{
    // Subkeys are matched on the section plus a backslash, so a sibling such as "...\Ab" is not
    // taken for a subkey of "...\A".
    const QString section = SectionName(root, key);
    const TIniFile ini = Load(m_fileName);
    // A key exists as soon as a subkey does, as in the registry.
    for (const QString &name : ini.ReadSections())
        if (SameText(name, section) || StartsText(section + u'\\', name))
            return true;
    return false;
}

QStringList TIniRegistryStore::ValueNames(TRegistryRoot root, QStringView key) const
{
    QStringList names;
    // Each line key is turned back into a value name, and "@" becomes the empty default name.
    for (const QString &k : Load(m_fileName).ReadSection(SectionName(root, key)))
        names.append(NameFromKey(k));
    return names;
}

std::optional<QString> TIniRegistryStore::ReadRaw(TRegistryRoot root, QStringView key, QStringView name) const
{
    const TIniFile ini = Load(m_fileName);
    const QString section = SectionName(root, key);
    const QString nameKey = NameKey(name);
    // Existence is checked first so that a value stored as empty text is told apart from a missing
    // one.
    if (!ini.ValueExists(section, nameKey))
        return std::nullopt;
    return ini.ReadString(section, nameKey);
}

std::optional<QString> TIniRegistryStore::ReadString(TRegistryRoot root, QStringView key,
                                                     QStringView name) const
{
    const std::optional<QString> raw = ReadRaw(root, key, name);
    // A value with the other tag, or with no tag at all, reads as absent, which is the interface's
    // rule for another type.
    if (!raw || !raw->startsWith(kStringTag))
        return std::nullopt;
    // Only the text after the tag was escaped as Data, so only that part is unescaped.
    return Unescape(QStringView(*raw).mid(kStringTag.size()));
}

std::optional<int> TIniRegistryStore::ReadInteger(TRegistryRoot root, QStringView key, QStringView name) const
{
    const std::optional<QString> raw = ReadRaw(root, key, name);
    if (!raw || !raw->startsWith(kDwordTag))
        return std::nullopt;
    bool ok = false;
    // toInt fails on text that is not a decimal int, such as a number out of int range, and the
    // value then reads as absent.
    const int value = QStringView(*raw).mid(kDwordTag.size()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool TIniRegistryStore::WriteRaw(TRegistryRoot root, QStringView key, QStringView name,
                                 const std::optional<QString> &raw)
{
    TIniFile ini;
    // Only Unreadable stops the write; on Missing or Binary the object is empty, so saving leaves
    // a file holding just this value.
    const TIniLoadStatus status = LoadIniFileChecked(ini, m_fileName);
    if (status == TIniLoadStatus::Unreadable) {
        // Writing now would drop every other value of a file we could not read.
        m_lastError = QStringLiteral("Cannot read %1").arg(m_fileName);
        return false;
    }
    const QString section = SectionName(root, key);
    if (raw)
        ini.WriteString(section, NameKey(name), *raw);
    else
        ini.DeleteKey(section, NameKey(name));
    // The save's result is returned, and its error text goes to m_lastError.
    return ini.SaveToFile(m_fileName, &m_lastError);
}

bool TIniRegistryStore::WriteString(TRegistryRoot root, QStringView key, QStringView name,
                                    const QString &value)
{
    // Only the data is escaped; the tag stays literal so ReadString can test for it.
    return WriteRaw(root, key, name, kStringTag + Escape(value, EscapeKind::Data));
}

bool TIniRegistryStore::WriteInteger(TRegistryRoot root, QStringView key, QStringView name, int value)
{
    return WriteRaw(root, key, name, kDwordTag + QString::number(value));
}

bool TIniRegistryStore::DeleteValue(TRegistryRoot root, QStringView key, QStringView name)
{
    // Deleting a value that is not there succeeds and does not rewrite the file.
    if (!ReadRaw(root, key, name))
        return true;
    return WriteRaw(root, key, name, std::nullopt);
}

bool TIniRegistryStore::DeleteKey(TRegistryRoot root, QStringView key)
{
    // Deleting a key that is not there succeeds and does not rewrite the file.
    if (!KeyExists(root, key))
        return true;
    TIniFile ini;
    if (LoadIniFileChecked(ini, m_fileName) == TIniLoadStatus::Unreadable) {
        m_lastError = QStringLiteral("Cannot read %1").arg(m_fileName);
        return false;
    }
    const QString section = SectionName(root, key);
    // Erases the key's own section and every subkey section, using the same match as KeyExists.
    for (const QString &name : ini.ReadSections())
        if (SameText(name, section) || StartsText(section + u'\\', name))
            ini.EraseSection(name);
    return ini.SaveToFile(m_fileName, &m_lastError);
}

} // namespace varnook
