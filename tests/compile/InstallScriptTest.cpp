// scripts/install-inno-setup where the kernel runs no 32-bit programs: the emulator route. The
// script runs against stand-ins for Wine's 32-bit loader, the binfmt_misc folder, qemu and the
// package tools, with the compiler already in place, so nothing is downloaded or installed.

#include "../TestFiles.h"
#include "CompileTestSupport.h"

#include <QProcess>
#include <QRegularExpression>

namespace varnook::test {
namespace {

const QString kScript = QStringLiteral(VARNOOK_TEST_DATA "/../../scripts/install-inno-setup");

void WriteProgram(const QString &APath, const QByteArray &ABody)
{
    WriteTestFile(APath, "#!/bin/sh\n" + ABody + "\n");
    QFile::setPermissions(APath, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct TRun
{
    int ExitCode = -1;
    QString Output;
};

class InstallScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestCoreApplication();
        QByteArray script = ReadTestFile(kScript);
        ASSERT_FALSE(script.isEmpty()) << kScript.toStdString();
        // The script's fixed system paths point into the test folder.
        Replace(script, "wine32_loader=/usr/lib/wine/wine", "wine32_loader=" + Path("loader"));
        Replace(script, "binfmt=/proc/sys/fs/binfmt_misc", "binfmt=" + Path("binfmt"));
        Replace(script, "qemu_conf=/etc/binfmt.d/varnook-qemu-i386.conf",
                "qemu_conf=" + Path("etc/qemu.conf"));
        Replace(script, "qemu_program=/usr/bin/qemu-i386", "qemu_program=" + Path("qemu-i386"));
        WriteTestFile(FilePath("install-inno-setup"), script);
        QFile::setPermissions(FilePath("install-inno-setup"), QFile::ReadOwner | QFile::ExeOwner);

        // The compiler is in place already, with the mark of the pinned package.
        const QRegularExpressionMatch integrity =
            QRegularExpression(QStringLiteral("pinned_integrity='([^']+)'")).match(QString::fromUtf8(script));
        ASSERT_TRUE(integrity.hasMatch());
        QDir().mkpath(Path("compiler"));
        WriteTestFile(Path("compiler/ISCmplr.dll"), "MZ");
        WriteTestFile(Path("compiler/.installed-from"),
                      "innosetup@6.4.1 " + integrity.captured(1).toUtf8() + "\n");

        QDir().mkpath(Path("bin"));
        QDir().mkpath(Path("binfmt"));
        WriteTestFile(Path("binfmt/register"), "");
        WriteProgram(FilePath("qemu-i386"), "exit 0");
        WriteProgram(FilePath("bin/id"), "echo 0");
        WriteProgram(FilePath("bin/dpkg-query"), "printf 'install ok installed'");
        WriteProgram(FilePath("bin/dpkg"),
                     "case \"$1\" in --print-architecture) echo amd64 ;; *) echo i386 ;; esac");
        WriteProgram(FilePath("bin/apt-get"), "echo \"apt-get $*\" >&2; exit 1");
        WriteProgram(FilePath("bin/wineboot"), "exit 0");
        // Refused as the kernel refuses it ("Exec format error", 126) until binfmt_misc hands
        // i386 programs to qemu.
        SetLoader("grep -qE '^(1|enabled|:qemu-i386:.*)$' \"" + Path("binfmt") +
                  "\"/* 2>/dev/null && exit 0; exit 126");
    }

    QByteArray Path(const char *AName) const
    {
        return QFile::encodeName(m_dir.filePath(QLatin1String(AName)));
    }
    QString FilePath(const char *AName) const { return m_dir.filePath(QLatin1String(AName)); }
    void SetLoader(const QByteArray &ABody) { WriteProgram(FilePath("loader"), ABody); }

    static void Replace(QByteArray &AScript, const QByteArray &AFrom, const QByteArray &ATo)
    {
        ASSERT_EQ(AScript.count(AFrom), 1) << AFrom.toStdString();
        AScript.replace(AFrom, ATo);
    }

    TRun Run(const QStringList &AArguments) const
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"),
                           FilePath("bin") + u':' + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        environment.insert(QStringLiteral("WINEPREFIX"), FilePath("prefix"));
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(FilePath("install-inno-setup"),
                      QStringList{QStringLiteral("--dir"), FilePath("compiler")} + AArguments);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAll())};
    }

    QTemporaryDir m_dir;
};

