#include "update/UpdateAnswer.h"

#include "script/IniFile.h"

namespace varnook {

namespace {
constexpr QStringView kSection = u"Varnook";
}

std::optional<TUpdateAnswer> ParseUpdateAnswer(const QByteArray &AText)
{
    TIniFile ini;
    ini.LoadFromLines(QString::fromUtf8(AText).split(u'\n'));
    if (!ini.SectionExists(kSection))
        return std::nullopt;
    TUpdateAnswer answer;
    answer.Build = ini.ReadInteger(kSection, u"build", -1);
    answer.Version = ini.ReadString(kSection, u"version").trimmed();
    answer.Url = ini.ReadString(kSection, u"url").trimmed();
    answer.Signature = ini.ReadString(kSection, u"signature").trimmed();
    return answer;
}

} // namespace varnook
