// scripts/install-inno-setup against stand-ins for the root tools, the package, Wine's 32-bit
// loader and binfmt_misc: what it replaces and refuses, how it asks for root, what its progress
// channel carries, and the emulator route where the kernel runs no 32-bit programs.

#include "../InstallerStandIns.h"
#include "../TestFiles.h"
#include "CompileTestSupport.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace varnook::test {
namespace {

const QString kScript = QStringLiteral(VARNOOK_TEST_DATA "/../../scripts/install-inno-setup");

struct TRun
{
    int ExitCode = -1;
    QString Output;  // both channels, as a terminal shows them
    QString Channel; // standard output alone: with --progress, the lines a watching program reads
};

QByteArray Sha256(const QByteArray &ABytes)
{
    return QCryptographicHash::hash(ABytes, QCryptographicHash::Sha256).toHex();
}

class InstallScript : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestCoreApplication();
        // The compiler is in place already, as this script leaves it: the marker of the package
        // and the list of its files.
        const QStringList files{QStringLiteral("Default.isl"), QStringLiteral("ISCmplr.dll"),
                                QStringLiteral("Languages/German.isl")};
        QByteArray list;
        for (const QString &file : files) {
            const QByteArray bytes = ReadTestFile(S.Path("pkg/package/bin/" + file.toUtf8()));
            WriteTestFile(Compiler(file), bytes);
            list += Sha256(bytes) + "  ./" + file.toUtf8() + "\n";
        }
        WriteTestFile(Compiler(QStringLiteral(".installed-from")), "innosetup@6.4.1 " + S.Integrity + "\n");
        WriteTestFile(Compiler(QStringLiteral(".installed-files")), list);
    }

    QString Compiler(const QString &AName = QString()) const
    {
        return AName.isEmpty() ? S.Path("compiler") : S.Path("compiler/" + AName.toUtf8());
    }
    QString BinfmtFile(const char *AName) const { return S.Binfmt() + u'/' + QLatin1String(AName); }

    // Run as a user, with the stand-in pkexec for the root part unless ARootProgram is false.
    TRun Run(const QStringList &AArguments, const QString &ADir = QString(), bool ARootProgram = true) const
    {
        QProcess process;
        process.setProcessEnvironment(S.Environment());
        QStringList arguments{QStringLiteral("--dir"), ADir.isEmpty() ? Compiler() : ADir};
        if (ARootProgram)
            arguments << QStringLiteral("--sudo") << S.Pkexec();
        process.start(kScript, arguments + AArguments);
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        const QString out = QString::fromUtf8(process.readAllStandardOutput());
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                out + QString::fromUtf8(process.readAllStandardError()), out};
    }

    TInstallerStandIns S;
};

TEST_F(InstallScript, WithoutThirtyTwoBitSupportItOffersTheEmulatorAndExitsWithThree)
{
    S.LoaderNeedsTheEmulator();
    const TRun run = Run({});
    EXPECT_EQ(run.ExitCode, 3) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("install-inno-setup --emulate-32bit")))
        << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("slowly"))) << run.Output.toStdString();
    // What the route does to the machine is said before it is offered, with its undoing.
    EXPECT_TRUE(run.Output.contains(QStringLiteral("every 32-bit program of every")));
    EXPECT_TRUE(run.Output.contains(QStringLiteral("install-inno-setup --remove-emulator")));
    EXPECT_TRUE(ReadTestFile(BinfmtFile("register")).isEmpty()) << "nothing is set up unasked";
    EXPECT_FALSE(QFileInfo::exists(S.QemuConf()));
}

