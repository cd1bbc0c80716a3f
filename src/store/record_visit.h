#pragma once

#include "system/tdatetime.h"

#include <QString>
#include <QtGlobal>

class TMyBookmark;
class TMyBookmarkItem;

// Records one visit: the last visit becomes the one before, now the last, one more visit.
// Changed is left alone (the internal browser records visits without it).
void RecordVisit(TMyBookmarkItem& item, TDateTime now);
// Same for the record at a collection position; -1 (or any position outside the
// collection) does nothing.
void RecordVisit(TMyBookmark& collection, int position, TDateTime now);

// Where a bookmark opens, by its Browser text.
enum TBrowserIndex { DefaultBrowser = 0, NewBrowserWindow = 1, InternalBrowser = 2 };
// Browser as a number; 0 when it is not one.
int BrowserIndexOf(const QString& browser);

// Why a bookmark is not opened.
enum class TOpenRefusal {
    None,                 // open it
    NotFound,             // no record with that ID: nothing happens
    Prohibited,           // CanOpen is off: a notice, no visit
    InternalInCompactMode // the internal browser does not exist in compact mode: a notice
};

struct TOpenDecision {
    TOpenRefusal Refusal = TOpenRefusal::NotFound;
    int Position = -1;    // of the record in the collection
    int Browser = 0;      // BrowserIndexOf(Browser); other numbers open nothing
    QString URL;
    QString Title;
};

// Decides what opening the bookmark with that ID does in the given program mode (1 is the
// compact mode).
TOpenDecision DecideOpen(const TMyBookmark& collection, qint32 id, int progMode);
