/*
 * Converts between QDateTime and a count of days since 30 December 1899 whose fraction is the time
 * of day, so noon on 1 January 1900 is 2.5.
 */
#include "system/tdatetime.h"

#include <gtest/gtest.h>

TEST(TDateTime, RoundTripsThroughQDateTime)
{
    const QDateTime moment(QDate(2024, 2, 29), QTime(13, 45, 30, 500));
    const TDateTime value = DateTimeFromQt(moment);
    EXPECT_EQ(DateTimeToQt(value), moment);
    EXPECT_DOUBLE_EQ(DateTimeFromQt(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    EXPECT_DOUBLE_EQ(DateTimeFromQt(QDateTime(QDate(1900, 1, 1), QTime(12, 0))), 2.5);
}
