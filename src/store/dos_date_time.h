#pragma once

#include "system/tdatetime.h"

#include <QtGlobal>

#include <optional>

// The packed 32-bit date and time of MS-DOS files, in local time: bits 31-25 year - 1980,
// 24-21 month, 20-16 day, 15-11 hour, 10-5 minute, 4-0 seconds / 2. The database file keeps
// its dates this way, as a signed decimal number.

// 0 for a date-time before 1980 or after 2107; odd seconds and milliseconds are dropped.
qint32 DateTimeToDosStamp(TDateTime value);
// Nothing when the fields do not form a valid date and time (0 included).
std::optional<TDateTime> DosStampToDateTime(quint32 stamp);
