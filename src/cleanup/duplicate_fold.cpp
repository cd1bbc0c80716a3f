/*
 * Merges copies of a record into one and removes records by ID. FoldDuplicates looks up the
 * copies, lets FoldedRecord compute the merged record without touching the collection, writes it
 * over the kept one and returns the IDs it folded in. The copies themselves stay until the caller
 * passes those IDs to DeleteRecords, which leaves time to repoint whatever still refers to them.
 */
#include "cleanup/duplicate_fold.h"

#include "store/my_bookmark.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kNoteBreak = QStringLiteral("\r\n\r\n");
// Up to this many records are deleted one by one; more by building the collection anew.
constexpr qsizetype kFewDeletions = 16;

// The kept keywords as they are, each other keyword not among them added after a comma.
QString JoinedKeywords(const TMyBookmarkItem& kept, const QList<const TMyBookmarkItem*>& others)
{
    QString joined = kept.Keywords;
    QSet<QString> seen;
    for (const QString& word : kept.Keywords.split(u',', Qt::SkipEmptyParts))
        seen.insert(word.trimmed().toCaseFolded());
    // Words compare trimmed and case-folded but are added as spelled: "Qt, c++" with "QT,linux"
    // gives "Qt, c++, linux". Adding to seen also stops repeats between the other copies.
    for (const TMyBookmarkItem* other : others) {
        for (const QString& raw : other->Keywords.split(u',', Qt::SkipEmptyParts)) {
            const QString word = raw.trimmed();
            if (word.isEmpty() || seen.contains(word.toCaseFolded()))
                continue;
            seen.insert(word.toCaseFolded());
            if (!joined.trimmed().isEmpty())
                joined += QStringLiteral(", ");
            joined += word;
        }
    }
    return joined;
}

// The kept note, then each other note it does not already hold, a blank line between.
QString JoinedNotes(const TMyBookmarkItem& kept, const QList<const TMyBookmarkItem*>& others)
{
    QString joined = kept.Note;
    for (const TMyBookmarkItem* other : others) {
        const QString note = other->Note.trimmed();
        // A substring test against the text joined so far, so a note that is part of a longer one
        // already there is not added again.
        if (note.isEmpty() || joined.contains(note))
            continue;
        if (!joined.trimmed().isEmpty())
            joined += kNoteBreak;
        joined += note;
    }
    return joined;
}

// A title that merely repeats the record's own address counts as blank, so a real title from a
// copy may replace it.
bool IsBlankTitle(const TMyBookmarkItem& item)
{
    const QString title = item.Title.trimmed();
    return title.isEmpty() || title == item.URL.trimmed();
}

// Every style flag ("1") that any copy has.
QString StrongestStyle(const TMyBookmarkItem& kept, const QList<const TMyBookmarkItem*>& others)
{
    QString style = kept.vsStyle;
    for (const TMyBookmarkItem* other : others) {
        const QString& theirs = other->vsStyle;
        // A style shorter than three characters has no full set of flags: from a copy it is
        // skipped, and in the result it gives way to "000" before flags are set. "100" with "011"
        // gives "111".
        if (theirs.size() < 3)
            continue;
        if (style.size() < 3)
            style = QStringLiteral("000");
        for (int i = 0; i < 3; ++i) {
            if (theirs.at(i) == u'1')
                style[i] = u'1';
        }
    }
    return style;
}

// Once filled, a field is no longer blank, so the first copy in list order with a value wins.
void FillBlank(QString& field, const QString& other)
{
    if (field.trimmed().isEmpty() && !other.trimmed().isEmpty())
        field = other;
}

} // namespace

