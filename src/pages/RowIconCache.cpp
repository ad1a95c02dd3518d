/*
 * Supplies the pictures of list rows and keeps each one once made: a folder icon and one picture
 * per row kind from the application style, plus file icons kept per extension or, for ".exe"
 * sources, per source text. LoadFileIcon finds the file through the path resolver, paints its icon
 * into a 20 by 20 pixmap and counts the load. Clear drops the file icons, the resolver state and
 * the count but keeps the folder and kind pictures, which do not depend on the script.
 */
#include "pages/RowIconCache.h"

#include "controls/FileIcons.h"
#include "script/Entries.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QStyle>

namespace varnook {

void TRowIconCache::Clear()
{
    m_byExtension.clear();
    m_programs.clear();
    // A fresh resolver makes the next loads list the folders again instead of using listings from
    // before the reload.
    m_resolver = {};
    m_loaded = 0;
}

QIcon TRowIconCache::FolderIcon()
{
    if (m_folder.isNull())
        m_folder = QApplication::style()->standardIcon(QStyle::SP_DirIcon);
    return m_folder;
}

QIcon TRowIconCache::FileIcon(const TInnoScriptFile &AEntry)
{
    const QString ext = AEntry.FileExt();
    const bool program = ext == QLatin1String(".exe");
    // Programs carry their own icons, so they are keyed by the source as written, while "a.txt"
    // and "b.txt" share the one ".txt" entry and one load.
    QHash<QString, QIcon> &cache = program ? m_programs : m_byExtension;
    const QString key = program ? AEntry.Source() : ext;
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    // insert returns an iterator to the new entry, so the loaded icon is cached and returned in
    // one step.
    return cache.insert(key, LoadFileIcon(AEntry.Source())).value();
}

QIcon TRowIconCache::LoadFileIcon(const QString &ASource)
{
    ++m_loaded;
    // The file as the compiler finds it (any letter case, Wine drive letters); one that does not
    // exist still shows the icon of its kind.
    const QString source = QString(ASource).remove(u'"');
    QString path = m_resolver.Resolve(source, m_baseDir);
    // When the resolver finds nothing, the source gets forward slashes and, if relative, is joined
    // to the base folder: "bin\app.dll" with base "/s" becomes "/s/bin/app.dll".
    if (path.isEmpty()) {
        path = QString(source).replace(u'\\', u'/');
        if (!m_baseDir.isEmpty() && QDir::isRelativePath(path))
            path = QDir(m_baseDir).filePath(path);
    }
    // A 16 by 16 icon painted at (2, 2) leaves a 2-pixel transparent margin on every side of the
    // 20 by 20 picture, the icon size the page lists use.
    QPixmap pixmap(20, 20);
    pixmap.fill(Qt::transparent);
    {
        QPainter painter(&pixmap);
        GetFileIcon(path).paint(&painter, QRect(2, 2, 16, 16));
    }
    return QIcon(pixmap);
}

QIcon TRowIconCache::KindIcon(TRowImage AImage)
{
    auto it = m_kinds.constFind(int(AImage));
    if (it != m_kinds.constEnd())
        return *it;
    // The initial value covers any kind the switch does not list.
    QStyle::StandardPixmap standard = QStyle::SP_FileIcon;
    switch (AImage) {
    case TRowImage::Files:
    case TRowImage::Ini:
        standard = QStyle::SP_FileIcon;
        break;
    case TRowImage::Icon:
        standard = QStyle::SP_DesktopIcon;
        break;
    case TRowImage::Registry:
        standard = QStyle::SP_DriveHDIcon;
        break;
    case TRowImage::Message:
        standard = QStyle::SP_MessageBoxInformation;
        break;
    case TRowImage::TypeComponent:
        standard = QStyle::SP_FileDialogDetailedView;
        break;
    case TRowImage::Task:
        standard = QStyle::SP_DialogApplyButton;
        break;
    case TRowImage::Language:
        standard = QStyle::SP_ComputerIcon;
        break;
    case TRowImage::Delete:
        standard = QStyle::SP_TrashIcon;
        break;
    case TRowImage::Run:
        standard = QStyle::SP_MediaPlay;
        break;
    }
    return m_kinds.insert(int(AImage), QApplication::style()->standardIcon(standard)).value();
}

} // namespace varnook
