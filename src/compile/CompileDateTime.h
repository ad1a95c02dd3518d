#pragma once
// The date and time texts of the compile reports: "Monday, Jan 05 2026" and "03:07 PM".

#include <QDateTime>
#include <QLocale>

namespace varnook {

// Weekday and month names come from ALocale; the AM/PM marker is always English.
QString CompileDateText(const QDate &ADate, const QLocale &ALocale = QLocale::system());
QString CompileTimeText(const QTime &ATime);
// "<date> at <time>" of the current local time.
QString CompileNowText();

} // namespace varnook
