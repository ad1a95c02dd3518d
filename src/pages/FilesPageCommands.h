#pragma once
// How files and folders get onto the Files page besides the dialogs (dropping, inserting, adding
// a folder tree), and the commands on their paths: conversion, relative paths, verification.
// Paths come from the host and go into the script in the compiler's own syntax: relative with
// backslashes, absolute in Wine's drive form.

#include "script/SectionList.h"
#include "script/WineDrivePaths.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class QAbstractItemView;
class QMimeData;

namespace varnook {

class TInnoScript;
class TInnoScriptFile;
class TSectionPage;

struct TAddDirectoryOptions
{
    bool AddDirs = true;
    bool AddSubDirs = true;
    bool AddFiles = true;
    QString Wildcard = QStringLiteral("*.*"); // several patterns separated by ";"
};
// Asks how to add a folder; nothing when the user cancels.
using TAskAddDirectoryOptions = std::function<std::optional<TAddDirectoryOptions>()>;

// The [Dirs] entries, then the [Files] entries, for the host folder AFolder: its tree below the
// parent folder becomes "{app}". Hidden folders are not entered; a folder that cannot be listed
// adds no files.
void CollectDirectoryTree(const QString &AFolder, const TAddDirectoryOptions &AOptions,
                          const TWineDrives &ADrives, std::vector<TItemPtr> &AEntries);
// Asks for the options and adds the tree to the document in one change; false when cancelled.
bool AddDirectoryTree(TInnoScript &ADoc, const QString &AFolder, const TAskAddDirectoryOptions &AAsk,
                      const TWineDrives &ADrives);
// Every dropped path in order: a folder adds its tree, anything else one [Files] entry for {app}.
void DropPaths(TInnoScript &ADoc, const QStringList &AHostPaths, const TAskAddDirectoryOptions &AAsk,
               const TWineDrives &ADrives);
// One [Files] entry for {app} per file, in the given order.
void InsertFiles(TInnoScript &ADoc, const QStringList &AHostPaths, const TWineDrives &ADrives);

// "Add File(s)": a new entry's Source, against the folder of a script saved to an existing file:
// relative when the script uses relative paths, else absolute. Nothing for an unsaved script.
void ConvertNewFileSource(TInnoScriptFile &AEntry, const TInnoScript &ADoc, const TWineDrives &ADrives);

// The Source of every selected [Files] entry of the page, converted in place (folders skipped);
// the page's list is rebuilt. False when nothing was selected.
bool ConvertSelectedFilePaths(TSectionPage &APage, bool AAbsolute, const TWineDrives &ADrives);
inline constexpr char16_t kConvertToRelativeQuestion[] =
    u"Convert the selected files to use relative paths...\r\n\r\nAre you sure?";
inline constexpr char16_t kConvertToAbsoluteQuestion[] =
    u"Convert the selected files to use absolute paths...\r\n\r\nAre you sure?";

// The script's "UseRelativePaths" setting.
bool UseRelativePaths(const TInnoScript &ADoc);
void SetUseRelativePaths(TInnoScript &ADoc, bool AValue);

// The sources that do not exist, after the document's defines were read anew; the modified flag
// stays as it was. Relative sources resolve against the script's folder (the current folder for
// a script never saved).
QStringList VerifyFiles(TInnoScript &ADoc);
// The message "Verify Files Exist" shows for the missing files; empty list: all exist.
QString VerifyFilesMessage(const QStringList &AMissing);

// Takes drops of files and folders on a list (any file manager's URLs) and the Enter key.
class TFileListEvents : public QObject
{
    Q_OBJECT
public:
    // Watches AList and its viewport; drops are taken only when AAcceptDrops.
    explicit TFileListEvents(QAbstractItemView *AList, bool AAcceptDrops = true);

    static QStringList DroppedPaths(const QMimeData *AData);

Q_SIGNALS:
    void PathsDropped(const QStringList &AHostPaths);
    void EnterPressed();

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool FAcceptDrops;
};

} // namespace varnook
