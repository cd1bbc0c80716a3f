#pragma once

#include "system/tdatetime.h"

#include <QList>
#include <QtGlobal>

class TMyBookmark;
class TMyBookmarkItem;

// The kept copy of a duplicate group with the others folded in, as a free-standing record:
// keywords (comma-separated) and notes joined without repeats, visits added, the latest
// visit and the one before it over all copies, the highest rating, every style mark any
// copy has and the kept copy's colour (else the first other colour), the earliest Created.
// A text field the kept copy leaves blank (title, or a title that is only the address;
// login, password, icon, browser, hot key, description) takes the first other copy's.
// Everything else stays the kept copy's; Modified becomes `now`.
TMyBookmarkItem FoldedRecord(const TMyBookmarkItem& kept, const QList<const TMyBookmarkItem*>& others, TDateTime now);

// Folds the records with the given IDs into the one with keptID (which may be among them)
// and returns the IDs of the others, for the caller to delete. IDs without a record are
// passed over. Changed is left to the caller.
QList<qint32> FoldDuplicates(TMyBookmark& collection, qint32 keptID, const QList<qint32>& ids, TDateTime now);

// Deletes every record whose ID is among these. Many are taken out in one pass by building
// the collection anew (deleting one by one moves the rest of the collection each time), so
// no record reference taken before survives the call.
void DeleteRecords(TMyBookmark& collection, const QList<qint32>& ids);
