#include "store/database_reader.h"

#include "platform/huge_page_heap.h"
#include "store/database_fields.h"
#include "store/dos_date_time.h"
#include "store/utf8_check.h"

#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

struct TSpan {
    const char* data;
    qsizetype size;

    bool Equals(const char* text) const
    {
        const auto n = qsizetype(std::strlen(text));
        return n == size && std::memcmp(data, text, size_t(n)) == 0;
    }
    QString ToString() const { return TDatabaseReader::Utf8Text(data, size); }
};

TSpan Trimmed(TSpan s)
{
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (s.size > 0 && blank(s.data[0]))
        ++s.data, --s.size;
    while (s.size > 0 && blank(s.data[s.size - 1]))
        --s.size;
    return s;
}

std::optional<qint64> ParseInteger(TSpan s)
{
    while (s.size > 0 && s.data[0] == ' ')
        ++s.data, --s.size;
    if (s.size > 0 && s.data[0] == '+')
        ++s.data, --s.size;
    qint64 value = 0;
    const auto result = std::from_chars(s.data, s.data + s.size, value);
    if (s.size == 0 || result.ec != std::errc() || result.ptr != s.data + s.size)
        return std::nullopt;
    return value;
}

std::optional<qint32> ParseInt32(TSpan s)
{
    const auto value = ParseInteger(s);
    if (!value || *value < INT32_MIN || *value > INT32_MAX)
        return std::nullopt;
    return qint32(*value);
}

std::optional<bool> ParseFlag(TSpan s)
{
    if (s.Equals("-1"))
        return true;
    if (s.Equals("0"))
        return false;
    const QString text = s.ToString();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const auto integer = ParseInteger(s))
        return *integer != 0;
    bool ok = false;
    const double number = QLocale().toDouble(text.trimmed(), &ok);
    if (ok)
        return number != 0;
    return std::nullopt;
}

// Fills one record from its field lines; unreadable values take fixed defaults.
} // namespace

class TRecordFiller {
public:
    // v runs to the end of the line: a text keeps its trailing blanks, the other values
    // are read without them.
    void Fill(TMyBookmarkItem& r, int key, TSpan text)
    {
        const TSpan v = Trimmed(text);
        switch (key) {
        case 0: r.ID = ParseInt32(v).value_or(-1); break;
        case 1: r.RootType = quint8(ParseInt32(v).value_or(-1) & 0xff); break;
        case 2: r.RootID = ParseInt32(v).value_or(-1); break;
        case 3: r.Deleted = ParseFlag(v).value_or(false); break;
        case 4: r.Created = Date(v); break;
        case 5: r.Visited = Date(v); break;
        case 6: r.VisitedAgo = Date(v); break;
        case 7: r.Modified = Date(v); break;
        case 8: r.Title = Text(text); break;
        case 9: r.URL = Text(text); break;
        case 10: r.Note = Text(text); break;
        case 11: r.Keywords = Text(text); break;
        case 12: r.Login = Text(text); break;
        case 13: r.Password = Text(text); break;
        case 14: r.IconFile = Text(text); break;
        case 15: r.Browser = Text(text); break;
        case 16: r.Hotkey = Text(text); break;
        case 17: r.Rating = ParseInt32(v).value_or(-1); break;
        case 18: r.Visits = ParseInt32(v).value_or(-1); break;
        case 19: r.SiteStatus = ParseInt32(v).value_or(-1); break;
        case 20: r.vsStyle = Text(text); break;
        case 21: r.vsColor = ParseInt32(v).value_or(-1); break;
        case 22: r.CanOpen = ParseFlag(v).value_or(true); break;
        case 23: r.HotSite = ParseFlag(v).value_or(false); break;
        case 24: r.UseProxy = ParseFlag(v).value_or(true); break;
        case 25: r.Description = Text(text); break;
        case 26: r.Size = ParseInt32(v).value_or(0); break;
        case 27: r.SizeAgo = ParseInt32(v).value_or(0); break;
        default: break;
        }
    }

private:
    static QString Text(TSpan v)
    {
        return v.size == 0 ? QString() : TDatabaseReader::UnescapeText(v.data, v.size);
    }