TEST_F(InstallScript, EmulatorRouteHandsThirtyTwoBitProgramsToQemuAndSaysCompilesAreSlow)
{
    S.LoaderNeedsTheEmulator();
    // The ELF header of an i386 program, as binfmt_misc reads it: magic, then mask.
    const QByteArray rule =
        ":qemu-i386:M::"
        "\\x7fELF\\x01\\x01\\x01\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x00\\x02\\x00\\x03\\x00:"
        "\\xff\\xff\\xff\\xff\\xff\\xfe\\xfe\\x00\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xff\\xfe\\xff\\xff\\xff"
        ":" +
        QFile::encodeName(S.Path("sys/usr/bin/qemu-i386")) + ":\n";
    const TRun run = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    EXPECT_EQ(ReadTestFile(BinfmtFile("register")), rule);
    EXPECT_EQ(ReadTestFile(S.QemuConf()), rule) << "kept for the next boot";
    EXPECT_TRUE(run.Output.contains(QStringLiteral("Compile works, but slowly"))) << run.Output.toStdString();
    EXPECT_FALSE(S.Calls().contains(QStringLiteral("apt-get"))) << "qemu is there: nothing to install";

    // A second run finds the route in place and changes nothing.
    WriteTestFile(BinfmtFile("register"), "");
    WriteTestFile(BinfmtFile("qemu-i386"), "enabled\ninterpreter /usr/bin/qemu-i386\n");
    const TRun again = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(again.ExitCode, 0) << again.Output.toStdString();
    EXPECT_TRUE(ReadTestFile(BinfmtFile("register")).isEmpty());
    EXPECT_TRUE(again.Output.contains(QStringLiteral("Compile works, but slowly")))
        << again.Output.toStdString();
}

// An entry someone switched off stays off until the user asks for it by name; a route that does
// not make Wine start is taken back at once, in the same run as root.
TEST_F(InstallScript, EmulatorRouteLeavesAnEntryThatIsOffAloneAndTakesItselfBackWhenItDoesNotHelp)
{
    S.LoaderNeedsTheEmulator();
    WriteTestFile(BinfmtFile("qemu-i386"), "disabled\ninterpreter /usr/bin/qemu-i386\n");
    const TRun left = Run({QStringLiteral("--emulate-32bit"), QStringLiteral("--progress")});
    EXPECT_EQ(left.ExitCode, 3) << left.Output.toStdString();
    EXPECT_TRUE(left.Channel.contains(QStringLiteral("EMULATOR disabled\n"))) << left.Channel.toStdString();
    EXPECT_TRUE(left.Output.contains(QStringLiteral("--emulate-32bit --enable-emulator-entry")));
    EXPECT_EQ(ReadTestFile(BinfmtFile("qemu-i386")), "disabled\ninterpreter /usr/bin/qemu-i386\n");
    EXPECT_FALSE(QFileInfo::exists(S.QemuConf()));

    const TRun on = Run({QStringLiteral("--emulate-32bit"), QStringLiteral("--enable-emulator-entry")});
    EXPECT_EQ(on.ExitCode, 0) << on.Output.toStdString();
    EXPECT_EQ(ReadTestFile(BinfmtFile("qemu-i386")), "1\n");
    EXPECT_TRUE(ReadTestFile(BinfmtFile("register")).isEmpty()) << "registered once only";

    // Registered, and still Wine does not start: the entry and the boot file go again.
    QFile::remove(BinfmtFile("qemu-i386"));
    QFile::remove(S.QemuConf());
    S.SetLoader("exit 126");
    const TRun refused = Run({QStringLiteral("--emulate-32bit"), QStringLiteral("--progress")});
    EXPECT_EQ(refused.ExitCode, 3) << refused.Output.toStdString();
    EXPECT_TRUE(refused.Channel.contains(QStringLiteral("EMULATOR failed\n")))
        << refused.Channel.toStdString();
    EXPECT_TRUE(refused.Output.contains(QStringLiteral("taken back"))) << refused.Output.toStdString();
    EXPECT_FALSE(ReadTestFile(BinfmtFile("register")).isEmpty()) << "it was registered first";
    EXPECT_EQ(ReadTestFile(BinfmtFile("qemu-i386")), "-1\n") << "then removed";
    EXPECT_FALSE(QFileInfo::exists(S.QemuConf()));
}

