#pragma once

#include <QList>
#include <QtGlobal>

class TMyBookmark;

// One set of records that hold the same thing, in collection order.
struct TDuplicateGroup {
    QList<qint32> IDs;
    // The copy kept by default: for bookmarks the oldest by Created (a record without a
    // date counts as newest, ties go to the first), for categories the first.
    qint32 KeptID = -1;
};

struct TDuplicateBookmarks {
    // Bookmarks whose addresses are equal as stored.
    QList<TDuplicateGroup> Exact;
    // Bookmarks whose addresses share a SimilarAddressKey, when they are not all one
    // stored address (such a group is an exact group already).
    QList<TDuplicateGroup> Similar;
};

// The groups of duplicate bookmarks (Deleted records and blank addresses left out), in the
// order of their first copy. One pass over the collection per kind.
TDuplicateBookmarks FindDuplicateBookmarks(const TMyBookmark& collection);

// Every group once when similar addresses count as one: the similar groups, then the exact
// groups that none of them holds (an exact group lies wholly inside a similar one or
// outside all of them).
QList<TDuplicateGroup> SimilarOrExactGroups(const TDuplicateBookmarks& found);

// Categories of the same title (blanks at the ends aside) under the same parent.
QList<TDuplicateGroup> FindDuplicateCategories(const TMyBookmark& collection);