    TDateTime Date(TSpan v)
    {
        const auto number = ParseInteger(v);
        if (number && *number != 0 && *number >= INT32_MIN && *number <= qint64(UINT32_MAX)) {
            if (const auto date = DosStampToDateTime(quint32(*number)))
                return *date;
        }
        if (!m_now)
            m_now = Now();
        return *m_now;
    }

    std::optional<TDateTime> m_now; // "now" for unreadable dates, the same for the whole load
};

namespace {

// The first CR or LF in [p, end), or end; eight bytes at a time over the long lines.
const char* LineEnd(const char* p, const char* end)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    while (end - p >= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        const std::uint64_t cr = word ^ (kOnes * '\r');
        const std::uint64_t lf = word ^ (kOnes * '\n');
        if (((cr - kOnes) & ~cr & kHighs) | ((lf - kOnes) & ~lf & kHighs))
            break;
        p += 8;
    }
    while (p < end && *p != '\r' && *p != '\n')
        ++p;
    return p;
}

bool HasNonZero(const char* from, const char* end)
{
    return std::any_of(from, end, [](char c) { return c != '\0'; });
}

int KeyIndex(TSpan key, int expected)
{
    if (expected < kFieldCount && key.Equals(kFieldKeys[expected]))
        return expected;
    for (int i = 0; i < kFieldCount; ++i) {
        if (key.Equals(kFieldKeys[i]))
            return i;
    }
    return -1;
}

bool IsMarker(TSpan line)
{
    return line.size == 3 && line.data[0] == '#' && (line.data[1] | 0x20) == 'l'
        && (line.data[2] | 0x20) == 'b';
}

} // namespace

QString TDatabaseReader::Utf8Text(const char* data, qsizetype length)
{
    // QString::fromUtf8 drops a leading U+FEFF as a byte-order mark, but in a field it is
    // what the user typed.
    if (length >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
            .decode(QByteArrayView(data, length));
    return QString::fromUtf8(data, length);
}

QString TDatabaseReader::UnescapeText(const char* data, qsizetype length)
{
    if (!std::memchr(data, '~', size_t(length)))
        return Utf8Text(data, length);
    QByteArray plain(length, Qt::Uninitialized);
    char* out = plain.data();
    for (qsizetype i = 0; i < length; ++i) {
        if (data[i] == '~' && i + 3 < length && data[i + 1] == '1' && data[i + 3] == '~'
            && (data[i + 2] == '0' || data[i + 2] == '3')) {
            *out++ = data[i + 2] == '0' ? '\r' : '\n';
            i += 3;
        } else {
            *out++ = data[i];
        }
    }
    plain.truncate(out - plain.constData());
    return Utf8Text(plain.constData(), plain.size());
}

TDatabaseReader::TDatabaseReader(TMyBookmark& bookmarks, TMyBookmark::THeaderLines* header)
    : m_bookmarks(bookmarks)
    , m_header(header)
    , m_filler(std::make_unique<TRecordFiller>())
{
}

TDatabaseReader::~TDatabaseReader() = default;

void TDatabaseReader::Feed(const char* data, qsizetype size)
{
    if (size <= 0)
        return;
    if (m_ended) {
        m_damaged = m_damaged || HasNonZero(data, data + size);
        return;
    }
    if (const auto* zero = static_cast<const char*>(std::memchr(data, '\0', size_t(size)))) {
        m_damaged = HasNonZero(zero, data + size);
        size = zero - data;
        m_ended = true;
    }
    if (m_utf8)
        m_utf8 = CheckUtf8(data, size);
    const char* p = data;
    const char* end = data + size;
    if (p == end)
        return;
    if (m_afterCR && *p == '\n')
        ++p;
    m_afterCR = false;
    while (p < end) {
        const char* stop = LineEnd(p, end);
        if (stop == end) {
            m_partial.append(p, stop - p);
            break;
        }
        if (m_partial.isEmpty()) {
            Line(p, stop - p);
        } else {
            m_partial.append(p, stop - p);
            Line(m_partial.constData(), m_partial.size());
            m_partial.clear();
        }
        p = stop + 1;
        if (*stop == '\r') {
            if (p == end)
                m_afterCR = true;
            else if (*p == '\n')
                ++p;
        }
    }
}

// The whole text must be UTF-8; checked piece by piece as it arrives (one long run is much
// faster than a check per line). A character cut by the end of a piece waits for the next.
bool TDatabaseReader::CheckUtf8(const char* data, qsizetype size)
{
    auto length = [](unsigned char lead) {
        return lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc0 ? 2 : 1;
    };
    if (!m_utf8Carry.isEmpty()) {
        const qsizetype missing = length(static_cast<unsigned char>(m_utf8Carry[0]))
            - m_utf8Carry.size();
        const qsizetype taken = std::min(missing, size);
        m_utf8Carry.append(data, taken);
        data += taken;
        size -= taken;
        if (taken < missing)
            return true;
        const bool valid = IsValidUtf8(m_utf8Carry.constData(), m_utf8Carry.size());
        m_utf8Carry.clear();
        if (!valid)
            return false;
    }
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, size); ++back) {
        const auto c = static_cast<unsigned char>(data[size - back]);
        if (c >= 0xc0) {
            if (length(c) > back) {
                m_utf8Carry = QByteArray(data + size - back, back);
                size -= back;
            }
            break;
        }
        if (c < 0x80)
            break;
    }
    return IsValidUtf8(data, size);
}

