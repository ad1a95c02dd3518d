#pragma once
// Stand-ins for what scripts/install-inno-setup runs, so it can be tested without root, network or
// Wine: a system root (INSTALL_INNO_SETUP_TEST_ROOT) holding pkexec, sudo, apt-get, dpkg,
// dpkg-query, mount, Wine's 32-bit loader, qemu-i386 and a binfmt_misc folder, a PATH folder with
// id, npm and wineboot, and a small package tarball with its sha512 to stand for Inno Setup's.
// Each stand-in writes a line into "calls" when it runs.

#include "TestFiles.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace varnook::test {

class TInstallerStandIns
{
public:
    TInstallerStandIns()
    {
        // The package: a compiler library, a messages file and a language in a sub-folder.
        WriteTestFile(Path("pkg/package/bin/ISCmplr.dll"), "MZ compiler");
        WriteTestFile(Path("pkg/package/bin/Default.isl"), "[LangOptions]\n");
        WriteTestFile(Path("pkg/package/bin/Languages/German.isl"), "[LangOptions]\nLanguageName=Deutsch\n");
        WriteTestFile(Path("pkg/package/package.json"), "{}\n");
        QProcess tar;
        tar.start(QStringLiteral("tar"), {QStringLiteral("-czf"), Path("innosetup.tgz"), QStringLiteral("-C"),
                                          Path("pkg"), QStringLiteral("package")});
        EXPECT_TRUE(tar.waitForFinished(30000) && tar.exitCode() == 0);
        Integrity = "sha512-" +
                    QCryptographicHash::hash(ReadTestFile(Path("innosetup.tgz")), QCryptographicHash::Sha512)
                        .toBase64();

        const QByteArray calls = Quoted("calls");
        const QByteArray installed = Quoted("installed");
        // The root tools, where the script looks for them.
        Program("sys/usr/bin/pkexec", "echo pkexec >> " + calls + "\n" +
                                          // As the real one: nothing of the caller's environment.
                                          "exec /usr/bin/env -i PATH=/usr/bin:/bin \"$@\"");
        Program("sys/usr/bin/sudo",
                "echo sudo >> " + calls + "\nexec /usr/bin/env -i PATH=/usr/bin:/bin \"$@\"");
        Program("sys/usr/bin/dpkg-query", "for last; do :; done\ngrep -qx \"$last\" " + installed +
                                              " && printf 'install ok installed'");
        Program("sys/usr/bin/dpkg", "case \"$1\" in\n"
                                    "  --print-architecture) echo amd64 ;;\n"
                                    "  --print-foreign-architectures) cat " +
                                        Quoted("foreign") +
                                        " 2>/dev/null ;;\n"
                                        "  --add-architecture) echo \"dpkg $*\" >> " +
                                        calls + "; echo \"$2\" >> " + Quoted("foreign") +
                                        " ;;\n"
                                        "esac");
        // Says how it was run; a line of its own output looks like a progress line.
        Program(
            "sys/usr/bin/apt-get",
            "echo \"apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-} stdin=$(readlink /proc/self/fd/0)\" >> " +
                calls +
                "\n"
                "echo 'PROGRESS 9/9 <b>from apt-get</b>'\n"
                "[ -f " +
                Quoted("apt-sleep") +
                " ] && sleep 600\n"
                "if [ \"$1\" = install ]; then shift 4; printf '%s\\n' \"$@\" >> " +
                installed + "; fi\nexit 0");
        Program("sys/usr/bin/mount", "echo \"mount $*\" >> " + calls);
        Program("sys/usr/bin/qemu-i386", "exit 0");
        SetLoader("exit 0");
        WriteTestFile(Path("sys/proc/sys/fs/binfmt_misc/register"), "");
        QDir().mkpath(Path("sys/etc"));

        // The user's tools, from PATH.
        SetUid(1000);
        Program("bin/npm", "echo npm >> " + calls +
                               "\n"
                               "echo 'PROGRESS 9/9 from npm'\n"
                               "[ -f " +
                               Quoted("npm-sleep") + " ] && { touch " + Quoted("npm-started") +
                               "; sleep 600; }\n"
                               "cp " +
                               Quoted("innosetup.tgz") + " ./innosetup-6.4.1.tgz");
        Program("bin/wineboot", "echo wineboot >> " + calls + "\n[ -f " + Quoted("wineboot-sleep") +
                                    " ] && { touch " + Quoted("wineboot-started") + "; sleep 600; }\nexit 0");
        WriteTestFile(Path("installed"), "wine\nwine64\nwine32\n");
        WriteTestFile(Path("foreign"), "i386\n");
        QDir().mkpath(Path("home"));
        QDir().mkpath(Path("tmp"));
    }

    QString Path(const QString &AName) const { return Dir.filePath(AName); }
    QString Path(const char *AName) const { return Path(QString::fromUtf8(AName)); }
    QString Path(const QByteArray &AName) const { return Path(QString::fromUtf8(AName)); }
    QByteArray Quoted(const char *AName) const { return '\'' + QFile::encodeName(Path(AName)) + '\''; }
    QString Root() const { return Path("sys"); }
    QString Binfmt() const { return Path("sys/proc/sys/fs/binfmt_misc"); }
    QString QemuConf() const { return Path("sys/etc/binfmt.d/varnook-qemu-i386.conf"); }
    QString Pkexec() const { return Path("sys/usr/bin/pkexec"); }
    QString Calls() const { return QString::fromUtf8(ReadTestFile(Path("calls"))); }

    void Program(const char *AName, const QByteArray &ABody)
    {
        WriteTestFile(Path(AName), "#!/bin/sh\n" + ABody + "\n");
        QFile::setPermissions(Path(AName), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Wine's 32-bit loader: "exit 126" is the kernel refusing a 32-bit program.
    void SetLoader(const QByteArray &ABody) { Program("sys/usr/lib/wine/wine", ABody); }
    // Refused until binfmt_misc hands i386 programs to qemu (an entry switched on or registered).
    void LoaderNeedsTheEmulator()
    {
        SetLoader("grep -qE '^(1|enabled|:qemu-i386:.*)$' '" + QFile::encodeName(Binfmt()) +
                  "'/* 2>/dev/null && exit 0; exit 126");
    }
    void SetUid(int AUid) { Program("bin/id", "echo " + QByteArray::number(AUid)); }
    void SetInstalledPackages(const QByteArray &ALines) { WriteTestFile(Path("installed"), ALines); }

    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PATH"),
                           Path("bin") + u':' + environment.value(QStringLiteral("PATH")));
        environment.insert(QStringLiteral("HOME"), Path("home"));
        environment.insert(QStringLiteral("TMPDIR"), Path("tmp"));
        environment.insert(QStringLiteral("WINEPREFIX"), Path("prefix"));
        environment.insert(QStringLiteral("INSTALL_INNO_SETUP_TEST_ROOT"), Root());
        environment.insert(QStringLiteral("INNOSETUP_VERSION"), QStringLiteral("6.4.1"));
        environment.insert(QStringLiteral("INNOSETUP_INTEGRITY"), QString::fromLatin1(Integrity));
        return environment;
    }

    QTemporaryDir Dir;
    QByteArray Integrity; // "sha512-..." of the package tarball
};

} // namespace varnook::test
