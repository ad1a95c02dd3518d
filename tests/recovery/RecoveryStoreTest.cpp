// The recovery folder of a run: private, written off the caller's thread, emptied by a removal
// that no waiting write undoes, gone at a clean end, and taken over by a later run only once the
// run that wrote it has died.

#include "recovery/RecoveryStore.h"
#include "recovery/RecoveryClaim.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace varnook {
namespace {

// Builds a script snapshot from lines only. An empty APath stands for an untitled script.
TRecoverySnapshot ScriptSnapshot(const QString &APath, const QStringList &ALines)
{
    TRecoverySnapshot s;
    s.Entry.Kind = TRecoveryKind::Script;
    s.Entry.Path = APath;
    s.Entry.Written = QDateTime::currentDateTimeUtc();
    s.Lines = ALines;
    return s;
}

QStringList RecoveryFiles(const QString &AFolder)
{
    // Only regular files ending exactly in ".recovery" match. Lock files and temporaries such as
    // "x.recovery.Ab12Cd" are not counted.
    return QDir(AFolder).entryList({QStringLiteral("*.recovery")}, QDir::Files);
}

TRecoveryEntry ReadEntry(const QString &AFile)
{
    // Uses EXPECT rather than ASSERT because gtest's ASSERT macros cannot be used in a function
    // that returns a value. On failure this returns a default entry.
    QFile file(AFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << AFile.toStdString();
    TRecoveryEntry entry;
    EXPECT_TRUE(ParseRecoveryFile(file.readAll(), entry));
    return entry;
}

// ANDing a file's permissions with this mask gives zero only when no group or other bit is set.
constexpr QFile::Permissions kGroupOrOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

TEST(RecoveryStore, WritesNothingUntilTheFirstTextThenOnlyWhereItsOwnerAloneMayRead)
{
    QTemporaryDir home;
    // The root lies two levels down, and only its parent is created, so the store must make the
    // root itself.
    const QString root = home.filePath(QStringLiteral("Varnook/recovery"));
    QDir().mkpath(home.filePath(QStringLiteral("Varnook")));
    TRecoveryStore store(root);
    // Constructing the store alone creates nothing on disk.
    EXPECT_FALSE(QFileInfo::exists(root));
    store.Write(QStringLiteral("script"),
                ScriptSnapshot(QStringLiteral("/a.iss"), {QStringLiteral("ä 日本語")}));
    store.WaitForWrites();
    ASSERT_TRUE(store.LastError().isEmpty()) << store.LastError().toStdString();
    const QString folder = store.Folder();
    ASSERT_FALSE(folder.isEmpty());
    // The run's folder is a direct child of the root.
    EXPECT_EQ(QFileInfo(folder).absolutePath(), QFileInfo(root).absoluteFilePath());
    for (const QString &path : {root, folder, folder + u'/' + RecoveryFiles(folder).value(0)}) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(QFileInfo::exists(path));
        EXPECT_EQ(QFile::permissions(path) & kGroupOrOthers, QFile::Permissions());
    }
    // With default line ends, the single line comes back followed by "\r\n".
    EXPECT_EQ(ReadEntry(folder + u'/' + RecoveryFiles(folder).value(0)).Text, QStringLiteral("ä 日本語\r\n"));
    // The lock sits beside the run folder, named after it with ".lock" appended.
    EXPECT_TRUE(QFileInfo::exists(folder + QStringLiteral(".lock")));
}

TEST(RecoveryStore, NarrowsARootThatOthersCouldOpen)
{
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("recovery"));
    ASSERT_TRUE(QDir().mkdir(root));
    // The root starts out readable and enterable by others. After the first write, all group and
    // other bits must be gone.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                    QFile::ExeOther);
    TRecoveryStore store(root);
    store.Write(QStringLiteral("script"), ScriptSnapshot({}, {QStringLiteral("x")}));
    store.WaitForWrites();
    EXPECT_EQ(QFile::permissions(root) & kGroupOrOthers, QFile::Permissions());
}

