#pragma once
// The icon that stands for a file in list rows and pickers: the icon of the file itself where it
// is an icon file, else the icon of its type from the desktop theme, else a generic icon chosen by
// extension.

#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

namespace varnook {

class TInnoScriptBaseFileDir;

// Null when nothing could be found.
QIcon GetAssociatedIcon(const QString &AFileName, int AIconIndex = 0);
// Never null: falls back to the icon of "default.file".
QIcon GetFileIcon(const QString &AFileName, int AIconIndex = 0);
// The theme icon name of the fallback for an extension such as ".TXT" (upper case, dot included).
QString FallbackIconName(const QString &AUpperExtension);
// Draws the entry's small file icon at (2, 2) on a transparent pixmap; a file entry's pixmap is
// made 20 by 20 pixels, other entries keep the size the caller gave.
void LoadIcon(const TInnoScriptBaseFileDir &AEntry, QPixmap &ABmp);
// The large picture of every icon a program, library or icon file holds, in icon-index order.
QList<QPixmap> LoadIconsFromFile(const QString &AFileName);

} // namespace varnook
