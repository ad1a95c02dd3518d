#pragma once
// The entry dialogs' benchmarks: the benchmark script behind the tests' fake main window, the
// services a dialog gets from it and, when asked, one section page over it.

#include "../tests/FakeMainWindow.h"
#include "BenchScript.h"
#include "BenchWidgets.h"

#include "controls/MainWindowServices.h"
#include "dialogs/EntryDialogServices.h"
#include "pages/SectionPages.h"
#include "script/InnoScript.h"

#include <memory>

namespace varnook::bench {

struct TDialogBench
{
    // The benchmark script of ALines lines as loaded from disk, with the page APage shown.
    TDialogBench(int ALines, int APage) : TDialogBench()
    {
        Main.Doc.LoadFromFile(WriteBenchScript(ALines));
        Pages = std::make_unique<TSectionPages>([this] { return &Main.Doc; });
        PageNumber = APage;
        Page = Pages->Page(APage);
        Page->RefreshPage();
    }
    // A script of these lines, without pages.
    explicit TDialogBench(const QStringList &ALines) : TDialogBench()
    {
        Main.Doc.Script().SetText(ALines.join(QStringLiteral("\r\n")));
    }
    // Every entry of the page, selected as Select All does.
    QList<TInnoSectionListItem *> AllEntries()
    {
        Pages->SelectAll(PageNumber);
        return Page->GetSelectedEntries();
    }

    test::TFakeMainWindow Main;
    TEntryDialogServices Services;
    std::unique_ptr<TSectionPages> Pages;
    TSectionPage *Page = nullptr;
    int PageNumber = -1;

private:
    TDialogBench()
    {
        EnsureApplication();
        Services.Main = &Main;
    }
};

} // namespace varnook::bench
