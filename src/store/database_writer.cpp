#include "store/database_writer.h"

#include "store/database_fields.h"
#include "store/dos_date_time.h"
#include "store/my_bookmark.h"

#include <QStringEncoder>

#include <charconv>
#include <cstring>

namespace {

// Appends to one growing buffer without temporary arrays per field: saving 100,000 records
// is mostly this.
class TTextBuilder {
public:
    explicit TTextBuilder(qsizetype expected) { m_out.reserve(expected); }

    void Raw(const char* text) { m_out.append(text, qsizetype(std::strlen(text))); }

    void Text(QStringView text)
    {
        if (text.contains(u'\r') || text.contains(u'\n')) {
            // CR goes out as "~10~" and LF as "~13~", the pairing existing files use.
            QString escaped = text.toString();
            escaped.replace(u'\r', QStringLiteral("~10~")).replace(u'\n', QStringLiteral("~13~"));
            Utf8(escaped);
        } else {
            Utf8(text);
        }
    }

    void Number(qint64 value)
    {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        m_out.append(digits, result.ptr - digits);
    }

    void Flag(bool value) { Raw(value ? "-1" : "0"); }
    void Date(TDateTime value) { Number(DateTimeToDosStamp(value)); }

    void Field(int key) { Raw(" "), Raw(kFieldKeys[key]), Raw("="); }
    void EndLine() { m_out.append("\r\n", 2); }

    QByteArray Take() { return std::move(m_out); }

private:
    void Utf8(QStringView text)
    {
        const qsizetype start = m_out.size();
        m_out.resize(start + m_encoder.requiredSpace(text.size()));
        char* end = m_encoder.appendToBuffer(m_out.data() + start, text);
        m_out.resize(end - m_out.constData());
    }

    QByteArray m_out;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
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

qsizetype ExpectedSize(const TMyBookmark& bookmarks)
{
    // Keys and numbers take about 330 bytes a record; texts are mostly ASCII.
    qsizetype size = 256;
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const TMyBookmarkItem& r = bookmarks.Items(i);
        size += 360 + r.Title.size() + r.URL.size() + r.Note.size() + r.Keywords.size()
            + r.Description.size();
    }
    return size + size / 8;
}

} // namespace

QByteArray TDatabaseWriter::Write(const TMyBookmark& bookmarks, const QString& appFile)
{
    TTextBuilder out(ExpectedSize(bookmarks));
    out.Raw(kPasswordKey);
    out.Raw("=");
    out.Text(bookmarks.CollectionPassword);
    out.EndLine();
    out.Raw(kProgramLine);
    out.EndLine();
    out.Text(appFile);
    out.EndLine();
    for (int i = 0; i < bookmarks.Count(); ++i) {
        if (!bookmarks.Items(i).Deleted)
            WriteRecord(out, bookmarks.Items(i));
    }
    QByteArray text = out.Take();
    text.append('\0');
    text.append('\0');
    return text;
}
