/*
 * Picks the writer for an export format and provides small output helpers for CR LF lines, indents
 * and XML elements. The helpers append to the text they are given and keep no state of their own.
 */
#include "exchange/export_writer.h"

#include "exchange/export_writer_kinds.h"
#include "exchange/html_escape.h"

std::unique_ptr<TExportWriter> MakeExportWriter(TExportFormat format, const TExportContext& context)
{
    switch (format) {
    case TExportFormat::Netscape: return MakeNetscapeWriter();
    case TExportFormat::MsnFavorites: return MakeMsnFavoritesWriter();
    case TExportFormat::Opera: return MakeOperaWriter();
    case TExportFormat::InternetExplorer: return MakeShortcutFolderWriter(context);
    case TExportFormat::PlainText: return MakePlainTextWriter();
    case TExportFormat::Spreadsheet: return MakeSpreadsheetWriter(context);
    case TExportFormat::Xml: return MakeXmlWriter(context);
    case TExportFormat::WebPage: return MakeWebPageWriter(false);
    case TExportFormat::DynamicWebPage: return MakeWebPageWriter(true);
    }
    // Reached only with a value outside the listed formats; the caller then gets a Netscape
    // writer.
    return MakeNetscapeWriter();
}

void AppendLines(TExportText& out, std::initializer_list<const char*> lines)
{
    for (const char* line : lines) {
        out += QLatin1StringView(line);
        out += kCrLf;
    }
}

void AppendIndent(TExportText& out, int level, int times)
{
    // Level 0 is indented too: with times at 3 it gives 3 blanks, and level 2 gives 9.
    out.Blanks(qsizetype(level + 1) * times);
}

void AppendXmlElement(TExportText& out, int level, const char* tag, const QString& value)
{
    AppendIndent(out, level, 3);
    out += '<';
    out += QLatin1StringView(tag);
    out += '>';
    // Only the value is escaped. The tag is written as it stands, so it must already be a valid
    // element name.
    out.Escaped(value, TEscapeSet::Xml);
    out += QLatin1StringView("</");
    out += QLatin1StringView(tag);
    out += QLatin1StringView(">\r\n\r\n");
}
