#pragma once

#include <QString>
#include <QtGlobal>

class TMyBookmark;

// What the find dialog asks for; the main window keeps the last one for the whole run.
struct TFindState {
    QString Text;
    int What = 0; // 0 categories, 1 bookmarks
    bool CaseSensitive = false;
    bool WholeWords = false;
    bool InTitle = true;
    bool InURL = false;
    bool InDescription = false; // the record's Note
    bool InKeywords = false;
};

// Where a search step leaves the window: the current category and the last found bookmark.
struct TFindPlace {
    qint32 RootID = -1;
    qint32 ItemID = -1;
    bool Found = false;
};

// One search step from the place given: the next match after it in collection order,
// starting over at the first match when there is no later one. A category match becomes
// the current category; a bookmark match becomes the last found bookmark and its category
// the current one. Without a match the place stays as it was (the user keeps the list they
// were looking at); a bookmark whose category is gone is stepped past but not shown.
TFindPlace FindStep(const TMyBookmark& bookmarks, const TFindState& state, TFindPlace from);
