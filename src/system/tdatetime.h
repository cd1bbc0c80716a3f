#pragma once

#include <QDateTime>

// Days since 1899-12-30 in local time; the fraction is the time of day. This is the
// date-time every record and setting uses.
using TDateTime = double;

TDateTime DateTimeFromQt(const QDateTime& value);
QDateTime DateTimeToQt(TDateTime value);
TDateTime Now();
