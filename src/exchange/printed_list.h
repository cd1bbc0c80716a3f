#pragma once

#include "exchange/export_formats.h"
#include "exchange/export_writer.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <vector>

class TMyBookmark;

// One printed block: the values the report shows for a bookmark.
struct TPrintedRow {
    qint32 ID = -1;
    QString Title;
    QString URL;
    QString Notes;    // the record's Description
    QString Keywords;
};

// What the bookmark list report prints: its title (the selected category's, or empty) and
// the rows of the list in list order.
struct TPrintedList {
    QString Title;
    std::vector<TPrintedRow> Rows;
};

// The rows of these IDs, in the order given. An ID that no longer names a live bookmark
// gives a row of empty values, so the numbering still matches the list that was shown.
TPrintedList PrintedListOf(const TMyBookmark& collection, const QList<int>& ids, const QString& title);

// The printed rows as a spreadsheet or XML file, written by
// that format's own writer as one category holding the rows, in the format's encoding.
// Rows without a live record are left out, as they carry nothing.
QByteArray PrintedListExportBytes(const TMyBookmark& collection, const TPrintedList& list, TExportFormat format,
                                  const TExportContext& context = {});
