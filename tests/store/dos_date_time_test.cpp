/*
 * Checks the conversion between day-number times and packed 32-bit DOS stamps, in both directions.
 * One test packs and unpacks each day of 1980 to 2107 and tries a few days around that range; the
 * other feeds in stamps with impossible dates and day values that no stamp can hold. Packing
 * answers 0 for what it cannot hold, while unpacking answers an empty optional.
 */
#include "store/dos_date_time.h"

#include <QDate>

#include <gtest/gtest.h>

#include <limits>

namespace {
const QDate kEpoch(1899, 12, 30);
}

// The packing does its own calendar arithmetic; check it against QDate for every day of the
// representable range and a little beyond, both ways.
TEST(DosDateTime, MatchesTheCalendarOnEveryDay)
{
    for (QDate date(1979, 12, 25); date <= QDate(2108, 1, 5); date = date.addDays(1)) {
        const double day = double(kEpoch.daysTo(date));
        // The seconds are odd and fractional so that rounding shows: 59.4 is stored as 29
        // two-second units and comes back as 58.
        const TDateTime value = day + (13 * 3600 + 37 * 60 + 59.4) / 86400.0;
        const qint32 stamp = DateTimeToDosStamp(value);
        if (date.year() < 1980 || date.year() > 2107) {
            ASSERT_EQ(stamp, 0) << date.toString(Qt::ISODate).toStdString();
            continue;
        }
        const quint32 expected = quint32(date.year() - 1980) << 25 | quint32(date.month()) << 21
            | quint32(date.day()) << 16 | 13u << 11 | 37u << 5 | 29u;
        ASSERT_EQ(quint32(stamp), expected) << date.toString(Qt::ISODate).toStdString();
        const auto back = DosStampToDateTime(quint32(stamp));
        ASSERT_TRUE(back.has_value());
        ASSERT_DOUBLE_EQ(*back, day + (13 * 3600 + 37 * 60 + 58) / 86400.0);
    }
}

TEST(DosDateTime, RejectsDaysBeyondTheMonthAndOutOfRangeValues)
{
    auto stamp = [](int year, int month, int day) {
        return quint32(year - 1980) << 25 | quint32(month) << 21 | quint32(day) << 16;
    };
    EXPECT_TRUE(DosStampToDateTime(stamp(2000, 2, 29)).has_value());  // leap (400)
    EXPECT_FALSE(DosStampToDateTime(stamp(2100, 2, 29)).has_value()); // not leap (100)
    EXPECT_FALSE(DosStampToDateTime(stamp(2001, 2, 29)).has_value());
    EXPECT_FALSE(DosStampToDateTime(stamp(2001, 4, 31)).has_value());
    EXPECT_FALSE(DosStampToDateTime(stamp(2001, 0, 1)).has_value());
    EXPECT_FALSE(DosStampToDateTime(stamp(2001, 13, 1)).has_value());
    EXPECT_FALSE(DosStampToDateTime(stamp(2001, 1, 0)).has_value());

    // 1e300, infinity and NaN fit no integer type, so the range has to be tested before such a
    // value is converted to whole days.
    for (const double value : {-1.0, 1e300, std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(DateTimeToDosStamp(value), 0) << value;
}
