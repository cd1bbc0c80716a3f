/*
 * Saves a report in any of the offered formats. SaveReportFile picks the route: PDF and text
 * documents are drawn from the report, spreadsheet and XML are exported from the collection's
 * records, and images are written page by page. Output is first built in memory and then handed to
 * SaveFileAtomically, so a failure while building leaves the target file untouched. Failures in
 * building are thrown as TFileWriteError with the path concerned.
 */
#include "mainwindow/report_export.h"

#include "exchange/printed_list.h"
#include "mainwindow/bookmark_report.h"
#include "platform/atomic_file.h"
#include "settings/product_info.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace {

// Rows are looked up by the numeric value of TReportFileFormat, so their order must match the
// enum. The last column names the Qt image format and is empty for formats that are not images.
constexpr TReportFileFormatInfo kFormats[kReportFileFormatCount] = {
    {"PDF document", "pdf", "*.pdf", ""},
    {"Web page", "html", "*.html *.htm", ""},
    {"Plain text", "txt", "*.txt", ""},
    {"OpenDocument text", "odt", "*.odt", ""},
    {"Spreadsheet", "csv", "*.csv", ""},
    {"XML file", "xml", "*.xml", ""},
    {"PNG images", "png", "*.png", "png"},
    {"JPEG images", "jpg", "*.jpg *.jpeg", "jpeg"},
    {"TIFF images", "tif", "*.tif *.tiff", "tiff"},
    {"BMP images", "bmp", "*.bmp", "bmp"},
};

QByteArray PdfBytes(TBookmarkReport& report, const QPageLayout& page, const QString& path)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        // The inner scope ends the writer before the buffer is read, because the PDF is completed
        // only when the writer finishes.
        QPdfWriter writer(&buffer);
        writer.setPageLayout(page);
        writer.setTitle(report.List().Title);
        writer.setCreator(ProductLineWithHomePage());
        if (!report.PrintTo(writer))
            throw TFileWriteError(path, QStringLiteral("the PDF could not be drawn"));
    }
    return buffer.data();
}

QByteArray DocumentBytes(const TBookmarkReport& report, const QByteArray& format, const QString& path)
{
    // The format name selects the QTextDocumentWriter output; the document is laid out by the
    // writer's format, not by the printer's page.
    const std::unique_ptr<QTextDocument> document = report.BuildDocument();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, format);
    if (!writer.write(document.get()))
        throw TFileWriteError(path, QStringLiteral("the document could not be made"));
    return buffer.data();
}

// Names the file of one page, counting from 1. Page 0 of 3 for "list.png" gives "list-1.png", and
// for "list" without a suffix "list-1". A single page keeps the path as chosen.
QString PagePath(const QString& path, int page, int pageCount)
{
    if (pageCount == 1)
        return path;
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString base = info.suffix().isEmpty() ? path : path.left(path.size() - suffix.size());
    return base + QLatin1Char('-') + QString::number(page + 1) + suffix;
}

QStringList SavePageImages(TBookmarkReport& report, const QPageLayout& page, const QString& path, const char* format)
{
    // Checked before any page is drawn, since image formats such as TIFF depend on the installed
    // Qt plugins.
    if (!QImageWriter::supportedImageFormats().contains(format))
        throw TFileWriteError(path, QStringLiteral("no ") + QString::fromLatin1(format).toUpper()
                                        + QStringLiteral(" image writer is installed"));
    // The pages must be laid out for this paper size before they can be counted or drawn. The size
    // is the printable area in millimetres.
    report.Paginate(page.paintRect(QPageLayout::Millimeter).size());
    QStringList written;
    const int pageCount = report.PageCount();
    for (int i = 0; i < pageCount; ++i) {
        const QString pagePath = PagePath(path, i, pageCount);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(report.PageImage(i, page, kReportImageDpi)))
            throw TFileWriteError(pagePath, writer.errorString());
        // Each page is saved before the next is drawn. If the third page fails, the files of the
        // first two remain.
        SaveFileAtomically(pagePath, buffer.data(), TFileAccess::Usual);
        written << pagePath;
    }
    return written;
}

} // namespace

const TReportFileFormatInfo& ReportFileFormatInfo(TReportFileFormat format)
{
    // The value indexes the table unchecked, so it must be a real enum value; ReportFileFormatAt
    // makes one from a plain index.
    return kFormats[static_cast<int>(format)];
}

TReportFileFormat ReportFileFormatAt(int index)
{
    // Clamps instead of failing: with ten formats, -1 gives the first and 12 the last.
    return static_cast<TReportFileFormat>(qBound(0, index, kReportFileFormatCount - 1));
}

QStringList SaveReportFile(TBookmarkReport& report, const TMyBookmark& collection, TReportFileFormat format,
                           const QString& path, const QPageLayout& page)
{
    QByteArray bytes;
    TFileAccess access = TFileAccess::Usual;
    switch (format) {
    case TReportFileFormat::Pdf: bytes = PdfBytes(report, page, path); break;
    case TReportFileFormat::Html: bytes = DocumentBytes(report, "HTML", path); break;
    case TReportFileFormat::PlainText: bytes = DocumentBytes(report, "plaintext", path); break;
    case TReportFileFormat::Odf: bytes = DocumentBytes(report, "ODF", path); break;
    case TReportFileFormat::Spreadsheet:
    case TReportFileFormat::Xml: {
        const TExportFormat recordFormat =
            format == TReportFileFormat::Xml ? TExportFormat::Xml : TExportFormat::Spreadsheet;
        bytes = PrintedListExportBytes(collection, report.List(), recordFormat);
        // The exchange format decides whether the file is restricted to its owner; the other
        // formats keep the usual access.
        access = ExportFormatInfo(recordFormat).OwnerOnly ? TFileAccess::OwnerOnly : TFileAccess::Usual;
        break;
    }
    // The image formats return here because they have already written their files; the save below
    // is for formats that make a single file.
    default: return SavePageImages(report, page, path, ReportFileFormatInfo(format).ImageFormat);
    }
    SaveFileAtomically(path, bytes, access);
    return {path};
}
