#pragma once

#include <QString>

// Upper case for a..z only. Markup keywords are ASCII, and a mapping that never changes the
// length keeps positions found in the upper-cased copy valid in the original text.
QString AsciiUpperCase(const QString& text);
