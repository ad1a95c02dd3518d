// The program itself, killed with SIGKILL after typing, offers the typed text at its next start,
// and Enter on the offer puts it back: byte for byte what was typed, in the script's own file.

#include "../TestFiles.h"

#include "recovery/RecoveryFile.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace varnook;
using namespace varnook::test;

namespace {

struct TRun
{
    QString Folder; // the run's recovery folder
    TRecoveryEntry Entry;
};

// Every recovery file under the data folder that parses, with the folder it is in.
QList<TRun> RecoveryFiles(const QString &ADataHome)
{
    QList<TRun> runs;
    QDirIterator it(ADataHome, {QStringLiteral("*.recovery")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        TRun run;
        run.Folder = QFileInfo(file).absolutePath();
        if (ParseRecoveryFile(ReadTestFile(file), run.Entry))
            runs.append(run);
    }
    return runs;
}

// Waits (up to a minute, on a busy machine) for a recovery file holding AText in a folder other
// than AOtherThan.
bool WaitForRecovery(const QString &ADataHome, const QString &AText, const QString &AOtherThan, TRun *AFound)
{
    for (int i = 0; i < 600; ++i) {
        for (const TRun &run : RecoveryFiles(ADataHome)) {
            if (run.Folder != AOtherThan && run.Entry.Text == AText) {
                *AFound = run;
                return true;
            }
        }
        QThread::msleep(100);
    }
    return false;
}

void StartProgram(QProcess &AProgram, const QTemporaryDir &AHome, const QString &AScript,
                  const QString &AKeys, const QString &AKeysAfter = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), AHome.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), AHome.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), AHome.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VARNOOK_TEST_KEYS"), AKeys);
    env.insert(QStringLiteral("VARNOOK_TEST_KEYS_DELAY"), QStringLiteral("300"));
    if (!AKeysAfter.isEmpty())
        env.insert(QStringLiteral("VARNOOK_TEST_KEYS_AFTER"), AKeysAfter);
    // The sanitizers' report of a killed run is no failure of this test.
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    AProgram.setProcessEnvironment(env);
    AProgram.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    AProgram.start(QStringLiteral(VARNOOK_BINARY), {AScript});
    ASSERT_TRUE(AProgram.waitForStarted(60000));
}

void Kill(QProcess &AProgram)
{
    ::kill(pid_t(AProgram.processId()), SIGKILL);
    ASSERT_TRUE(AProgram.waitForFinished(60000));
    EXPECT_EQ(AProgram.exitStatus(), QProcess::CrashExit);
}

TEST(RecoveryKill, TextTypedBeforeASigkillComesBackByteForByteAtTheNextStart)
{
    QTemporaryDir home;
    const QString data = home.filePath(QStringLiteral("data"));
    const QString script = home.filePath(QStringLiteral("My Setup.iss"));
    // The file holds a character outside the basic plane; Latin and CJK are typed.
    const QByteArray original = "\xEF\xBB\xBF[Setup]\r\nAppName=Kill \xF0\x9F\x98\x80\r\nAppVersion=1\r\n";
    WriteTestFile(script, original);
    // Typed at the start of the script.
    const QString typed = QStringLiteral("; Grüße 日本語 typed before the kill");
    const QString expected = typed + QStringLiteral("\r\n") + QString::fromUtf8(original.mid(3));

    TRun written;
    {
        QProcess program;
        StartProgram(program, home, script, typed + u'\n');
        ASSERT_TRUE(WaitForRecovery(data, expected, {}, &written)) << "the typed text was not written aside";
        Kill(program);
    }
    EXPECT_EQ(written.Entry.Path, script);
    EXPECT_EQ(written.Entry.Encoding, TextEncoding::Utf8Bom);
    EXPECT_EQ(ReadTestFile(script), original); // the script file itself is untouched

    // The next start offers it; Enter restores (the offer's default). The restored text is the
    // new run's unsaved edit, so it writes it aside in its own folder.
    QProcess program;
    StartProgram(program, home, script, QStringLiteral("\n"), QStringLiteral("frmRecovery"));
    TRun restored;
    ASSERT_TRUE(WaitForRecovery(data, expected, written.Folder, &restored)) << "the text was not restored";
    EXPECT_EQ(restored.Entry.Text.toUtf8(), expected.toUtf8());
    EXPECT_EQ(restored.Entry.Path, script);
    EXPECT_EQ(restored.Entry.Encoding, TextEncoding::Utf8Bom);
    EXPECT_TRUE(restored.Entry.LineEnds.CrLf);
    // The killed run's folder is gone once its text was restored.
    for (int i = 0; i < 100 && QFileInfo::exists(written.Folder); ++i)
        QThread::msleep(100);
    EXPECT_FALSE(QFileInfo::exists(written.Folder));
    Kill(program);
    EXPECT_EQ(ReadTestFile(script), original);
}

} // namespace
