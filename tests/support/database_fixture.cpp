/*
 * Makes small bookmark databases for tests and reads them back. Saving and loading use the same
 * default key, so a file from the first function can be counted by the second, while the third
 * changes a collection in memory only.
 */
#include "support/database_fixture.h"

#include "store/database_key.h"
#include "store/my_bookmark.h"

namespace lhtest {

void SaveCategoryDatabase(const QString& path, int categories, const QString& password)
{
    TMyBookmark bookmarks;
    bookmarks.CollectionPassword = password;
    for (int i = 0; i < categories; ++i) {
        TMyBookmarkItem& item = bookmarks.Add();
        // IDs run 3, 5, 7 and so on, unique but with gaps.
        item.ID = 3 + 2 * i;
        item.RootType = 0;
        item.RootID = -1;
        item.Title = QStringLiteral("category %1").arg(i);
        item.vsStyle = QStringLiteral("000");
    }
    bookmarks.SaveToFile(path, QString::fromLatin1(kDefaultDatabaseKey), path);
}

int CategoriesInDatabase(const QString& path)
{
    TMyBookmark bookmarks;
    // Any status but Loaded gives -1, which keeps a failed load apart from a real count.
    if (bookmarks.LoadFromFile(path, QString::fromLatin1(kDefaultDatabaseKey)) != TLoadStatus::Loaded)
        return -1;
    return bookmarks.CategoryCount();
}

void AddChangedCategory(TMyBookmark& bookmarks)
{
    TMyBookmarkItem& item = bookmarks.Add();
    item.ID = bookmarks.NextID();
    item.RootType = 0;
    item.RootID = -1;
    item.Title = QStringLiteral("added");
    item.vsStyle = QStringLiteral("000");
    bookmarks.Changed = true;
}

} // namespace lhtest
