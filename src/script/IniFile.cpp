/*
 * Loads INI text into sections of lines that keep their raw text, answers lookups by scanning
 * them, and saves by writing every raw line back. Lines before the first header go in a section
 * with no header, which lookups skip. Writes replace a key's raw line or insert a new one, so
 * untouched lines, comments and the detected encoding survive a save.
 */
#include "script/IniFile.h"

#include "script/TextUtils.h"

#include <QFile>
#include <QSaveFile>

namespace varnook {

bool TIniFile::LoadFromFile(const QString &fileName)
{
    // Clearing first means that a failed open leaves the object empty.
    m_sections.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    DecodedText decoded = DecodeText(file.readAll());
    // Kept so that SaveToFile encodes the text the way it was read.
    m_encoding = decoded.Encoding;
    LoadFromLines(SplitLines(decoded.Text));
    return true;
}

void TIniFile::LoadFromLines(const QStringList &lines)
{
    m_sections.clear();
    // Index 0 always holds the lines before the first header; its empty Header keeps it out of
    // lookups and out of ToLines' header output.
    m_sections.append(Section{});
    for (const QString &raw : lines) {
        const QStringView t = TrimView(raw);
        if (t.startsWith(u'[')) {
            qsizetype close = t.indexOf(u']');
            // A header without "]" takes the rest of the line as its name, so "[Setup" gives
            // "Setup"; text after "]" stays only in the raw header.
            const QStringView name = close < 0 ? t.mid(1) : t.mid(1, close - 1);
            m_sections.append(Section{Trim(name), raw, {}});
            continue;
        }
        Line line{raw, {}, {}};
        const qsizetype eq = t.indexOf(u'=');
        // eq > 0 requires a non-empty key, so "=x" is not a key; ";" and "#" lines never become
        // keys. " Style = 3 " gives key "Style" and value "3".
        if (eq > 0 && !t.startsWith(u';') && !t.startsWith(u'#')) {
            line.Key = Trim(t.left(eq));
            line.Value = Trim(t.mid(eq + 1));
        }
        m_sections.last().Lines.append(std::move(line));
    }
}

QStringList TIniFile::ToLines() const
{
    QStringList out;
    for (const Section &s : m_sections) {
        if (!s.Header.isEmpty())
            out.append(s.Header);
        for (const Line &l : s.Lines)
            out.append(l.Raw);
    }
    return out;
}

bool TIniFile::SaveToFile(const QString &fileName, QString *errorString) const
{
    QString text;
    for (const QString &line : ToLines()) {
        text += line;
        // Every line, the last included, ends with CR LF.
        text += QLatin1String("\r\n");
    }
    QSaveFile file(fileName);
    const QByteArray bytes = EncodeText(text, m_encoding);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (errorString)
            *errorString = file.errorString();
        return false;
    }
    return true;
}

const TIniFile::Section *TIniFile::FindSection(QStringView name) const
{
    for (const Section &s : m_sections)
        if (!s.Header.isEmpty() && SameText(s.Name, TrimView(name)))
            return &s;
    return nullptr;
}

TIniFile::Section *TIniFile::FindSection(QStringView name)
{
    // Reuses the const search; the object is non-const here, so the pointer may be written
    // through.
    return const_cast<Section *>(std::as_const(*this).FindSection(name));
}

const TIniFile::Line *TIniFile::FindKey(QStringView section, QStringView key) const
{
    const Section *s = FindSection(section);
    if (!s)
        return nullptr;
    for (const Line &l : s->Lines)
        if (!l.Key.isEmpty() && SameText(l.Key, TrimView(key)))
            return &l;
    return nullptr;
}

QStringList TIniFile::ReadSections() const
{
    QStringList names;
    for (const Section &s : m_sections)
        if (!s.Header.isEmpty())
            names.append(s.Name);
    return names;
}

QStringList TIniFile::ReadSection(QStringView section) const
{
    QStringList keys;
    if (const Section *s = FindSection(section))
        for (const Line &l : s->Lines)
            if (!l.Key.isEmpty())
                keys.append(l.Key);
    return keys;
}

bool TIniFile::SectionExists(QStringView section) const
{
    return FindSection(section) != nullptr;
}

bool TIniFile::ValueExists(QStringView section, QStringView key) const
{
    return FindKey(section, key) != nullptr;
}

QString TIniFile::ReadString(QStringView section, QStringView key, const QString &def) const
{
    const Line *l = FindKey(section, key);
    return l ? l->Value : def;
}

int TIniFile::ReadInteger(QStringView section, QStringView key, int def) const
{
    const Line *l = FindKey(section, key);
    if (!l)
        return def;
    bool ok = false;
    QStringView v = l->Value;
    int n = 0;
    // A "0x" or "$" prefix parses as hexadecimal, so "$FF" gives 255; any failed parse gives def.
    if (v.startsWith(u"0x", Qt::CaseInsensitive) || v.startsWith(u'$'))
        n = int(v.mid(v.startsWith(u'$') ? 1 : 2).toUInt(&ok, 16));
    else
        n = v.toInt(&ok);
    return ok ? n : def;
}

bool TIniFile::ReadBool(QStringView section, QStringView key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(QStringView section, QStringView key, const QString &value)
{
    const QString k = Trim(key);
    // The raw line keeps the value as given, while the stored Value is trimmed.
    const QString raw = k + u'=' + value;
    Section *s = FindSection(section);
    if (!s) {
        // Adds the headerless leading section first so that the layout matches a loaded file.
        if (m_sections.isEmpty())
            m_sections.append(Section{});
        const QString name = Trim(section);
        m_sections.append(Section{name, u'[' + name + u']', {}});
        s = &m_sections.last();
    }
    for (Line &l : s->Lines) {
        if (!l.Key.isEmpty() && SameText(l.Key, k)) {
            l = Line{raw, k, Trim(value)};
            return;
        }
    }
    // New keys go after the last key so that trailing blank lines stay at the section's end.
    qsizetype at = s->Lines.size();
    // With lines [a=1, b=2, "", ""], at becomes 2, so the new key goes before the blank lines.
    while (at > 0 && TrimView(s->Lines[at - 1].Raw).isEmpty())
        --at;
    s->Lines.insert(at, Line{raw, k, Trim(value)});
}

void TIniFile::WriteInteger(QStringView section, QStringView key, int value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(QStringView section, QStringView key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(QStringView section, QStringView key)
{
    if (Section *s = FindSection(section))
        s->Lines.removeIf([&](const Line &l) { return !l.Key.isEmpty() && SameText(l.Key, TrimView(key)); });
}

void TIniFile::EraseSection(QStringView section)
{
    // Removes every section with that name; the headerless leading section is never removed.
    m_sections.removeIf([&](const Section &s) { return !s.Header.isEmpty() && SameText(s.Name, TrimView(section)); });
}

} // namespace varnook
