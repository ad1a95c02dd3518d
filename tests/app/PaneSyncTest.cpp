// The script pane's changes reaching the document: several changes made before the document is
// next asked (as an undo of a Replace All makes them) arrive together and exactly.

#include "app/PaneSync.h"

#include "../TestApplication.h"
#include "../script/QStringPrinter.h"

#include "script/ScriptLines.h"

#include <QSignalSpy>

#include <Qsci/qsciscintilla.h>

#include <gtest/gtest.h>

using namespace varnook;

namespace {

using Sci = QsciScintillaBase;

// One change at a line and column of the pane: chars removed there, then text inserted.
struct TEdit
{
    // Line and Index are zero-based and go unchanged to positionFromLineIndex.
    int Line;
    int Index;
    int Remove;
    // An empty string means a removal only: Apply then sends no insert.
    const char *Insert;
};

void Apply(QsciScintilla &pane, const TEdit &edit)
{
    // One position serves both steps, so the text is inserted where the removed chars began.
    const long at = pane.positionFromLineIndex(edit.Line, edit.Index);
    if (edit.Remove > 0)
        pane.SendScintilla(Sci::SCI_DELETERANGE, static_cast<unsigned long>(at), long(edit.Remove));
    if (*edit.Insert)
        pane.SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), edit.Insert);
}

TEST(PaneSync, ChangesMadeTogetherReachTheDocumentExactly)
{
    // Eight lines of three chars each, 24 in all, which is why the last case removes 24 to replace
    // everything.
    const QString start = QStringLiteral("l0\nl1\nl2\nl3\nl4\nl5\nl6\nl7\n");
    const struct
    {
        const char *Name;
        std::vector<TEdit> Edits;
    } cases[] = {
        {"line breaks put in from the top down", {{1, 1, 0, "\n"}, {4, 0, 0, "x\ny\n"}, {9, 2, 0, "\n"}}},
        {"and taken out from the bottom up", {{6, 2, 1, ""}, {3, 2, 1, ""}, {0, 2, 1, ""}}},
        {"the first and the last line", {{0, 0, 0, "head\n"}, {9, 0, 0, "tail"}}},
        {"the final line break goes", {{7, 2, 1, ""}, {2, 0, 3, ""}}},
        {"a run of lines goes, then text before it", {{2, 0, 9, ""}, {1, 0, 0, "a\nb\n"}}},
        {"edits inside an earlier edit's lines", {{3, 0, 0, "p\nq\nr\n"}, {4, 1, 0, "!"}, {5, 0, 2, "s"}}},
        {"everything replaced", {{0, 0, 24, "new\ntext"}}},
    };
    for (const auto &c : cases) {
        test::TestApplication();
        QsciScintilla pane;
        pane.setUtf8(true);
        TScriptLines lines;
        TPaneSync sync(&pane, &lines);
        pane.setText(start);
        sync.Flush();
        // Both sides agree before any edit, so a later mismatch comes from the edits alone.
        ASSERT_EQ(lines.Lines(), sync.PaneLines()) << c.Name;

        // The spy starts after the first Flush, so it counts only what the edits cause.
        QSignalSpy changed(&sync, &TPaneSync::DocumentChanged);
        for (const TEdit &edit : c.Edits)
            Apply(pane, edit);
        EXPECT_EQ(changed.count(), 0) << c.Name << ": nothing is copied until the document is asked";
        sync.Flush();
        EXPECT_EQ(lines.Lines(), sync.PaneLines()) << c.Name << ": " << pane.text().toStdString();
        // However many edits a case makes, one Flush reports them as a single DocumentChanged.
        EXPECT_EQ(changed.count(), 1) << c.Name;

        // And the same edits undone as one step.
        pane.SendScintilla(Sci::SCI_EMPTYUNDOBUFFER);
        // The buffer is emptied first, so the only undo step left to revert is the grouped edits
        // below.
        pane.setText(start);
        sync.Flush();
        // Grouping makes one undo revert every edit at once, so the pane changes in several places
        // before the next Flush.
        pane.beginUndoAction();
        for (const TEdit &edit : c.Edits)
            Apply(pane, edit);
        pane.endUndoAction();
        // Flushing here keeps the grouped edits apart from their undo, so the Flush after undo
        // sees only the reversal.
        sync.Flush();
        pane.undo();
        sync.Flush();
        EXPECT_EQ(lines.Lines(), sync.PaneLines()) << c.Name << " undone";
        // The text must match start, which shows the undo reverted exactly the grouped edits.
        EXPECT_EQ(pane.text(), start) << c.Name << " undone";
    }
}

} // namespace
