/*
 * Builds [Files] and [Dirs] entries from host paths and adds them to a TInnoScript. It also
 * converts entry sources between relative and absolute form, reads and writes the UseRelativePaths
 * setting, checks that sources exist, and filters a list view's drag, drop and Enter events. Host
 * paths are made absolute and cleaned, then handed to TWineDrives::ToScript; destinations are
 * built under {app} with backslashes. Each adding command gathers every entry into one vector
 * before making a single AddItems call. TFileListEvents only emits signals and leaves the action
 * to whoever is connected.
 */
#include "pages/FilesPageCommands.h"

#include "pages/SectionPage.h"
#include "script/InnoScript.h"
#include "script/SourcePaths.h"
#include "script/TextUtils.h"

#include <QAbstractItemView>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace varnook {

namespace {

const QString kApp = QStringLiteral("{app}");
const QString kSettingsSection = QStringLiteral("[Varnook_Settings]");

// Keeps the document's modified flag across work that only reads it.
class TKeepModified
{
public:
    // The flag is read at construction and written back at destruction, so any SetChanged made in
    // between is undone.
    explicit TKeepModified(TInnoScript &ADoc) : m_doc(ADoc), m_changed(ADoc.Changed()) {}
    ~TKeepModified() { m_doc.SetChanged(m_changed); }
    TKeepModified(const TKeepModified &) = delete;
    TKeepModified &operator=(const TKeepModified &) = delete;

private:
    TInnoScript &m_doc;
    bool m_changed;
};

QString CleanAbsolute(const QString &APath)
{
    // absoluteFilePath resolves a relative path against the current folder; cleanPath removes "."
    // and ".." parts and doubled separators.
    return QDir::cleanPath(QFileInfo(APath).absoluteFilePath());
}

// The folder and all folders below it, depth first, each listing sorted by name; hidden folders
// and links to folders are not entered (a link could lead back up the tree).
void ListFolders(const QString &AFolder, QStringList &AFolders)
{
    // The folder itself is appended before any recursion, so index 0 of the result is always the
    // root; CollectDirectoryTree relies on this.
    AFolders.append(AFolder);
    const QStringList names = QDir(AFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                      QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names)
        ListFolders(AFolder + u'/' + name, AFolders);
}

QStringList WildcardFilters(const QString &AWildcard)
{
    QStringList filters;
    // Blank masks are dropped. For example, "*.exe; ;*.*" gives {"*.exe", "*"}. When no mask is
    // left, every file matches.
    for (const QString &mask : AWildcard.split(u';', Qt::SkipEmptyParts)) {
        const QString m = mask.trimmed();
        // On Windows "*.*" also matches names without a dot.
        if (!m.isEmpty())
            filters.append(m == QLatin1String("*.*") ? QStringLiteral("*") : m);
    }
    if (filters.isEmpty())
        filters.append(QStringLiteral("*"));
    return filters;
}

TItemPtr FileEntry(const QString &ASource, const QString &ADestDir)
{
    // ASource is stored as given; turning a host path into script form is the caller's job.
    auto entry = std::make_unique<TInnoScriptFile>();
    entry->SetSource(ASource);
    entry->SetDestDir(ADestDir);
    return entry;
}

} // namespace

