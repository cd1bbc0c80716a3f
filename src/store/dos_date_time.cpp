#include "store/dos_date_time.h"

#include <QDate>

#include <cmath>

namespace {
const QDate kEpoch(1899, 12, 30);
constexpr qint64 kMsPerDay = 86400000;
} // namespace

// Pure day arithmetic: a TDateTime is already local time, so no time zone is consulted
// (which keeps loading and saving 100,000 records fast).
qint32 DateTimeToDosStamp(TDateTime value)
{
    if (!std::isfinite(value) || value < 0)
        return 0;
    const double whole = std::floor(value);
    qint64 ms = std::llround((value - whole) * double(kMsPerDay));
    ms = std::min(ms, kMsPerDay - 1);
    const QDate date = kEpoch.addDays(qint64(whole));
    if (date.year() < 1980 || date.year() > 2107)
        return 0;
    const qint64 seconds = ms / 1000;
    const quint32 stamp = quint32(date.year() - 1980) << 25 | quint32(date.month()) << 21
        | quint32(date.day()) << 16 | quint32(seconds / 3600) << 11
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
    if (hour > 23 || minute > 59 || halfSeconds > 29)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const int seconds = hour * 3600 + minute * 60 + halfSeconds * 2;
    return double(kEpoch.daysTo(date)) + seconds / 86400.0;
}
