#pragma once
// A document behind a fake main window, message boxes answered by the test, and dialogs opened
// over entries of the document without showing them.

#include "../ScriptedMessages.h"
#include "../TestApplication.h"
#include "../script/QStringPrinter.h"

#include "controls/MainWindowServices.h"
#include "dialogs/BaseEdit.h"
#include "script/InnoScript.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace varnook::test {

class TFakeMainWindow final : public IMainWindow
{
public:
    TInnoScript *Script() override { return &Doc; }
    TInnoPreferences *Preferences() override { return nullptr; }
    void BuildCheckFunctionList(TNumberedLines &AList) override
    {
        ++CheckListRequests;
        AList = CheckFunctions;
    }
    void BuildFunctionList(TNumberedLines &AList) override
    {
        ++ProcedureListRequests;
        AList = Procedures;
    }
    void SetOutputExeFilename(const QString &) override {}
    void PostRefreshActionStates() override {}
    void PostRebuildPageMenus() override {}
    void PostGotoScriptPosition(int, int) override {}
    void PostFocusControl(QWidget *) override {}
    void PostSelectStartupPage() override {}

    TInnoScript Doc;
    TNumberedLines CheckFunctions;
    TNumberedLines Procedures;
    int CheckListRequests = 0;
    int ProcedureListRequests = 0;
};


class DialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        m_services.Main = &m_main;
        m_services.Messages = &m_messages;
    }

    TInnoScript &Doc() { return m_main.Doc; }
    void Load(const QStringList &ALines, bool AChanged = false)
    {
        Doc().Script().SetText(ALines.join(u"\r\n"));
        Doc().ScriptFiles().Refresh();
        Doc().ScriptDirs().Refresh();
        // Parsing links the lines, which counts as a change: done before the flag is set.
        Doc().ScriptFiles().Count();
        Doc().ScriptDirs().Count();
        Doc().SetChanged(AChanged);
    }
    QStringList Lines() const { return m_main.Doc.Script().Lines(); }

    QList<TInnoSectionListItem *> Files(const QList<int> &AIndices)
    {
        QList<TInnoSectionListItem *> entries;
        for (int i : AIndices)
            entries.append(Doc().ScriptFiles().Items(i));
        return entries;
    }
    QList<TInnoSectionListItem *> Dirs(std::initializer_list<int> AIndices)
    {
        QList<TInnoSectionListItem *> entries;
        for (int i : AIndices)
            entries.append(Doc().ScriptDirs().Items(i));
        return entries;
    }

    // A dialog over the entries, loaded as showing would load it.
    template <class T> std::unique_ptr<T> Open(const QList<TInnoSectionListItem *> &AEntries)
    {
        auto dialog = std::make_unique<T>(AEntries, m_services);
        dialog->Initialize();
        return dialog;
    }

    TFakeMainWindow m_main;
    TScriptedMessages m_messages;
    TEntryDialogServices m_services;
};

} // namespace varnook::test
