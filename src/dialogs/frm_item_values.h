#pragma once

#include <QString>
#include <QtGlobal>

// How the bookmark dialog reads numbers back from its text fields.

// Decimal text (blanks around it allowed) as a number; -1 when it is none.
qint32 NumberOrMinusOne(const QString& text);

// A status code held as decimal text, a fraction cut off; -1 when it is no number or does
// not fit.
qint32 TruncatedStatusCode(const QString& text);
