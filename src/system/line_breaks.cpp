/*
 * Joins a text's lines with blanks; text without breaks returns unchanged.
 */
#include "system/line_breaks.h"

#include "system/text_helpers.h"

QString LineBreaksToBlanks(const QString& text)
{
    if (!text.contains(u'\r') && !text.contains(u'\n'))
        return text;
    return SplitTextLines(text + u'\n').join(u' ');
}
