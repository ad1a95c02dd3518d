/*
 * Reads the update server's answer from the [Varnook] section of INI text into a TUpdateAnswer,
 * trimming each value and turning unusable numbers into -1. SignedUpdateText rebuilds a fixed text
 * from the answer's fields, leaving out url and signature. The two remaining functions give this
 * build's platform name and its build time.
 */
#include "update/UpdateAnswer.h"

#include "script/IniFile.h"

#include <QSysInfo>

namespace varnook {

namespace {
constexpr QStringView kSection = u"Varnook";
}

std::optional<TUpdateAnswer> ParseUpdateAnswer(const QByteArray &AText)
{
    TIniFile ini;
    ini.LoadFromLines(QString::fromUtf8(AText).split(u'\n'));
    // No section gives no answer; a section whose keys are all missing still gives one, filled
    // with defaults.
    if (!ini.SectionExists(kSection))
        return std::nullopt;
    TUpdateAnswer answer;
    answer.Build = ini.ReadInteger(kSection, u"build", -1);
    answer.Version = ini.ReadString(kSection, u"version").trimmed();
    answer.Url = ini.ReadString(kSection, u"url").trimmed();
    answer.File = ini.ReadString(kSection, u"file").trimmed();
    bool isNumber = false;
    const qint64 length = ini.ReadString(kSection, u"length").trimmed().toLongLong(&isNumber);
    // A non-number or a negative length both become -1; "abc" and "-5" each give -1.
    answer.Length = isNumber && length >= 0 ? length : -1;
    // Lowercased, so hexadecimal digits always come out in one case.
    answer.Sha256 = ini.ReadString(kSection, u"sha256").trimmed().toLower();
    const qint64 issued = ini.ReadString(kSection, u"issued").trimmed().toLongLong(&isNumber);
    answer.Issued = isNumber && issued >= 0 ? issued : -1;
    answer.Platform = ini.ReadString(kSection, u"platform").trimmed();
    answer.Signature = ini.ReadString(kSection, u"signature").trimmed();
    return answer;
}

QByteArray SignedUpdateText(const TUpdateAnswer &AAnswer)
{
    // Joined, not formatted: a value holding "%1" must stay as it is.
    const QString text = QStringLiteral("Varnook update\nbuild=") + QString::number(AAnswer.Build) +
                         QStringLiteral("\nversion=") + AAnswer.Version + QStringLiteral("\nfile=") +
                         AAnswer.File + QStringLiteral("\nlength=") + QString::number(AAnswer.Length) +
                         QStringLiteral("\nsha256=") + AAnswer.Sha256 + QStringLiteral("\nissued=") +
                         QString::number(AAnswer.Issued) + QStringLiteral("\nplatform=") + AAnswer.Platform +
                         u'\n';
    return text.toUtf8();
}

QString ThisUpdatePlatform()
{
#if defined(Q_OS_WIN)
    const QString system = QStringLiteral("windows");
#elif defined(Q_OS_MACOS)
    const QString system = QStringLiteral("macos");
#else
    const QString system = QStringLiteral("linux");
#endif
    // The build's CPU architecture is appended, giving for example "linux-x86_64".
    return system + u'-' + QSysInfo::buildCpuArchitecture();
}

qint64 ThisBuildTime()
{
    // VARNOOK_BUILD_TIME is a macro set at build time.
    return qint64(VARNOOK_BUILD_TIME);
}

} // namespace varnook
