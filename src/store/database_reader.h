#pragma once

#include "store/load_status.h"
#include "store/my_bookmark.h"

#include <QByteArray>

// Reads the plain content of a database file into a collection (appending), the reverse of
// TDatabaseWriter. A damaged line never stops the load: unknown lines are skipped and
// unreadable values take fixed defaults.
class TDatabaseReader {
public:
    // Loaded, or NotUtf8 when the text is not UTF-8 (then nothing is changed).
    static TLoadStatus Read(TMyBookmark& bookmarks, const QByteArray& plain,
                            TMyBookmark::THeaderLines* header);

    // Text values carry CR as "~10~" and LF as "~13~".
    static QString UnescapeText(const char* data, qsizetype length);

private:
    static void Append(TMyBookmark& bookmarks, std::unique_ptr<TMyBookmarkItem> item);
};
