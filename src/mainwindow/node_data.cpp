/*
 * Builds the display copy of a record for tree nodes and list rows, shortening the long texts and
 * turning the icon text into a number.
 */
#include "mainwindow/node_data.h"

#include "store/my_bookmark.h"

namespace {
constexpr int kShortTextLength = 32;
}

QString ShortenNodeText(const QString& text)
{
    if (text.size() <= kShortTextLength)
        return text;
    // The dots come on top of the limit: 32 characters stay whole, while 33 become 32 plus three
    // dots, 35 in all.
    return text.left(kShortTextLength) + QStringLiteral("...");
}

qint32 IconIndexOf(const QString& iconFile)
{
    // " 7 " gives 7, and "abc" gives 0, the same as a real "0".
    bool ok = false;
    const int value = iconFile.trimmed().toInt(&ok);
    return ok ? value : 0;
}

void FillNodeData(TNodeData& node, const TMyBookmarkItem& item)
{
    node.Color = item.vsColor;
    node.ID = item.ID;
    node.ImageIndex = IconIndexOf(item.IconFile);
    node.Rating = item.Rating;
    node.Visits = item.Visits;
    node.SiteStatus = item.SiteStatus;
    node.Title = item.Title;
    node.URL = item.URL;
    node.Description = ShortenNodeText(item.Description);
    node.Keywords = ShortenNodeText(item.Keywords);
    node.vsStyle = item.vsStyle;
    node.CanOpen = item.CanOpen;
}

void FillNodeData(TNodeData& node, const TMyBookmark& collection, int index)
{
    FillNodeData(node, collection.Items(index));
}
