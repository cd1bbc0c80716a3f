/*
 * Rewrites record titles in a chosen letter case and can count beforehand how many would change.
 * Both loops use the same IsChosen filter and the same comparison of old and new title, so the
 * count agrees with the edit as long as the records and the locale stay the same.
 */
#include "store/title_transform.h"

#include "store/change_history.h"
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
    // Reached only for a value outside the four enumerators; the title then stays as it is.
    return title;
}

namespace {

bool IsChosen(const TMyBookmarkItem& item, bool categories, bool bookmarksToo)
{
    return (categories && item.RootType == 0) || (bookmarksToo && item.RootType == 1);
}

} // namespace

int TransformTitles(TMyBookmark& bookmarks, TTitleCase kind, bool categories, bool bookmarksToo,
                    const QString& caption, TDateTime now)
{
    TRecordChange change(caption);
    const TMyBookmark& records = bookmarks;
    for (int i = 0; i < records.Count(); ++i) {
        const TMyBookmarkItem& item = records.Items(i);
        if (!IsChosen(item, categories, bookmarksToo))
            continue;
        QString title = TransformTitle(item.Title, kind);
        // A title already in the requested case gets no edit, so "ABC" under Upper is neither
        // recorded nor counted.
        if (title != item.Title)
            change.Edit(item).Title = std::move(title);
    }
    // The count has to be read before Apply, because the change is moved away there.
    const int changed = change.EditCount();
    bookmarks.History().Apply(std::move(change), now);
    return changed;
}

int CountTitleChanges(const TMyBookmark& bookmarks, TTitleCase kind, bool categories, bool bookmarksToo)
{
    int changed = 0;
    for (int i = 0; i < bookmarks.Count(); ++i) {
        const TMyBookmarkItem& item = bookmarks.Items(i);
        if (IsChosen(item, categories, bookmarksToo) && TransformTitle(item.Title, kind) != item.Title)
            ++changed;
    }
    return changed;
}
