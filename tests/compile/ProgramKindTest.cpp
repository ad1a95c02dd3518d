/*
 * Checks how a file is sorted into a program kind and whether it counts as a console program,
 * using built PE images, a shell script, an ELF header, a text file and a missing path. It also
 * checks the twelve-hour time text and the locale-dependent date text of compile reports. Each
 * file is written to its own temporary folder, and only the ELF file is made executable.
 */
#include "../TestFiles.h"
#include "../script/QStringPrinter.h"
#include "compile/CompileDateTime.h"
#include "compile/ProgramStart.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace varnook::test {
namespace {

// A minimal PE image: DOS header, signature, file header and the start of an optional header.
QByteArray PeImage(quint16 ASubsystem, quint16 AOptionalSize = 224, const char *ASignature = "PE\0\0")
{
    // The 64-byte DOS header, the 4-byte signature, the 20-byte file header and a 224-byte
    // optional header. The DOS header's offset field at byte 60 points at byte 64. The
    // optional-header size sits 16 bytes into the file header (byte 84). The subsystem sits 68
    // bytes into the optional header, which starts at byte 88, so it lands at byte 156.
    QByteArray image(64 + 4 + 20 + 224, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    qToLittleEndian<quint32>(64, image.data() + 60);
    memcpy(image.data() + 64, ASignature, 4);
    qToLittleEndian<quint16>(AOptionalSize, image.data() + 68 + 16);
    qToLittleEndian<quint16>(ASubsystem, image.data() + 88 + 68);
    return image;
}

TEST(ProgramKind, ConsoleTestAndClassification)
{
    QTemporaryDir dir;
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        bool Executable;
        TProgramKind Kind;
        bool Console;
    };
    const QList<Case> cases = {
        {"console.exe", PeImage(3), false, TProgramKind::WindowsConsole, true},
        {"gui.exe", PeImage(2), false, TProgramKind::WindowsGui, false},
        {"nooptional.exe", PeImage(3, 0), false, TProgramKind::WindowsGui, false},
        {"badsig.exe", PeImage(3, 224, "PX\0\0"), false, TProgramKind::WindowsGui, false},
        {"short.exe", QByteArray("MZ"), false, TProgramKind::WindowsGui, false},
        {"script.sh", QByteArray("#!/bin/sh\nexit 0\n"), false, TProgramKind::NativeProgram, false},
        {"native",
         QByteArray("\x7f"
                    "ELF"),
         true, TProgramKind::NativeProgram, false},
        {"readme.txt", QByteArray("text"), false, TProgramKind::Document, false},
    };
    for (const Case &c : cases) {
        const QString path = dir.filePath(QLatin1String(c.Name));
        WriteTestFile(path, c.Bytes);
        if (c.Executable)
            QFile(path).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
        EXPECT_EQ(IsConsoleApplication(path), c.Console) << c.Name;
        QString error;
        EXPECT_EQ(ClassifyProgram(path, &error), c.Kind) << c.Name;
    }
    QString error;
    // A missing file gives a kind that tests false, and an error text that names the file.
    EXPECT_FALSE(ClassifyProgram(dir.filePath(QStringLiteral("missing.exe")), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("missing.exe")));
    // A bare name with no folder is expected to come out as a native program.
    EXPECT_EQ(ClassifyProgram(QStringLiteral("sh"), &error), TProgramKind::NativeProgram);
}

TEST(CompileDateTime, TwelveHourClockAndLocaleNames)
{
    // Midnight 0:05 reads as 12:05 AM, and noon reads as 12:00 PM. Hours below ten keep their
    // leading zero.
    const QList<std::pair<QTime, QString>> times = {{QTime(0, 5), QStringLiteral("12:05 AM")},
                                                    {QTime(9, 30), QStringLiteral("09:30 AM")},
                                                    {QTime(12, 0), QStringLiteral("12:00 PM")},
                                                    {QTime(23, 59), QStringLiteral("11:59 PM")}};
    for (const auto &[time, text] : times)
        EXPECT_EQ(CompileTimeText(time), text);
    EXPECT_EQ(CompileDateText(QDate(2026, 1, 5), QLocale(QLocale::English)),
              QStringLiteral("Monday, Jan 05 2026"));
    // The weekday and the month abbreviation follow the locale, including German's trailing dot,
    // while the day keeps two digits.
    EXPECT_EQ(CompileDateText(QDate(2026, 1, 5), QLocale(QLocale::German)),
              QStringLiteral("Montag, Jan. 05 2026"));
}

} // namespace
} // namespace varnook::test
