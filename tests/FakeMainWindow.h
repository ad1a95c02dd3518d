#pragma once
// A main window for tests and benchmarks: it holds the document and answers the [Code] lists with
// what the caller put in, counting the requests; every posted request is dropped.

#include "controls/MainWindowServices.h"
#include "script/InnoScript.h"

namespace varnook::test {

class TFakeMainWindow : public IMainWindow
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

} // namespace varnook::test
