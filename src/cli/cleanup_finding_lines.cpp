/*
 * Turns findings into JSON lines in the output's buffer. Each public method takes one kind of
 * finding, has Begin or Category look up the record and write the common fields, then adds its own
 * fields and ends the object. After each line the output gets the chance to pass the buffer on, so
 * long lists needn't gather in memory. The collection must be the one the findings were made from,
 * unchanged since, as they name records by ID.
 */
#include "cli/cleanup_finding_lines.h"

#include "cleanup/duplicate_finder.h"
#include "cleanup/record_findings.h"
#include "cli/cli_output.h"
#include "cli/json_writer.h"
#include "store/my_bookmark.h"

namespace {

// The ID must belong to a record: the index found is used as it is, with no test for an ID that is
// missing.
const TMyBookmarkItem& RecordOf(const TMyBookmark& bookmarks, qint32 id)
{
    return bookmarks.Items(bookmarks.IndexOfID(id));
}

} // namespace

// Both are kept by reference and must outlive this object.
TFindingLines::TFindingLines(TCliOutput& output, const TMyBookmark& bookmarks)
    : m_output(output), m_bookmarks(bookmarks)
{
}

void TFindingLines::Duplicates(const char* match, const QList<TDuplicateGroup>& groups)
{
    for (const TDuplicateGroup& group : groups) {
        // Counts on from call to call: if the exact groups took 1 to 3, the first similar group is
        // 4, so a number stands for one group of bookmarks in the whole output.
        ++m_group;
        for (const qint32 id : group.IDs) {
            Begin("duplicate", id).Text("match", QString::fromLatin1(match)).Number("group", m_group)
                .Number("kept", group.KeptID).End();
            m_output.Pass();
        }
    }
}

void TFindingLines::DuplicateCategories(const QList<TDuplicateGroup>& groups)
{
    // Category groups have their own count from 1, apart from m_group; a reader has to tell them
    // apart by kind.
    int number = 0;
    for (const TDuplicateGroup& group : groups) {
        ++number;
        for (const qint32 id : group.IDs) {
            Category("duplicate-category", id).Number("group", number).Number("kept", group.KeptID).End();
            m_output.Pass();
        }
    }
}

void TFindingLines::Moved(const QList<TMovedBookmark>& moved)
{
    for (const TMovedBookmark& item : moved) {
        Begin("moved", item.ID).Number("status", item.Status).Flag("permanent", item.Permanent).End();
        m_output.Pass();
    }
}

void TFindingLines::Dead(const QList<TDeadBookmark>& dead)
{
    for (const TDeadBookmark& item : dead) {
        Begin("dead", item.ID).Number("status", item.Status).Text("cause", DeadCauseName(item.Cause)).End();
        m_output.Pass();
    }
}

void TFindingLines::Nameless(const QList<qint32>& ids)
{
    for (const qint32 id : ids) {
        Begin("nameless", id).End();
        m_output.Pass();
    }
}

void TFindingLines::EmptyCategories(const QList<qint32>& ids)
{
    for (const qint32 id : ids) {
        Category("empty-category", id).End();
        m_output.Pass();
    }
}

// Gives back the writer with its object still open, so the caller can chain further fields and
// must call End. No other line may be started in the buffer before that.
TJsonWriter TFindingLines::Begin(const char* kind, qint32 id)
{
    const TMyBookmarkItem& record = RecordOf(m_bookmarks, id);
    TJsonWriter writer(m_output.Buffer());
    writer.Text("kind", QString::fromLatin1(kind)).Number("id", id).Text("url", record.URL).Text("title", record.Title);
    return writer;
}

// The counterpart of Begin for categories: it gives the parent's ID, taken from RootID, where a
// bookmark has its url.
TJsonWriter TFindingLines::Category(const char* kind, qint32 id)
{
    const TMyBookmarkItem& record = RecordOf(m_bookmarks, id);
    TJsonWriter writer(m_output.Buffer());
    writer.Text("kind", QString::fromLatin1(kind)).Number("id", id).Text("title", record.Title).Number("parent", record.RootID);
    return writer;
}