void TDatabaseReader::Line(const char* data, qsizetype size)
{
    const int lineNumber = m_lineNumber++;
    if (!m_utf8)
        return;
    const TSpan raw{data, size};
    if (lineNumber == 0) {
        const auto keyLength = qsizetype(std::strlen(kPasswordKey));
        if (raw.size > keyLength && std::memcmp(raw.data, kPasswordKey, size_t(keyLength)) == 0
            && raw.data[keyLength] == '=')
            m_password = UnescapeText(raw.data + keyLength + 1, raw.size - keyLength - 1);
    } else if (m_header && lineNumber == 1) {
        m_header->Version = raw.ToString();
    } else if (m_header && lineNumber == 2) {
        m_header->AppFile = raw.ToString();
    }

    const TSpan line = Trimmed(raw);
    if (IsMarker(line)) {
        if (m_record)
            m_records.push_back(std::move(m_record));
        m_record = std::make_unique<TMyBookmarkItem>();
        m_expectedKey = 0;
        return;
    }
    if (!m_record)
        return;
    const auto* equals = static_cast<const char*>(std::memchr(line.data, '=', size_t(line.size)));
    if (!equals)
        return;
    const int key = KeyIndex(TSpan{line.data, equals - line.data}, m_expectedKey);
    if (key < 0)
        return;
    m_filler->Fill(*m_record, key, TSpan{equals + 1, raw.data + raw.size - equals - 1});
    m_expectedKey = key + 1;
}

TLoadStatus TDatabaseReader::Finish()
{
    if (!m_utf8Carry.isEmpty())
        m_utf8 = false; // the text ends inside a character
    if (!m_partial.isEmpty()) {
        Line(m_partial.constData(), m_partial.size());
        m_partial.clear();
    }
    if (!m_utf8 || m_damaged) {
        m_records.clear();
        m_record.reset();
        if (m_header)
            *m_header = {};
        return m_damaged ? TLoadStatus::Damaged : TLoadStatus::NotUtf8;
    }
    if (m_record)
        m_records.push_back(std::move(m_record));
    if (m_password)
        m_bookmarks.CollectionPassword = *m_password;
    m_bookmarks.Reserve(int(m_records.size()));
    for (auto& record : m_records)
        m_bookmarks.Append(std::move(record));
    m_records.clear();
    return TLoadStatus::Loaded;
}

TLoadStatus TDatabaseReader::Read(TMyBookmark& bookmarks, const QByteArray& plain,
                                  TMyBookmark::THeaderLines* header)
{
    THugePageHeap heap(2 * plain.size());
    TDatabaseReader reader(bookmarks, header);
    // In pieces, as a file load does, so the heap's growth is advised as it happens.
    constexpr qsizetype kPiece = 262144;
    for (qsizetype at = 0; at < plain.size(); at += kPiece) {
        heap.Advise();
        reader.Feed(plain.constData() + at, std::min(kPiece, plain.size() - at));
    }
    return reader.Finish();
}
