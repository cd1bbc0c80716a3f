/*
 * FoldDuplicates first merges the fields of each group and names the folded IDs; one walk over the
 * collection then moves every child whose RootID is in the folded-to-kept map.
 */
#include "cleanup/category_fold.h"

#include "cleanup/duplicate_finder.h"
#include "cleanup/duplicate_fold.h"
#include "store/my_bookmark.h"

#include <QHash>

QList<qint32> FoldCategoryGroups(TMyBookmark& collection, const QList<TDuplicateGroup>& groups, TDateTime now)
{
    QHash<qint32, qint32> keptFor;
    QList<qint32> emptied;
    for (const TDuplicateGroup& group : groups) {
        const QList<qint32> others = FoldDuplicates(collection, group.KeptID, group.IDs, now);
        for (const qint32 id : others)
            keptFor.insert(id, group.KeptID);
        emptied += others;
    }
    // Nothing was folded, so no record needs a new parent.
    if (keptFor.isEmpty())
        return emptied;
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = std::as_const(collection).Items(i);
        const auto kept = keptFor.constFind(item.RootID);
        // A folded category itself keeps its parent: it is deleted anyway.
        if (kept != keptFor.cend() && !(item.RootType == 0 && keptFor.contains(item.ID)))
            collection.Items(i).RootID = *kept;
    }
    return emptied;
}
