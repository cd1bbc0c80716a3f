/*
 * Reads and changes the display marks of records. The queries look at the collection directly,
 * while the three edit functions find the record by ID and write to the copy held by a
 * TRecordChange, so the collection itself is only read here.
 */
#include "store/marks.h"

#include "store/my_bookmark.h"
#include "store/record_change.h"

QString ToggledStyle(const QString& style, TMarkFlag flag)
{
    if (style.size() < 3)
        return style;
    QString result = style.left(3);
    const int position = static_cast<int>(flag);
    // The flag's number is the character position: "010" with Bold becomes "110", with Underline
    // "000".
    result[position] = result.at(position) == u'1' ? u'0' : u'1';
    return result;
}

bool IsMarked(const TMyBookmarkItem& item)
{
    return item.vsStyle != kNoStyleMark || item.vsColor != 0;
}

// The positions hold only until records are added, removed or moved.
QList<int> MarkedPositions(const TMyBookmark& collection)
{
    QList<int> positions;
    for (int i = 0; i < collection.Count(); ++i) {
        if (IsMarked(collection.Items(i)))
            positions.append(i);
    }
    return positions;
}

namespace {

// The change's copy of the record with that ID, or nullptr.
TMyBookmarkItem* editOf(TRecordChange& change, const TMyBookmark& collection, qint32 id)
{
    // The collection is const here; the pointer returned leads to the change's copy, which is
    // where the callers write.
    const int index = collection.IndexOfID(id);
    return index < 0 ? nullptr : &change.Edit(collection.Items(index));
}

} // namespace

bool ToggleRecordStyle(TRecordChange& change, const TMyBookmark& collection, qint32 id, TMarkFlag flag)
{
    TMyBookmarkItem* item = editOf(change, collection, id);
    if (!item)
        return false;
    item->vsStyle = ToggledStyle(item->vsStyle, flag);
    return true;
}

bool SetRecordColor(TRecordChange& change, const TMyBookmark& collection, qint32 id, qint32 color)
{
    TMyBookmarkItem* item = editOf(change, collection, id);
    if (!item)
        return false;
    item->vsColor = color;
    return true;
}

bool ClearRecordMarks(TRecordChange& change, const TMyBookmark& collection, qint32 id)
{
    TMyBookmarkItem* item = editOf(change, collection, id);
    if (!item)
        return false;
    // Both marks are reset, since IsMarked reports a record that still has either one.
    item->vsStyle = kNoStyleMark;
    item->vsColor = 0;
    return true;
}
