#include "store/database_reader.h"

#include "platform/huge_page_heap.h"
#include "store/database_fields.h"
#include "store/dos_date_time.h"
#include "store/utf8_check.h"

#include <QLocale>
#include <QStringDecoder>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
    // Up to 18 digits cannot overflow: the common case, without the library's generality.
    if (s.size > 0 && s.size <= 18 && s.data[0] != '-') {
        qint64 value = 0;
        for (qsizetype i = 0; i < s.size; ++i) {
            const unsigned digit = unsigned(s.data[i]) - '0';
            if (digit > 9)
                return std::nullopt;
            value = value * 10 + digit;
        }
        return value;
    }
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
    // False when the value of a text field proved not to be UTF-8. Only text fields are
    // checked here, and only when `high` says the line holds bytes beyond ASCII.
    // `text` runs to the end of the line: a text keeps its trailing blanks, the other values
    // are read without them.
    bool Fill(TMyBookmarkItem& r, int key, TSpan text, bool high)
    {
        const TSpan v = Trimmed(text);
        m_high = high;
        m_valid = true;
        switch (key) {
        case 0: r.ID = ParseInt32(v).value_or(-1); break;
        case 1: r.RootType = quint8(ParseInt32(v).value_or(-1) & 0xff); break;
        case 2: r.RootID = ParseInt32(v).value_or(-1); break;
        case 3: r.Deleted = ParseFlag(v).value_or(false); break;
        case 4: r.Created = Date(v); break;
        case 5: r.Visited = Date(v); break;
        case 6: r.VisitedAgo = Date(v); break;
        case 7: r.Modified = Date(v); break;
        case 8: r.Title = Text(key, text); break;
        case 9: r.URL = Text(key, text); break;
        case 10: r.Note = Text(key, text); break;
        case 11: r.Keywords = Text(key, text); break;
        case 12: r.Login = Text(key, text); break;
        case 13: r.Password = Text(key, text); break;
        case 14: r.IconFile = Text(key, text); break;
        case 15: r.Browser = Text(key, text); break;
        case 16: r.Hotkey = Text(key, text); break;
        case 17: r.Rating = ParseInt32(v).value_or(-1); break;
        case 18: r.Visits = ParseInt32(v).value_or(-1); break;
        case 19: r.SiteStatus = ParseInt32(v).value_or(-1); break;
        case 20: r.vsStyle = Text(key, text); break;
        case 21: r.vsColor = ParseInt32(v).value_or(-1); break;
        case 22: r.CanOpen = ParseFlag(v).value_or(true); break;
        case 23: r.HotSite = ParseFlag(v).value_or(false); break;
        case 24: r.UseProxy = ParseFlag(v).value_or(true); break;
        case 25: r.Description = Text(key, text); break;
        case 26: r.Size = ParseInt32(v).value_or(0); break;
        case 27: r.SizeAgo = ParseInt32(v).value_or(0); break;
        default: break;
        }
        return m_valid;
    }

    // Whether Fill converts the field's value to text (and so checks its UTF-8 itself).
    static bool IsText(int key)
    {
        return (key >= 8 && key <= 16) || key == 20 || key == 25;
    }

private:
    // The decoder turns every broken sequence into U+FFFD, so a text without one was valid;
    // one that holds U+FFFD is checked byte by byte (the character may be stored as such).
    QString Text(int key, TSpan v)
    {
        if (v.size == 0)
            return QString();
        // Short values repeat from record to record (a browser number, a style, an icon):
        // the same bytes as the field's last value share its text instead of making another.
        TRecentText& recent = m_recent[size_t(key)];
        const bool isShort = v.size <= qsizetype(sizeof recent.Bytes);
        if (isShort && v.size == recent.Size && std::memcmp(v.data, recent.Bytes, size_t(v.size)) == 0)
            return recent.Text;
        QString text = Decoded(v);
        if (isShort && m_valid) {
            std::memcpy(recent.Bytes, v.data, size_t(v.size));
            recent.Size = v.size;
            recent.Text = text;
        }
        return text;
    }

    QString Decoded(TSpan v)
    {
        // ASCII without escapes (addresses, most keywords) needs no UTF-8 decoding.
        if (!m_high && !std::memchr(v.data, '~', size_t(v.size)))
            return QString::fromLatin1(v.data, v.size);
        bool wellFormed = false;
        QString text = TDatabaseReader::UnescapeText(v.data, v.size, &wellFormed);
        if (m_high && !wellFormed && text.contains(QChar::ReplacementCharacter))
            m_valid = IsValidUtf8(v.data, v.size);
        return text;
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

    struct TRecentText {
        char Bytes[16];
        qsizetype Size = -1;
        QString Text;
    };
    std::array<TRecentText, kFieldCount> m_recent;
    std::optional<TDateTime> m_now; // "now" for unreadable dates, the same for the whole load
    bool m_high = false;
    bool m_valid = true;
};

