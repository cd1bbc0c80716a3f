#include "store/title_transform.h"

#include "store/my_bookmark.h"
#include "system/text_helpers.h"

#include <QLocale>

QString TransformTitle(const QString& title, TTitleCase kind)
{
    switch (kind) {
    case TTitleCase::Lower: return QLocale().toLower(title);
    case TTitleCase::Upper: return QLocale().toUpper(title);
    case TTitleCase::FirstUpper: return CapitalizeFirst(title);
    case TTitleCase::EachWordUpper: return CapitalizeWords(title);
    }
    return title;
}

void TransformTitles(TMyBookmark& bookmarks, TTitleCase kind, bool categories, bool bookmarksToo)
{
    for (int i = 0; i < bookmarks.Count(); ++i) {
        TMyBookmarkItem& item = bookmarks.Items(i);
        if ((categories && item.RootType == 0) || (bookmarksToo && item.RootType == 1))
            item.Title = TransformTitle(item.Title, kind);
    }
    bookmarks.Changed = true;
}
