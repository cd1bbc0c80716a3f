/*
 * Finds an attribute by searching an upper-cased copy of the tag and cutting the match out of the
 * original, so values keep their case. GetAttributeValue narrows what GetAttribute returns: for
 * the tag `A HREF="x y" ID=1` and the name "href", GetAttribute gives `HREF="x y" ` and
 * GetAttributeValue gives `x y`.
 */
#include "web/html_attribute.h"

#include "web/html_ascii_case.h"

QString GetAttribute(const QString& tag, const QString& name)
{
    // An empty name would match at position 0.
    if (name.isEmpty())
        return QString();
    const qsizetype start = AsciiUpperCase(tag).indexOf(AsciiUpperCase(name));
    if (start < 0)
        return QString();
    bool quoted = false;
    // Stays in force when no blank ends the attribute, as after an unclosed quote.
    qsizetype stop = tag.size() - 1;
    for (qsizetype i = start; i < tag.size(); ++i) {
        const QChar c = tag.at(i);
        if (c == u'"') {
            quoted = !quoted;
        } else if (c == u' ' && !quoted) {
            stop = i;
            break;
        }
    }
    return tag.mid(start, stop - start + 1);
}

QString GetAttributeValue(const QString& tag, const QString& name)
{
    const QString attribute = GetAttribute(tag, name);
    const qsizetype equals = attribute.indexOf(u'=');
    if (equals < 0)
        return QString();
    const QString value = attribute.mid(equals + 1);
    const qsizetype open = value.indexOf(u'"');
    if (open < 0)
        return value;
    const qsizetype close = value.indexOf(u'"', open + 1);
    return close < 0 ? value.mid(open + 1) : value.mid(open + 1, close - open - 1);
}
