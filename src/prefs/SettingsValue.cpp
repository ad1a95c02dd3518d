/*
 * Turns setting values into text that "settings.ini" can hold, and back again. EncodeSettingsValue
 * marks and escapes only the values that need it, and DecodeSettingsValue undoes exactly that
 * mark. IsWritableSettingsKey screens keys, which are never escaped.
 */
#include "prefs/SettingsValue.h"

#include "platform/IniEscape.h"

namespace varnook {

QString EncodeSettingsValue(const QString &AValue)
{
    // A value that already starts with the mark is escaped as well; otherwise reading it back
    // would strip a mark it never had.
    const bool plain = !HasIniControlCharacter(AValue) && !AValue.startsWith(kEscapedSettingMark) &&
                       !AValue.startsWith(u' ') && !AValue.endsWith(u' ');
    if (plain)
        return AValue;
    return kEscapedSettingMark + EscapeIniText(AValue, TIniEscapeKind::Data);
}

QString DecodeSettingsValue(const QString &AText)
{
    if (!AText.startsWith(kEscapedSettingMark))
        return AText;
    return UnescapeIniText(QStringView(AText).mid(kEscapedSettingMark.size()));
}

bool IsWritableSettingsKey(QStringView AKey)
{
    if (AKey.isEmpty() || HasIniControlCharacter(AKey) || AKey.contains(u'=') || AKey.front() == u' ' ||
        AKey.back() == u' ')
        return false;
    return AKey.front() != u';' && AKey.front() != u'#' && AKey.front() != u'[';
}

} // namespace varnook
