#pragma once
// A string list as one comma-separated text, the way Delphi's TStrings.CommaText writes and
// reads it: entries holding a blank, comma, double quote or control character are quoted with
// inner quotes doubled; on reading, unquoted blanks and control characters separate entries too.

#include <QString>
#include <QStringList>

namespace varnook {

QString ToCommaText(const QStringList &list);
QStringList FromCommaText(QStringView text);

} // namespace varnook
