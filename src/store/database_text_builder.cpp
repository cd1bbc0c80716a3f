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

namespace {

// " KEY=" of every field, made once.
const std::array<std::string, kFieldCount>& FieldLeads()
{
    static const std::array<std::string, kFieldCount> leads = [] {
        std::array<std::string, kFieldCount> made;
        for (int i = 0; i < kFieldCount; ++i)
            made[size_t(i)] = std::string(" ") + kFieldKeys[i] + "=";
        return made;
    }();
    return leads;
}

} // namespace

TDatabaseTextBuilder::TDatabaseTextBuilder(qsizetype expected)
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

void TDatabaseTextBuilder::Raw(const char* text, qsizetype length)
{
    Room(length);
    std::memcpy(m_at, text, size_t(length));
    m_at += length;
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
    const std::string& lead = FieldLeads()[size_t(key)];
    Raw(lead.data(), qsizetype(lead.size()));
}

void TDatabaseTextBuilder::EndLine()
{
    Raw("\r\n", 2);
}

void TDatabaseTextBuilder::Room(qsizetype length)
{
    if (m_end - m_at >= length)
        return;
    const qsizetype used = Size();
    m_out.resize(std::max(m_out.size() * 3 / 2, used + length));
    THugePageHeap::AdviseBlock(m_out.data() + used, m_out.size() - used);
    m_at = m_out.data() + used;
    m_end = m_out.data() + m_out.size();
}
