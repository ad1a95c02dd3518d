/*
 * Builds a script document from lines of text and gives a fixture the section pages over it. Load
 * joins the lines with CRLF and clears the changed flag, so tests can check whether a command
 * wrote to the document. Pages are fetched by index, and Shown refreshes a page before use. Select
 * builds one flag per row from row indexes.
 */
#pragma once
// A document from script text and the pages over it.

#include "../TestApplication.h"
#include "pages/SectionPages.h"
#include "script/InnoScript.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace varnook::test {

class PagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestApplication();
        // The pages reach the document through this callback and do not own it.
        m_pages = std::make_unique<TSectionPages>([this] { return &m_doc; });
    }

    void Load(const QStringList &lines)
    {
        m_doc.Script().SetText(lines.join(u"\r\n"));
        m_doc.SetChanged(false);
    }
    QStringList Lines() const { return m_doc.Script().Lines(); }

    TSectionPage &Page(int index)
    {
        TSectionPage *page = m_pages->Page(index);
        EXPECT_NE(page, nullptr);
        return *page;
    }
    TSectionPage &Shown(int index)
    {
        TSectionPage &page = Page(index);
        page.RefreshPage();
        return page;
    }
    // The texts of a row after the image column.
    QStringList Row(int index, int row)
    {
        const TSectionListModel *model = Page(index).Model();
        QStringList texts;
        for (int c = 1; c < model->columnCount(); ++c)
            texts << model->CellText(row, c);
        return texts;
    }
    void Select(int index, std::initializer_list<int> rows)
    {
        TSectionPage &page = Page(index);
        // Row indexes must lie below the page's current row count, so the page must be shown
        // first.
        std::vector<char> flags(size_t(page.Model()->rowCount()), 0);
        for (int r : rows)
            flags[size_t(r)] = 1;
        page.SelectRows(flags);
    }

    TInnoScript m_doc;
    std::unique_ptr<TSectionPages> m_pages;
};

} // namespace varnook::test
