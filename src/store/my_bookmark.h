#pragma once

#include "store/file_key.h"
#include "store/load_status.h"
#include "store/my_bookmark_item.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class TBookmarkIndex;
class TChangeHistory;
class TPassword;

// The collection of all records, in the order they were added (a loaded collection has the
// order of the file). Records live on the heap, so a reference from Add() or Items() stays
// valid until that record is deleted or the collection cleared.
//
// Lookups by ID and by parent are answered from tables kept in step with Add, Delete, Clear
// and every assignment to a record's ID, RootType or RootID (see TKeyField), so a view may
// call IndexOfID, CategoryExists, ChildBookmarkCount and ChildCategories once per row.
//
// Nothing here checks the tree: a RootID may name no record, IDs may repeat and parents may
// form a loop (only a damaged or hand-made file does that). The walks over the tree visit
// each category ID once and so end on such data.
class TMyBookmark {
public:
    TMyBookmark();
    ~TMyBookmark();
    TMyBookmark(const TMyBookmark&) = delete;
    TMyBookmark& operator=(const TMyBookmark&) = delete;

    // A new bare record at the end; the caller sets its ID (normally from NextID) and fields.
    TMyBookmarkItem& Add();
    // Removes and frees the record at that position. Records naming it are not touched.
    void Delete(int index);
    TMyBookmarkItem& Items(int index);
    const TMyBookmarkItem& Items(int index) const;
    int Count() const;
    void Clear();

    // Which state of the collection a reader saw last. It moves on whenever a record is
    // added, removed or handed out for changing (Add, the non-const Items) and whenever a key
    // field changes, and no two collections share one; so an equal stamp means no field
    // was assigned since, except through a record reference kept from before that stamp
    // was taken (keep such references only for the change at hand).
    struct TChangeStamp {
        quint64 Collection = 0;
        quint64 Changes = 0;
        bool operator==(const TChangeStamp&) const = default;
    };
    TChangeStamp ChangeStamp() const { return {m_serial, m_changes}; }

    // Position of the record with that ID (the last one if several share it), or -1.
    int IndexOfID(qint32 id) const;
    // The largest ID (Deleted records too), or 1 if that is larger, plus 2.
    qint32 NextID() const;
    // The ID NextID gives once the largest ID is the given one (records added in a row).
    static qint32 IDAfter(qint32 largestID);

    int CategoryCount() const;
    int BookmarkCount() const;
    // Records whose vsStyle is not "000" plus records whose vsColor is not 0.
    int MarkCount() const;
    // Bookmarks whose RootID is the given ID (direct members only).
    int ChildBookmarkCount(qint32 categoryID) const;
    // The ID itself when a category has it, else -1.
    qint32 CategoryExists(qint32 id) const;

    struct TDescendants {
        int Categories = 0;
        int Bookmarks = 0;
    };
    // Sub-categories and bookmarks of the whole subtree below a category. Each category ID
    // is counted and entered once, so a loop of parents or a repeated ID ends the walk.
    TDescendants CountDescendants(qint32 categoryID) const;

    // Positions of the categories whose RootID is the given ID, in collection order.
    QList<int> ChildCategories(qint32 parentID) const;
    // IDs of the category and of every category below it, parents before children, each
    // once (loop-safe). Empty when no category has that ID.
    QList<qint32> SubtreeCategoryIDs(qint32 categoryID) const;

    // The ID of the first record after afterID (by ID, in collection order) of the given
    // kind (0 category, 1 bookmark) with a selected field matching the text, or -1.
    qint32 FindNext(const QString& text, quint8 kind, qint32 afterID, bool caseSensitive,
                    bool wholeWord, bool inTitle, bool inURL, bool inNote,
                    bool inKeywords) const;

    // Lines 2 and 3 of a database file: the program and version that wrote it, and the
    // database path it knew.
    struct THeaderLines {
        QString Version;
        QString AppFile;
    };

    // Appends the records of the database file at the path and sets CollectionPassword from
    // it. The key is the DatabaseKey text (as 8-bit text). Never throws; the status says what
    // happened (with BadMac what was decrypted is loaded). Changed is not touched.
    TLoadStatus LoadFromFile(const QString& path, const QString& key,
                             THeaderLines* header = nullptr);
    // A file sealed with a password opens with FileKey when that key fits it, else with
    // the password; it then becomes FileKey. Without either the status is NeedsPassword,
    // and AwaitsPassword is set.
    TLoadStatus LoadFromFile(const QString& path, const QString& key, const TPassword& password,
                             THeaderLines* header = nullptr);
    // Writes the whole collection (not Deleted records) to the path atomically, owner-only
    // when the file is new. appFile is the database path written into the file's third line.
    // Throws TStoreError when the file cannot be written; the old file is then unchanged.
    // Changed is not touched.
    void SaveToFile(const QString& path, const QString& key, const QString& appFile) const;

    // Same, on bytes: the plain text of the file (as it goes into the encryptor) and back.
    QByteArray SaveToText(const QString& appFile) const;
    // Loaded, or NotUtf8 or Damaged (nothing loaded).
    TLoadStatus LoadFromText(const QByteArray& plain, THeaderLines* header = nullptr);

    // Undo and redo of the changes made through it; a load or Clear ends it.
    TChangeHistory& History() { return *m_history; }
    const TChangeHistory& History() const { return *m_history; }

    bool Changed = false;
    // The password line of a file of the older form, which kept it inside the file (read
    // only; see UpgradeOlderPassword).
    QString CollectionPassword;
    // The key of the password that seals the file; null without a password. Every save
    // (the backup, the recovery file, any copy) is sealed with it.
    std::shared_ptr<const TFileKey> FileKey;
    // The file is sealed and was not opened: the collection holds nothing of it and must
    // never be saved over it.
    bool AwaitsPassword = false;

private:
    friend class TMyBookmarkItem;
    friend class TDatabaseReader;
    friend class TChangeHistory;
    friend struct TChangeStep;

    // Appends a record filled before it joins the collection (loading).
    void Append(std::unique_ptr<TMyBookmarkItem> item);
    void Reserve(int count);
    // Takes a record's key fields out of the lookup tables before they change, and back in.
    void Unregister(TMyBookmarkItem& item);
    void Register(TMyBookmarkItem& item);
    void Attach(TMyBookmarkItem& item, int index);
    static void Detach(TMyBookmarkItem& item);

    // For TChangeHistory: takes the records (held here, in ascending positions) out in one
    // pass and gives them with their positions; puts records back at positions (ascending,
    // positions in the result) in one pass.
    std::vector<std::unique_ptr<TMyBookmarkItem>> TakeOut(const std::vector<TMyBookmarkItem*>& records,
                                                          std::vector<int>& positions);
    void PutIn(std::vector<std::unique_ptr<TMyBookmarkItem>>& records, const std::vector<int>& positions);
    // Fields were assigned past Items(): readers of ChangeStamp must see it.
    void Touch() { ++m_changes; }
    // Moves whenever records join or leave the collection.
    quint64 Layout() const { return m_layout; }

    std::vector<std::unique_ptr<TMyBookmarkItem>> m_items;
    std::unique_ptr<TBookmarkIndex> m_index;
    quint64 m_serial;
    quint64 m_changes = 0;
    quint64 m_layout = 0;
    std::unique_ptr<TChangeHistory> m_history;
};
