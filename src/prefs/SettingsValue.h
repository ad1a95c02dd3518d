#pragma once
// Values of "settings.ini" that the file could not hold as they stand. A script's file name may
// hold a line break (Linux allows it); written plainly, it would end the line and start another,
// and a name like "x.iss\n[proxy]\nserver=..." would add settings of its own. Such a value, or
// one with another control character or a blank at either end, is written as "%=" followed by the
// value with those characters percent-escaped (and "%" itself). Every other value is written as
// it stands, so files stay as readable as before and older files read the same.

#include <QString>
#include <QStringView>

namespace varnook {

inline constexpr QLatin1StringView kEscapedSettingMark("%=");

// The text to write for AValue.
QString EncodeSettingsValue(const QString &AValue);
// The value a text of the file stands for.
QString DecodeSettingsValue(const QString &AText);

// A key the file can hold: no control character, no "=", nothing that starts a comment or a
// section, no blank at either end. The program's keys are its own; this refuses a slip.
bool IsWritableSettingsKey(QStringView AKey);

} // namespace varnook
