#pragma once
// Documents with run, delete and compile actions, their entries, and the action pages with a
// dialog runner that plays the user's part and ends with a click on OK or Cancel.

#include "DialogsTestSupport.h"

namespace varnook::test {

class ActionDialogTest : public PageCommandTest
{
protected:
    // The script, with every action list parsed before the modified flag is set.
    void LoadActions(const QStringList &ALines, bool AChanged = false)
    {
        LoadParsed(ALines,
                   {&Doc().InstallRunActions(), &Doc().UninstallRunActions(), &Doc().InstallDeleteActions(),
                    &Doc().UninstallDeleteActions(), &Doc().PreCompileActions(), &Doc().PostCompileActions()},
                   AChanged);
    }

    QList<TInnoSectionListItem *> Runs(const QList<int> &AIndices)
    {
        return Entries(Doc().InstallRunActions(), AIndices);
    }
    QList<TInnoSectionListItem *> UninstallRuns(const QList<int> &AIndices)
    {
        return Entries(Doc().UninstallRunActions(), AIndices);
    }
    QList<TInnoSectionListItem *> InstallDeletes(const QList<int> &AIndices)
    {
        return Entries(Doc().InstallDeleteActions(), AIndices);
    }
    QList<TInnoSectionListItem *> UninstallDeletes(const QList<int> &AIndices)
    {
        return Entries(Doc().UninstallDeleteActions(), AIndices);
    }
    QList<TInnoSectionListItem *> PreCompiles(const QList<int> &AIndices)
    {
        return Entries(Doc().PreCompileActions(), AIndices);
    }
    QList<TInnoSectionListItem *> PostCompiles(const QList<int> &AIndices)
    {
        return Entries(Doc().PostCompileActions(), AIndices);
    }
};

} // namespace varnook::test
