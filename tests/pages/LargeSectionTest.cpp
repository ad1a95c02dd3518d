// A section of many thousand entries: shown, selected and deleted as a whole.

#include "PagesTestSupport.h"

#include "pages/EntryCommands.h"

#include <QTableView>

namespace varnook::test {
namespace {

// A comment, a blank line and a define are added after every thousandth file entry, so the
// deletion has to skip over non-entry lines throughout the section.
constexpr int kFiles = 60000;

TEST_F(PagesTest, DeletesAllRowsOfAHugeSectionAndKeepsTheRest)
{
    QStringList lines = {"; head", "[Files]"};
    for (int i = 0; i < kFiles; ++i) {
        lines << QStringLiteral("Source: \"f%1.txt\"; DestDir: \"{app}\"").arg(i);
        if (i % 1000 == 0)
            lines << QStringLiteral("; comment %1").arg(i) << QString()
                  << QStringLiteral("#define X%1").arg(i);
    }
    lines << "[Code]"
          << "begin end.";
    Load(lines);

    TSectionPage &page = Shown(PageIndex::Files);
    ASSERT_EQ(page.Model()->rowCount(), kFiles);
    EXPECT_EQ(page.Model()->CellText(kFiles - 1, 1), QStringLiteral("f%1.txt").arg(kFiles - 1));

    m_pages->SelectAll(PageIndex::Files);
    EXPECT_EQ(m_pages->GetSelectedEntries(PageIndex::Files).size(), kFiles);
    // Deleting the whole selection removes every Source line and leaves the header, comments,
    // defines and [Code] in place.
    DeleteSelectedEntries(page);

    EXPECT_EQ(page.Model()->rowCount(), 0);
    QStringList expected;
    for (const QString &line : lines)
        if (!line.startsWith(QLatin1String("Source:")))
            expected << line;
    EXPECT_EQ(Lines(), expected);
}

} // namespace
} // namespace varnook::test
