#pragma once

#include "system/tdatetime.h"

#include <QList>
#include <QtGlobal>

class TMyBookmark;
struct TDuplicateGroup;

// Folds each group of duplicate categories into its kept one: the others' bookmarks and
// sub-categories move into it, and their own fields fold in as a bookmark's copies do
// (FoldedRecord). Returns the IDs of the emptied categories, for the caller to delete. One
// pass over the collection for all groups. Sub-categories that now share a name under the
// kept one are left for another round of FindDuplicateCategories.
QList<qint32> FoldCategoryGroups(TMyBookmark& collection, const QList<TDuplicateGroup>& groups, TDateTime now);
