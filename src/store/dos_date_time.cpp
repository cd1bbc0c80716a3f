/*
 * Packs a local date-time into the 32-bit DOS form and unpacks it again. Both directions go
 * through whole days counted from 1970, shifted by 25569 to the day count of TDateTime. Packing
 * answers 0 for what does not fit, and unpacking refuses 0 because its month is 0.
 */
#include "store/dos_date_time.h"

#include "system/civil_date.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 kMsPerDay = 86400000;
constexpr qint64 kEpochToUnixDays = 25569; // 1899-12-30 to 1970-01-01
// Far beyond 2107: anything larger is out of range without further arithmetic.
constexpr double kLastDay = 100000;

// The month must be 1 to 12, as it indexes the table. 2000 is a leap year, 2100 is not.
int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[month - 1];
}

} // namespace

// A TDateTime is already local time, so no time zone is consulted.
qint32 DateTimeToDosStamp(TDateTime value)
{
    if (!std::isfinite(value) || value < 0 || value >= kLastDay)
        return 0;
    const double whole = std::floor(value);
    qint64 ms = std::llround((value - whole) * double(kMsPerDay));
    // A time just short of midnight can round up to 86400000 ms, which would give hour 24; it is
    // held at the day's last millisecond.
    ms = std::min(ms, kMsPerDay - 1);
    const TCivilDate date = CivilFromDays(qint64(whole) - kEpochToUnixDays);
    if (date.Year < 1980 || date.Year > 2107)
        return 0;
    const qint64 seconds = ms / 1000;
    // 2000-01-01 12:30:10 packs year 20, month 1, day 1, hour 12, minute 30 and 5 half-seconds
    // into 673276869. From 2044 on the year part reaches the top bit, so the signed result is
    // negative.
    const quint32 stamp = quint32(date.Year - 1980) << 25 | quint32(date.Month) << 21
        | quint32(date.Day) << 16 | quint32(seconds / 3600) << 11
        | quint32(seconds / 60 % 60) << 5 | quint32(seconds % 60 / 2);
    return qint32(stamp);
}

std::optional<TDateTime> DosStampToDateTime(quint32 stamp)
{
    const int year = int(stamp >> 25) + 1980;
    const int month = int(stamp >> 21 & 0x0f);
    const int day = int(stamp >> 16 & 0x1f);
    const int hour = int(stamp >> 11 & 0x1f);
    const int minute = int(stamp >> 5 & 0x3f);
    const int halfSeconds = int(stamp & 0x1f);
    // The bit fields can hold more than a clock shows: five bits of half-seconds go up to 31,
    // which would be 62 seconds.
    if (hour > 23 || minute > 59 || halfSeconds > 29)
        return std::nullopt;
    // The month is tested first, so DaysInMonth is not called with one outside its table.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    const int seconds = hour * 3600 + minute * 60 + halfSeconds * 2;
    return double(DaysFromCivil(year, month, day) + kEpochToUnixDays) + seconds / 86400.0;
}
