/*
 * Brackets a key field's change so the owner's lookups drop, then retake, the record.
 */
#include "store/my_bookmark_item.h"

#include "store/my_bookmark.h"

void TMyBookmarkItem::KeyChanging()
{
    if (m_link.owner)
        m_link.owner->Unregister(*this);
}

void TMyBookmarkItem::KeyChanged()
{
    if (m_link.owner)
        m_link.owner->Register(*this);
}
