#pragma once
// An INI file held in memory that keeps every line it did not change, so that other sections,
// keys and comments survive a save. Section and key names compare ignoring ASCII case; blanks
// around names and values do not count.

#include "script/TextCodec.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace varnook {

class TIniFile
{
public:
    // False when the file cannot be read; the object then holds nothing.
    bool LoadFromFile(const QString &fileName);
    void LoadFromLines(const QStringList &lines);
    // Writes through a temporary file; false with errorString set when that fails.
    bool SaveToFile(const QString &fileName, QString *errorString = nullptr) const;
    QStringList ToLines() const;

    QStringList ReadSections() const;
    QStringList ReadSection(QStringView section) const; // key names in file order
    bool SectionExists(QStringView section) const;
    bool ValueExists(QStringView section, QStringView key) const;

    QString ReadString(QStringView section, QStringView key, const QString &def = {}) const;
    // Reads an integer; a value that is not a number gives def.
    int ReadInteger(QStringView section, QStringView key, int def) const;
    // Zero is false, any other number true; a value that is not a number gives def.
    bool ReadBool(QStringView section, QStringView key, bool def) const;

    void WriteString(QStringView section, QStringView key, const QString &value);
    void WriteInteger(QStringView section, QStringView key, int value);
    void WriteBool(QStringView section, QStringView key, bool value); // as 1 and 0
    void DeleteKey(QStringView section, QStringView key);
    void EraseSection(QStringView section);

    TextEncoding Encoding() const { return m_encoding; }
    void SetEncoding(TextEncoding e) { m_encoding = e; }

private:
    struct Line
    {
        QString Raw;
        QString Key;   // empty for comments and blank lines
        QString Value;
    };
    struct Section
    {
        QString Name;   // empty for the lines before the first header
        QString Header; // the header line as written
        QList<Line> Lines;
    };

    const Section *FindSection(QStringView name) const;
    Section *FindSection(QStringView name);
    const Line *FindKey(QStringView section, QStringView key) const;

    QList<Section> m_sections;
    TextEncoding m_encoding = TextEncoding::Utf8;
};

} // namespace varnook
