/*
 * Checks UTF-8 in place, or decodes it into UTF-16, in two independent passes. Both step over
 * ASCII in blocks and handle other characters by their lead byte. The check narrows the range of
 * the second byte, while the decoder builds the code point first and tests its value. The decoder
 * is stricter: it also refuses empty input and non-characters, which the check accepts.
 */
#include "store/utf8_check.h"

#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

bool IsValidUtf8(const char* data, qsizetype length)
{
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    qsizetype i = 0;
    while (i < length) {
        // Most database text is ASCII: step over it eight bytes at a time.
        if (i + 8 <= length) {
            std::uint64_t word;
            // memcpy reads the word from any offset; a direct 64-bit load through a cast pointer
            // would need alignment.
            std::memcpy(&word, s + i, 8);
            // One set top bit among the eight bytes sends the loop to the single-character path
            // below, after which the block test is tried again.
            if ((word & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        unsigned char low = 0x80, high = 0xbf; // allowed range of the second byte
        // Lead bytes C0 and C1 are left out because they could only begin overlong forms of ASCII.
        if (c >= 0xc2 && c <= 0xdf) {
            extra = 1;
        } else if (c >= 0xe0 && c <= 0xef) {
            extra = 2;
            // E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0 80 would spell the
            // surrogate U+D800; the narrowed ranges refuse both.
            if (c == 0xe0)
                low = 0xa0;
            else if (c == 0xed)
                high = 0x9f;
        } else if (c >= 0xf0 && c <= 0xf4) {
            extra = 3;
            // After F0 a second byte below 90 would give a value under U+10000, and after F4 one
            // above 8F would pass U+10FFFF.
            if (c == 0xf0)
                low = 0x90;
            else if (c == 0xf4)
                high = 0x8f;
        } else {
            return false;
        }
        // i + extra is the index of the last byte of the sequence, so E2 82 at the end of the data
        // fails here (0 + 2 >= 2) before anything past the end is read.
        if (i + extra >= length)
            return false;
        if (s[i + 1] < low || s[i + 1] > high)
            return false;
        for (int k = 2; k <= extra; ++k) {
            if ((s[i + k] & 0xc0) != 0x80)
                return false;
        }
        i += extra + 1;
    }
    return true;
}

bool DecodeWellFormedUtf8(const char* data, qsizetype length, QString& text)
{
    if (length <= 0)
        return false;
    // UTF-16 never takes more units than UTF-8 takes bytes.
    text = QString(length, Qt::Uninitialized);
    char16_t* const first = reinterpret_cast<char16_t*>(text.data());
    char16_t* out = first;
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    const auto* const end = s + length;
    auto follows = [](unsigned char c) { return (c & 0xc0) == 0x80; };
    while (s < end) {
#ifdef __SSE2__
        while (end - s >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            if (_mm_movemask_epi8(bytes) != 0)
                break;
            const __m128i zero = _mm_setzero_si128();
            // Interleaving with zeros widens each ASCII byte to a UTF-16 unit, 41 becoming 0041;
            // the low eight bytes go here and the high eight into the next store.
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(bytes, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8), _mm_unpackhi_epi8(bytes, zero));
            s += 16;
            out += 16;
        }
        // The block loop may have used up the input, and the next line would then read past the
        // end.
        if (s == end)
            break;
#endif
        const unsigned c = *s;
        if (c < 0x80) {
            *out++ = char16_t(c);
            ++s;
        } else if (c >= 0xc2 && c <= 0xdf) {
            if (end - s < 2 || !follows(s[1]))
                return false;
            *out++ = char16_t((c & 0x1f) << 6 | (s[1] & 0x3f));
            s += 2;
        } else if (c >= 0xe0 && c <= 0xef) {
            if (end - s < 3 || !follows(s[1]) || !follows(s[2]))
                return false;
            // E2 82 AC gives 2000 | 80 | 2C = U+20AC.
            const auto u = char16_t((c & 0x0f) << 12 | (s[1] & 0x3f) << 6 | (s[2] & 0x3f));
            if (u < 0x800 || (u >= 0xd800 && u <= 0xdfff) || (u >= 0xfdd0 && u <= 0xfdef) || u >= 0xfffe)
                return false;
            *out++ = u;
            s += 3;
        } else if (c >= 0xf0 && c <= 0xf4) {
            if (end - s < 4 || !follows(s[1]) || !follows(s[2]) || !follows(s[3]))
                return false;
            const char32_t u = (c & 0x07) << 18 | (s[1] & 0x3fu) << 12 | (s[2] & 0x3fu) << 6 | (s[3] & 0x3fu);
            // The mask test catches the last two code points of every plane, such as U+1FFFE and
            // U+1FFFF.
            if (u < 0x10000 || u > 0x10ffff || (u & 0xfffe) == 0xfffe)
                return false;
            *out++ = QChar::highSurrogate(u);
            *out++ = QChar::lowSurrogate(u);
            s += 4;
        } else {
            return false;
        }
    }
    // The text was sized at one unit per byte; a lone three-byte character shrinks it from 3 units
    // to 1.
    text.truncate(out - first);
    return true;
}
