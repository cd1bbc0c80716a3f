#pragma once

#include <QString>

class TMyBookmark;

namespace lhtest {

// Writes a database of `categories` top-level categories ("category 0", ...) with the given
// collection password, encrypted with the default database key.
void SaveCategoryDatabase(const QString& path, int categories, const QString& password = {});

// The categories of the database at `path` (default key); -1 when it does not load cleanly.
int CategoriesInDatabase(const QString& path);

// Adds a top-level category "added" and marks the collection changed, as an edit would.
void AddChangedCategory(TMyBookmark& bookmarks);

} // namespace lhtest
