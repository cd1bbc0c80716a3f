/*
 * Converts text between UTF-16 and single-byte character sets, one unit per byte. Decoding indexes
 * a set's 128-entry high half directly; encoding goes through an inverse built from the same
 * table. The inverse tables are made together on the first encoding and shared afterwards. Both
 * directions size their output first and fill it in place, and a unit or byte without a
 * counterpart ends the call with ECharSetConversion.
 */
#include "web/char_set.h"

#include "web/code_tables.h"

#include <array>
#include <vector>

namespace {

// Unicode -> byte for one set in two levels (page of 256 code points, then the byte), so
// encoding costs one look-up per character while only the few pages a set uses take room.
class TInverseTable {
public:
    // Enters US-ASCII first and the high half second; a character listed twice keeps the byte
    // added last.
    explicit TInverseTable(TCharSet set)
    {
        // Zero is a valid page number, so entries without a page need kNoPage; left at zero, they
        // would lead into the first page.
        m_pageIndex.fill(kNoPage);
        for (int b = 0; b < 0x80; ++b)
            add(char16_t(b), uchar(b));
        const auto& high = CodeTableHighHalf(set);
        for (int i = 0; i < 128; ++i) {
            if (high[i] != 0)
                add(high[i], uchar(0x80 + i));
        }
    }

    // False when the set has no byte for the unit.
    bool find(char16_t unit, uchar& byte) const
    {
        // U+0416 reads m_pageIndex[0x04], then slot 0x16 of that page.
        const uchar page = m_pageIndex[unit >> 8];
        if (page == kNoPage)
            return false;
        const Slot& slot = m_pages[page][unit & 0xFF];
        byte = slot.byte;
        return slot.used;
    }

private:
    // `used` tells byte 0, the valid code of U+0000, from an empty slot.
    struct Slot {
        uchar byte = 0;
        bool used = false;
    };
    // A set fills at most 129 pages (one for US-ASCII and one for each of 128 high bytes), so 0xFF
    // cannot be a real page number.
    static constexpr uchar kNoPage = 0xFF;

    void add(char16_t unit, uchar byte)
    {
        uchar& page = m_pageIndex[unit >> 8];
        if (page == kNoPage) {
            // The new page's number is the vector's size before it grows.
            page = uchar(m_pages.size());
            m_pages.emplace_back();
        }
        m_pages[page][unit & 0xFF] = Slot{byte, true};
    }

    std::array<uchar, 256> m_pageIndex{};
    std::vector<std::array<Slot, 256>> m_pages;
};

const TInverseTable& InverseTable(TCharSet set)
{
    // Built once, read-only afterwards: safe to share between threads.
    static const std::vector<TInverseTable> tables = [] {
        std::vector<TInverseTable> all;
        all.reserve(CharSetCount);
        // The position in the vector is the enum's value, so CharSetCount must match the
        // enumerators, whose values must run from 0 without gaps.
        for (int i = 0; i < CharSetCount; ++i)
            all.emplace_back(TCharSet(i));
        return all;
    }();
    return tables[size_t(set)];
}

} // namespace

QString CharSetName(TCharSet set)
{
    switch (set) {
    case TCharSet::UsAscii: return QStringLiteral("US-ASCII");
    case TCharSet::Iso8859_1: return QStringLiteral("ISO-8859-1");
    case TCharSet::Iso8859_2: return QStringLiteral("ISO-8859-2");
    case TCharSet::Iso8859_3: return QStringLiteral("ISO-8859-3");
    case TCharSet::Iso8859_4: return QStringLiteral("ISO-8859-4");
    case TCharSet::Iso8859_5: return QStringLiteral("ISO-8859-5");
    case TCharSet::Iso8859_6: return QStringLiteral("ISO-8859-6");
    case TCharSet::Iso8859_7: return QStringLiteral("ISO-8859-7");
    case TCharSet::Iso8859_8: return QStringLiteral("ISO-8859-8");
    case TCharSet::Iso8859_9: return QStringLiteral("ISO-8859-9");
    case TCharSet::Iso8859_10: return QStringLiteral("ISO-8859-10");
    case TCharSet::Iso8859_13: return QStringLiteral("ISO-8859-13");
    case TCharSet::Iso8859_14: return QStringLiteral("ISO-8859-14");
    case TCharSet::Iso8859_15: return QStringLiteral("ISO-8859-15");
    case TCharSet::Koi8R: return QStringLiteral("KOI8-R");
    }
    return QString();
}

QString CharsetToUnicode(TCharSet set, const QByteArray& bytes)
{
    const auto& high = CodeTableHighHalf(set);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const uchar byte = uchar(bytes[i]);
        if (byte < 0x80) {
            out[i] = QChar(byte);
            continue;
        }
        // Byte 0xC0 reads entry 64. A zero entry marks a byte without a character, so U+0000 can
        // come from byte 0 alone.
        const char16_t unit = high[byte - 0x80];
        if (unit == 0) {
            throw ECharSetConversion(QStringLiteral("Invalid %1 sequence of code point %2")
                                         .arg(CharSetName(set))
                                         .arg(int(byte))
                                         .toStdString());
        }
        out[i] = QChar(unit);
    }
    return text;
}

QByteArray UnicodeToCharset(TCharSet set, const QString& text)
{
    qsizetype start = 0;
    bool swapped = false;
    if (!text.isEmpty() && text.at(0).unicode() == 0xFEFF) {
        start = 1;
    } else if (!text.isEmpty() && text.at(0).unicode() == 0xFFFE) {
        start = 1;
        swapped = true;
    }
    const TInverseTable& table = InverseTable(set);
    QByteArray bytes(text.size() - start, Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = start; i < text.size(); ++i) {
        char16_t unit = text.at(i).unicode();
        // After a leading U+FFFE, unit 0x4100 becomes 0x0041, which is "A".
        if (swapped)
            unit = char16_t((unit << 8) | (unit >> 8));
        uchar byte = 0;
        if (!table.find(unit, byte)) {
            throw ECharSetConversion(QStringLiteral("Invalid %1 sequence of Unicode code point %2")
                                         .arg(CharSetName(set))
                                         .arg(int(unit))
                                         .toStdString());
        }
        out[i - start] = char(byte);
    }
    return bytes;
}
