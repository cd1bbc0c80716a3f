#include "system/url_finders.h"

#include "platform/code_page.h"
#include "system/text_helpers.h"

#include <QFile>
#include <QSet>

#include <exception>
#include <set>
#include <string_view>

namespace {

bool IsTextDelimiter(QChar c)
{
    switch (c.unicode()) {
    case u'\r': case u'\n': case u'\t': case u'\'': case u'"': case u'<': case u'>':
    case u'[': case u']': case u'{': case u'}':
        return true;
    default:
        return false;
    }
}

bool EndsFileCandidate(QChar c)
{
    switch (c.unicode()) {
    case u'\n': case u'\r': case u' ': case u'"': case u'\'': case u'<': case u'>': case u'{': case u'}':
        return true;
    default:
        return false;
    }
}

// The partner that makes a closing character part of an address: "(" for ")", the same
// quote for a straight quote. Zero for characters that always stay.
QChar OpeningPartner(QChar closing)
{
    switch (closing.unicode()) {
    case u')': return u'(';
    case u']': return u'[';
    case u'"': return u'"';
    case u'\'': return u'\'';
    case u'\u201D': return u'\u201C'; // ” after “
    case u'\u2019': return u'\u2018'; // ’ after ‘
    case u'\u00BB': return u'\u00AB'; // » after «
    case u'\u203A': return u'\u2039'; // › after ‹
    default: return QChar();
    }
}

// A closing character belongs to the address when an opening partner inside the address
// is still open (for straight quotes: when the address holds an odd number before it).
bool IsBalancedInside(QStringView address, QChar closing, QChar opening)
{
    qsizetype open = 0;
    for (qsizetype i = 0; i + 1 < address.size(); ++i) {
        const QChar c = address[i];
        if (opening == closing) {
            if (c == opening)
                open = 1 - open;
        } else if (c == opening) {
            ++open;
        } else if (c == closing && open > 0) {
            --open;
        }
    }
    return open > 0;
}

// An address ends before the punctuation of the sentence around it: trailing . , ; : ! ?
// and closing brackets or quotes that nothing inside the address opened.
qsizetype AddressLength(QStringView candidate)
{
    qsizetype end = candidate.size();
    while (end > 0) {
        const QChar last = candidate[end - 1];
        switch (last.unicode()) {
        case u'.': case u',': case u';': case u':': case u'!': case u'?':
            --end;
            continue;
        default:
            break;
        }
        const QChar opening = OpeningPartner(last);
        if (opening.isNull() || IsBalancedInside(candidate.first(end), last, opening))
            break;
        --end;
    }
    return end;
}

// "ftp://" and "www." start an address only at the start of a word, so "sftp://" and
// "awww.x" give none; "http" starts one anywhere.
bool StartsWordAfter(QChar before)
{
    return !before.isLetterOrNumber() && before != u'.' && before != u'-' && before != u'_' && before != u'/'
        && before != u'@' && before != u':';
}

bool StartsWord(const QString& text, qsizetype at)
{
    return at == 0 || StartsWordAfter(text.at(at - 1));
}

const QString kHttpUpper = QStringLiteral("HTTP");
const QString kFtpUpper = QStringLiteral("FTP://");
const QString kWwwUpper = QStringLiteral("WWW.");
const QString kHttpScheme = QStringLiteral("http://");

// The first position at or after `from` where `mark` begins a word of the upper-cased text.
qsizetype NextWordStart(const QString& upper, const QString& mark, qsizetype from)
{
    qsizetype at = upper.indexOf(mark, from);
    while (at >= 0 && !StartsWord(upper, at))
        at = upper.indexOf(mark, at + 1);
    return at;
}

// The next place an address may start at or after `from`, in the upper-cased text: the
// nearest of "http", a word-starting "ftp://" and, when asked for, a word-starting "www.".
// The three searches keep their last answers, so a long text is searched once.
class TAddressStarts {
public:
    TAddressStarts(const QString& upper, bool withWww)
        : m_upper(upper)
        , m_withWww(withWww)
    {
    }

    // -1 when none is left; `isWww` tells whether the address needs "http://" in front.
    qsizetype Next(qsizetype from, bool& isWww)
    {
        advance(m_http, from, [this](qsizetype at) { return m_upper.indexOf(kHttpUpper, at); });
        advance(m_ftp, from, [this](qsizetype at) { return NextWordStart(m_upper, kFtpUpper, at); });
        if (m_withWww)
            advance(m_www, from, [this](qsizetype at) { return NextWordStart(m_upper, kWwwUpper, at); });
        qsizetype best = -1;
        isWww = false;
        for (const qsizetype at : {m_http, m_ftp})
            if (at >= 0 && (best < 0 || at < best))
                best = at;
        if (m_withWww && m_www >= 0 && (best < 0 || m_www < best)) {
            best = m_www;
            isWww = true;
        }
        return best;
    }

private:
    template <typename Find>
    static void advance(qsizetype& cached, qsizetype from, Find find)
    {
        if (cached != -1 && cached < from)
            cached = find(from);
    }

    const QString& m_upper;
    bool m_withWww;
    // -2: not searched yet; -1: none left.
    qsizetype m_http = -2;
    qsizetype m_ftp = -2;
    qsizetype m_www = -2;
};

// The text FindUrlsInText reads, as if its delimiters were blanks and a blank followed its
// end, read in place: a long clipboard text is neither copied nor upper-cased as a whole.
class TPlainText {
public:
    explicit TPlainText(const QString& text)
        : m_text(text)
    {
    }

    QStringView Text() const { return m_text; }