TMyBookmarkItem FoldedRecord(const TMyBookmarkItem& kept, const QList<const TMyBookmarkItem*>& others, TDateTime now)
{
    TMyBookmarkItem folded = kept;
    folded.Keywords = JoinedKeywords(kept, others);
    folded.Note = JoinedNotes(kept, others);
    folded.vsStyle = StrongestStyle(kept, others);

    // Both visit dates of every copy go into one list, as the second latest visit may come from
    // any of them.
    QList<TDateTime> visits{kept.Visited, kept.VisitedAgo};
    for (const TMyBookmarkItem* other : others) {
        folded.Visits += other->Visits;
        folded.Rating = std::max(folded.Rating, other->Rating);
        // Zero counts as no colour; the first copy that has one supplies it.
        if (folded.vsColor == 0)
            folded.vsColor = other->vsColor;
        // Zero means no date, so it must not win as the earliest.
        if (other->Created != 0 && (folded.Created == 0 || other->Created < folded.Created))
            folded.Created = other->Created;
        folded.HotSite = folded.HotSite || other->HotSite;
        visits << other->Visited << other->VisitedAgo;
        if (IsBlankTitle(folded) && !IsBlankTitle(*other))
            folded.Title = other->Title;
        for (const auto field : {&TMyBookmarkItem::Login, &TMyBookmarkItem::Password, &TMyBookmarkItem::IconFile,
                                 &TMyBookmarkItem::Browser, &TMyBookmarkItem::Hotkey, &TMyBookmarkItem::Description})
            FillBlank(folded.*field, other->*field);
    }
    // The last visit over all copies, and the latest one before it.
    std::sort(visits.begin(), visits.end(), std::greater<>());
    folded.Visited = visits.constFirst();
    // Looks for a strictly earlier date, since copies may share the last visit: 10, 10, 8, 5 gives
    // Visited 10 and VisitedAgo 8. When no date is earlier, the kept record's own value stays.
    const auto before = std::find_if(visits.cbegin(), visits.cend(), [&](TDateTime d) { return d < folded.Visited; });
    folded.VisitedAgo = before != visits.cend() ? *before : kept.VisitedAgo;
    folded.Modified = now;
    return folded;
}

QList<qint32> FoldDuplicates(TMyBookmark& collection, qint32 keptID, const QList<qint32>& ids, TDateTime now)
{
    const int keptPosition = collection.IndexOfID(keptID);
    // Without the kept record nothing is folded, and the empty result gives the caller nothing to
    // delete.
    if (keptPosition < 0)
        return {};
    QList<const TMyBookmarkItem*> others;
    QList<qint32> folded;
    const TMyBookmark& reading = collection;
    for (const qint32 id : ids) {
        const int position = collection.IndexOfID(id);
        // The kept ID may be in the list, as it is in a TDuplicateGroup; it is skipped along with
        // IDs no longer in the collection.
        if (id == keptID || position < 0)
            continue;
        others.append(&reading.Items(position));
        folded.append(id);
    }
    if (!others.isEmpty()) {
        // The result is completed as a separate record before the write, because others holds
        // pointers into the collection.
        const TMyBookmarkItem result = FoldedRecord(reading.Items(keptPosition), others, now);
        collection.Items(keptPosition) = result;
    }
    return folded;
}

void DeleteRecords(TMyBookmark& collection, const QList<qint32>& ids)
{
    // As a set, repeated IDs count once towards the limit, and each lookup stays quick.
    const QSet<qint32> gone(ids.cbegin(), ids.cend());
    if (gone.size() <= kFewDeletions) {
        // Runs from the end so that a deletion does not shift the positions still to be visited.
        for (int i = collection.Count() - 1; i >= 0; --i) {
            if (gone.contains(std::as_const(collection).Items(i).ID))
                collection.Delete(i);
        }
        return;
    }
    // The survivors are copied out in their order before Clear empties the collection, then moved
    // back in that same order.
    std::vector<TMyBookmarkItem> kept;
    kept.reserve(size_t(collection.Count()));
    for (int i = 0; i < collection.Count(); ++i) {
        const TMyBookmarkItem& item = std::as_const(collection).Items(i);
        if (!gone.contains(item.ID))
            kept.push_back(item);
    }
    const bool changed = collection.Changed;
    collection.Clear();
    for (TMyBookmarkItem& item : kept)
        collection.Add() = std::move(item);
    // Puts the flag back to its value from before the rebuild, whatever Clear and Add did to it.
    collection.Changed = changed;
}
