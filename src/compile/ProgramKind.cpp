/*
 * Classifies a program file by its first bytes. A PE image starting with "MZ" is a Windows console
 * or window program by its subsystem field; a "#!" or executable file is native; anything else is
 * a document. ReadPeHeaders follows the DOS header to the PE headers and serves both the console
 * check and the machine lookup.
 */
#include "compile/ProgramStart.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

namespace varnook {

namespace {

// The PE file header (20 bytes) and the optional header's first 70 bytes, which reach the
// subsystem field in the 32- and 64-bit forms alike.
struct TPeHeaders
{
    QByteArray File;
    QByteArray Optional;
};

std::optional<TPeHeaders> ReadPeHeaders(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray dosHeader = file.read(64);
    if (dosHeader.size() != 64 || !dosHeader.startsWith("MZ"))
        return std::nullopt;
    // Offset 60 of the DOS header holds the file position of the "PE" signature.
    const quint32 peOffset = qFromLittleEndian<quint32>(dosHeader.constData() + 60);
    if (!file.seek(peOffset) || file.read(4) != QByteArray("PE\0\0", 4))
        return std::nullopt;
    TPeHeaders headers;
    headers.File = file.read(20);
    if (headers.File.size() != 20)
        return std::nullopt;
    // Offset 16 of the file header is the optional header's size; an image without one keeps
    // Optional empty and so never counts as console.
    if (qFromLittleEndian<quint16>(headers.File.constData() + 16) != 0)
        headers.Optional = file.read(70);
    return headers;
}

} // namespace

bool IsConsoleApplication(const QString &AFileName)
{
    const std::optional<TPeHeaders> headers = ReadPeHeaders(AFileName);
    // Offset 68 of the optional header is the subsystem field, which is 3 for the console.
    return headers && headers->Optional.size() == 70 &&
           qFromLittleEndian<quint16>(headers->Optional.constData() + 68) == 3;
}

std::optional<quint16> PeMachine(const QString &AFileName)
{
    const std::optional<TPeHeaders> headers = ReadPeHeaders(AFileName);
    if (!headers)
        return std::nullopt;
    // The machine field is the first two bytes of the file header.
    return qFromLittleEndian<quint16>(headers->File.constData());
}

std::optional<TProgramKind> ClassifyProgram(const QString &AProgram, QString *AError, QString *AResolved)
{
    QString path = AProgram;
    // Only a bare name that does not exist as given is searched on the PATH; a name with a
    // separator is taken as a path.
    if (!QFileInfo::exists(path) && !AProgram.contains(u'/') && !AProgram.contains(u'\\'))
        path = QStandardPaths::findExecutable(AProgram);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (AError)
            *AError =
                QStringLiteral("Could not open the program file \"%1\": %2")
                    .arg(AProgram, path.isEmpty() ? QStringLiteral("No such file") : file.errorString());
        return std::nullopt;
    }
    if (AResolved)
        *AResolved = path;
    const QByteArray head = file.read(2);
    file.close();
    // "MZ" alone marks a Windows program, so a file whose PE headers cannot be read counts as a
    // window program.
    if (head == "MZ")
        return IsConsoleApplication(path) ? TProgramKind::WindowsConsole : TProgramKind::WindowsGui;
    if (head == "#!" || QFileInfo(path).isExecutable())
        return TProgramKind::NativeProgram;
    return TProgramKind::Document;
}

} // namespace varnook
