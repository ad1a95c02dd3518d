#pragma once
// The section list of every entry kind.

#include "script/Entries.h"
#include "script/SectionList.h"
#include "script/WineDrivePaths.h"

namespace varnook {

class TScriptPathResolver;

// Whether a [Files] Source (quotes removed, defines expanded) names something that exists: the
// path itself, or, when its file-name part is a mask (several may stand separated by
// semicolons), at least one match in its folder. "Verify Files Exist" and the live checker
// both judge sources this way.
bool FileSourceExists(const QString &source, const QString &baseDir, TScriptPathResolver &resolver);

template <class Item, bool (*Test)(QStringView)>
using TCommonList = TTypedSectionList<TInnoCommonSectionList, Item, Test>;
template <class Item, bool (*Test)(QStringView)>
using TComponentTaskList = TTypedSectionList<TInnoCommonSectionComponentTaskList, Item, Test>;

class TInnoScriptTypes : public TCommonList<TInnoScriptType, IsTypeLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptComponents : public TCommonList<TInnoScriptComponent, IsComponentLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptTasks
    : public TTypedSectionList<TInnoCommonSectionComponentList, TInnoScriptTask, IsTaskLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptLanguages : public TTypedSectionList<TInnoSectionList, TInnoScriptLanguage, IsLanguageLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
    // Refreshes the list, then gives the plain Name of each language in order.
    void PopulateNames(QStringList &AStrings);
};

class TInnoScriptBaseMessages : public TInnoSectionList
{
public:
    using TInnoSectionList::TInnoSectionList;
};

class TInnoScriptStandardMessages
    : public TTypedSectionList<TInnoScriptBaseMessages, TInnoScriptStandardMessage, IsMessageLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptCustomMessages
    : public TTypedSectionList<TInnoScriptBaseMessages, TInnoScriptCustomMessage, IsMessageLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptDirs : public TComponentTaskList<TInnoScriptDir, IsDirLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

// A destination file offered as a shortcut target, with the entry it comes from.
struct TDestFile
{
    QString Path;
    TInnoScriptFile *Entry = nullptr;
};

class TInnoScriptFiles : public TComponentTaskList<TInnoScriptFile, IsFileLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
    // True when every source file exists; the missing ones go to AUnknownFiles as computed.
    // Relative sources resolve against ABaseDir (the current folder when empty).
    bool Verify(const TNameValueList &ADefines, QStringList &AUnknownFiles,
                const QString &ABaseDir = {}) const;
    void PopulateDestFiles(QList<TDestFile> &AStrings);
};

class TInnoScriptIcons : public TComponentTaskList<TInnoScriptIcon, IsIconLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptIniEntries : public TComponentTaskList<TInnoScriptIniEntry, IsIniLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
    // One new entry per key line of the INI file, in file order, each naming the file in the
    // drive form the compiler reads; they belong to the caller. False, with nothing added and
    // AError set, when the file cannot be read or holds no text.
    static bool Import(const QString &AFile, std::vector<TItemPtr> &AList, QString *AError = nullptr,
                       const TWineDrives &ADrives = TWineDrives::ForUser());
    void PopulateFilenames(QStringList &AFilenames) const;
};

class TInnoScriptRegistryEntries : public TComponentTaskList<TInnoScriptRegistryEntry, IsRegistryLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptBaseDeleteActions : public TInnoCommonSectionComponentTaskList
{
public:
    using TInnoCommonSectionComponentTaskList::TInnoCommonSectionComponentTaskList;
};

class TInnoScriptInstallDeleteActions
    : public TTypedSectionList<TInnoScriptBaseDeleteActions, TInnoScriptInstallDeleteAction,
                               IsDeleteActionLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptUninstallDeleteActions
    : public TTypedSectionList<TInnoScriptBaseDeleteActions, TInnoScriptUninstallDeleteAction,
                               IsDeleteActionLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptBaseRunActions : public TInnoCommonSectionComponentTaskList
{
public:
    using TInnoCommonSectionComponentTaskList::TInnoCommonSectionComponentTaskList;
};

class TInnoScriptInstallRunActions
    : public TTypedSectionList<TInnoScriptBaseRunActions, TInnoScriptInstallRunAction, IsRunActionLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptUninstallRunActions
    : public TTypedSectionList<TInnoScriptBaseRunActions, TInnoScriptUninstallRunAction, IsRunActionLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptBaseCompileActions : public TInnoCommonSectionList
{
public:
    using TInnoCommonSectionList::TInnoCommonSectionList;
};

class TInnoScriptPreCompileActions
    : public TTypedSectionList<TInnoScriptBaseCompileActions, TInnoScriptPreCompileAction,
                               IsCompileActionLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

class TInnoScriptPostCompileActions
    : public TTypedSectionList<TInnoScriptBaseCompileActions, TInnoScriptPostCompileAction,
                               IsCompileActionLine>
{
public:
    using TTypedSectionList::TTypedSectionList;
};

} // namespace varnook
