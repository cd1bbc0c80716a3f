#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class TMyBookmark;
class TMyBookmarkItem;
class TRecordChange;

// Display marks of a record: vsStyle holds "0"/"1" for bold, underline and italic at
// positions 1 to 3; vsColor a 0x00BBGGRR colour, 0 for none.
enum class TMarkFlag { Bold = 0, Underline = 1, Italic = 2 };

inline const QString kNoStyleMark = QStringLiteral("000");

// The style text with the flag's position flipped ("1" becomes "0", anything else "1"),
// cut to three characters. A text of fewer than three characters comes back unchanged:
// it counts as no style mark and the style commands leave it alone.
QString ToggledStyle(const QString& style, TMarkFlag flag);

// A record carries a style mark (style not "000") or a colour mark (colour not 0).
bool IsMarked(const TMyBookmarkItem& item);
// Positions of the marked records, categories included, in collection order.
QList<int> MarkedPositions(const TMyBookmark& collection);

// The edits of the mark commands on the record with that ID, added to the change (one
// change per command). Each returns false, and adds nothing, when no record has the ID.
bool ToggleRecordStyle(TRecordChange& change, const TMyBookmark& collection, qint32 id, TMarkFlag flag);
bool SetRecordColor(TRecordChange& change, const TMyBookmark& collection, qint32 id, qint32 color);
bool ClearRecordMarks(TRecordChange& change, const TMyBookmark& collection, qint32 id);
