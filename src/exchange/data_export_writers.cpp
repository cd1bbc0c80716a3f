/*
 * Writes bookmarks out as indented plain text, as comma-separated rows or as XML. Each format is a
 * writer whose calls append to the TExportText handed in, so the output is simply the calls in the
 * order they arrive. For XML the caller must therefore pair Header with Footer and Prologue with
 * Epilogue, or elements stay open; the other two formats have nothing to close. The classes are
 * private to this unit, and the functions at the end hand them out as TExportWriter.
 */
#include "exchange/export_writer_kinds.h"

#include "exchange/export_date_format.h"
#include "exchange/html_escape.h"
#include "settings/product_info.h"
#include "store/my_bookmark_item.h"

// The data formats: plain text, the spreadsheet (comma-separated) and the program's XML.

namespace {

class TPlainTextWriter : public TExportWriter {
public:
    int Prologue(TExportText& out) override
    {
        out += ProductLineWithHomePage();
        out += kCrLf;
        out += kCrLf;
        return 0;
    }
    void Header(TExportText& out, const TMyBookmarkItem& category, int level, int) override
    {
        AppendIndent(out, level);
        out += category.Title;
        out += kCrLf;
    }
    void Bookmark(TExportText& out, const TMyBookmarkItem& bookmark, int level, int) override
    {
        AppendIndent(out, level, 2);
        out += bookmark.Title;
        out += kCrLf;
        AppendIndent(out, level, 4);
        out += bookmark.URL;
        out += kCrLf;
        AppendIndent(out, level, 8);
        // The note goes out as stored: an empty one still leaves its own line, and in a longer one
        // only the first line gets the indent.
        out += bookmark.Note;
        out += kCrLf;
        // This second line end leaves a blank line between records.
        out += kCrLf;
    }
    void Footer(TExportText&, const TMyBookmarkItem&, int) override { }
    void Epilogue(TExportText&) override { }
};

// A field in double quotes, inner quotes doubled.
void AppendQuoted(TExportText& out, const QString& value)
{
    out += '"';
    // replace() changes the string it is called on, hence the copy, made only when a quote is
    // present. The value say "hi" comes out as "say ""hi""".
    if (value.contains(QLatin1Char('"')))
        out += QString(value).replace(QLatin1Char('"'), QLatin1StringView("\"\""));
    else
        out += value;
    out += '"';
}

// Quoted only when the field holds what would break the row.
void AppendPlainField(TExportText& out, const QString& value)
{
    // Separator, quote and both line-break characters: the title News, IT is written as "News,
    // IT", while News stays bare.
    static const QString kSpecial = QStringLiteral(",\"\r\n");
    if (std::any_of(value.begin(), value.end(), [](QChar c) { return kSpecial.contains(c); }))
        AppendQuoted(out, value);
    else
        out += value;
}

class TSpreadsheetWriter : public TExportWriter {
public:
    explicit TSpreadsheetWriter(const TExportContext& context)
        : m_dates(context.Locale)
    {
    }
    int Prologue(TExportText& out) override
    {
        // These 13 names must keep the order in which Bookmark writes its values: the level, nine
        // texts, three numbers.
        AppendLines(out, {"Level,Title,URL,Notes,Keywords,Created,Modified,Visited,Login,Password,Rating,Visits,"
                          "SiteStatus",
                          ""});
        return 0;
    }
    // A category row ends after two fields, such as 1,News, and that is how it differs from a
    // bookmark row with its 13.
    void Header(TExportText& out, const TMyBookmarkItem& category, int level, int) override
    {
        out.Number(level);
        out += ',';
        AppendPlainField(out, category.Title);
        out += kCrLf;
    }
    void Bookmark(TExportText& out, const TMyBookmarkItem& b, int level, int) override
    {
        out.Number(level);
        // Texts are quoted without looking at them. The dates need it as well, since a locale's
        // short form may hold a comma between date and time.
        for (const QString& value : {b.Title, b.URL, b.Note, b.Keywords, m_dates.Format(b.Created),
                                     m_dates.Format(b.Modified), m_dates.Format(b.Visited),
                                     b.Login, b.Password}) {
            out += ',';
            AppendQuoted(out, value);
        }
        for (qint32 number : {b.Rating, b.Visits, b.SiteStatus}) {
            out += ',';
            out.Number(number);
        }
        out += kCrLf;
    }
    void Footer(TExportText&, const TMyBookmarkItem&, int) override { }
    void Epilogue(TExportText&) override { }

private:
    // Built once per writer, because its constructor tests the locale on sample dates; every row
    // then shares the result.
    TExportDateFormat m_dates;
};

class TXmlWriter : public TExportWriter {
public:
    explicit TXmlWriter(const TExportContext& context)
        : m_context(context)
        , m_dates(context.Locale)
    {
    }
    int Prologue(TExportText& out) override
    {
        AppendLines(out, {"<?xml version=\"1.0\" encoding=\"utf-8\"?>"});
        // Text in an XML comment cannot be escaped and must not hold two hyphens in a row, which
        // kProductLine has to respect.
        out += QLatin1StringView("<!-- Exported from ");
        out += QLatin1StringView(kProductLine);
        out += ' ';
        out += m_context.Locale.toString(m_context.Now, QLocale::ShortFormat);
        out += QLatin1StringView(" --> ");
        out += kCrLf;
        AppendLines(out, {"<bookmarks>", ""});
        return 0;
    }
    void Header(TExportText& out, const TMyBookmarkItem& category, int level, int) override
    {
        AppendIndent(out, level);
        out += QLatin1StringView("<folder title=\"");
        // Unescaped, a quote in the title would end the attribute early and an ampersand would
        // make the document malformed.
        out.Escaped(category.Title, TEscapeSet::Xml);
        out += QLatin1StringView("\">\r\n\r\n");
    }
    void Bookmark(TExportText& out, const TMyBookmarkItem& b, int level, int) override
    {
        AppendIndent(out, level, 2);
        out += QLatin1StringView("<bookmark title=\"");
        out.Escaped(b.Title, TEscapeSet::Xml);
        out += QLatin1StringView("\">\r\n\r\n");
        // The order here is the order of the elements in the file. Numbers become text first so
        // that all the values take the same path through AppendXmlElement.
        const std::pair<const char*, QString> elements[] = {
            {"href", b.URL},
            {"notes", b.Note},
            {"keywords", b.Keywords},
            {"created", m_dates.Format(b.Created)},
            {"modified", m_dates.Format(b.Modified)},
            {"visited", m_dates.Format(b.Visited)},
            {"login", b.Login},
            {"password", b.Password},
            {"rating", QString::number(b.Rating)},
            {"visits", QString::number(b.Visits)},
            {"status", QString::number(b.SiteStatus)},
        };
        for (const auto& [tag, value] : elements)
            AppendXmlElement(out, level, tag, value);
        AppendIndent(out, level, 2);
        out += QLatin1StringView("</bookmark>\r\n\r\n");
    }
    void Footer(TExportText& out, const TMyBookmarkItem&, int level) override
    {
        AppendIndent(out, level);
        out += QLatin1StringView("</folder> \r\n");
    }
    void Epilogue(TExportText& out) override { AppendLines(out, {"</bookmarks>", ""}); }

private:
    // Kept by reference and read again in Prologue, so the context must outlive the writer.
    const TExportContext& m_context;
    TExportDateFormat m_dates;
};

} // namespace

std::unique_ptr<TExportWriter> MakePlainTextWriter()
{
    return std::make_unique<TPlainTextWriter>();
}

// The context is needed only during this call: the writer takes the locale from it and keeps no
// reference, unlike the XML writer.
std::unique_ptr<TExportWriter> MakeSpreadsheetWriter(const TExportContext& context)
{
    return std::make_unique<TSpreadsheetWriter>(context);
}

std::unique_ptr<TExportWriter> MakeXmlWriter(const TExportContext& context)
{
    return std::make_unique<TXmlWriter>(context);
}
