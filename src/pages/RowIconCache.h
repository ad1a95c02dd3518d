#pragma once
// The pictures of list rows. File rows share one icon per extension, except programs, which each
// carry their own icon; the others have one picture per kind of row.

#include "pages/PageDefinitions.h"
#include "script/ScriptPaths.h"

#include <QHash>
#include <QIcon>

namespace varnook {

class TInnoScriptFile;

class TRowIconCache
{
public:
    // Relative sources are looked up from ABaseDir (the script's folder); empty keeps them as they are.
    void SetBaseDir(const QString &ABaseDir) { m_baseDir = ABaseDir; }
    void Clear();
    QIcon FolderIcon();
    QIcon FileIcon(const TInnoScriptFile &AEntry);
    QIcon KindIcon(TRowImage AImage);
    // How many icons were loaded from files since the last Clear; lets tests see the sharing.
    int LoadedFileIcons() const { return m_loaded; }

private:
    QIcon LoadFileIcon(const QString &ASource);

    QString m_baseDir;
    TScriptPathResolver m_resolver; // lists a folder once per reload
    QIcon m_folder;
    QHash<QString, QIcon> m_byExtension;
    QHash<QString, QIcon> m_programs; // by source as written
    QHash<int, QIcon> m_kinds;
    int m_loaded = 0;
};

} // namespace varnook
