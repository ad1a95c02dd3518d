/*
 * Tests TAllOrNothingSave, which writes several files as one step: either every target ends with
 * its new bytes, or every target is as it was. Each case sets up two targets and runs Commit with
 * a hook that fires once both files are staged. It then checks the result, that the error names
 * the failing file, each target's content, and that no staged copy remains.
 */
#include "prefs/AllOrNothingSave.h"

#include "../TestFiles.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace varnook;
using namespace varnook::test;

namespace {

enum class TTarget
{
    Missing,
    File,          // holds its old bytes
    Folder,        // a folder stands where the file goes
    BecomesFolder, // a file until both are staged, then a folder: replacing it fails
};

struct TCase
{
    const char *Name;
    TTarget First;
    TTarget Second;
    // Whether Commit must succeed for this pair of targets.
    bool Saved;
};

// Each file has its own old and new bytes, so a swapped or partial write shows.
const QByteArray kOldFirst = "[Comment]\r\nForeground=1\r\n";
const QByteArray kOldSecond = "[Symbol]\r\nForeground=2\r\n";
const QByteArray kNewFirst = "[Comment]\r\nForeground=255\r\n";
const QByteArray kNewSecond = "[Symbol]\r\nForeground=16711935\r\n";

class AllOrNothingSave : public ::testing::TestWithParam<TCase>
{
protected:
    // Missing leaves the path absent; BecomesFolder starts as an old file that the hook swaps
    // later.
    void Prepare(const QString &path, TTarget target, const QByteArray &old)
    {
        if (target == TTarget::File || target == TTarget::BecomesFolder) {
            WriteTestFile(path, old);
        } else if (target == TTarget::Folder) {
            ASSERT_TRUE(QDir().mkpath(path));
        }
    }
    // After a failure a missing target must still be missing, so a newly written file has been
    // removed again. An old file keeps its bytes, and a folder stays a folder.
    void Expect(const QString &path, TTarget target, const QByteArray &old, const QByteArray &saved, bool ok)
    {
        SCOPED_TRACE(path.toStdString());
        if (ok) {
            EXPECT_EQ(ReadTestFile(path), saved);
        } else if (target == TTarget::Missing) {
            EXPECT_FALSE(QFileInfo::exists(path));
        } else if (target == TTarget::File) {
            EXPECT_EQ(ReadTestFile(path), old);
        } else {
            EXPECT_TRUE(QFileInfo(path).isDir());
        }
    }
    QTemporaryDir dir;
};

TEST_P(AllOrNothingSave, WritesEveryFileOrLeavesEveryFileAsItWas)
{
    const TCase &c = GetParam();
    const QString first = dir.filePath(QStringLiteral("highlight_inno.ini"));
    const QString second = dir.filePath(QStringLiteral("highlight_pas.ini"));
    Prepare(first, c.First, kOldFirst);
    Prepare(second, c.Second, kOldSecond);

    TAllOrNothingSave save;
    save.Add(first, kNewFirst);
    save.Add(second, kNewSecond);
    // Runs before any target is replaced, so the first replacement can succeed before the second
    // fails, and Commit must then undo the first.
    save.SetBeforeReplace([&] {
        for (const auto &[path, target] : {std::pair{first, c.First}, std::pair{second, c.Second}}) {
            if (target == TTarget::BecomesFolder) {
                ASSERT_TRUE(QFile::remove(path));
                ASSERT_TRUE(QDir().mkpath(path));
            }
        }
    });
    QString error;
    EXPECT_EQ(save.Commit(&error), c.Saved);
    EXPECT_EQ(error.isEmpty(), c.Saved) << error.toStdString();
    if (!c.Saved) {
        // The reason names the file that could not be written.
        const bool firstFailed = c.First == TTarget::Folder;
        EXPECT_TRUE(error.contains(firstFailed ? first : second)) << error.toStdString();
    }

    Expect(first, c.First, kOldFirst, kNewFirst, c.Saved);
    Expect(second, c.Second, kOldSecond, kNewSecond, c.Saved);
    // No staged copy is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
              qsizetype(QFileInfo::exists(first)) + qsizetype(QFileInfo::exists(second)));
}

// Each case's Name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Targets, AllOrNothingSave,
    ::testing::Values(TCase{"BothReplaced", TTarget::File, TTarget::File, true},
                      TCase{"BothNew", TTarget::Missing, TTarget::Missing, true},
                      TCase{"SecondIsAFolder", TTarget::File, TTarget::Folder, false},
                      TCase{"FirstIsAFolder", TTarget::Folder, TTarget::File, false},
                      TCase{"SecondCannotBeReplacedAfterTheFirstWas", TTarget::File, TTarget::BecomesFolder,
                            false},
                      TCase{"NewFirstIsRemovedAgain", TTarget::Missing, TTarget::BecomesFolder, false}),
    [](const ::testing::TestParamInfo<TCase> &info) { return std::string(info.param.Name); });

} // namespace
