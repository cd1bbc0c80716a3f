#include "exchange/export_writer.h"

#include "exchange/export_writer_kinds.h"
#include "exchange/html_escape.h"
#include "system/tdatetime.h"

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
    return MakeNetscapeWriter();
}

void AppendLines(QString& out, std::initializer_list<const char*> lines)
{
    for (const char* line : lines) {
        out += QLatin1String(line);
        out += kCrLf;
    }
}

void AppendIndent(QString& out, int level, int times)
{
    out.resize(out.size() + qsizetype(level + 1) * times, QLatin1Char(' '));
}

void AppendXmlElement(QString& out, int level, const char* tag, const QString& value)
{
    AppendIndent(out, level, 3);
    out += QLatin1Char('<') + QLatin1String(tag) + QLatin1Char('>');
    AppendHtmlEscaped(out, value, TEscapeSet::Xml);
    out += QLatin1String("</") + QLatin1String(tag) + QLatin1String(">\r\n\r\n");
}

QString ExportDateTime(const TExportContext& context, double value)
{
    return context.Locale.toString(DateTimeToQt(value), QLocale::ShortFormat);
}