TEST_F(InstallScript, EmulatorRouteIsLeftAloneWhereThirtyTwoBitProgramsRun)
{
    S.SetLoader("exit 0");
    const TRun run = Run({QStringLiteral("--emulate-32bit")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("the emulator is not needed")))
        << run.Output.toStdString();
    EXPECT_FALSE(run.Output.contains(QStringLiteral("slowly"))) << run.Output.toStdString();
    EXPECT_TRUE(ReadTestFile(BinfmtFile("register")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(S.QemuConf()));
}

TEST_F(InstallScript, RemoveEmulatorTakesTheRouteAwayAsRootOnce)
{
    WriteTestFile(BinfmtFile("qemu-i386"),
                  "enabled\ninterpreter " + QFile::encodeName(S.Path("sys/usr/bin/qemu-i386")) + "\n");
    WriteTestFile(S.QemuConf(), ":qemu-i386:M::...\n");
    const TRun run = Run({QStringLiteral("--remove-emulator"), QStringLiteral("--progress")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    EXPECT_EQ(ReadTestFile(BinfmtFile("qemu-i386")), "-1\n");
    EXPECT_FALSE(QFileInfo::exists(S.QemuConf()));
    EXPECT_EQ(S.Calls(), QStringLiteral("pkexec\n"));
    EXPECT_TRUE(run.Channel.contains(QStringLiteral("EMULATOR removed\n"))) << run.Channel.toStdString();

    // Nothing left: nothing asked.
    QFile::remove(BinfmtFile("qemu-i386"));
    const TRun again = Run({QStringLiteral("--remove-emulator")});
    EXPECT_EQ(again.ExitCode, 0) << again.Output.toStdString();
    EXPECT_EQ(S.Calls(), QStringLiteral("pkexec\n"));
}

// Everything that needs root goes through one run of the password program, whose environment is
// cleared as pkexec clears it; apt still runs without questions, by its absolute path.
TEST_F(InstallScript, RootPartRunsOnceNonInteractivelyWithAbsolutePaths)
{
    S.SetInstalledPackages("wine\n");
    WriteTestFile(S.Path("foreign"), "");
    S.LoaderNeedsTheEmulator();
    QFile::remove(S.Path("sys/usr/bin/qemu-i386"));
    // Found on PATH, these would be the wrong ones.
    for (const char *tool : {"bin/apt-get", "bin/dpkg", "bin/pkexec", "bin/sudo"})
        S.Program(tool, "echo \"PATH $0\" >> " + S.Quoted("calls") + "; exit 1");
    // qemu-user's stand-in puts the emulator in place when apt installs it.
    const QByteArray qemu = QFile::encodeName(S.Path("sys/usr/bin/qemu-i386"));
    const QByteArray apt = ReadTestFile(S.Path("sys/usr/bin/apt-get"));
    S.Program("sys/usr/bin/apt-get", "case \" $* \" in *\" qemu-user \"*) printf '#!/bin/sh\\nexit 0\\n' > " +
                                         qemu + "; chmod +x " + qemu + " ;; esac\n" +
                                         apt.mid(apt.indexOf('\n') + 1));

    const TRun run = Run({QStringLiteral("--emulate-32bit"), QStringLiteral("--progress")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    const QStringList calls = S.Calls().split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(calls.count(QStringLiteral("pkexec")), 1) << S.Calls().toStdString();
    EXPECT_EQ(calls.value(0), QStringLiteral("pkexec"));
    EXPECT_FALSE(S.Calls().contains(QStringLiteral("PATH "))) << S.Calls().toStdString();
    EXPECT_TRUE(calls.contains(QStringLiteral("dpkg --add-architecture i386")));
    const QRegularExpression apt_run(
        QStringLiteral("^apt-get (update|install) .*DEBIAN_FRONTEND=noninteractive "
                       "stdin=/dev/null$"));
    int aptRuns = 0;
    for (const QString &call : calls) {
        if (call.startsWith(QLatin1String("apt-get"))) {
            ++aptRuns;
            EXPECT_TRUE(apt_run.match(call).hasMatch()) << call.toStdString();
        }
    }
    EXPECT_EQ(aptRuns, 3) << "update, then wine64 wine32, then qemu-user\n" << S.Calls().toStdString();
    EXPECT_TRUE(S.Calls().contains(QStringLiteral("--no-install-recommends wine64 wine32 DEBIAN")));
    EXPECT_FALSE(ReadTestFile(BinfmtFile("register")).isEmpty());
    // The channel says what was done as root, around a stretch that cannot be stopped.
    EXPECT_TRUE(run.Channel.contains(QStringLiteral("CANCEL no\nCANCEL yes\nDONE packages wine64 wine32\n"
                                                    "DONE emulator\n")))
        << run.Channel.toStdString();
    EXPECT_TRUE(run.Channel.contains(QStringLiteral("EMULATOR on\n")));
}

// Under a program, only the script's own lines reach standard output: a tool printing a line that
// starts as a progress line does not pass for one.
TEST_F(InstallScript, ProgressChannelCarriesTheScriptsLinesOnly)
{
    S.SetInstalledPackages("wine\nwine64\n");
    QDir(Compiler()).removeRecursively();
    const TRun run = Run({QStringLiteral("--progress")});
    EXPECT_EQ(run.ExitCode, 0) << run.Output.toStdString();
    static const QRegularExpression own(
        QStringLiteral("^(PROGRESS [0-9]+/7 .+|CANCEL (no|yes)|DONE (packages|compiler) .+)$"));
    const QStringList lines = run.Channel.split(u'\n', Qt::SkipEmptyParts);
    for (const QString &line : lines)
        EXPECT_TRUE(own.match(line).hasMatch()) << line.toStdString();
    EXPECT_EQ(lines.first(), QStringLiteral("PROGRESS 1/7 Checking what is needed"));
    EXPECT_EQ(lines.last(), QStringLiteral("PROGRESS 7/7 Preparing Wine"));
    EXPECT_TRUE(lines.contains(QStringLiteral("DONE compiler ") + Compiler()));
    // What the tools said is still there for the log.
    EXPECT_TRUE(run.Output.contains(QStringLiteral("PROGRESS 9/9 <b>from apt-get</b>")));

    // Root needed and no way to ask for it: the channel says so, and nothing runs.
    S.SetInstalledPackages("");
    const TRun stuck = Run({QStringLiteral("--progress")}, QString(), false);
    EXPECT_EQ(stuck.ExitCode, 1) << stuck.Output.toStdString();
    EXPECT_TRUE(stuck.Channel.endsWith(QStringLiteral("NEEDS-ROOT\n"))) << stuck.Channel.toStdString();
    EXPECT_FALSE(S.Calls().contains(QStringLiteral("apt-get install wine ")));
}

// The compiler folder is used only when its files are the ones listed beside the marker, and a
// folder is replaced only when all it holds was written by this script (or is the package's own
// file, for a folder an older version filled without a list).
TEST_F(InstallScript, UsesReplacesOrRefusesAFolderByWhatItHolds)
{
    const QByteArray library = ReadTestFile(S.Path("pkg/package/bin/ISCmplr.dll"));
    struct Case
    {
        const char *Name;
        std::function<void(const QString &)> Prepare;
        int ExitCode;
        bool Downloads;
        const char *Says;
        QStringList Kept; // files of the folder's earlier content still there afterwards
    } const cases[] = {
        {"as installed", [](const QString &) {}, 0, false, "its files as installed", {}},
        {"a listed file changed",
         [](const QString &ADir) { WriteTestFile(ADir + QStringLiteral("/ISCmplr.dll"), "MZ altered"); },
         0,
         true,
         "installing them again",
         {}},
        {"a file of the user's beside an intact compiler",
         [](const QString &ADir) { WriteTestFile(ADir + QStringLiteral("/notes.txt"), "mine"); },
         0,
         false,
         "its files as installed",
         {QStringLiteral("notes.txt")}},
        {"a file of the user's beside a compiler to be replaced",
         [](const QString &ADir) {
             WriteTestFile(ADir + QStringLiteral("/notes.txt"), "mine");
             WriteTestFile(ADir + QStringLiteral("/ISCmplr.dll"), "MZ altered");
         },
         1,
         true,
         "notes.txt",
         {QStringLiteral("notes.txt"), QStringLiteral("ISCmplr.dll")}},
        {"a compiler library and nothing to say who wrote it",
         [](const QString &ADir) {
             QFile::remove(ADir + QStringLiteral("/.installed-from"));
             QFile::remove(ADir + QStringLiteral("/.installed-files"));
             WriteTestFile(ADir + QStringLiteral("/Sub/data.bin"), "mine");
         },
         1,
         true,
         "Sub/data.bin",
         {QStringLiteral("Sub/data.bin"), QStringLiteral("ISCmplr.dll")}},
        {"an older install: the package's files and a marker without a list",
         [](const QString &ADir) { QFile::remove(ADir + QStringLiteral("/.installed-files")); },
         0,
         true,
         "installed Inno Setup",
         {}},
        {"a folder of the user's",
         [](const QString &ADir) {
             QDir(ADir).removeRecursively();
             WriteTestFile(ADir + QStringLiteral("/letter.odt"), "mine");
         },
         1,
         false,
         "holds no Inno Setup compiler",
         {QStringLiteral("letter.odt")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        const QString folder = S.Path(QByteArray("case-") + QByteArray::number(qHash(QLatin1String(c.Name))));
        QDir().mkpath(folder);
        QProcess copy;
        copy.start(QStringLiteral("cp"), {QStringLiteral("-R"), Compiler() + QStringLiteral("/."), folder});
        ASSERT_TRUE(copy.waitForFinished() && copy.exitCode() == 0);
        c.Prepare(folder);
        QMap<QString, QByteArray> before;
        for (const QString &kept : c.Kept)
            before[kept] = ReadTestFile(folder + u'/' + kept);
        QFile::remove(S.Path("calls"));

        const TRun run = Run({}, folder);
        EXPECT_EQ(run.ExitCode, c.ExitCode) << run.Output.toStdString();
        EXPECT_TRUE(run.Output.contains(QLatin1String(c.Says))) << run.Output.toStdString();
        EXPECT_EQ(S.Calls().contains(QStringLiteral("npm")), c.Downloads) << S.Calls().toStdString();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(ReadTestFile(folder + u'/' + it.key()), it.value()) << it.key().toStdString();
        if (c.ExitCode == 0) {
            // The package's files, and a list that checks them.
            EXPECT_EQ(ReadTestFile(folder + QStringLiteral("/ISCmplr.dll")), library);
            QProcess check;
            check.setWorkingDirectory(folder);
            check.start(QStringLiteral("sha256sum"), {QStringLiteral("--strict"), QStringLiteral("-c"),
                                                      QStringLiteral(".installed-files")});
            ASSERT_TRUE(check.waitForFinished());
            EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
            EXPECT_EQ(ReadTestFile(folder + QStringLiteral("/.installed-files")).count('\n'), 3);
        }
        // No staging or set-aside folder is left beside it.
        const QStringList beside = QDir(S.Dir.path())
                                       .entryList({QFileInfo(folder).fileName() + QStringLiteral(".*")},
                                                  QDir::AllEntries | QDir::Hidden);
        EXPECT_TRUE(beside.isEmpty()) << beside.join(u' ').toStdString();
    }

    // A symbolic link is not followed into someone else's folder.
    const QString link = S.Path("linked");
    ASSERT_TRUE(QFile::link(Compiler(), link));
    QFile::remove(Compiler(QStringLiteral(".installed-files")));
    const TRun linked = Run({}, link);
    EXPECT_EQ(linked.ExitCode, 1) << linked.Output.toStdString();
    EXPECT_TRUE(linked.Output.contains(QStringLiteral("symbolic link"))) << linked.Output.toStdString();
    EXPECT_TRUE(QFileInfo(link).isSymLink());
}

// Run as root for a folder a user owns, the script would leave root's files in it.
TEST_F(InstallScript, RefusesToRunAsRootForAUsersFolder)
{
    S.SetUid(0);
    const QString home = S.Path("alice");
    QDir().mkpath(home);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(home).constData(), 65534, 65534), 0);
    }
    // else the folder is the (non-root) tester's own
    const TRun run = Run({}, home + QStringLiteral("/.local/share/Varnook/innosetup"));
    EXPECT_EQ(run.ExitCode, 1) << run.Output.toStdString();
    EXPECT_TRUE(run.Output.contains(QStringLiteral("run this as that user"))) << run.Output.toStdString();
    EXPECT_TRUE(QDir(home).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    EXPECT_TRUE(S.Calls().isEmpty()) << S.Calls().toStdString();
}

} // namespace
} // namespace varnook::test
