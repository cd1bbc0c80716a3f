#pragma once

#include "store/key_field.h"
#include "system/tdatetime.h"

#include <QString>
#include <QtGlobal>

class TMyBookmark;

// One record of the database: a category (RootType 0) or a bookmark (any other RootType).
// A category's RootID names its parent category (-1 at the top level); a bookmark's RootID
// names the category that holds it. The fields are in the order the database file writes
// them. A new record has every number 0, every text empty, every flag false and every
// date-time 0.
//
// ID, RootType and RootID are TKeyField: they behave as plain numbers, and a change to them
// on a record held by a TMyBookmark keeps that collection's lookups (IndexOfID,
// CategoryExists, ChildBookmarkCount, ...) exact. Records are copyable; a copy is not part of
// any collection.
class TMyBookmarkItem {
public:
    TMyBookmarkItem() = default;
    TMyBookmarkItem(const TMyBookmarkItem& other) = default;
    TMyBookmarkItem& operator=(const TMyBookmarkItem& other) = default;
    ~TMyBookmarkItem() = default;

    // The collection holding this record, or nullptr for a free-standing copy.
    const TMyBookmark* Owner() const { return m_link.owner; }

    TKeyField<qint32> ID;
    TKeyField<quint8> RootType;
    TKeyField<qint32> RootID;
    bool Deleted = false;
    TDateTime Created = 0;
    TDateTime Visited = 0;
    TDateTime VisitedAgo = 0;
    TDateTime Modified = 0;
    QString Title;
    QString URL;
    QString Note;
    QString Keywords;
    QString Login;
    QString Password;
    QString IconFile;
    QString Browser;
    QString Hotkey;
    qint32 Rating = 0;
    qint32 Visits = 0;
    qint32 SiteStatus = 0;
    QString vsStyle;
    qint32 vsColor = 0;
    bool CanOpen = false;
    bool HotSite = false;
    bool UseProxy = false;
    QString Description;
    qint32 Size = 0;
    qint32 SizeAgo = 0;

private:
    friend class TMyBookmark;
    friend class TBookmarkIndex;
    friend struct TChangeStep;
    template <typename T>
    friend class TKeyField;

    // Called by a key field around a change of its value.
    void KeyChanging();
    void KeyChanged();

    // Membership in a collection; never copied with the fields.
    struct TOwnerLink {
        TOwnerLink() = default;
        TOwnerLink(const TOwnerLink&) { }
        TOwnerLink& operator=(const TOwnerLink&) { return *this; }
        TMyBookmark* owner = nullptr;
        int index = -1; // position in the owning collection
    };
    TOwnerLink m_link;
};

template <typename T>
void TKeyField<T>::Set(T value)
{
    if (value == m_value)
        return;
    if (m_item)
        m_item->KeyChanging();
    m_value = value;
    if (m_item)
        m_item->KeyChanged();
}
