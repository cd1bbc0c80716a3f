#pragma once

#include <QString>
#include <QtGlobal>

class TMyBookmarkItem;

// The fields of a record one by one, so that a change can keep just the fields it altered.
enum class TRecordField : quint8 {
    ID, RootType, RootID, Deleted, Created, Visited, VisitedAgo, Modified,
    Title, URL, Note, Keywords, Login, Password, IconFile, Browser, Hotkey,
    Rating, Visits, SiteStatus, vsStyle, vsColor, CanOpen, HotSite, UseProxy,
    Description, Size, SizeAgo,
};
inline constexpr int kRecordFieldCount = int(TRecordField::SizeAgo) + 1;

// Visits and the link check's status and sizes: a change of these alone leaves Modified as
// it was (they are not edits of the record; a merge takes them by their own rule).
bool IsVisitOrCheckField(TRecordField field);

bool FieldsDiffer(const TMyBookmarkItem& a, const TMyBookmarkItem& b, TRecordField field);

// One field's value held apart from its record. Numbers of every kind fit a double exactly.
struct TFieldValue {
    TMyBookmarkItem* Record = nullptr;
    TRecordField Field = TRecordField::ID;
    double Number = 0;
    QString Text;
};

// The value of the field in `source`, to be given to `record`.
TFieldValue FieldValueOf(TMyBookmarkItem* record, const TMyBookmarkItem& source, TRecordField field);
// Exchanges the held value with the record's: done twice, both are as before.
void SwapFieldValue(TFieldValue& value);
