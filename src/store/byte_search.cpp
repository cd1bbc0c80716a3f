#include "store/byte_search.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

qsizetype FindBytes(const char* text, qsizetype size, qsizetype from, const char* word, qsizetype wordSize)
{
    if (from < 0 || from > size || wordSize > size - from)
        return -1;
    if (wordSize == 0)
        return from;
    if (wordSize == 1) {
        const void* hit = std::memchr(text + from, word[0], size_t(size - from));
        return hit ? static_cast<const char*>(hit) - text : -1;
    }
    const qsizetype last = wordSize - 1;
    const size_t middle = size_t(wordSize - 2); // the bytes between the first and the last
    qsizetype at = from;
#if defined(__SSE2__)
    // Places at..at+15 hold a candidate where both the first and the last byte of the word
    // are in place; only those are compared in full.
    const __m128i first = _mm_set1_epi8(word[0]);
    const __m128i end = _mm_set1_epi8(word[last]);
    for (; at + last + 16 <= size; at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at));
        const __m128i ends = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at + last));
        auto candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, end))));
        while (candidates != 0) {
            const qsizetype place = at + __builtin_ctz(candidates);
            if (std::memcmp(text + place + 1, word + 1, middle) == 0)
                return place;
            candidates &= candidates - 1;
        }
    }
#endif
    for (; at + last < size; ++at) {
        if (text[at] == word[0] && text[at + last] == word[last] && std::memcmp(text + at + 1, word + 1, middle) == 0)
            return at;
    }
    return -1;
}
