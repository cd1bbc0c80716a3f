#pragma once

class TMyBookmarkItem;

// A record field that the collection keeps lookup tables on (ID, RootType, RootID). It reads
// and assigns like the plain number it holds, so `item.ID = bookmarks.NextID()` and
// `if (item.RootType == 0)` work as usual. When the record belongs to a collection, every
// assignment also reaches that collection's tables, whichever way the record was reached.
//
// A copy of a field (or of a whole record) is detached: it is a plain value again. Assigning
// a record copy back onto a record held by a collection updates the tables as expected.
template <typename T>
class TKeyField {
public:
    TKeyField() = default;
    explicit TKeyField(T value)
        : m_value(value)
    {
    }
    TKeyField(const TKeyField& other)
        : m_value(other.m_value)
    {
    }
    TKeyField& operator=(const TKeyField& other)
    {
        Set(other.m_value);
        return *this;
    }
    TKeyField& operator=(T value)
    {
        Set(value);
        return *this;
    }

    operator T() const { return m_value; }
    T Value() const { return m_value; }

private:
    friend class TMyBookmark;
    friend class TMyBookmarkItem;

    void Set(T value);

    T m_value{};
    TMyBookmarkItem* m_item = nullptr; // set while the record is held by a collection
};
