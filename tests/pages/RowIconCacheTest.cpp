// Row pictures: one icon per extension, but every program its own.

#include "pages/RowIconCache.h"
#include "../TestApplication.h"
#include "script/Entries.h"

#include <gtest/gtest.h>

namespace varnook::test {
namespace {

std::unique_ptr<TInnoScriptFile> FileEntry(const QString &source)
{
    auto entry = std::make_unique<TInnoScriptFile>();
    entry->SetSource(source);
    return entry;
}

TEST(RowIconCacheTest, SharesIconsByExtensionButNotForPrograms)
{
    TestApplication();
    TRowIconCache cache;
    const auto a = FileEntry("a.txt"), b = FileEntry("sub\\B.TXT"), c = FileEntry("c.dll");
    const auto p1 = FileEntry("one.exe"), p2 = FileEntry("two.exe");
    for (const auto *entry : {a.get(), b.get(), c.get(), a.get()})
        EXPECT_FALSE(cache.FileIcon(*entry).isNull());
    EXPECT_EQ(cache.LoadedFileIcons(), 2); // .txt and .dll
    cache.FileIcon(*p1);
    cache.FileIcon(*p2);
    EXPECT_EQ(cache.LoadedFileIcons(), 4);
    cache.FileIcon(*p1); // the same program again is not loaded again
    EXPECT_EQ(cache.LoadedFileIcons(), 4);
    EXPECT_EQ(cache.FileIcon(*p1).pixmap(20, 20).size(), QSize(20, 20));

    cache.Clear();
    cache.FileIcon(*a);
    EXPECT_EQ(cache.LoadedFileIcons(), 1);
    EXPECT_FALSE(cache.FolderIcon().isNull());
    EXPECT_FALSE(cache.KindIcon(TRowImage::Registry).isNull());
}

} // namespace
} // namespace varnook::test