namespace {

// The first CR or LF in [p, end), or end, sixteen bytes at a time where the processor
// allows. `high` is set when a byte beyond ASCII comes before it: only such lines need a
// UTF-8 check, and the scan sees every byte anyway.
const char* LineEnd(const char* p, const char* end, bool& high)
{
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    __m128i seen = _mm_setzero_si128();
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned stops = unsigned(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf))));
        if (stops != 0) {
            const unsigned before = (stops & -stops) - 1; // the bytes ahead of the first stop
            high |= ((unsigned(_mm_movemask_epi8(bytes)) & before)
                     | unsigned(_mm_movemask_epi8(seen)))
                != 0;
            return p + __builtin_ctz(stops);
        }
        seen = _mm_or_si128(seen, bytes);
        p += 16;
    }
    high |= _mm_movemask_epi8(seen) != 0;
#endif
    for (; p < end && *p != '\r' && *p != '\n'; ++p)
        high |= static_cast<unsigned char>(*p) >= 0x80;
    return p;
}

bool HasNonZero(const char* from, const char* end)
{
    return std::any_of(from, end, [](char c) { return c != '\0'; });
}

bool HasHighByte(const char* data, qsizetype size)
{
    return std::any_of(data, data + size, [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The field whose key the line [data, data + size) starts with ("KEY="), expected one first;
// `valueAt` is set past the '='. -1 when no key matches.
int KeyIndex(TSpan line, int expected, const char*& valueAt)
{
    static const auto lengths = [] {
        std::array<qsizetype, kFieldCount> made{};
        for (int i = 0; i < kFieldCount; ++i)
            made[size_t(i)] = qsizetype(std::strlen(kFieldKeys[i]));
        return made;
    }();
    auto matches = [&](int i) {
        const qsizetype n = lengths[size_t(i)];
        return line.size > n && line.data[n] == '=' && std::memcmp(line.data, kFieldKeys[i], size_t(n)) == 0;
    };
    int key = -1;
    if (expected < kFieldCount && matches(expected)) {
        key = expected;
    } else {
        const auto* equals = static_cast<const char*>(std::memchr(line.data, '=', size_t(line.size)));
        if (!equals)
            return -1;
        const TSpan name{line.data, equals - line.data};
        for (int i = 0; i < kFieldCount && key < 0; ++i) {
            if (name.Equals(kFieldKeys[i]))
                key = i;
        }
        if (key < 0)
            return -1;
    }
    valueAt = line.data + lengths[size_t(key)] + 1;
    return key;
}

bool IsMarker(TSpan line)
{
    return line.size == 3 && line.data[0] == '#' && (line.data[1] | 0x20) == 'l'
        && (line.data[2] | 0x20) == 'b';
}

} // namespace

QString TDatabaseReader::Utf8Text(const char* data, qsizetype length, bool* wellFormed)
{
    QString text;
    const bool decoded = DecodeWellFormedUtf8(data, length, text);
    if (wellFormed)
        *wellFormed = decoded;
    if (decoded)
        return text;
    // QString::fromUtf8 drops a leading U+FEFF as a byte-order mark, but in a field it is
    // what the user typed.
    if (length >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0)
        return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
            .decode(QByteArrayView(data, length));
    return QString::fromUtf8(data, length);
}

QString TDatabaseReader::UnescapeText(const char* data, qsizetype length, bool* wellFormed)
{
    if (!std::memchr(data, '~', size_t(length)))
        return Utf8Text(data, length, wellFormed);
    // Notes are short: their plain bytes are made on the stack, not in the heap.
    QVarLengthArray<char, 1024> plain(length);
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
    return Utf8Text(plain.constData(), out - plain.constData(), wellFormed);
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
    const char* p = data;
    const char* end = data + size;
    if (p == end)
        return;
    if (m_afterCR && *p == '\n')
        ++p;
    m_afterCR = false;
    while (p < end) {
        bool high = false;
        const char* stop = LineEnd(p, end, high);
        if (stop == end) {
            m_partial.append(p, stop - p);
            break;
        }
        if (m_partial.isEmpty()) {
            Line(p, stop - p, high);
        } else {
            m_partial.append(p, stop - p);
            Line(m_partial.constData(), m_partial.size(),
                 HasHighByte(m_partial.constData(), m_partial.size()));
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

// The whole text must be UTF-8. Lines are checked one by one, and only those with bytes
// beyond ASCII: a line end never cuts a character, and most lines are ASCII.
void TDatabaseReader::Line(const char* data, qsizetype size, bool high)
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
    const bool marker = IsMarker(line);
    const char* valueAt = nullptr;
    const int key = m_record && !marker ? KeyIndex(line, m_expectedKey, valueAt) : -1;
    if (high && (key < 0 || !TRecordFiller::IsText(key)) && !IsValidUtf8(data, size)) {
        m_utf8 = false;
        return;
    }
    if (marker) {
        if (m_record)
            m_records.push_back(std::move(m_record));
        m_record = std::make_unique<TMyBookmarkItem>();
        m_expectedKey = 0;
        return;
    }
    if (key < 0)
        return;
    if (!m_filler->Fill(*m_record, key, TSpan{valueAt, raw.data + raw.size - valueAt}, high)) {
        m_utf8 = false;
        return;
    }
    m_expectedKey = key + 1;
}

TLoadStatus TDatabaseReader::Finish()
{
    if (!m_partial.isEmpty()) {
        Line(m_partial.constData(), m_partial.size(),
             HasHighByte(m_partial.constData(), m_partial.size()));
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
