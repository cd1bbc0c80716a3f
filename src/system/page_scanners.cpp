#include "system/page_scanners.h"

#include "system/text_helpers.h"

#include <QStringList>

#include <exception>
#include <vector>

namespace {

constexpr int kBlankPairPasses = 4;

// Line breaks, tabs and single quotes as blanks, runs of blanks as one, ends trimmed: the
// form the tag scanners work on. Single quotes go so that '...' values read like bare ones.
QString FlattenForTags(const QString& page)
{
    QString collapsed(page.size(), Qt::Uninitialized);
    QChar* out = collapsed.data();
    bool afterBlank = false;
    for (QChar c : page) {
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == u'\'')
            c = u' ';
        if (c == u' ' && afterBlank)
            continue;
        afterBlank = c == u' ';
        *out++ = c;
    }
    collapsed.truncate(out - collapsed.constData());
    return TrimBlanks(collapsed);
}

// The first occurrence of a text at or after a position, for positions that only grow: each
// search starts where the last one found nothing before, so a page is walked once.
class TForwardFinder {
public:
    TForwardFinder(const QString& text, const QString& needle) : m_text(text), m_needle(needle) {}

    // The start of the first occurrence at or after `from`; the text's size when none.
    qsizetype NextFrom(qsizetype from)
    {
        if (m_next < from) {
            m_next = m_text.indexOf(m_needle, from);
            if (m_next < 0)
                m_next = m_text.size();
        }
        return m_next;
    }

    // True when an occurrence lies wholly inside [from, last].
    bool OccursWithin(qsizetype from, qsizetype last)
    {
        return NextFrom(from) + m_needle.size() - 1 <= last;
    }

private:
    const QString& m_text;
    QString m_needle;
    qsizetype m_next = -1;
};

// The last tag opened by `opening` that holds one of `wanted` (upper case); empty when none.
// A tag runs from its opening to the next ">" inclusive; a tag that never closes is not a
// tag. Openings between one tag's start and its ">" share that ">", so it is found once.
QString LastMatchingTag(const QString& text, const QString& upper, const QString& opening,
                        const QStringList& wanted)
{
    std::vector<TForwardFinder> finders;
    finders.reserve(wanted.size());
    for (const QString& needle : wanted)
        finders.emplace_back(upper, needle);
    qsizetype foundAt = -1;
    qsizetype foundClose = -1;
    qsizetype close = -1;
    qsizetype at = upper.indexOf(opening);
    while (at >= 0) {
        if (close < at) {
            close = upper.indexOf(u'>', at);
            if (close < 0)
                break;
        }
        for (TForwardFinder& finder : finders) {
            if (finder.OccursWithin(at, close)) {
                foundAt = at;
                foundClose = close;
                break;
            }
        }
        at = upper.indexOf(opening, at + opening.size());
    }
    return foundAt < 0 ? QString() : text.mid(foundAt, foundClose - foundAt + 1);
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

// The value of the last <META NAME=name> tag, from the flattened page and its upper case.
QString MetaValueFrom(const QString& text, const QString& upper, const QString& name)
{
    const QString quoted = QStringLiteral("NAME=\"%1\"").arg(name);
    const QString bare = QStringLiteral("NAME=%1").arg(name);
    const QString tag = LastMatchingTag(text, upper, QStringLiteral("<META"), {quoted, bare});
    if (tag.isEmpty())
        return {};
    QString value = AttributeTail(tag, QStringLiteral("CONTENT="));
    if (value.startsWith(u'"'))
        value = value.mid(1, value.size() - 2);
    BlankTrailingSlash(value);
    CutAtFirst(value, u'"');
    return DropControlCharacters(value);
}

QString ExtractMetaValue(const QString& page, const QString& name)
{
    try {
        const QString text = FlattenForTags(page);
        return MetaValueFrom(text, UpperSameLength(text), name);
    } catch (const std::exception&) {
        return {};
    }
}

// The title, from the page and its upper case.
QString TitleFrom(const QString& page, const QString& upper)
{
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
    return TrimBlanks(DropControlCharacters(title));
}

} // namespace

QString ExtractPageTitle(const QString& page)
{
    try {
        return TitleFrom(page, UpperSameLength(page));
    } catch (const std::exception&) {
        return {};
    }
}

TPageFields ExtractPageFields(const QString& page)
{
    TPageFields fields;
    try {
        fields.Title = TitleFrom(page, UpperSameLength(page));
    } catch (const std::exception&) {
    }
    try {
        const QString text = FlattenForTags(page);
        const QString upper = UpperSameLength(text);
        fields.Keywords = MetaValueFrom(text, upper, QStringLiteral("KEYWORDS"));
        fields.Description = MetaValueFrom(text, upper, QStringLiteral("DESCRIPTION"));
    } catch (const std::exception&) {
        fields.Keywords.clear();
        fields.Description.clear();
    }
    return fields;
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
        const QString tag = LastMatchingTag(text, upper, QStringLiteral("<LINK"),
                                            {QStringLiteral("SHORTCUT"), QStringLiteral("ICON")});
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
