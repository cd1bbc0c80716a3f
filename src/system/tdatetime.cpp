#include "system/tdatetime.h"

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr double kMsPerDay = 86400000.0;
} // namespace

TDateTime DateTimeFromQt(const QDateTime& value)
{
    const QDateTime local = value.toLocalTime();
    const double days = kEpoch.daysTo(local.date());
    const double fraction = local.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the epoch the fraction still counts forward from midnight, so its sign follows
    // the day count's: -1.25 is 6 o'clock on 1899-12-29.
    return days < 0 ? days - fraction : days + fraction;
}

QDateTime DateTimeToQt(TDateTime value)
{
    const double whole = std::trunc(value);
    const double fraction = std::fabs(value - whole);
    const QDate date = kEpoch.addDays(static_cast<qint64>(whole));
    const auto ms = static_cast<int>(std::llround(fraction * kMsPerDay));
    return QDateTime(date, QTime(0, 0).addMSecs(std::min(ms, 86399999)));
}

TDateTime Now()
{
    return DateTimeFromQt(QDateTime::currentDateTime());
}
