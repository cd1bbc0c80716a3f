#include "store/database_writer.h"

#include "platform/huge_page_heap.h"
#include "product_version.h"
#include "store/database_fields.h"
#include "store/dos_date_time.h"
#include "store/my_bookmark.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string>

namespace {

// Writes straight into one growing buffer through a cursor: saving 100,000 records is
// mostly this, so no temporary string is made per field.
class TTextBuilder {
public:
    explicit TTextBuilder(qsizetype expected)
    {
        m_out.resize(std::max<qsizetype>(expected, 64));
        // Generous on purpose: pages of the buffer that are never written cost nothing.
        THugePageHeap::AdviseBlock(m_out.data(), m_out.size());
        m_at = m_out.data();
        m_end = m_at + m_out.size();
    }

    void Raw(const char* text, qsizetype length)
    {
        Room(length);
        std::memcpy(m_at, text, size_t(length));
        m_at += length;
    }
    void Raw(const char* text) { Raw(text, qsizetype(std::strlen(text))); }

    // UTF-8, with CR written as "~10~" and LF as "~13~", the pairing existing files use.
    // A lone surrogate becomes U+FFFD.
    void Text(QStringView text)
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
                } else {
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

    void Number(qint64 value)
    {
        Room(24);
        m_at = std::to_chars(m_at, m_end, value).ptr;
    }

    void Flag(bool value) { value ? Raw("-1", 2) : Raw("0", 1); }
    void Date(TDateTime value) { Number(DateTimeToDosStamp(value)); }

    void Field(int key)
    {
        const std::string& lead = FieldLeads()[size_t(key)];
        Raw(lead.data(), qsizetype(lead.size()));
    }
    void EndLine() { Raw("\r\n", 2); }

    QByteArray Take()
    {
        m_out.truncate(m_at - m_out.constData());
        return std::move(m_out);
    }

private:
    // " KEY=" of every field, made once.
    static const std::array<std::string, kFieldCount>& FieldLeads()
    {
        static const std::array<std::string, kFieldCount> leads = [] {
            std::array<std::string, kFieldCount> made;
            for (int i = 0; i < kFieldCount; ++i)
                made[size_t(i)] = std::string(" ") + kFieldKeys[i] + "=";
            return made;
        }();
        return leads;
    }

    void Room(qsizetype length)
    {
        if (m_end - m_at >= length)
            return;
        const qsizetype used = m_at - m_out.constData();
        m_out.resize(std::max(m_out.size() * 3 / 2, used + length));
        THugePageHeap::AdviseBlock(m_out.data() + used, m_out.size() - used);
        m_at = m_out.data() + used;
        m_end = m_out.data() + m_out.size();
    }

    QByteArray m_out;
    char* m_at;
    char* m_end;
};

void WriteRecord(TTextBuilder& out, const TMyBookmarkItem& r)
{
    out.Raw(kRecordMarker);
    out.EndLine();
    int key = 0;
    auto number = [&](qint64 v) { out.Field(key++), out.Number(v), out.EndLine(); };
    auto flag = [&](bool v) { out.Field(key++), out.Flag(v), out.EndLine(); };
    auto date = [&](TDateTime v) { out.Field(key++), out.Date(v), out.EndLine(); };
    auto text = [&](const QString& v) { out.Field(key++), out.Text(v), out.EndLine(); };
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
    out.Raw(kRecordEnd);
    out.EndLine();
}

qsizetype ExpectedSize(const TMyBookmark& bookmarks, const QString& appFile)
{
    // Keys and numbers take about 330 bytes a record; a UTF-16 unit takes at most three
    // bytes unless it is a line break (four, rare enough to be met by growing).
    qsizetype units = appFile.size() + bookmarks.CollectionPassword.size();
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const TMyBookmarkItem& r = bookmarks.Items(i);
        units += r.Title.size() + r.URL.size() + r.Note.size() + r.Keywords.size()
            + r.Login.size() + r.Password.size() + r.IconFile.size() + r.Browser.size()
            + r.Hotkey.size() + r.vsStyle.size() + r.Description.size();
    }
    return 256 + qsizetype(bookmarks.Count()) * 400 + 3 * units;
}

} // namespace

QByteArray TDatabaseWriter::Write(const TMyBookmark& bookmarks, const QString& appFile)
{
    TTextBuilder out(ExpectedSize(bookmarks, appFile));
    out.Raw(kPasswordKey);
    out.Raw("=");
    out.Text(bookmarks.CollectionPassword);
    out.EndLine();
    out.Raw(kProductLine);
    out.EndLine();
    out.Text(appFile);
    out.EndLine();
    for (int i = 0; i < bookmarks.Count(); ++i) {
        if (!bookmarks.Items(i).Deleted)
            WriteRecord(out, bookmarks.Items(i));
    }
    out.Raw("\0\0", 2);
    return out.Take();
}
