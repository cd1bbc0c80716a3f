#pragma once

#include "system/tdatetime.h"

#include <QString>
#include <QtGlobal>

class TMyBookmark;
class TMyBookmarkItem;
class TRecordChange;

// What the category dialog gives back.
struct TCategoryFields {
    QString Title;
    QString Note;
    QString Keywords;
    QString IconFile; // the chosen icon's position as decimal text
};

// Adds to the change a category under parentID (-1 for the top level) with the next free
// ID, the dialog's fields and the fixed values of a new category. The record joins the
// collection when the change is applied.
TMyBookmarkItem& AddNewCategory(TRecordChange& change, const TMyBookmark& collection, qint32 parentID,
                                const TCategoryFields& fields, TDateTime now);

// Adds to the change a bookmark in the category with the next free ID and the fixed values
// of a new bookmark (dates now, no visits, no marks, no icon). The caller then copies the
// dialog's fields in, and applies the change.
TMyBookmarkItem& AddNewBookmark(TRecordChange& change, const TMyBookmark& collection, qint32 categoryID,
                                TDateTime now);

// The category properties command's edit: the dialog's fields (Modified follows when the
// edit is applied and changed anything).
void ApplyCategoryEdit(TMyBookmarkItem& category, const TCategoryFields& fields);