TEST(RecoveryStore, TheNewestTextWinsAndARemovalIsNotUndoneByAWriteStillWaiting)
{
    QTemporaryDir home;
    TRecoveryStore store(home.filePath(QStringLiteral("recovery")));
    const QString script = QStringLiteral("script");
    const QString include = QStringLiteral("include:/inc.iss");
    // Many writes of long texts queue up behind each other; the last one of each key stands.
    QStringList lines;
    // Twenty rounds of a 20000-line script let writes pile up while earlier ones are still being
    // written.
    for (int i = 0; i < 20000; ++i)
        lines << QStringLiteral("Source: file%1.txt; DestDir: {app}").arg(i);
    for (int round = 0; round < 20; ++round) {
        // The first line holds the round number, so the text that survives shows which write came
        // last.
        lines[0] = QString::number(round);
        store.Write(script, ScriptSnapshot(QStringLiteral("/a.iss"), lines));
        TRecoverySnapshot inc;
        inc.Entry.Kind = TRecoveryKind::Include;
        inc.Entry.Path = QStringLiteral("/inc.iss");
        inc.PaneBytes = QByteArray::number(round);
        store.Write(include, inc);
    }
    store.Remove(include); // the user declined it: no write still waiting may bring it back
    store.WaitForWrites();
    const QString folder = store.Folder();
    ASSERT_FALSE(folder.isEmpty());
    // Only the script's file remains. FileNameOfKey maps each key to its file name.
    EXPECT_EQ(RecoveryFiles(folder), QStringList{TRecoveryStore::FileNameOfKey(script)});
    // The script text starts with "19" from the final round.
    EXPECT_TRUE(ReadEntry(folder + u'/' + TRecoveryStore::FileNameOfKey(script)).Text.startsWith(u"19\r\n"));

    store.Remove(script);
    // This is checked without waiting, so the file is already gone when Remove returns.
    EXPECT_TRUE(RecoveryFiles(folder).isEmpty());
}

TEST(RecoveryStore, ACleanEndLeavesNothingBehindAndWritesAfterItAreIgnored)
{
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("recovery"));
    TRecoveryStore store(root);
    store.Write(QStringLiteral("script"), ScriptSnapshot({}, {QStringLiteral("x")}));
    store.WaitForWrites();
    store.Close();
    store.Write(QStringLiteral("script"), ScriptSnapshot({}, {QStringLiteral("y")}));
    store.WaitForWrites();
    // After Close the root is empty, hidden entries and the lock included. The later write of "y"
    // creates nothing.
    EXPECT_TRUE(QDir(root).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(RecoveryStore, TwoRunsKeepSeparateFoldersAndNeitherTakesTheOthersWhileItLives)
{
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("recovery"));
    TRecoveryStore first(root);
    TRecoveryStore second(root);
    first.Write(QStringLiteral("script"),
                ScriptSnapshot(QStringLiteral("/first.iss"), {QStringLiteral("1")}));
    second.Write(QStringLiteral("script"),
                 ScriptSnapshot(QStringLiteral("/second.iss"), {QStringLiteral("2")}));
    first.WaitForWrites();
    second.WaitForWrites();
    EXPECT_NE(first.Folder(), second.Folder());
    EXPECT_EQ(RecoveryFiles(first.Folder()).size(), 1);
    EXPECT_EQ(RecoveryFiles(second.Folder()).size(), 1);
    // Both stores belong to this live process and hold their locks, so neither folder can be
    // claimed.
    EXPECT_TRUE(ClaimAbandonedRecovery(root).empty());
}

