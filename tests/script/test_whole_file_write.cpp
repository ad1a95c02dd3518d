// A file with several names (hard links) keeps them all when it is saved: it is written in place,
// and a write that cannot be done leaves it as it was with a clear reason.

#include "script/InnoScript.h"
#include "script/TextFile.h"
#include "script/WholeFileWrite.h"

#include "../TestFiles.h"
#include "QStringPrinter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace varnook;
using namespace varnook::test;

namespace {

// Gives the file's inode number from stat, or 0 when stat fails.
ino_t Inode(const QString &APath)
{
    struct stat info = {};
    return ::stat(QFile::encodeName(APath).constData(), &info) == 0 ? info.st_ino : 0;
}

// Adds a second name for the same file with link(2); returns false when the call fails, for
// example on a file system without hard links.
bool HardLink(const QString &AFrom, const QString &ATo)
{
    return ::link(QFile::encodeName(AFrom).constData(), QFile::encodeName(ATo).constData()) == 0;
}

// The folder holds exactly these names: no temporary copy is left behind.
QStringList Names(const QTemporaryDir &ADir)
{
    // Hidden is included so that a dot-named leftover would show up, and sorting by name lets the
    // result be compared with a literal list.
    return QDir(ADir.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(WholeFileWrite, EveryNameOfAHardLinkedFileGetsTheNewBytes)
{
    const QByteArray old = "[Setup]\r\nAppName=old name\r\n";
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } cases[] = {
        {"longer", "[Setup]\r\nAppName=a much longer new name\r\nAppVersion=1\r\n"},
        {"shorter", "[Setup]\r\n"},
        {"same length", "[Setup]\r\nAppName=new name\r\n  "},
        {"empty", ""},
        {"non-ASCII", QStringLiteral("; Grüße 日本語 \U0001F600\r\n").toUtf8()},
    };
    // The cases cover growing, shrinking, equal length, empty output and multi-byte UTF-8.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case gets a fresh folder, so names left by one case cannot affect the next.
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("a.iss"));
        const QString second = dir.filePath(QStringLiteral("b.iss"));
        WriteTestFile(first, old);
        ASSERT_TRUE(HardLink(first, second));
        // The inode must be the same after writing: renaming a new file over a.iss would give a
        // new inode and leave b.iss holding the old bytes.
        const ino_t inode = Inode(first);

        QString error;
        ASSERT_TRUE(WriteWholeFile(first, c.Bytes, &error)) << error.toStdString();
        EXPECT_EQ(ReadTestFile(first), c.Bytes);
        EXPECT_EQ(ReadTestFile(second), c.Bytes);
        EXPECT_EQ(Inode(first), inode);
        EXPECT_EQ(Names(dir), (QStringList{"a.iss", "b.iss"}));
    }
}

TEST(WholeFileWrite, ThroughASymbolicLinkToAHardLinkedFile)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("real")));
    const QString first = dir.filePath(QStringLiteral("real/a.iss"));
    const QString second = dir.filePath(QStringLiteral("real/b.iss"));
    const QString symlink = dir.filePath(QStringLiteral("link.iss"));
    WriteTestFile(first, "old\r\n");
    ASSERT_TRUE(HardLink(first, second));
    ASSERT_TRUE(QFile::link(first, symlink));

    ASSERT_TRUE(WriteWholeFile(symlink, "new\r\n"));
    EXPECT_EQ(ReadTestFile(second), "new\r\n");
    // The link must still be a symbolic link afterwards, not a regular file put in its place.
    EXPECT_TRUE(QFileInfo(symlink).isSymLink());
    // Only the real folder is listed, because link.iss lives beside it.
    EXPECT_EQ(QDir(dir.filePath(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"a.iss", "b.iss"}));
}

