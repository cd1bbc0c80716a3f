#pragma once

#include "store/load_status.h"
#include "store/my_bookmark.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <vector>

// Reads the plain content of a database file into a collection (appending), the reverse of
// TDatabaseWriter. A damaged line never stops the load: unknown lines are skipped and
// unreadable values take fixed defaults.
//
// Text can be fed in pieces as it is decrypted, so a load never holds the whole plain text:
// records are kept aside and join the collection in Finish, once the whole text proved to
// be UTF-8.
class TDatabaseReader {
public:
    TDatabaseReader(TMyBookmark& bookmarks, TMyBookmark::THeaderLines* header);
    ~TDatabaseReader();

    // The next bytes of the plain text. It ends at its first zero byte; only zero bytes may
    // follow, anything else means the text was cut inside and the load is Damaged.
    void Feed(const char* data, qsizetype size);
    // Loaded (records appended, password set), or NotUtf8 or Damaged (nothing changed).
    TLoadStatus Finish();

    static TLoadStatus Read(TMyBookmark& bookmarks, const QByteArray& plain,
                            TMyBookmark::THeaderLines* header);

    // Text values carry CR as "~10~" and LF as "~13~". `wellFormed`, when given, tells
    // whether the bytes proved well-formed UTF-8 on the way (false: not known).
    static QString UnescapeText(const char* data, qsizetype length, bool* wellFormed = nullptr);
    // UTF-8 to text, a leading U+FEFF included.
    static QString Utf8Text(const char* data, qsizetype length, bool* wellFormed = nullptr);

private:
    // `high`: the line holds a byte beyond ASCII.
    void Line(const char* data, qsizetype size, bool high);

    TMyBookmark& m_bookmarks;
    TMyBookmark::THeaderLines* m_header;
    std::vector<std::unique_ptr<TMyBookmarkItem>> m_records;
    std::unique_ptr<TMyBookmarkItem> m_record;
    std::optional<QString> m_password;
    std::unique_ptr<class TRecordFiller> m_filler;
    QByteArray m_partial;    // an unfinished line from the previous piece
    bool m_afterCR = false;  // the last piece ended with CR: a leading LF belongs to it
    bool m_ended = false;    // a zero byte was seen
    bool m_damaged = false;  // and something other than zero bytes came after it
    bool m_utf8 = true;
    int m_lineNumber = 0;
    int m_expectedKey = 0;
};
