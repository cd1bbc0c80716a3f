#include "exchange/export_writer_kinds.h"

#include "exchange/html_escape.h"
#include "store/my_bookmark_item.h"
#include "system/line_breaks.h"

// The bookmark files of the browsers: Netscape's HTML, MSN's favorites XML, Opera's hotlist.

namespace {

class TNetscapeWriter : public TExportWriter {
public:
    int Prologue(TExportText& out) override
    {
        AppendLines(out, {"<!DOCTYPE NETSCAPE-Bookmark-file-1>", "", "<!-- This is an automatically generated file.",
                          "", "It will be read and overwritten.", "", "Do Not Edit! -->", "",
                          "<meta HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">", "",
                          "<title>My Bookmarks</title>", "", "<h1>My Bookmarks</h1>", ""});
        return 0;
    }
    void Header(TExportText& out, const TMyBookmarkItem& category, int level, int) override
    {
        AppendIndent(out, level);
        out += QLatin1StringView("<dt><h3>");
        out.Escaped(category.Title);
        out += QLatin1StringView("</h3>\r\n");
        AppendIndent(out, level);
        out += QLatin1StringView("<dl><p>\r\n\r\n");
    }
    void Bookmark(TExportText& out, const TMyBookmarkItem& bookmark, int level, int) override
    {
        AppendIndent(out, level, 2);
        out += QLatin1StringView("<dt><a href=\"");
        out.Escaped(bookmark.URL);
        out += QLatin1StringView("\">");
        out.Escaped(bookmark.Title);
        out += QLatin1StringView("</a>\r\n\r\n");
    }
    void Footer(TExportText& out, const TMyBookmarkItem&, int level) override
    {
        AppendIndent(out, level);
        out += QLatin1StringView("</dl><p>\r\n");
    }
    void Epilogue(TExportText&) override { }
};

class TMsnFavoritesWriter : public TExportWriter {
public:
    int Prologue(TExportText& out) override
    {
        AppendLines(out, {"<?xml version=\"1.0\" encoding=\"utf-8\"?>", "", "<favorites>", ""});
        return 0;
    }
    void Header(TExportText& out, const TMyBookmarkItem& category, int level, int) override
    {
        AppendIndent(out, level);
        out += QLatin1StringView("<favfolder title=\"");
        out.Escaped(category.Title, TEscapeSet::Xml);
        out += QLatin1StringView("\">\r\n\r\n");
    }
    void Bookmark(TExportText& out, const TMyBookmarkItem& bookmark, int level, int) override
    {
        AppendIndent(out, level, 2);
        out += QLatin1StringView("<favorite lv=\"\" vc=\"0\">\r\n\r\n");
        AppendXmlElement(out, level, "title", bookmark.Title);
        AppendXmlElement(out, level, "href", bookmark.URL);
        AppendXmlElement(out, level, "created", QString());
        AppendIndent(out, level, 2);
        out += QLatin1StringView("</favorite>\r\n\r\n");
    }
    void Footer(TExportText& out, const TMyBookmarkItem&, int level) override
    {
        AppendIndent(out, level);
        out += QLatin1StringView("</favfolder> \r\n");
    }
    void Epilogue(TExportText& out) override { AppendLines(out, {"</favorites>", ""}); }
};

// One entry per "KEY=value" line: a line break inside a value would end it early.
class TOperaWriter : public TExportWriter {
public:
    int Prologue(TExportText& out) override
    {
        // The trash folder takes ID 11; the counter then stands at 12, so the first
        // category gets 13.
        AppendLines(out, {"Opera Hotlist version 2.0", "Options: encoding = utf8, version=3", "#FOLDER", "\tID=11",
                          "\tNAME=Trash", "\tTRASH FOLDER=YES", "-"});
        return 12;
    }
    void Header(TExportText& out, const TMyBookmarkItem& category, int, int counter) override
    {
        out += QLatin1StringView("#FOLDER\r\n\tID=");
        out.Number(counter);
        out += QLatin1StringView("\r\n\tNAME=");
        out += LineBreaksToBlanks(category.Title);
        out += QLatin1StringView("\r\n\r\n");
    }
    void Bookmark(TExportText& out, const TMyBookmarkItem& bookmark, int, int counter) override
    {
        out += QLatin1StringView("#URL\r\n\tID=");
        out.Number(counter);
        out += QLatin1StringView("\r\n\tNAME=");
        out += LineBreaksToBlanks(bookmark.Title);
        out += QLatin1StringView("\r\n\tURL=");
        out += LineBreaksToBlanks(bookmark.URL);
        out += QLatin1StringView("\r\n\r\n");
    }
    void Footer(TExportText& out, const TMyBookmarkItem&, int) override { out += QLatin1StringView("-\r\n\r\n"); }
    void Epilogue(TExportText&) override { }
};

} // namespace

std::unique_ptr<TExportWriter> MakeNetscapeWriter()
{
    return std::make_unique<TNetscapeWriter>();
}

std::unique_ptr<TExportWriter> MakeMsnFavoritesWriter()
{
    return std::make_unique<TMsnFavoritesWriter>();
}

std::unique_ptr<TExportWriter> MakeOperaWriter()
{
    return std::make_unique<TOperaWriter>();
}