    // The first blank at or after `from`; the size of the text when none is left.
    qsizetype NextBlank(qsizetype from) const
    {
        while (from < m_text.size() && m_text[from] != u' ' && !IsTextDelimiter(m_text[from]))
            ++from;
        return from;
    }

    // The first place at or after `from` where an address may start: an "http" anywhere,
    // a word-starting "ftp://" or a word-starting "www." (then `isWww` is set). -1 when none.
    qsizetype NextStart(qsizetype from, bool& isWww) const
    {
        for (qsizetype at = from; at < m_text.size(); ++at) {
            switch (UpperUnit(m_text[at].unicode())) {
            case u'H':
                if (HoldsUpper(at, u"HTTP")) {
                    isWww = false;
                    return at;
                }
                break;
            case u'F':
                if (HoldsUpper(at, u"FTP://") && StartsWordAt(at)) {
                    isWww = false;
                    return at;
                }
                break;
            case u'W':
                if (HoldsUpper(at, u"WWW.") && StartsWordAt(at)) {
                    isWww = true;
                    return at;
                }
                break;
            default:
                break;
            }
        }
        return -1;
    }

private:
    // Whether the text upper-cased holds `mark` at `at` (no delimiter upper-cases to one of
    // the marks' characters).
    bool HoldsUpper(qsizetype at, std::u16string_view mark) const
    {
        if (at + qsizetype(mark.size()) > m_text.size())
            return false;
        for (size_t i = 0; i < mark.size(); ++i) {
            if (UpperUnit(m_text[at + qsizetype(i)].unicode()) != mark[i])
                return false;
        }
        return true;
    }

    // As StartsWord on the upper-cased copy (a delimiter, being a blank there, starts a word).
    bool StartsWordAt(qsizetype at) const
    {
        return at == 0 || StartsWordAfter(QChar(UpperUnit(m_text[at - 1].unicode())));
    }

    QStringView m_text;
};

// An address compared without regard to case, as the upper-cased copies would compare it,
// without making them. The hash is taken once: a growing set hashes its entries again.
struct TCaseBlindText {
    explicit TCaseBlindText(QStringView text)
        : Text(text)
    {
        // FNV-1a over the upper-cased units.
        quint64 hash = 14695981039346656037ULL;
        for (const QChar c : text)
            hash = (hash ^ UpperUnit(c.unicode())) * 1099511628211ULL;
        Hash = hash;
    }

    QStringView Text;
    quint64 Hash;
};

bool operator==(const TCaseBlindText& a, const TCaseBlindText& b)
{
    if (a.Hash != b.Hash || a.Text.size() != b.Text.size())
        return false;
    for (qsizetype i = 0; i < a.Text.size(); ++i) {
        if (a.Text[i] != b.Text[i] && UpperUnit(a.Text[i].unicode()) != UpperUnit(b.Text[i].unicode()))
            return false;
    }
    return true;
}

size_t qHash(const TCaseBlindText& key, size_t seed)
{
    return ::qHash(key.Hash, seed);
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

// Candidates start at every "http" (also one inside another address's query) and every
// word-starting "ftp://", and end at the first delimiter. Positions only move forward, so
// a long line is walked once.
void FindUrlsInLine(QString line, QStringList& list, TEntryPrefixes& prefixes)
{
    line.replace(QStringLiteral(" www"), QStringLiteral(" http://www"));
    const QString upper = UpperSameLength(line);
    const QString schemeMark = QStringLiteral("://");
    const qsizetype size = line.size();
    TAddressStarts starts(upper, false);
    qsizetype end = 0;   // first delimiter at or after the candidate's start
    qsizetype mark = -1; // first "://" at or after the candidate's start, or size when none
    bool isWww = false;
    qsizetype at = starts.Next(0, isWww);
    while (at >= 0) {
        const bool isHttp = upper.at(at) == u'H';
        const qsizetype start = at + (isHttp ? kHttpUpper.size() : 0);
        if (end < start) {
            end = start;
            while (end < size && !EndsFileCandidate(line.at(end)))
                ++end;
        }
        if (mark < at) {
            mark = line.indexOf(schemeMark, at);
            if (mark < 0)
                mark = size;
        }
        // The candidate always begins with a lower-case "http", whatever the text wrote.
        QString candidate = isHttp ? QStringLiteral("http") : QString();
        candidate.append(QStringView(line).sliced(start, end - start));
        const QString address = candidate.left(AddressLength(candidate));
        if (address.size() > 7 && mark + schemeMark.size() <= at + address.size()) {
            const QString upperAddress = UpperSameLength(address);
            if (!prefixes.AnyBeginsWith(upperAddress)) {
                list.append(address);
                prefixes.Add(upperAddress);
            }
        }
        at = starts.Next(at + 1, isWww);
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
    const TPlainText plain(text);
    bool isWww = false;
    qsizetype at = plain.NextStart(0, isWww);
    if (at < 0)
        return;
    list.clear();
    // The list starts empty, so what AddUniqueText would compare against is exactly what
    // was added here; a set of the entries, compared without regard to case, answers
    // without a pass over the list.
    QSet<TCaseBlindText> added;
    while (at >= 0) {
        const qsizetype blank = plain.NextBlank(at);
        const QStringView word = plain.Text().sliced(at, blank - at);
        const QStringView address = word.first(AddressLength(word));
        if ((isWww || address.contains(u"://")) && address.contains(u'.')) {
            QString candidate = isWww ? kHttpScheme : QString();
            candidate.append(address);
            // The set refers to the candidate's characters, which the list entry then shares.
            const qsizetype before = added.size();
            added.insert(TCaseBlindText(candidate));
            if (added.size() != before)
                list.append(candidate);
        }
        at = plain.NextStart(blank, isWww);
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
