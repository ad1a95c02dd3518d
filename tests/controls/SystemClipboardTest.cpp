/*
 * Checks that UseSystemClipboard connects a TInnoScript to the system clipboard. Before an
 * application exists, pasting adds nothing. Afterwards, only clipboard lines that read as entries
 * are pasted, under a new section header.
 */
#include "controls/SystemClipboard.h"

#include "../TestApplication.h"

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

    test::TestApplication();
    QGuiApplication::clipboard()->setText(QStringLiteral("Source: a.txt; DestDir: {app}\nnot an entry"));
    script.PasteFromClipboard(u"[Files]");
    // The paste adds a blank line, the header exactly as passed, and the entry closed with a
    // semicolon. The "not an entry" line is dropped.
    EXPECT_EQ(script.Script().Lines().mid(2), QStringList({"", "[Files]", "Source: a.txt; DestDir: {app};"}));
}

} // namespace
