#include "system/url_finders.h"

#include "platform/code_page.h"
#include "system/text_helpers.h"

#include <QFile>
#include <QSet>

#include <exception>
#include <set>

namespace {

bool IsTextDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u'\r': case u'\n': case u'\t': case u'\'': case u'"': case u'<': case u'>':
    case u'[': case u']': case u'{': case u'}': case u'(': case u')':
        return true;
    default:
        return false;
    }
}

bool EndsFileCandidate(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\r': case u' ': case u'"': case u'\'': case u'(': case u')':
    case u'<': case u'>': case u'{': case u'}':
        return true;
    default:
        return false;
    }
}

// The upper-cased entries of a list, sorted, so "does an entry begin with this?" costs a
// look-up instead of a pass over the list. Entries that begin with a text sort right at or
// after it, so the first entry not below it tells.
class TEntryPrefixes {
public:
    explicit TEntryPrefixes(const QStringList& list)
    {
        for (const QString& entry : list)
            m_upper.insert(UpperSameLength(entry));
    }

    bool AnyBeginsWith(const QString& upperText) const
    {
        const auto first = m_upper.lower_bound(upperText);
        return first != m_upper.end() && first->startsWith(upperText);
    }

    void Add(const QString& upperEntry) { m_upper.insert(upperEntry); }

private:
    std::set<QString> m_upper;
};

// Candidates start at every "http" (also one inside another address's query) and end at the
// first delimiter. Positions only move forward, so a long line is walked once.
void FindUrlsInLine(QString line, QStringList& list, TEntryPrefixes& prefixes)
{
    line.replace(QStringLiteral(" www"), QStringLiteral(" http://www"));
    const QString http = QStringLiteral("http");
    const QString schemeMark = QStringLiteral("://");
    const qsizetype size = line.size();
    qsizetype end = 0;   // first delimiter at or after the candidate's start
    qsizetype mark = -1; // first "://" at or after the candidate's start, or size when none
    qsizetype at = line.indexOf(http, 0, Qt::CaseInsensitive);
    while (at >= 0) {
        const qsizetype start = at + http.size();
        if (end < start) {
            end = start;
            while (end < size && !EndsFileCandidate(line.at(end)))
                ++end;
        }
        if (mark < start) {
            mark = line.indexOf(schemeMark, start);
            if (mark < 0)
                mark = size;
        }
        const qsizetype length = http.size() + (end - start);
        if (length > 7 && mark + schemeMark.size() <= end) {
            // The candidate always begins with a lower-case "http", whatever the text wrote.
            const QString candidate = http + line.mid(start, end - start);
            const QString upper = UpperSameLength(candidate);
            if (!prefixes.AnyBeginsWith(upper)) {
                list.append(candidate);
                prefixes.Add(upper);
            }
        }
        at = line.indexOf(http, start, Qt::CaseInsensitive);
    }
}

} // namespace

void AddUniqueText(const QString& text, QStringList& list)
{
    try {
        if (TrimBlanks(text).isEmpty())
            return;
        const QString upper = UpperSameLength(text);
        for (const QString& entry : list) {
            if (UpperSameLength(entry) == upper)
                return;
        }
        list.append(text);
    } catch (const std::exception&) {
        // A failure adds nothing.
    }
}

void FindUrlsInText(const QString& text, QStringList& list)
{
    const QString http = QStringLiteral("HTTP");
    QString rest = text;
    for (QChar& c : rest) {
        if (IsTextDelimiter(c))
            c = u' ';
    }
    rest.append(u' ');
    // Delimiters and the added blank hold no "HTTP", so this upper-cased copy answers for
    // the text as well.
    const QString upper = UpperSameLength(rest);
    qsizetype at = upper.indexOf(http);
    if (at < 0)
        return;
    list.clear();
    // The list starts empty, so what AddUniqueText would compare against is exactly what
    // was added here; a set of upper-cased entries answers without a pass over the list.
    QSet<QString> added;
    while (at >= 0) {
        const qsizetype blank = rest.indexOf(u' ', at);
        const QString candidate = rest.mid(at, blank - at);
        if (candidate.contains(QStringLiteral("://")) && candidate.contains(u'.')) {
            const QString candidateUpper = upper.mid(at, blank - at);
            if (!added.contains(candidateUpper)) {
                added.insert(candidateUpper);
                list.append(candidate);
            }
        }
        at = upper.indexOf(http, blank);
    }
}

void FindUrlsInFile(const QString& path, QStringList& list, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw EFileReadError(QStringLiteral("Cannot open file \"%1\". %2")
                                 .arg(path, file.errorString())
                                 .toStdString());
    }
    const QByteArray bytes = file.read(maxBytes);
    if (bytes.isEmpty() && file.error() != QFileDevice::NoError) {
        throw EFileReadError(QStringLiteral("Cannot read file \"%1\". %2")
                                 .arg(path, file.errorString())
                                 .toStdString());
    }
    TEntryPrefixes prefixes(list);
    for (const QString& line : SplitTextLines(FromSystemCodePage(bytes)))
        FindUrlsInLine(line, list, prefixes);
}
