#include "store/database_text_builder.h"

#include "platform/huge_page_heap.h"
#include "product_version.h"
#include "store/database_fields.h"
#include "store/dos_date_time.h"
#include "store/my_bookmark_item.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// " KEY=" of every field, made once, each in a fixed slot so that it is copied with one
// fixed-size move (the longest lead is 13 bytes).
struct TFieldLead {
    char Text[16];
    qsizetype Size;
};

namespace {

const std::array<TFieldLead, kFieldCount>& FieldLeads()
{
    static const std::array<TFieldLead, kFieldCount> leads = [] {
        std::array<TFieldLead, kFieldCount> made{};
        for (int i = 0; i < kFieldCount; ++i) {
            const std::string lead = std::string(" ") + kFieldKeys[i] + "=";
            Q_ASSERT(lead.size() <= sizeof made[0].Text);
            std::memcpy(made[size_t(i)].Text, lead.data(), lead.size());
            made[size_t(i)].Size = qsizetype(lead.size());
        }
        return made;
    }();
    return leads;
}

// Copies the leading run of printable ASCII (U+0020..U+007F: written as it is) eight units
// at a time where the processor allows; most of a database's text is such runs.
void CopyPrintableAscii(const char16_t*& in, const char16_t* end, char*& out)
{
#ifdef __SSE2__
    const __m128i below = _mm_set1_epi16(0x20);
    const __m128i above = _mm_set1_epi16(0x7f);
    while (end - in >= 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i outside
            = _mm_or_si128(_mm_cmplt_epi16(units, below), _mm_cmpgt_epi16(units, above));
        if (_mm_movemask_epi8(outside) != 0)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(units, units));
        in += 8;
        out += 8;
    }
#endif
    while (in < end && *in >= 0x20 && *in < 0x80)
        *out++ = char(*in++);
}

} // namespace

TDatabaseTextBuilder::TDatabaseTextBuilder(qsizetype expected)
    : m_leads(FieldLeads().data())
{
    m_out.resize(std::max<qsizetype>(expected, 64));
    // Generous on purpose: pages of the buffer that are never written cost nothing.
    THugePageHeap::AdviseBlock(m_out.data(), m_out.size());
    m_at = m_out.data();
    m_end = m_at + m_out.size();
}

void TDatabaseTextBuilder::Header(const QString& collectionPassword, const QString& appFile)
{
    Raw(kPasswordKey);
    Raw("=");
    Text(collectionPassword);
    EndLine();
    Raw(kProductLine);
    EndLine();
    Text(appFile);
    EndLine();
}

void TDatabaseTextBuilder::Record(const TMyBookmarkItem& r)
{
    if (r.Deleted)
        return;
    Raw(kRecordMarker);
    EndLine();
    int key = 0;
    auto number = [&](qint64 v) { Field(key++), Number(v), EndLine(); };
    auto flag = [&](bool v) { Field(key++), Flag(v), EndLine(); };
    auto date = [&](TDateTime v) { Field(key++), Date(v), EndLine(); };
    auto text = [&](const QString& v) { Field(key++), Text(v), EndLine(); };
    number(r.ID);
    number(r.RootType);
    number(r.RootID);
    flag(r.Deleted);
    date(r.Created);
    date(r.Visited);
    date(r.VisitedAgo);
    date(r.Modified);
    text(r.Title);
    text(r.URL);
    text(r.Note);
    text(r.Keywords);
    text(r.Login);
    text(r.Password);
    text(r.IconFile);
    text(r.Browser);
    text(r.Hotkey);
    number(r.Rating);
    number(r.Visits);
    number(r.SiteStatus);
    text(r.vsStyle);
    number(r.vsColor);
    flag(r.CanOpen);
    flag(r.HotSite);
    flag(r.UseProxy);
    text(r.Description);
    number(r.Size);
    number(r.SizeAgo);
    Raw(kRecordEnd);
    EndLine();
}

void TDatabaseTextBuilder::End()
{
    Raw("\0\0", 2);
}

QByteArray TDatabaseTextBuilder::Take()
{
    m_out.truncate(Size());
    return std::move(m_out);
}

void TDatabaseTextBuilder::Raw(const char* text)
{
    Raw(text, qsizetype(std::strlen(text)));
}

// UTF-8, with CR written as "~10~" and LF as "~13~", the pairing existing files use.
// A lone surrogate becomes U+FFFD. U+0000 is left out: a zero byte ends the text of the
// file, so one inside a field would cut off every record after it.
void TDatabaseTextBuilder::Text(QStringView text)
{
    Room(text.size() * 4); // the most one UTF-16 unit can grow to ("~10~")
    const char16_t* in = text.utf16();
    const char16_t* const end = in + text.size();
    char* out = m_at;
    while (in < end) {
        CopyPrintableAscii(in, end, out);
        if (in == end)
            break;
        const char16_t c = *in++;
        if (c >= 0x20 && c < 0x80) {
            *out++ = char(c);
        } else if (c < 0x80) {
            if (c == u'\r' || c == u'\n') {
                std::memcpy(out, c == u'\r' ? "~10~" : "~13~", 4);
                out += 4;
            } else if (c != 0) {
                *out++ = char(c);
            }
        } else if (c < 0x800) {
            *out++ = char(0xc0 | c >> 6);
            *out++ = char(0x80 | (c & 0x3f));
        } else if (QChar::isHighSurrogate(c) && in < end && QChar::isLowSurrogate(*in)) {
            const char32_t u = QChar::surrogateToUcs4(c, *in++);
            *out++ = char(0xf0 | u >> 18);
            *out++ = char(0x80 | (u >> 12 & 0x3f));
            *out++ = char(0x80 | (u >> 6 & 0x3f));
            *out++ = char(0x80 | (u & 0x3f));
        } else {
            const char16_t v = QChar::isSurrogate(c) ? char16_t(0xfffd) : c;
            *out++ = char(0xe0 | v >> 12);
            *out++ = char(0x80 | (v >> 6 & 0x3f));
            *out++ = char(0x80 | (v & 0x3f));
        }
    }
    m_at = out;
}

void TDatabaseTextBuilder::Number(qint64 value)
{
    Room(24);
    if (value >= 0 && value <= 9) // most flags, ratings and types
        *m_at++ = char('0' + value);
    else
        m_at = std::to_chars(m_at, m_end, value).ptr;
}

void TDatabaseTextBuilder::Flag(bool value)
{
    value ? Raw("-1", 2) : Raw("0", 1);
}

void TDatabaseTextBuilder::Date(TDateTime value)
{
    Number(DateTimeToDosStamp(value));
}

void TDatabaseTextBuilder::Field(int key)
{
    const TFieldLead& lead = m_leads[size_t(key)];
    Room(sizeof lead.Text);
    std::memcpy(m_at, lead.Text, sizeof lead.Text);
    m_at += lead.Size;
}

void TDatabaseTextBuilder::EndLine()
{
    Raw("\r\n", 2);
}

void TDatabaseTextBuilder::Grow(qsizetype length)
{
    const qsizetype used = Size();
    m_out.resize(std::max(m_out.size() * 3 / 2, used + length));
    THugePageHeap::AdviseBlock(m_out.data() + used, m_out.size() - used);
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
}