TEST(WholeFileWrite, AFileWithOneNameIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.iss"));
    WriteTestFile(path, "old\r\n");
    ASSERT_TRUE(WriteWholeFile(path, "new\r\n"));
    EXPECT_EQ(ReadTestFile(path), "new\r\n");
    // A path that does not exist yet is created.
    ASSERT_TRUE(WriteWholeFile(dir.filePath(QStringLiteral("fresh.iss")), "made\r\n"));
    EXPECT_EQ(ReadTestFile(dir.filePath(QStringLiteral("fresh.iss"))), "made\r\n");
    EXPECT_EQ(Names(dir), (QStringList{"a.iss", "fresh.iss"}));
}

// The process may write no file larger than the limit while it lives; restored at the end.
class TFileSizeLimit
{
public:
    // Saves the current limits, then lowers only the soft limit and keeps the hard one; FSet stays
    // false when setrlimit fails, for example when ABytes is above the hard limit.
    explicit TFileSizeLimit(rlim_t ABytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        // Going past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process; with the
        // signal ignored, the write call fails with EFBIG.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of ending the test
        struct rlimit limit = FOld;
        limit.rlim_cur = ABytes;
        FSet = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    // Restores the limit and then the old handler, so writes after the scope are no longer capped.
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    // Copying is deleted so that the restore runs exactly once.
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;
    bool Set() const { return FSet; }

private:
    struct rlimit FOld = {};
    void (*FOldHandler)(int) = nullptr;
    bool FSet = false;
};

TEST(WholeFileWrite, NewBytesThatCannotBeWrittenLeaveTheLinkedFileAsItWas)
{
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("a.iss"));
    const QString second = dir.filePath(QStringLiteral("b.iss"));
    const QByteArray old = "[Setup]\r\nAppName=kept\r\n";
    WriteTestFile(first, old);
    ASSERT_TRUE(HardLink(first, second));

    QString error;
    bool written = true;
    {
        const TFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.Set());
        // 64 × 1024 = 65536 bytes against a 4096-byte limit, so the write cannot finish.
        written = WriteWholeFile(first, QByteArray(64 * 1024, 'x'), &error);
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(error.contains(QStringLiteral("left as it was"))) << error.toStdString();
    EXPECT_EQ(ReadTestFile(first), old);
    EXPECT_EQ(ReadTestFile(second), old);
    EXPECT_EQ(Names(dir), (QStringList{"a.iss", "b.iss"}));
}

TEST(WholeFileWrite, ScriptsAndTextFilesAreSavedThroughIt)
{
    QTemporaryDir dir;
    const QString script = dir.filePath(QStringLiteral("Main.iss"));
    const QString scriptLink = dir.filePath(QStringLiteral("Other.iss"));
    WriteTestFile(script, "[Setup]\r\nAppName=x\r\n");
    ASSERT_TRUE(HardLink(script, scriptLink));
    TInnoScript document;
    ASSERT_TRUE(document.LoadFromFile(script));
    document.Script().Append(QStringLiteral("AppVersion=2"));
    ASSERT_TRUE(document.SaveToFile(script));
    // b.iss seeing the added line shows the script was saved in place, with CRLF line ends on
    // every line.
    EXPECT_EQ(ReadTestFile(scriptLink), "[Setup]\r\nAppName=x\r\nAppVersion=2\r\n");
    // A successful save clears the modified state.
    EXPECT_FALSE(document.ModifiedSinceLoad());

    const QString include = dir.filePath(QStringLiteral("inc.iss"));
    const QString includeLink = dir.filePath(QStringLiteral("inc-link.iss"));
    WriteTestFile(include, "#define A 1\n");
    ASSERT_TRUE(HardLink(include, includeLink));
    TextEncoding encoding = TextEncoding::Utf8;
    ASSERT_TRUE(WriteTextFile(include, u"#define A 2\n", encoding));
    // The exact byte match shows plain UTF-8 with the \n line end kept and no byte-order mark.
    EXPECT_EQ(ReadTestFile(includeLink), "#define A 2\n");
}

} // namespace