TEST_F(InstallScript, WithoutThirtyTwoBitSupportItOffersTheEmulatorAndExitsWithThree)
{
    const TRun run = Run({});
    EXPECT_EQ(run.ExitCode, 3) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("install-inno-setup --emulate-32bit")))
        << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("slowly"))) << run.Output.toStdString();
    EXPECT_TRUE(ReadTestFile(FilePath("binfmt/register")).isEmpty()) << "nothing is set up unasked";
    EXPECT_FALSE(QFileInfo::exists(FilePath("etc/qemu.conf")));
}

TEST_F(InstallScript, EmulatorRouteHandsThirtyTwoBitProgramsToQemuAndSaysCompilesAreSlow)
{
    // The ELF header of an i386 program, as binfmt_misc reads it: magic, then mask.
    const QByteArray rule =
        ":qemu-i386:M::"
        "\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:"
        "\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff"
        ":" +
        Path("qemu-i386") + ":\n";
    const TRun run = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    EXPECT_EQ(ReadTestFile(FilePath("binfmt/register")), rule);
    EXPECT_EQ(ReadTestFile(FilePath("etc/qemu.conf")), rule) << "kept for the next boot";
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Compile works, but slowly"))) << run.Output.toStdString();
    EXPECT_FALSE(run.Output.contains(QStringLiteral("apt-get"))) << "qemu is there: nothing to install";

    // A second run finds the route in place and changes nothing.
    WriteTestFile(FilePath("binfmt/register"), "");
    WriteTestFile(FilePath("binfmt/qemu-i386"), "enabled\ninterpreter /usr/bin/qemu-i386\n");
    const TRun again = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(again.ExitCode, 0) << again.Output.toStdString();
    EXPECT_TRUE(ReadTestFile(FilePath("binfmt/register")).isEmpty());
    EXPECT_TRUE(again.Output.contains(QStringLiteral("Compile works, but slowly")))
        << again.Output.toStdString();
}

TEST_F(InstallScript, EmulatorRouteSwitchesOnAnEntryThatIsOffAndFailsClearlyWhenItDoesNotHelp)
{
    WriteTestFile(FilePath("binfmt/qemu-i386"), "disabled\ninterpreter /usr/bin/qemu-i386\n");
    const TRun on = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(on.ExitCode, 0) << on.Output.toStdString();
    EXPECT_EQ(ReadTestFile(FilePath("binfmt/qemu-i386")), "1\n");
    EXPECT_TRUE(ReadTestFile(FilePath("binfmt/register")).isEmpty()) << "registered once only";

    SetLoader("exit 126");
    const TRun refused = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(refused.ExitCode, 3) << refused.Output.toStdString();
    EXPECT_TRUE(refused.Output.contains(QStringLiteral("still does not start through")))
        << refused.Output.toStdString();
}

TEST_F(InstallScript, EmulatorRouteIsLeftAloneWhereThirtyTwoBitProgramsRun)
{
    SetLoader("exit 0");
    const TRun run = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("the emulator is not needed")))
        << run.Output.toStdString();
    EXPECT_FALSE(run.Output.contains(QStringLiteral("slowly"))) << run.Output.toStdString();
    EXPECT_TRUE(ReadTestFile(FilePath("binfmt/register")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(FilePath("etc/qemu.conf")));
}

} // namespace
} // namespace varnook::test
