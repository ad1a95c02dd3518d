/*
 * Formats the date and time stamps of the compile report, and joins them for the current moment.
 */
#include "compile/CompileDateTime.h"

namespace varnook {

QString CompileDateText(const QDate &ADate, const QLocale &ALocale)
{
    return ALocale.toString(ADate, QStringLiteral("dddd, MMM dd yyyy"));
}

QString CompileTimeText(const QTime &ATime)
{
    // Twelve-hour clock: hour 0 shows as 12 AM, and 15:07 shows as 03:07 PM.
    const int hour = ATime.hour() % 12 == 0 ? 12 : ATime.hour() % 12;
    return QStringLiteral("%1:%2 %3")
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(ATime.minute(), 2, 10, QLatin1Char('0'))
        .arg(ATime.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString CompileNowText()
{
    const QDateTime now = QDateTime::currentDateTime();
    return CompileDateText(now.date()) + QStringLiteral(" at ") + CompileTimeText(now.time());
}

} // namespace varnook
