/*
 * Converts between day counts and calendar dates through 400-year eras of 146097 days. Years are
 * counted from March, which puts the leap day last, so month lengths follow one formula.
 */
#include "system/civil_date.h"

TCivilDate CivilFromDays(qint64 days)
{
    // Moves the origin from 1970-01-01 to 0000-03-01. Day 0 becomes 719468: era 4, year 369 of the
    // era, day 306 of the year, which is 1 January 1970.
    days += 719468;
    // Division truncates toward zero, so negative counts are shifted first to round down; day -1
    // falls in era -1.
    const qint64 era = (days >= 0 ? days : days - 146096) / 146097;
    const qint64 dayOfEra = days - era * 146097;
    const qint64 yearOfEra
        = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const qint64 dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const qint64 shiftedMonth = (5 * dayOfYear + 2) / 153; // March = 0
    const int day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    const int year = int(yearOfEra + era * 400) + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

qint64 DaysFromCivil(int year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}
