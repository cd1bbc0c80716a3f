#pragma once

#include <QtGlobal>

// Proleptic Gregorian calendar by integer arithmetic, days counted from 1970-01-01: the
// database's four dates per record on every load, save and dump make a calendar object
// per field too slow.
struct TCivilDate {
    int Year;
    int Month;
    int Day;
};

TCivilDate CivilFromDays(qint64 days);
qint64 DaysFromCivil(int year, int month, int day);
