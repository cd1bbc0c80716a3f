#pragma once

#include <QString>
#include <QStringView>

// Character references in HTML text as a browser reads them: named references (the common
// set, our own export's included), decimal and hexadecimal numbers, numbers 128-159 as
// windows-1252 characters. A reference that names nothing stays as written.
QString DecodeHtmlEntities(QStringView text);
