#pragma once

#include <QString>

// Each line break (CR LF, LF or a lone CR) replaced by one blank, for formats that keep a
// value on one line.
QString LineBreaksToBlanks(const QString& text);
