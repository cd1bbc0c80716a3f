#pragma once

#include <QString>

// Character references in HTML text as a browser reads them: named references (the common
// set, our own export's included), decimal and hexadecimal numbers, numbers 128-159 as
// windows-1252 characters. A reference that names nothing stays as written. A text without
// references comes back shared, not copied.
QString DecodeHtmlEntities(const QString& text);
