/*
 * Builds UTF-8 output through a raw write cursor. An append first reserves its worst-case byte
 * count with room(), then writes at m_at unchecked, so each reservation must cover the longest
 * possible encoding. When space runs out, grow() enlarges the buffer and sets both pointers again.
 * Take() comes last: it cuts off the unused tail and gives the buffer away, so nothing may be
 * appended after it.
 */
#include "exchange/export_text.h"

#include "platform/huge_page_heap.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace {

// The most bytes one UTF-16 unit becomes, escaped: "&frac14;".
constexpr qsizetype kMaxEscapedUnit = 8;

} // namespace

TExportText::TExportText(qsizetype expected)
{
    m_out.resize(std::max<qsizetype>(expected, 256));
    // Generous on purpose: pages of the buffer that are never written cost nothing.
    THugePageHeap::AdviseBlock(m_out.data(), m_out.size());
    m_at = m_out.data();
    m_end = m_at + m_out.size();
}

void TExportText::grow(qsizetype length)
{
    // Measured before the resize, which may move the buffer and leave m_at dangling.
    const qsizetype used = m_at - m_out.constData();
    // Growing by half keeps repeated appends cheap; the second term covers one append larger than
    // that. With 256 bytes, 250 used and 300 wanted, max(384, 550) gives 550.
    m_out.resize(std::max(m_out.size() * 3 / 2, used + length));
    THugePageHeap::AdviseBlock(m_out.data() + used, m_out.size() - used);
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
}

TExportText& TExportText::operator+=(QLatin1StringView text)
{
    // Latin-1 above 127 takes two bytes in UTF-8.
    room(text.size() * 2);
    for (const char c : text) {
        // Where char is signed, bytes above 127 would be negative and pass the ASCII test. As
        // unsigned, 0xE9 becomes 0xC3 0xA9.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80) {
            *m_at++ = c;
        } else {
            *m_at++ = char(0xc0 | u >> 6);
            *m_at++ = char(0x80 | (u & 0x3f));
        }
    }
    return *this;
}

TExportText& TExportText::operator+=(QStringView text)
{
    // Three bytes per unit is the worst case: a surrogate pair takes four bytes but counts as two
    // units.
    room(text.size() * 3);
    utf8(text.utf16(), text.utf16() + text.size());
    return *this;
}

TExportText& TExportText::operator+=(char c)
{
    room(1);
    *m_at++ = c;
    return *this;
}

void TExportText::Number(qint64 value)
{
    // A qint64 needs at most 20 characters with its sign, so to_chars cannot run out of space.
    room(24);
    m_at = std::to_chars(m_at, m_end, value).ptr;
}

void TExportText::Blanks(qsizetype count)
{
    room(count);
    std::memset(m_at, ' ', size_t(count));
    m_at += count;
}

void TExportText::utf8(const char16_t* in, const char16_t* end)
{
    char* out = m_at;
    while (in < end) {
        const char16_t c = *in++;
        if (c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xc0 | c >> 6);
            *out++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && in < end && QChar::isLowSurrogate(*in)) {
            const char32_t u = QChar::surrogateToUcs4(c, *in++);
            *out++ = char(0xf0 | u >> 18);
            *out++ = char(0x80 | (u >> 12 & 0x3f));
            *out++ = char(0x80 | (u >> 6 & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        } else if (QChar::isSurrogate(c)) {
            *out++ = '?';
        } else {
            *out++ = char(0xe0 | c >> 12);
            *out++ = char(0x80 | (c >> 6 & 0x3f));
            *out++ = char(0x80 | (c & 0x3f));
        }
    }
    m_at = out;
}

void TExportText::Escaped(QStringView text, TEscapeSet set)
{
    room(text.size() * kMaxEscapedUnit);
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    // Start of the run not yet written. For "a&b" the run "a" goes out, then the reference,
    // plainFrom becomes 2, and "b" follows after the loop.
    qsizetype plainFrom = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = data[i];
        // Most characters need no reference: the common case is one comparison.
        if (c >= 0x80 ? set == TEscapeSet::Xml : (c != u'&' && c != u'<' && c != u'>' && c != u'"'))
            continue;
        // With the Xml set only the four markup characters get here. Otherwise units from 0x80 up
        // do too, and one without a reference simply stays in the plain run.
        const char* reference = HtmlReference(c, set);
        if (!reference)
            continue;
        utf8(data + plainFrom, data + i);
        const size_t length = std::strlen(reference);
        std::memcpy(m_at, reference, length);
        m_at += length;
        plainFrom = i + 1;
    }
    utf8(data + plainFrom, data + size);
}

QByteArray TExportText::Take()
{
    // The array's size is the reserved space, not the text length, so the unwritten tail must go.
    m_out.truncate(m_at - m_out.constData());
    m_at = m_end = nullptr;
    return std::move(m_out);
}
