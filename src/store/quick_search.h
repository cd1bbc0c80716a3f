#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TMyBookmark;
class TMyBookmarkItem;

// How a quick search compares: which fields it looks in, whether case and accents count,
// whether a word must stand whole (between characters that are not letters or digits).
struct TQuickSearchOptions {
    bool InTitle = true;
    bool InURL = true;
    bool InNote = true;
    bool InKeywords = true;
    bool ExactCase = false;
    bool WholeWords = false;
};

// Lower case without accents, for every script ("Ärger" -> "arger", "ΣΟΦΌΣ" -> "σοφοσ",
// "Straße" -> "strasse").
QString FoldForSearch(const QString& text);

// Finds the bookmarks whose fields hold every word of a text, in any order. Each record's
// search text (its fields joined, folded unless case counts) is made once and kept, all of
// them in one block of UTF-8 that a search scans in one pass. While the collection's change
// stamp stays the same a search touches nothing but that block and a small table of where
// each text starts; after a change it refolds only the records whose fields were assigned,
// so typing stays fast on large collections.
class TQuickSearchIndex {
public:
    explicit TQuickSearchIndex(TQuickSearchOptions options = {});

    // The words of the text, folded as the search texts are; empty for a blank text.
    QStringList WordsOf(const QString& text) const;
    // Collection positions of the listed bookmarks (RootType 1, not Deleted) that hold every
    // word, in collection order; none for a blank text.
    QList<int> Find(const TMyBookmark& bookmarks, const QString& text);
    // The same, as the IDs of those bookmarks (read from the index, not from the records).
    QList<qint32> FindIDs(const TMyBookmark& bookmarks, const QString& text);
    // Brings the search texts in step with the collection (Find does it too).
    void Update(const TMyBookmark& bookmarks);

private:
    struct TEntry {
        const TMyBookmarkItem* Item = nullptr;
        // The field texts the search text was made from (shared, not copied): a field
        // assigned since then no longer shares its text with them.
        QString Title, URL, Note, Keywords;
        qsizetype Segment = -1; // its search text in m_segments; -1 for none
    };
    // One search text in m_text (ended by a line break), in the order of the block.
    struct TSegment {
        qsizetype Offset;
        qint32 Length;
        qint32 Position;  // in the collection
        bool Live;        // not replaced by a newer text of the record
        bool Listed;      // a bookmark, not Deleted, when the collection was last looked at
    };

    bool isCurrent(const TEntry& entry, const TMyBookmarkItem& item) const;
    void rebuild(TEntry& entry, const TMyBookmarkItem& item, int position);
    void realign(const TMyBookmark& bookmarks);
    void compact();
    bool holdsWord(const char* text, qsizetype length, const QByteArray& word) const;
    bool standsWhole(const char* text, qsizetype length, qsizetype at, qsizetype size) const;

    TQuickSearchOptions m_options;
    std::vector<TEntry> m_entries; // one per collection position
    std::vector<qint32> m_ids;     // the record's ID, per collection position
    QByteArray m_text;             // the search texts
    std::vector<TSegment> m_segments;
    qsizetype m_deadBytes = 0;     // of texts replaced since
    // The collection as the texts were last brought in step with it.
    quint64 m_seenCollection = 0;
    quint64 m_seenChanges = 0;
};
