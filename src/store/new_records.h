#pragma once

#include "system/tdatetime.h"

#include <QString>
#include <QtGlobal>

class TMyBookmark;
class TMyBookmarkItem;

// What the category dialog gives back.
struct TCategoryFields {
    QString Title;
    QString Note;
    QString Keywords;
    QString IconFile; // the chosen icon's position as decimal text
};

// Adds a category under parentID (-1 for the top level) with the next free ID, the dialog's
// fields and the fixed values of a new category; sets Changed.
TMyBookmarkItem& AddNewCategory(TMyBookmark& collection, qint32 parentID,
                                const TCategoryFields& fields, TDateTime now);

// Adds a bookmark to the category with the next free ID and the fixed values of a new
// bookmark (dates now, no visits, no marks, no icon); sets Changed. The caller then copies
// the dialog's fields in.
TMyBookmarkItem& AddNewBookmark(TMyBookmark& collection, qint32 categoryID, TDateTime now);

// The category properties command's change: the dialog's fields and Modified.
void ApplyCategoryEdit(TMyBookmarkItem& category, const TCategoryFields& fields, TDateTime now);
