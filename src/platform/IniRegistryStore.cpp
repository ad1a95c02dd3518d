#include "platform/IniRegistryStore.h"

#include "platform/IniFileLoad.h"
#include "script/TextUtils.h"

#include <utility>

namespace varnook {

namespace {

const QLatin1String kStringTag("str:");
const QLatin1String kDwordTag("dword:");

enum class EscapeKind
{
    Name,
    Segment,
    Data
};

bool NeedsEscape(QChar c, qsizetype at, qsizetype size, EscapeKind kind)
{
    const char16_t u = c.unicode();
    if (u < 0x20 || u == 0x7F || u == u'%')
        return true;
    // Blanks at either end would be trimmed away by the INI reader.
    if (u == u' ' && (at == size - 1 || (at == 0 && kind != EscapeKind::Data)))
        return true;
    switch (kind) {
    case EscapeKind::Name:
        return u == u'=' || (at == 0 && (u == u';' || u == u'#' || u == u'['));
    case EscapeKind::Segment:
        return u == u']' || u == u'\\';
    case EscapeKind::Data:
        return false;
    }
    return false;
}

QString Escape(QStringView s, EscapeKind kind)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (!NeedsEscape(s[i], i, s.size(), kind)) {
            out += s[i];
            continue;
        }
        // Only ASCII characters are ever escaped.
        out += u'%' + QString::number(s[i].unicode(), 16).rightJustified(2, u'0').toUpper();
    }
    return out;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

QString Unescape(QStringView s)
{
    QByteArray bytes;
    QString out;
    auto flush = [&] {
        out += QString::fromUtf8(bytes);
        bytes.clear();
    };
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'%' && i + 2 < s.size() && HexDigit(s[i + 1]) >= 0 && HexDigit(s[i + 2]) >= 0) {
            bytes.append(char(HexDigit(s[i + 1]) * 16 + HexDigit(s[i + 2])));
            i += 2;
            continue;
        }
        flush();
        out += s[i];
    }
    flush();
    return out;
}

// The default value (empty name) is "@"; a value really named "@" escapes it.
QString NameKey(QStringView name)
{
    if (name.isEmpty())
        return QStringLiteral("@");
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
    for (const QString &segment : RegistryKeySegments(key))
        out += u'\\' + Escape(segment, EscapeKind::Segment);
    return out;
}

TIniFile Load(const QString &fileName)
{
    TIniFile ini;
    LoadIniFileChecked(ini, fileName);
    return ini;
}

} // namespace

TIniRegistryStore::TIniRegistryStore(QString fileName) : m_fileName(std::move(fileName)) {}

bool TIniRegistryStore::KeyExists(TRegistryRoot root, QStringView key) const
{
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
    for (const QString &k : Load(m_fileName).ReadSection(SectionName(root, key)))
        names.append(NameFromKey(k));
    return names;
}

std::optional<QString> TIniRegistryStore::ReadRaw(TRegistryRoot root, QStringView key, QStringView name) const
{
    const TIniFile ini = Load(m_fileName);
    const QString section = SectionName(root, key);
    const QString nameKey = NameKey(name);
    if (!ini.ValueExists(section, nameKey))
        return std::nullopt;
    return ini.ReadString(section, nameKey);
}

std::optional<QString> TIniRegistryStore::ReadString(TRegistryRoot root, QStringView key,
                                                     QStringView name) const
{
    const std::optional<QString> raw = ReadRaw(root, key, name);
    if (!raw || !raw->startsWith(kStringTag))
        return std::nullopt;
    return Unescape(QStringView(*raw).mid(kStringTag.size()));
}

std::optional<int> TIniRegistryStore::ReadInteger(TRegistryRoot root, QStringView key, QStringView name) const
{
    const std::optional<QString> raw = ReadRaw(root, key, name);
    if (!raw || !raw->startsWith(kDwordTag))
        return std::nullopt;
    bool ok = false;
    const int value = QStringView(*raw).mid(kDwordTag.size()).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool TIniRegistryStore::WriteRaw(TRegistryRoot root, QStringView key, QStringView name,
                                 const std::optional<QString> &raw)
{
    TIniFile ini;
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
    return ini.SaveToFile(m_fileName, &m_lastError);
}

bool TIniRegistryStore::WriteString(TRegistryRoot root, QStringView key, QStringView name,
                                    const QString &value)
{
    return WriteRaw(root, key, name, kStringTag + Escape(value, EscapeKind::Data));
}

bool TIniRegistryStore::WriteInteger(TRegistryRoot root, QStringView key, QStringView name, int value)
{
    return WriteRaw(root, key, name, kDwordTag + QString::number(value));
}

bool TIniRegistryStore::DeleteValue(TRegistryRoot root, QStringView key, QStringView name)
{
    if (!ReadRaw(root, key, name))
        return true;
    return WriteRaw(root, key, name, std::nullopt);
}

bool TIniRegistryStore::DeleteKey(TRegistryRoot root, QStringView key)
{
    if (!KeyExists(root, key))
        return true;
    TIniFile ini;
    if (LoadIniFileChecked(ini, m_fileName) == TIniLoadStatus::Unreadable) {
        m_lastError = QStringLiteral("Cannot read %1").arg(m_fileName);
        return false;
    }
    const QString section = SectionName(root, key);
    for (const QString &name : ini.ReadSections())
        if (SameText(name, section) || StartsText(section + u'\\', name))
            ini.EraseSection(name);
    return ini.SaveToFile(m_fileName, &m_lastError);
}

} // namespace varnook
