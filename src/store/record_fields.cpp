/*
 * Reads, compares and exchanges one field of a record, chosen by an enum value. TextOf sorts the
 * fields into two kinds: a non-null pointer means a text, null means the value travels as a double
 * through NumberOf and SetNumber. FieldsDiffer tells whether a field changed, FieldValueOf takes
 * its value out of one record, and SwapFieldValue puts it into another while keeping what was
 * there.
 */
#include "store/record_fields.h"

#include "store/my_bookmark_item.h"

#include <cmath>
#include <utility>

namespace {

// A new text field needs a case here. Without one it gives null, is read as the number 0 on both
// sides, and FieldsDiffer never reports it.
QString* TextOf(TMyBookmarkItem& item, TRecordField field)
{
    switch (field) {
    case TRecordField::Title: return &item.Title;
    case TRecordField::URL: return &item.URL;
    case TRecordField::Note: return &item.Note;
    case TRecordField::Keywords: return &item.Keywords;
    case TRecordField::Login: return &item.Login;
    case TRecordField::Password: return &item.Password;
    case TRecordField::IconFile: return &item.IconFile;
    case TRecordField::Browser: return &item.Browser;
    case TRecordField::Hotkey: return &item.Hotkey;
    case TRecordField::vsStyle: return &item.vsStyle;
    case TRecordField::Description: return &item.Description;
    default: return nullptr;
    }
}

const QString* TextOf(const TMyBookmarkItem& item, TRecordField field)
{
    // The cast lets both overloads share one switch; nothing is written through it, and the result
    // is const again.
    return TextOf(const_cast<TMyBookmarkItem&>(item), field);
}

// Has to list the same fields as SetNumber: one missing here reads as 0 and never differs, one
// missing there stays unchanged in a swap.
double NumberOf(const TMyBookmarkItem& item, TRecordField field)
{
    switch (field) {
    case TRecordField::ID: return item.ID;
    case TRecordField::RootType: return item.RootType;
    case TRecordField::RootID: return item.RootID;
    case TRecordField::Deleted: return item.Deleted ? 1 : 0;
    case TRecordField::Created: return item.Created;
    case TRecordField::Visited: return item.Visited;
    case TRecordField::VisitedAgo: return item.VisitedAgo;
    case TRecordField::Modified: return item.Modified;
    case TRecordField::Rating: return item.Rating;
    case TRecordField::Visits: return item.Visits;
    case TRecordField::SiteStatus: return item.SiteStatus;
    case TRecordField::vsColor: return item.vsColor;
    case TRecordField::CanOpen: return item.CanOpen ? 1 : 0;
    case TRecordField::HotSite: return item.HotSite ? 1 : 0;
    case TRecordField::UseProxy: return item.UseProxy ? 1 : 0;
    case TRecordField::Size: return item.Size;
    case TRecordField::SizeAgo: return item.SizeAgo;
    default: return 0;
    }
}

// Narrows the double to the field's own type. A number outside that type's range makes the
// conversion undefined, so pass only what NumberOf gave for the same field.
void SetNumber(TMyBookmarkItem& item, TRecordField field, double value)
{
    switch (field) {
    case TRecordField::ID: item.ID = qint32(value); break;
    case TRecordField::RootType: item.RootType = quint8(value); break;
    case TRecordField::RootID: item.RootID = qint32(value); break;
    case TRecordField::Deleted: item.Deleted = value != 0; break;
    case TRecordField::Created: item.Created = value; break;
    case TRecordField::Visited: item.Visited = value; break;
    case TRecordField::VisitedAgo: item.VisitedAgo = value; break;
    case TRecordField::Modified: item.Modified = value; break;
    case TRecordField::Rating: item.Rating = qint32(value); break;
    case TRecordField::Visits: item.Visits = qint32(value); break;
    case TRecordField::SiteStatus: item.SiteStatus = qint32(value); break;
    case TRecordField::vsColor: item.vsColor = qint32(value); break;
    case TRecordField::CanOpen: item.CanOpen = value != 0; break;
    case TRecordField::HotSite: item.HotSite = value != 0; break;
    case TRecordField::UseProxy: item.UseProxy = value != 0; break;
    case TRecordField::Size: item.Size = qint32(value); break;
    case TRecordField::SizeAgo: item.SizeAgo = qint32(value); break;
    default: break;
    }
}

} // namespace

bool IsVisitOrCheckField(TRecordField field)
{
    switch (field) {
    case TRecordField::Visited:
    case TRecordField::VisitedAgo:
    case TRecordField::Visits:
    case TRecordField::SiteStatus:
    case TRecordField::Size:
    case TRecordField::SizeAgo: return true;
    default: return false;
    }
}

bool FieldsDiffer(const TMyBookmarkItem& a, const TMyBookmarkItem& b, TRecordField field)
{
    // The kind depends on the field alone, so when the first record gives a text the second does
    // too and the dereference below never meets null.
    if (const QString* text = TextOf(a, field))
        return *text != *TextOf(b, field);
    const double x = NumberOf(a, field);
    const double y = NumberOf(b, field);
    // A damaged file may hold a date that is not a number: it equals itself here.
    return x != y && !(std::isnan(x) && std::isnan(y));
}

TFieldValue FieldValueOf(TMyBookmarkItem* record, const TMyBookmarkItem& source, TRecordField field)
{
    // Either Text or Number is filled and the other keeps its default; SwapFieldValue makes the
    // same choice from Field. The record is only remembered here, not read.
    TFieldValue value;
    value.Record = record;
    value.Field = field;
    if (const QString* text = TextOf(source, field))
        value.Text = *text;
    else
        value.Number = NumberOf(source, field);
    return value;
}

void SwapFieldValue(TFieldValue& value)
{
    // Record must still point to a living item. With Rating 3 in the record and 5 held, the record
    // gets 5 and the value keeps 3; the next call turns that round.
    TMyBookmarkItem& item = *value.Record;
    if (QString* text = TextOf(item, value.Field)) {
        text->swap(value.Text);
        return;
    }
    // Set aside first, because the next line overwrites Number with what the record holds now.
    const double held = value.Number;
    value.Number = NumberOf(item, value.Field);
    SetNumber(item, value.Field, held);
}
