#include "controls/SystemClipboard.h"

#include "script/InnoScript.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

TEST(SystemClipboard, PastesEntryLinesFromTheClipboard)
{
    TInnoScript script;
    script.Script().Assign({"[Setup]", "AppName=x"});
    UseSystemClipboard(script);
    script.PasteFromClipboard(u"[files]");
    EXPECT_EQ(script.Script().Count(), 2) << "no application, no clipboard";

    static int argc = 1;
    static char name[] = "varnook_controls_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QApplication(argc, argv); // lives until the process ends, like the one in main()
    QGuiApplication::clipboard()->setText(QStringLiteral("Source: a.txt; DestDir: {app}\nnot an entry"));
    script.PasteFromClipboard(u"[Files]");
    EXPECT_EQ(script.Script().Lines().mid(2),
              QStringList({"", "[Files]", "Source: a.txt; DestDir: {app};"}));
}

} // namespace
