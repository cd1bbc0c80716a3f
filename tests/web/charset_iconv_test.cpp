// Every byte of every set, and the BMP units that matter, against glibc's iconv, the
// independent reference on this machine. The two agree everywhere, the bytes a set leaves
// without a character included; a difference here means a table was edited by hand.
#include "web/char_set.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <optional>
#include <string>

namespace {

const char* IconvName(TCharSet set)
{
    switch (set) {
    case TCharSet::UsAscii: return "US-ASCII";
    case TCharSet::Iso8859_1: return "ISO-8859-1";
    case TCharSet::Iso8859_2: return "ISO-8859-2";
    case TCharSet::Iso8859_3: return "ISO-8859-3";
    case TCharSet::Iso8859_4: return "ISO-8859-4";
    case TCharSet::Iso8859_5: return "ISO-8859-5";
    case TCharSet::Iso8859_6: return "ISO-8859-6";
    case TCharSet::Iso8859_7: return "ISO-8859-7";
    case TCharSet::Iso8859_8: return "ISO-8859-8";
    case TCharSet::Iso8859_9: return "ISO-8859-9";
    case TCharSet::Iso8859_10: return "ISO-8859-10";
    case TCharSet::Iso8859_13: return "ISO-8859-13";
    case TCharSet::Iso8859_14: return "ISO-8859-14";
    case TCharSet::Iso8859_15: return "ISO-8859-15";
    case TCharSet::Koi8R: return "KOI8-R";
    }
    return "";
}

// One conversion with iconv(3); nothing when iconv rejects the input.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

    std::optional<std::string> convert(std::string input)
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        char out[16];
        char* in = input.data();
        size_t inLeft = input.size();
        char* outPtr = out;
        size_t outLeft = sizeof out;
        if (iconv(m_cd, &in, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0)
            return std::nullopt;
        return std::string(out, size_t(outPtr - out));
    }

private:
    iconv_t m_cd;
};

class CharSetAgainstIconv : public testing::TestWithParam<int> {
protected:
    TCharSet set() const { return TCharSet(GetParam()); }
};

} // namespace

TEST_P(CharSetAgainstIconv, DecodesEveryByteAlike)
{
    Iconv decoder("UTF-16LE", IconvName(set()));
    ASSERT_TRUE(decoder.ok()) << IconvName(set());
    for (int byte = 0; byte < 256; ++byte) {
        const auto expected = decoder.convert(std::string(1, char(byte)));
        const QByteArray input(1, char(byte));
        if (!expected) {
            try {
                CharsetToUnicode(set(), input);
                ADD_FAILURE() << "byte " << byte << " decoded, iconv rejects it";
            } catch (const ECharSetConversion& e) {
                EXPECT_EQ(QString::fromStdString(e.what()),
                          QStringLiteral("Invalid %1 sequence of code point %2").arg(CharSetName(set())).arg(byte));
            }
            continue;
        }
        ASSERT_EQ(expected->size(), 2u) << "byte " << byte;
        const char16_t unit = char16_t(uchar((*expected)[0]) | (uchar((*expected)[1]) << 8));
        EXPECT_EQ(CharsetToUnicode(set(), input), QString(QChar(unit))) << "byte " << byte;
        // Every character a byte decodes to encodes back to that byte.
        EXPECT_EQ(UnicodeToCharset(set(), QString(QChar(unit))), input) << "byte " << byte;
    }
}

// Every unit up to U+33FF (all the sets' characters lie below U+2600) and a spread of the
// rest, the byte-order marks and surrogates included.
static bool CheckedUnit(int unit)
{
    return unit < 0x3400 || unit % 251 == 0 || unit == 0xFEFF || unit == 0xFFFE || unit == 0xD800 || unit == 0xDFFF;
}

TEST_P(CharSetAgainstIconv, EncodesBmpUnitsAlike)
{
    Iconv encoder(IconvName(set()), "UTF-16LE");
    ASSERT_TRUE(encoder.ok()) << IconvName(set());
    QString encodable;
    QByteArray expectedBytes;
    for (int unit = 0; unit < 0x10000; ++unit) {
        if (!CheckedUnit(unit))
            continue;
        const std::string utf16{char(unit & 0xFF), char(unit >> 8)};
        const auto expected = encoder.convert(utf16);
        if (expected) {
            ASSERT_EQ(expected->size(), 1u) << "unit " << unit;
            encodable.append(QChar(char16_t(unit)));
            expectedBytes.append((*expected)[0]);
            continue;
        }
        // Behind "A" so that U+FEFF and U+FFFE count as characters, not as byte-order marks.
        const QString text = QStringLiteral("A") + QChar(char16_t(unit));
        try {
            UnicodeToCharset(set(), text);
            ADD_FAILURE() << "unit " << unit << " encoded, iconv rejects it";
        } catch (const ECharSetConversion& e) {
            EXPECT_EQ(QString::fromStdString(e.what()),
                      QStringLiteral("Invalid %1 sequence of Unicode code point %2").arg(CharSetName(set())).arg(unit));
        }
    }
    EXPECT_EQ(UnicodeToCharset(set(), encodable), expectedBytes);
}

INSTANTIATE_TEST_SUITE_P(AllSets, CharSetAgainstIconv, testing::Range(0, CharSetCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return CharSetName(TCharSet(info.param)).replace(u'-', u'_').toStdString();
                         });
