#pragma once

#include "settings/language_keys.h"

#include <QString>
#include <QStringList>

class QPageLayout;
class TBookmarkReport;
class TMyBookmark;

// The files the print preview can save the report as, in the order of its Export menu.
enum class TReportFileFormat { Pdf, Html, PlainText, Odf, Spreadsheet, Xml, Png, Jpeg, Tiff, Bmp };

inline constexpr int kReportFileFormatCount = 10;

struct TReportFileFormatInfo {
    TextKey<TextSection::Strings> Label;
    const char* Extension;
    const char* Pattern;      // the save dialog's filter, "*.pdf"
    const char* ImageFormat;  // the image writer's format for page images, else empty
};

const TReportFileFormatInfo& ReportFileFormatInfo(TReportFileFormat format);
TReportFileFormat ReportFileFormatAt(int index);

// The resolution of saved page images.
inline constexpr int kReportImageDpi = 150;

// Saves the report in the format, each file through an atomic save. Page images go one file
// per page: the path itself for a single page, else "<name>-<page>.<ext>" beside it. The
// spreadsheet and XML files take the printed bookmarks' records from the collection (they
// carry the site passwords, so they are owner-only). Returns the files written; throws
// TFileWriteError when one cannot be written (a file of that name is then left as it was).
QStringList SaveReportFile(TBookmarkReport& report, const TMyBookmark& collection, TReportFileFormat format,
                           const QString& path, const QPageLayout& page);
