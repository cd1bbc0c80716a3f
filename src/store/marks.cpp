#include "store/marks.h"

#include "store/my_bookmark.h"

QString ToggledStyle(const QString& style, TMarkFlag flag)
{
    if (style.size() < 3)
        return style;
    QString result = style.left(3);
    const int position = static_cast<int>(flag);
    result[position] = result.at(position) == u'1' ? u'0' : u'1';
    return result;
}

bool IsMarked(const TMyBookmarkItem& item)
{
    return item.vsStyle != kNoStyleMark || item.vsColor != 0;
}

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

TMyBookmarkItem* recordOf(TMyBookmark& collection, qint32 id)
{
    const int index = collection.IndexOfID(id);
    return index < 0 ? nullptr : &collection.Items(index);
}

} // namespace

bool ToggleRecordStyle(TMyBookmark& collection, qint32 id, TMarkFlag flag)
{
    TMyBookmarkItem* item = recordOf(collection, id);
    if (!item)
        return false;
    item->vsStyle = ToggledStyle(item->vsStyle, flag);
    return true;
}

bool SetRecordColor(TMyBookmark& collection, qint32 id, qint32 color)
{
    TMyBookmarkItem* item = recordOf(collection, id);
    if (!item)
        return false;
    item->vsColor = color;
    return true;
}

bool ClearRecordMarks(TMyBookmark& collection, qint32 id)
{
    TMyBookmarkItem* item = recordOf(collection, id);
    if (!item)
        return false;
    item->vsStyle = kNoStyleMark;
    item->vsColor = 0;
    return true;
}
