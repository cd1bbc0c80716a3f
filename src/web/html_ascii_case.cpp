/*
 * Returns a copy in which 32 is subtracted from each unit in a..z.
 */
#include "web/html_ascii_case.h"

QString AsciiUpperCase(const QString& text)
{
    QString upper = text;
    for (QChar& c : upper) {
        const char16_t unit = c.unicode();
        if (unit >= u'a' && unit <= u'z')
            c = QChar(char16_t(unit - (u'a' - u'A')));
    }
    return upper;
}
