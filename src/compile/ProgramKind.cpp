#include "compile/ProgramStart.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

namespace varnook {

bool IsConsoleApplication(const QString &AFileName)
{
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray dosHeader = file.read(64);
    if (dosHeader.size() != 64 || !dosHeader.startsWith("MZ"))
        return false;
    const quint32 peOffset = qFromLittleEndian<quint32>(dosHeader.constData() + 60);
    if (!file.seek(peOffset) || file.read(4) != QByteArray("PE\0\0", 4))
        return false;
    const QByteArray fileHeader = file.read(20);
    if (fileHeader.size() != 20)
        return false;
    const quint16 optionalSize = qFromLittleEndian<quint16>(fileHeader.constData() + 16);
    if (optionalSize == 0)
        return false;
    // The subsystem field sits at the same offset in 32- and 64-bit optional headers.
    const QByteArray optional = file.read(70);
    if (optional.size() != 70)
        return false;
    return qFromLittleEndian<quint16>(optional.constData() + 68) == 3;
}

std::optional<TProgramKind> ClassifyProgram(const QString &AProgram, QString *AError, QString *AResolved)
{
    QString path = AProgram;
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
    if (head == "MZ")
        return IsConsoleApplication(path) ? TProgramKind::WindowsConsole : TProgramKind::WindowsGui;
    if (head == "#!" || QFileInfo(path).isExecutable())
        return TProgramKind::NativeProgram;
    return TProgramKind::Document;
}

} // namespace varnook