TEST(RecoveryClaim, TakesAFolderWithoutALockAndTidiesUpOnceItsTextIsHandled)
{
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("recovery"));
    TRecoveryStore store(root);
    TRecoverySnapshot include;
    include.Entry.Kind = TRecoveryKind::Include;
    include.Entry.Path = QStringLiteral("/inc.iss");
    include.PaneBytes = "inc";
    store.Write(QStringLiteral("include:/inc.iss"), include);
    store.Write(QStringLiteral("script"), ScriptSnapshot(QStringLiteral("/a.iss"), {QStringLiteral("a")}));
    store.WaitForWrites();
    // A run killed during its clean end: the folder is there, its lock is gone. A half-written
    // file of a kill in the middle of a write lies beside the texts.
    const QString orphan = root + QStringLiteral("/12345-abandoned");
    ASSERT_TRUE(QDir().mkdir(orphan));
    for (const QString &name : RecoveryFiles(store.Folder()))
        ASSERT_TRUE(QFile::copy(store.Folder() + u'/' + name, orphan + u'/' + name));
    QFile partial(orphan + QStringLiteral("/x.recovery.Ab12Cd"));
    ASSERT_TRUE(partial.open(QIODevice::WriteOnly));
    partial.write("VARNOOK-RECOVERY 1\n{\"ki");
    partial.close();
    // A lock whose folder was never made is tidied away too.
    QFile lonely(root + QStringLiteral("/999-lonely.lock"));
    ASSERT_TRUE(lonely.open(QIODevice::WriteOnly));
    // The lock's lines are a number, a program name and this machine's host name.
    lonely.write("999999999\nvarnook\n" + QSysInfo::machineHostName().toUtf8() + '\n'); // a dead owner
    lonely.close();

    {
        auto claimed = ClaimAbandonedRecovery(root);
        ASSERT_EQ(claimed.size(), 1u);
        // Only the orphan is claimed. The live store's locked folder is not.
        EXPECT_EQ(claimed[0]->Folder(), orphan);
        ASSERT_EQ(claimed[0]->Files().size(), 2);
        // The script comes first even though it was written after the include. The half-written
        // temporary is not among the two files.
        EXPECT_EQ(claimed[0]->Files()[0].Entry.Kind, TRecoveryKind::Script); // the script first
        EXPECT_EQ(claimed[0]->Files()[1].Entry.Text, QStringLiteral("inc"));
        // While one run offers it, another start does not offer it again.
        EXPECT_TRUE(ClaimAbandonedRecovery(root).empty());
        // Forgetting one of the two texts leaves the folder for the next claim once this claim
        // goes out of scope.
        claimed[0]->Forget(claimed[0]->Files()[0].File);
    }
    // One text left: the folder stays for the next start.
    {
        auto again = ClaimAbandonedRecovery(root);
        ASSERT_EQ(again.size(), 1u);
        ASSERT_EQ(again[0]->Files().size(), 1);
        again[0]->Forget(again[0]->Files()[0].File);
    }
    // After the last text is forgotten, the orphan folder is removed, no lock remains beside it,
    // and the lonely lock is removed too.
    EXPECT_FALSE(QFileInfo::exists(orphan));
    EXPECT_FALSE(QFileInfo::exists(orphan + QStringLiteral(".lock")));
    EXPECT_FALSE(QFileInfo::exists(lonely.fileName()));
    EXPECT_TRUE(QFileInfo::exists(store.Folder())); // the live run's own folder is left alone
}

// Run in a child process: writes a text, says so, and waits to be killed.
TEST(RecoveryChild, DISABLED_WritesAndWaitsToBeKilled)
{
    // The parent test below passes the root through this variable. The test is disabled, so an
    // ordinary run skips it.
    const QString root = qEnvironmentVariable("VARNOOK_RECOVERY_CHILD_ROOT");
    ASSERT_FALSE(root.isEmpty());
    TRecoveryStore store(root);
    store.Write(QStringLiteral("script"),
                ScriptSnapshot(QStringLiteral("/killed.iss"), {QStringLiteral("typed ä")}));
    store.WaitForWrites();
    // READY is printed only after WaitForWrites, so the file is on disk before the parent looks.
    std::printf("READY\n");
    // The flush is needed because stdout is a pipe here and would otherwise be block-buffered, so
    // READY might never reach the parent.
    std::fflush(stdout);
    // Sleeping keeps the child alive, with its lock held, until the parent kills it.
    QThread::sleep(120);
}

TEST(RecoveryClaim, TakesTheFolderOfAProcessKilledWithSigkillButNotWhileItLives)
{
    QTemporaryDir home;
    const QString root = home.filePath(QStringLiteral("recovery"));
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VARNOOK_RECOVERY_CHILD_ROOT"), root);
    child.setProcessEnvironment(env);
    // Re-runs this same test binary on Linux through /proc/self/exe, selecting only the disabled
    // child test.
    child.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=RecoveryChild.DISABLED_WritesAndWaitsToBeKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    // Reads until READY arrives, or until 60 seconds pass with no output.
    while (!out.contains("READY") && child.waitForReadyRead(60000))
        out += child.readAllStandardOutput();
    ASSERT_TRUE(out.contains("READY")) << out.toStdString();

    EXPECT_TRUE(ClaimAbandonedRecovery(root).empty()); // its owner lives

    ::kill(pid_t(child.processId()), SIGKILL);
    ASSERT_TRUE(child.waitForFinished(60000));
    // CrashExit confirms that the child ended by the signal.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    auto claimed = ClaimAbandonedRecovery(root);
    ASSERT_EQ(claimed.size(), 1u);
    ASSERT_EQ(claimed[0]->Files().size(), 1);
    EXPECT_EQ(claimed[0]->Files()[0].Entry.Path, QStringLiteral("/killed.iss"));
    // The claimed text is the child's single line followed by "\r\n".
    EXPECT_EQ(claimed[0]->Files()[0].Entry.Text, QStringLiteral("typed ä\r\n"));
}

} // namespace
} // namespace varnook
