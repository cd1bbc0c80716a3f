#include "system/page_scanners.h"

#include "system/text_helpers.h"

#include <exception>

namespace {

constexpr int kBlankPairPasses = 4;

// Line breaks, tabs and single quotes as blanks, runs of blanks as one, ends trimmed: the
// form the tag scanners work on. Single quotes go so that '...' values read like bare ones.
QString FlattenForTags(const QString& page)
{
    QString text = page;
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == u'\'')
            c = u' ';
    }
    QString collapsed;
    collapsed.reserve(text.size());
    for (const QChar c : text) {
        if (c == u' ' && collapsed.endsWith(u' '))
            continue;
        collapsed.append(c);
    }
    return TrimBlanks(collapsed);
}

// The last tag opened by `opening` whose text satisfies `wanted`; empty when none. A tag
// runs from its opening to the next ">" inclusive; a tag that never closes is not a tag.
template <typename Predicate>
QString LastMatchingTag(const QString& text, const QString& upper, const QString& opening,
                        Predicate wanted)
{
    QString found;
    qsizetype at = upper.indexOf(opening);
    while (at >= 0) {
        const qsizetype close = upper.indexOf(u'>', at);
        if (close < 0)
            break;
        const QString tagUpper = upper.mid(at, close - at + 1);
        if (wanted(tagUpper))
            found = text.mid(at, close - at + 1);
        at = upper.indexOf(opening, at + opening.size());
    }
    return found;
}

// The part of `tag` after `attribute` up to the closing ">", trimmed; empty when the tag
// does not hold the attribute.
QString AttributeTail(const QString& tag, const QString& attribute)
{
    const qsizetype at = UpperSameLength(tag).indexOf(attribute);
    if (at < 0)
        return {};
    const qsizetype start = at + attribute.size();
    qsizetype end = tag.size();
    if (tag.endsWith(u'>'))
        --end;
    return TrimBlanks(tag.mid(start, end - start));
}

// A value that ends in "/" (as in <... content=x/>) loses that slash to a blank.
void BlankTrailingSlash(QString& value)
{
    if (value.size() > 2 && value.endsWith(u'/'))
        value[value.size() - 1] = u' ';
}

void CutAtFirst(QString& value, QChar stop)
{
    const qsizetype at = value.indexOf(stop);
    if (at >= 0)
        value.truncate(at);
}

QString ExtractMetaValue(const QString& page, const QString& name)
{
    try {
        const QString text = FlattenForTags(page);
        const QString upper = UpperSameLength(text);
        const QString quoted = QStringLiteral("NAME=\"%1\"").arg(name);
        const QString bare = QStringLiteral("NAME=%1").arg(name);
        const QString tag = LastMatchingTag(text, upper, QStringLiteral("<META"),
            [&](const QString& tagUpper) { return tagUpper.contains(quoted) || tagUpper.contains(bare); });
        if (tag.isEmpty())
            return {};
        QString value = AttributeTail(tag, QStringLiteral("CONTENT="));
        if (value.startsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        BlankTrailingSlash(value);
        CutAtFirst(value, u'"');
        return value;
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace

QString ExtractPageTitle(const QString& page)
{
    try {
        const QString upper = UpperSameLength(page);
        const qsizetype open = upper.indexOf(QStringLiteral("<TITLE"));
        const qsizetype close = upper.indexOf(QStringLiteral("</TITLE"));
        if (open < 0 || close < 0)
            return {};
        // Seven characters: "<TITLE" and the ">" of a plain tag; attributes are cut below.
        const qsizetype start = open + 7;
        QString title = close > start ? page.mid(start, close - start) : QString();
        const qsizetype tagEnd = title.indexOf(u'>');
        if (tagEnd >= 0)
            title.remove(0, tagEnd + 1);
        for (QChar& c : title) {
            if (c == u'\r' || c == u'\n' || c == u'\t')
                c = u' ';
        }
        for (int pass = 0; pass < kBlankPairPasses; ++pass)
            title.replace(QStringLiteral("  "), QStringLiteral(" "));
        return TrimBlanks(title);
    } catch (const std::exception&) {
        return {};
    }
}

QString ExtractMetaKeywords(const QString& page)
{
    return ExtractMetaValue(page, QStringLiteral("KEYWORDS"));
}

QString ExtractMetaDescription(const QString& page)
{
    return ExtractMetaValue(page, QStringLiteral("DESCRIPTION"));
}

QString ExtractIconLink(const QString& page)
{
    try {
        const QString text = FlattenForTags(page);
        const QString upper = UpperSameLength(text);
        const QString tag = LastMatchingTag(text, upper, QStringLiteral("<LINK"), [](const QString& tagUpper) {
            return tagUpper.contains(QStringLiteral("SHORTCUT")) || tagUpper.contains(QStringLiteral("ICON"));
        });
        if (tag.isEmpty())
            return {};
        QString value = AttributeTail(tag, QStringLiteral("HREF="));
        value.remove(u'"');
        BlankTrailingSlash(value);
        CutAtFirst(value, u' ');
        return value;
    } catch (const std::exception&) {
        return {};
    }
}
