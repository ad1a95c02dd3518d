/*
 * Adds the list operations that need more than the shared section-list code: reporting language
 * names, checking that [Files] sources exist on disk, listing destination files as shortcut
 * targets, and importing or listing INI entries. Each method reads entries through Count and Items
 * in list order. PopulateNames and PopulateDestFiles call Refresh before reading, while Verify and
 * PopulateFilenames are const and read the list as it stands. Import is static and builds its
 * entries from a file instead of from this list.
 */
#include "script/SectionLists.h"

#include "script/ScriptPaths.h"
#include "script/SourcePaths.h"
#include "script/TextCodec.h"
#include "script/TextUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace varnook {

void TInnoScriptLanguages::PopulateNames(QStringList &AStrings)
{
    Refresh();
    AStrings.clear();
    for (int i = 0; i < Count(); ++i)
        AStrings.append(Items(i)->Name());
}

// Whether a source names something that exists: the path itself, or, when its file-name part is a
// mask (several may stand separated by semicolons), at least one match in its folder.
bool FileSourceExists(const QString &source, const QString &baseDir, TScriptPathResolver &resolver)
{
    if (source.isEmpty())
        return false;
    // The whole source is tried first, so a path that exists is accepted even when its name holds
    // '*', '?' or ';'.
    if (!resolver.Resolve(source, baseDir).isEmpty())
        return true;
    // The last separator of either kind splits the folder from the masks. With no separator, slash
    // is -1, the whole source is the mask list and the folder becomes ".". Example:
    // "src\*.dll;*.exe" gives folder "src\" and the masks "*.dll" and "*.exe".
    const qsizetype slash = std::max(source.lastIndexOf(u'\\'), source.lastIndexOf(u'/'));
    const QString masks = source.mid(slash + 1);
    // A plain name that did not resolve above has no other way to match.
    if (!masks.contains(u'*') && !masks.contains(u'?') && !masks.contains(u';'))
        return false;
    const QString folder = slash < 0 ? QStringLiteral(".") : source.left(slash + 1);
    const QString dir = resolver.Resolve(folder, baseDir);
    if (dir.isEmpty())
        return false;
    QStringList filters;
    for (const QString &mask : masks.split(u';', Qt::SkipEmptyParts))
        filters << (mask == QLatin1String("*.*") ? QStringLiteral("*") : mask);
    // Folders as well as files count as matches, hidden and system entries included.
    return !QDir(dir)
                .entryList(filters, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
                .isEmpty();
}

bool TInnoScriptFiles::Verify(const TNameValueList &ADefines, QStringList &AUnknownFiles,
                              const QString &ABaseDir) const
{
    AUnknownFiles.clear();
    const QString base = ABaseDir.isEmpty() ? QDir::currentPath() : ABaseDir;
    TScriptPathResolver resolver; // lists each folder once for all the entries
    for (int i = 0; i < Count(); ++i) {
        // Defines are expanded per entry, and the expanded text is what gets reported when the
        // source is missing.
        const QString source = ExpandFileSource(Items(i)->Source(), ADefines);
        if (!FileSourceExists(source, base, resolver))
            AUnknownFiles.append(source);
    }
    return AUnknownFiles.isEmpty();
}

void TInnoScriptFiles::PopulateDestFiles(QList<TDestFile> &AStrings)
{
    Refresh();
    AStrings.clear();
    for (int i = 0; i < Count(); ++i) {
        TInnoScriptFile *file = Items(i);
        // An empty DestName falls back to FileName. For example, DestDir "{app}\bin" with FileName
        // "tool.exe" gives "{app}\bin\tool.exe". The backslash joins the parts whatever the host
        // system is.
        const QString name = file->DestName().isEmpty() ? file->FileName() : file->DestName();
        AStrings.append({file->DestDir() + u'\\' + name, file});
    }
}

bool TInnoScriptIniEntries::Import(const QString &AFile, std::vector<TItemPtr> &AList, QString *AError,
                                   const TWineDrives &ADrives)
{
    // Every failure returns before any entry is built, so AList is only changed on success.
    const auto fail = [AError](const QString &AWhy) {
        if (AError)
            *AError = AWhy;
        return false;
    };
    QFile file(AFile);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    // Decoding itself always yields text. The file is rejected only for a NUL character or for a
    // bad byte after a byte-order mark.
    const DecodedText decoded = DecodeText(bytes);
    if (LooksBinary(decoded.Text))
        return fail(QStringLiteral("The file holds binary data, not text."));
    if (const QString reason = UndecodableReason(decoded, bytes); !reason.isEmpty())
        return fail(reason);

    // Inno Setup expands constants in all four parameters; "{{" keeps a brace of the file as it is.
    const auto literal = [](QString AText) { return AText.replace(u'{', QLatin1String("{{")); };
    // The file name is computed once and shared by every entry, with its braces doubled like the
    // other parameters.
    const QString filename = literal(ADrives.ToScript(QFileInfo(AFile).absoluteFilePath()));
    std::vector<TItemPtr> entries;
    QString section;
    bool inSection = false;
    // Lines before the first header, and lines after a header with a blank name such as "[ ]", are
    // skipped because inSection is false.
    for (const QString &raw : SplitLines(decoded.Text)) {
        const QStringView line = TrimView(raw);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = Trim(line.mid(1, line.size() - 2));
            inSection = !section.isEmpty();
            continue;
        }
        // Only the first '=' splits the line: "Key = a=b" gives key "Key" and value "a=b", each
        // trimmed.
        const qsizetype equals = line.indexOf(u'=');
        if (!inSection || equals < 0)
            continue;
        // A key is required: a line without a name has no entry to become.
        const QString key = Trim(line.left(equals));
        if (key.isEmpty())
            continue;
        auto entry = std::make_unique<TInnoScriptIniEntry>();
        entry->SetFilename(filename);
        entry->SetSection(literal(section));
        entry->SetKey(literal(key));
        entry->SetStringValue(literal(Trim(line.mid(equals + 1))));
        entries.push_back(std::move(entry));
    }
    // Entries are gathered first and then appended after AList's existing items, in file order.
    AList.reserve(AList.size() + entries.size());
    for (TItemPtr &entry : entries)
        AList.push_back(std::move(entry));
    return true;
}

void TInnoScriptIniEntries::PopulateFilenames(QStringList &AFilenames) const
{
    AFilenames.clear();
    for (int i = 0; i < Count(); ++i) {
        const QString name = Items(i)->Filename();
        // Duplicates are judged by SameText, and a name is listed under the spelling of the first
        // entry that uses it.
        const bool known = std::any_of(AFilenames.cbegin(), AFilenames.cend(),
                                       [&](const QString &n) { return SameText(n, name); });
        if (!known)
            AFilenames.append(name);
    }
    // The sort compares ASCII-lowercased copies, so letter case does not decide the order.
    std::sort(AFilenames.begin(), AFilenames.end(),
              [](const QString &a, const QString &b) { return AsciiLowerCase(a) < AsciiLowerCase(b); });
}

} // namespace varnook
