#pragma once
// The Files page's commands behind the main window's actions: new and edit (also a double click
// or Enter on a row), inserting files, dropping files and folders, path conversion, the relative
// paths setting and the check that every source file exists. The main window hands its actions
// and services; this object connects them and keeps their states.

#include "dialogs/EntryDialogServices.h"

#include <QObject>
#include <QStringList>

#include <functional>

class QAction;

namespace varnook {

class TSectionPage;

class TFilesPageActions : public QObject
{
    Q_OBJECT
public:
    using ActionLookup = std::function<QAction *(const char *AName)>;
    // The files the user picks for "Insert Files..." (host paths), empty when cancelled.
    using ChooseFiles = std::function<QStringList()>;

    TFilesPageActions(TSectionPage *APage, const ActionLookup &AActions,
                      const TEntryDialogServices &AServices, ChooseFiles AChooseFiles, QObject *AParent);

    // Enables the actions from the page and the document.
    void RefreshStates();

    void EditFiles();
    void AddFiles();
    void CreateDirectory();
    void InsertFiles();
    void DropPaths(const QStringList &AHostPaths);
    void ConvertPaths(bool AAbsolute);
    void SetUseRelativePaths(bool AValue);
    void VerifyFiles();

Q_SIGNALS:
    // A command changed the document; the page is already rebuilt.
    void DocumentModified();
    // The settings section changed where no page shows it: the script pane reloads its text.
    void ScriptTextChanged();

private:
    void Finish(bool AChanged);

    TSectionPage *FPage;
    ActionLookup FActions;
    TEntryDialogServices FServices;
    ChooseFiles FChooseFiles;
};

} // namespace varnook
