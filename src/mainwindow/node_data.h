#pragma once

#include <QString>
#include <QtGlobal>

class TMyBookmark;
class TMyBookmarkItem;

// The display copy of one record carried by every node of the category tree and every row
// of the bookmark list. A node reaches its record only through ID; everything else is a
// snapshot taken by FillNodeData and patched field by field by the mark commands.
struct TNodeData {
    qint32 Color = 0;       // vsColor, 0x00BBGGRR; 0 = no colour mark
    qint32 ID = -1;
    qint32 ImageIndex = 0;  // categories: icon in imlRoot; bookmarks: icon in the row image list
    qint32 Rating = 0;
    qint32 Visits = 0;
    qint32 SiteStatus = -1;
    QString Title;
    QString URL;
    QString Description;    // shortened, see ShortenNodeText
    QString Keywords;       // shortened, see ShortenNodeText
    QString vsStyle;
    bool CanOpen = true;
};

// Longer texts keep their first 32 characters followed by "...".
QString ShortenNodeText(const QString& text);

// The number in a category's IconFile, 0 when it is not a number.
qint32 IconIndexOf(const QString& iconFile);

// Copies the record into the node record (the only writer of whole TNodeData records).
void FillNodeData(TNodeData& node, const TMyBookmarkItem& item);
// Same, for the record at a collection position.
void FillNodeData(TNodeData& node, const TMyBookmark& collection, int index);
