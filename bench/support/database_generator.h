#pragma once

#include <QtGlobal>

class TMyBookmark;

// Fills a collection with a realistic database, the same for the same seed: bookmarks
// spread over about one category per twenty bookmarks, nested up to six levels deep, with
// non-ASCII titles, notes with line breaks, descriptions, visit data and a few marks.
class TDatabaseGenerator {
public:
    struct TShape {
        int Bookmarks = 100000;
        int Categories = 5000;
        int MaxDepth = 6;
        quint32 Seed = 20240601;
    };

    static void Fill(TMyBookmark& bookmarks, const TShape& shape);
};
