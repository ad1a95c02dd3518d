/*
 * Text operations of several entry kinds. Message lines are read and written as
 * "[Language.]ID=Text". Directory and file entries split their paths to get folder and name parts,
 * and the file entry derives an extension and a type description from the name. The file entry
 * also rewrites its Source between relative and absolute forms. A new icon entry starts with a
 * Name under "{group}".
 */
#include "script/Entries.h"

#include "script/SourcePaths.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QMimeDatabase>

namespace varnook {

QString TInnoScriptMessage::AsText() const
{
    QString text;
    // The language and its dot are written only when a language is set.
    if (!FLanguage.isEmpty())
        text = FLanguage + u'.';
    return text + FMessageID + u'=' + FMessageText;
}

void TInnoScriptMessage::SetAsText(const QString &text)
{
    // Cleared first so a line without a prefix does not keep the previous language.
    FLanguage.clear();
    // The first "=" splits, so the text may hold more: "en.Welcome=Hi=there" gives ID "en.Welcome"
    // and text "Hi=there". Without "=" the whole line is the ID and the text is empty.
    const qsizetype eq = text.indexOf(u'=');
    FMessageID = eq < 0 ? text : text.left(eq);
    FMessageText = eq < 0 ? QString() : text.mid(eq + 1);
    // The first dot of the ID alone is looked for, so "en.Welcome" gives language "en" and ID
    // "Welcome", and a dot in the text is never read as a language.
    const qsizetype dot = FMessageID.indexOf(u'.');
    if (dot >= 0) {
        FLanguage = FMessageID.left(dot);
        FMessageID = FMessageID.mid(dot + 1);
    }
}

QString TInnoScriptDir::DestDir() const
{
    const QString name = Name();
    // Only a backslash separates: "{app}\data\logs" gives "{app}\data" here and "logs" in DirName;
    // a name without one is returned whole by both.
    const qsizetype slash = name.lastIndexOf(u'\\');
    return slash < 0 ? name : name.left(slash);
}

QString TInnoScriptDir::DirName() const
{
    const QString name = Name();
    const qsizetype slash = name.lastIndexOf(u'\\');
    return slash < 0 ? name : name.mid(slash + 1);
}

QString TInnoScriptFile::FileName() const
{
    QString source = Source();
    // Quotes are removed before the separators are searched, and both slash kinds count.
    source.remove(u'"');
    const qsizetype slash = std::max(source.lastIndexOf(u'\\'), source.lastIndexOf(u'/'));
    // A drive letter without a folder ("C:readme.txt") also ends the folder part.
    const qsizetype colon = source.lastIndexOf(u':');
    // Each search gives -1 when nothing is found, so +1 keeps the whole string; for "C:\a\b.txt"
    // the slash at 4 beats the colon at 1, giving "b.txt".
    return source.mid(std::max(slash, colon) + 1);
}

QString TInnoScriptFile::FileExt() const
{
    const QString name = FileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // The extension keeps its dot and is lower-cased: "Setup.TXT" gives ".txt", a name without a
    // dot gives an empty string.
    return dot < 0 ? QString() : AsciiLowerCase(QStringView(name).mid(dot));
}

QString TInnoScriptFile::FileType() const
{
    const QString name = FileName();
    // Matched by name only, so the file does not need to exist.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault() && !type.comment().isEmpty())
        return type.comment();
    const QString ext = FileExt();
    // Fallback: the extension without its dot, upper-cased, plus " File": "x.abc" gives "ABC
    // File", and no extension gives "File" after trimming.
    return Trim(QString(AsciiUpperCase(QStringView(ext).mid(ext.isEmpty() ? 0 : 1)) + QStringLiteral(" File")));
}

QString TInnoScriptFile::DisplayDir() const
{
    QString dir = DestDir();
    dir.remove(u'"');
    return dir;
}

void TInnoScriptFile::ConvertFilePath(bool AAbsolute, const QString &AScriptDir)
{
    // Uses the user's Wine drive mapping.
    ConvertFilePath(AAbsolute, AScriptDir, TWineDrives::ForUser());
}

void TInnoScriptFile::ConvertFilePath(bool AAbsolute, const QString &AScriptDir, const TWineDrives &ADrives)
{
    const QString source = Source();
    // "{src}\x.cab" or "{#BinDir}\a.exe" is resolved by the compiler or at install time: the
    // script's folder has no part in it.
    if (source.startsWith(u'{'))
        return;
    // The result is stored even when it equals the old Source.
    const QString converted = AAbsolute ? ScriptPathToAbsolute(source, AScriptDir, ADrives)
                                        : ScriptPathToRelative(source, AScriptDir, ADrives);
    SetSource(converted);
}

TInnoScriptIcon::TInnoScriptIcon()
{
    // A new icon entry's Name starts as "{group}\".
    SetIndexedParam(piName, QStringLiteral("{group}\\"));
}

} // namespace varnook
