#pragma once

#include "exchange/export_formats.h"
#include "exchange/export_writer.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class TMyBookmark;

// One export run, as the export dialog and linkhoard-cli start it.
struct TExportRequest {
    TExportFormat Format = TExportFormat::Netscape;
    // The file to write, or the folder of the folder format.
    QString Path;
    // Only this category and what lies below it; all top-level categories when unset.
    std::optional<qint32> CategoryID;
    // Where the web-page formats find their templates.
    QString TemplatesFolder;
    TExportContext Context;
    // Called after each bookmark with the run's counter.
    std::function<void(int counter)> Progress;
};

// The file's bytes of a file format, in the format's encoding; nothing is written. Throws
// TExportError for an unknown category or a missing template.
QByteArray ExportBytes(const TMyBookmark& collection, const TExportRequest& request);

// Writes the export. A file goes through an atomic save (owner-only for the formats that
// carry passwords); the folder format makes the folder and its tree of shortcut files.
// Returns the path written (for the folder format with a trailing "/"). Throws
// TExportError when nothing could be written; an older file is then left as it was.
QString RunExport(const TMyBookmark& collection, const TExportRequest& request);

// The most the run's counter reaches for the collection (a progress bar's maximum).
int ExportCounterLimit(const TMyBookmark& collection);
