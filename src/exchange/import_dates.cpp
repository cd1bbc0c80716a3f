/*
 * Converts browser time counts to TDateTime by bringing each to microseconds since 1970, which one
 * function turns into a date.
 */
#include "exchange/import_dates.h"

namespace {

constexpr qint64 kMicrosecondsPerMillisecond = 1000;
// From 1601-01-01 to 1970-01-01.
constexpr qint64 kWindowsEpochOffsetMicroseconds = 11644473600LL * 1000000;

} // namespace

TDateTime DateTimeFromUnixMicroseconds(qint64 microseconds)
{
    if (microseconds <= 0)
        return 0;
    // The division drops fractions of a millisecond.
    return DateTimeFromQt(QDateTime::fromMSecsSinceEpoch(microseconds / kMicrosecondsPerMillisecond, Qt::UTC));
}

TDateTime DateTimeFromUnixSeconds(qint64 seconds)
{
    // Beyond this the microseconds no longer fit; no bookmark was made in the year 292,000.
    constexpr qint64 kLargest = 9000000000000LL;
    // The largest value times 1000000 is 9.0e18, just below the qint64 limit of about 9.22e18.
    if (seconds <= 0 || seconds > kLargest)
        return 0;
    return DateTimeFromUnixMicroseconds(seconds * 1000000);
}

TDateTime DateTimeFromWindowsMicroseconds(qint64 microseconds)
{
    // Moments up to 1970 count as unknown too; 11644473601000000 gives one second after it.
    if (microseconds <= kWindowsEpochOffsetMicroseconds)
        return 0;
    return DateTimeFromUnixMicroseconds(microseconds - kWindowsEpochOffsetMicroseconds);
}
