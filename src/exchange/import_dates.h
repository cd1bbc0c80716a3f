#pragma once

#include "system/tdatetime.h"

#include <QtGlobal>

// Browsers count time from fixed points in UTC; records keep local date-times. A count of
// 0 or below means "not known" and gives 0, which the import replaces by the current time.

// Seconds since 1970-01-01 UTC (Netscape bookmark files).
TDateTime DateTimeFromUnixSeconds(qint64 seconds);
// Microseconds since 1970-01-01 UTC (Firefox).
TDateTime DateTimeFromUnixMicroseconds(qint64 microseconds);
// Microseconds since 1601-01-01 UTC (Chromium).
TDateTime DateTimeFromWindowsMicroseconds(qint64 microseconds);
