/*
 * Takes a snapshot of bookmark fields for display, and writes the same list to a file through an
 * export writer. The two steps are linked by the row's ID: the export looks each record up again
 * instead of using the texts in the row, so it carries the collection's state at the time of
 * writing.
 */
#include "exchange/printed_list.h"

#include "platform/code_page.h"
#include "store/my_bookmark.h"

#include <stdexcept>

namespace {

// Null for an unknown ID, a record with RootType 0 or one marked deleted; both the rows and the
// export rely on this one test.
const TMyBookmarkItem* LiveBookmark(const TMyBookmark& collection, qint32 id)
{
    const int position = collection.IndexOfID(id);
    if (position < 0)
        return nullptr;
    const TMyBookmarkItem& item = collection.Items(position);
    return item.RootType != 0 && !item.Deleted ? &item : nullptr;
}

} // namespace

TPrintedList PrintedListOf(const TMyBookmark& collection, const QList<int>& ids, const QString& title)
{
    TPrintedList list;
    list.Title = title;
    list.Rows.reserve(static_cast<std::size_t>(ids.size()));
    for (int id : ids) {
        TPrintedRow row;
        row.ID = id;
        if (const TMyBookmarkItem* item = LiveBookmark(collection, id)) {
            row.Title = item->Title;
            row.URL = item->URL;
            row.Notes = item->Description;
            row.Keywords = item->Keywords;
        }
        list.Rows.push_back(std::move(row));
    }
    return list;
}

QByteArray PrintedListExportBytes(const TMyBookmark& collection, const TPrintedList& list, TExportFormat format,
                                  const TExportContext& context)
{
    if (format != TExportFormat::Spreadsheet && format != TExportFormat::Xml)
        throw std::invalid_argument("the printed list is written only as a spreadsheet or XML");
    const std::unique_ptr<TExportWriter> writer = MakeExportWriter(format, context);
    // The report's title stands in for the category the rows came from.
    TMyBookmarkItem category;
    category.Title = list.Title;
    TExportText out;
    // The counter from the prologue is passed unchanged to the header and to each bookmark, as
    // there is a single category at level 0.
    const int counter = writer->Prologue(out);
    writer->Header(out, category, 0, counter);
    for (const TPrintedRow& row : list.Rows) {
        if (const TMyBookmarkItem* item = LiveBookmark(collection, row.ID))
            writer->Bookmark(out, *item, 0, counter);
    }
    writer->SubCategoriesEnd(out);
    writer->Footer(out, category, 0);
    writer->Epilogue(out);
    QByteArray bytes = out.Take();
    // The writer's output is read as UTF-8 here, then converted for formats not kept in it.
    return ExportFormatInfo(format).Utf8 ? bytes : ToSystemCodePage(QString::fromUtf8(bytes));
}