void CollectDirectoryTree(const QString &AFolder, const TAddDirectoryOptions &AOptions,
                          const TWineDrives &ADrives, std::vector<TItemPtr> &AEntries)
{
    const QString root = CleanAbsolute(AFolder);
    QStringList folders;
    if (AOptions.AddSubDirs)
        ListFolders(root, folders);
    else
        folders.append(root);
    // Only the part below the dropped folder's parent goes into the script, under {app}. The
    // parent is cut off the front of each path: replacing it wherever it occurs would also hit a
    // folder further down with the same name, and a parent "/" occurs everywhere.
    const QDir parent(QDir::cleanPath(root + QStringLiteral("/..")));
    QStringList appForms;
    appForms.reserve(folders.size());
    for (const QString &folder : std::as_const(folders)) {
        QString below = parent.relativeFilePath(folder);
        below.replace(u'/', u'\\');
        appForms.append(kApp + u'\\' + below + u'\\');
    }
    for (qsizetype i = 0; i < folders.size(); ++i) {
        // Index 0 is the root folder and is governed by AddDirs; every deeper folder is governed
        // by AddSubDirs. chopped(1) drops the trailing backslash, giving, for example,
        // {app}\proj\lib.
        if (i == 0 ? !AOptions.AddDirs : !AOptions.AddSubDirs)
            continue;
        auto dir = std::make_unique<TInnoScriptDir>();
        dir->SetName(appForms[i].chopped(1));
        AEntries.push_back(std::move(dir));
    }
    if (!AOptions.AddFiles)
        return;
    const QStringList filters = WildcardFilters(AOptions.Wildcard);
    for (qsizetype i = 0; i < folders.size(); ++i) {
        // Hidden and system files are listed, unlike hidden folders in ListFolders. A folder that
        // cannot be read gives an empty list and adds nothing.
        const QStringList names =
            QDir(folders[i])
                .entryList(filters, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        for (const QString &name : names)
            AEntries.push_back(FileEntry(ADrives.ToScript(folders[i] + u'/' + name), appForms[i]));
    }
}

bool AddDirectoryTree(TInnoScript &ADoc, const QString &AFolder, const TAskAddDirectoryOptions &AAsk,
                      const TWineDrives &ADrives)
{
    // Without an AAsk callback the default options apply: folders, subfolders and every file.
    const std::optional<TAddDirectoryOptions> options = AAsk ? AAsk() : TAddDirectoryOptions();
    if (!options)
        return false;
    std::vector<TItemPtr> entries;
    CollectDirectoryTree(AFolder, *options, ADrives, entries);
    // The whole tree reaches the document in one AddItems call.
    ADoc.AddItems(entries);
    return true;
}

void DropPaths(TInnoScript &ADoc, const QStringList &AHostPaths, const TAskAddDirectoryOptions &AAsk,
               const TWineDrives &ADrives)
{
    std::vector<TItemPtr> entries;
    for (const QString &path : AHostPaths) {
        if (QFileInfo(path).isDir()) {
            // The question is asked once per dropped folder. A cancel skips only that folder; the
            // other paths are still added.
            const std::optional<TAddDirectoryOptions> options = AAsk ? AAsk() : TAddDirectoryOptions();
            if (options)
                CollectDirectoryTree(path, *options, ADrives, entries);
        } else {
            entries.push_back(FileEntry(ADrives.ToScript(CleanAbsolute(path)), kApp));
        }
    }
    // All collected entries go to the document in one call, even when the vector is empty.
    ADoc.AddItems(entries);
}

void InsertFiles(TInnoScript &ADoc, const QStringList &AHostPaths, const TWineDrives &ADrives)
{
    std::vector<TItemPtr> entries;
    for (const QString &path : AHostPaths)
        entries.push_back(FileEntry(ADrives.ToScript(CleanAbsolute(path)), kApp));
    ADoc.AddItems(entries);
}

void ConvertNewFileSource(TInnoScriptFile &AEntry, const TInnoScript &ADoc, const TWineDrives &ADrives)
{
    // An unsaved script, or one whose file no longer exists on disk, leaves the source as it is.
    if (ADoc.Filename().isEmpty() || !QFileInfo::exists(ADoc.Filename()))
        return;
    // The entry is not in the script yet: nobody is to be told of the change.
    TInnoSectionListItem::ChangeHandler handler = AEntry.OnChange();
    // The handler is taken out for the conversion and put back afterwards, so ConvertFilePath
    // raises no notification.
    AEntry.SetOnChange(nullptr);
    // A script without relative paths gets an absolute source.
    AEntry.ConvertFilePath(!UseRelativePaths(ADoc), SourceFolder(ADoc), ADrives);
    AEntry.SetOnChange(std::move(handler));
}

bool ConvertSelectedFilePaths(TSectionPage &APage, bool AAbsolute, const TWineDrives &ADrives)
{
    TInnoScript *doc = APage.Document();
    const QList<TInnoSectionListItem *> entries = APage.GetSelectedEntries();
    if (!doc || entries.isEmpty())
        return false;
    const QString folder = SourceFolder(*doc);
    // The update bracket groups all conversions. Selected entries that are not TInnoScriptFile are
    // skipped, yet they still make the function return true.
    doc->Script().BeginUpdate();
    for (TInnoSectionListItem *entry : entries)
        if (auto *file = dynamic_cast<TInnoScriptFile *>(entry))
            file->ConvertFilePath(AAbsolute, folder, ADrives);
    doc->Script().EndUpdate();
    APage.Reload();
    return true;
}

bool UseRelativePaths(const TInnoScript &ADoc)
{
    // Case and surrounding blanks are ignored, so " True " counts. Anything else, including a
    // missing setting, reads as false.
    return AsciiLowerCase(Trim(ADoc.GetProgramSetting(u"UseRelativePaths"))) == QLatin1String("true");
}

void SetUseRelativePaths(TInnoScript &ADoc, bool AValue)
{
    // The setting is stored in the program's own settings section as "true" or "false", the
    // spelling UseRelativePaths reads back.
    ADoc.SetSetupValue(kSettingsSection, QStringLiteral("UseRelativePaths"),
                       AValue ? QStringLiteral("true") : QStringLiteral("false"));
}

QStringList VerifyFiles(TInnoScript &ADoc)
{
    // The keeper restores the modified flag on return, whatever the refreshes below do to it.
    TKeepModified keep(ADoc);
    // The defines are refreshed before Verify so that it receives the current set.
    ADoc.RefreshISPPDefines();
    ADoc.ScriptFiles().Refresh();
    QStringList missing;
    ADoc.ScriptFiles().Verify(ADoc.ISPP_Defines(), missing, SourceFolder(ADoc));
    return missing;
}

QString VerifyFilesMessage(const QStringList &AMissing)
{
    if (AMissing.isEmpty())
        return QStringLiteral("All files exist.");
    // A bare CR pair separates the heading from the list, and CR LF separates the names.
    return QStringLiteral("The following files do not appear to exist...\r\r") +
           AMissing.join(QStringLiteral("\r\n"));
}

// ---------------------------------------------------------------------------------------------

TFileListEvents::TFileListEvents(QAbstractItemView *AList, bool AAcceptDrops)
    : QObject(AList), FAcceptDrops(AAcceptDrops)
{
    // Both the view and its viewport must accept drops, because drag and drop events arrive at the
    // viewport.
    if (FAcceptDrops) {
        AList->setAcceptDrops(true);
        AList->viewport()->setAcceptDrops(true);
    }
    // The filter is installed on both widgets: key presses reach the view, while drag and drop
    // events reach the viewport.
    AList->installEventFilter(this);
    AList->viewport()->installEventFilter(this);
}

QStringList TFileListEvents::DroppedPaths(const QMimeData *AData)
{
    QStringList paths;
    // Only local file URLs with a non-empty path count; other URLs are ignored.
    if (!AData || !AData->hasUrls())
        return paths;
    for (const QUrl &url : AData->urls())
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths.append(url.toLocalFile());
    return paths;
}

bool TFileListEvents::eventFilter(QObject *AWatched, QEvent *AEvent)
{
    switch (AEvent->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(AEvent);
        // Returning false leaves the drag to the view itself. Accepting it needs drops enabled and
        // at least one local path.
        if (!FAcceptDrops || DroppedPaths(drag->mimeData()).isEmpty())
            return false;
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(AEvent);
        // The paths are read again from the drop's own data; nothing from the drag events is kept.
        const QStringList paths = FAcceptDrops ? DroppedPaths(drop->mimeData()) : QStringList();
        if (paths.isEmpty())
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        emit PathsDropped(paths);
        return true;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(AEvent)->key();
        // Return and keypad Enter are both consumed here, so the view never receives them.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit EnterPressed();
            return true;
        }
        return false;
    }
    default:
        // Every other event goes on to the view unchanged.
        return QObject::eventFilter(AWatched, AEvent);
    }
}

} // namespace varnook
