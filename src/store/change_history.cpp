/*
 * Carries out record changes as steps that can be run backwards and forwards. Apply builds a step
 * by removing, editing and adding, then joins it to the last step or appends it; Undo and Redo
 * move m_done across the steps and run the one they cross. Records pass between the collection and
 * the step by ownership, so the raw pointers in a step stay good. That holds only while nobody
 * else alters the collection's layout, so a serial is compared before steps are used and noted
 * again after each of our own changes.
 */
#include "store/change_history.h"

#include "store/my_bookmark.h"
#include "store/record_fields.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

// One applied change. While it is done, the records it deleted are held here and the ones
// it added are in the collection; undone, the other way round. Field edits are kept as the
// other side's values, so undo and redo are the same exchange.
struct TChangeStep {
    QString Caption;
    std::vector<TMyBookmarkItem*> Removed; // in ascending positions of the state before
    std::vector<int> RemovedPositions;
    std::vector<TMyBookmarkItem*> Added;   // in ascending positions of the state after
    std::vector<int> AddedPositions;
    std::vector<TFieldValue> Edits;
    // Owns whichever records are out of the collection: those in Removed while the step is done,
    // those in Added while it is undone. Dropping a step destroys them.
    std::vector<std::unique_ptr<TMyBookmarkItem>> Held;
    bool TreeChanged = false;
    // 0 means the step never merges.
    quint64 MergeKey = 0;

    // The first time: the records to delete (each once, only records of this collection)
    // are taken out in collection order; returns them.
    std::unordered_set<const TMyBookmarkItem*> RemoveFirst(TMyBookmark& collection,
                                                           const std::vector<const TMyBookmarkItem*>& deletes);
    // Edits keep just the fields that differ and are carried out at once, so a later edit of
    // the same record sees the earlier one. With a time, Modified is stamped.
    void EditFirst(TMyBookmark& collection, const std::deque<TRecordChange::TEdit>& edits,
                   const std::unordered_set<const TMyBookmarkItem*>& removed, const TDateTime* stamp);
    // Added records go to the end, in the order given.
    void AddFirst(TMyBookmark& collection, const std::deque<TMyBookmarkItem>& adds);
    // Do expects the collection as it was before the step, Undo as it was after it; a step run out
    // of turn would use wrong positions and exchange the wrong values.
    void Do(TMyBookmark& collection);
    void Undo(TMyBookmark& collection);
    TChangeEffect Effect(bool done) const;
};

namespace {

bool MovesInTree(TRecordField field)
{
    return field == TRecordField::ID || field == TRecordField::RootType || field == TRecordField::RootID;
}

} // namespace

TChangeHistory::TChangeHistory(TMyBookmark& collection)
    : m_collection(collection)
    , m_layout(collection.Layout())
{
}

// Defined here because destroying the steps needs the complete TChangeStep, which the header only
// declares.
TChangeHistory::~TChangeHistory() = default;

bool TChangeHistory::IsCurrent() const
{
    // The const queries report an empty history as soon as the serials differ; the steps
    // themselves are freed by the next Apply, Undo or Redo.
    return m_layout == m_collection.Layout();
}

void TChangeHistory::DropIfStale()
{
    if (!IsCurrent()) {
        m_steps.clear();
        m_done = 0;
        m_layout = m_collection.Layout();
    }
}

void TChangeHistory::Notify()
{
    if (OnChanged)
        OnChanged();
}

TChangeEffect TChangeHistory::Apply(TRecordChange&& change, TDateTime now)
{
    // Must come before the change, which moves the collection on and would hide that someone else
    // had altered it.
    DropIfStale();
    auto step = std::make_unique<TChangeStep>();
    step->Caption = change.Caption();
    step->MergeKey = change.MergeKey;
    TMyBookmark& collection = m_collection;
    // Removal comes first and returns its set, so that edits skip records already taken out, and
    // additions are numbered by the collection without them.
    const std::unordered_set<const TMyBookmarkItem*> removed = step->RemoveFirst(collection, change.m_deletes);
    step->EditFirst(collection, change.m_edits, removed, change.StampModified ? &now : nullptr);
    step->AddFirst(collection, change.m_adds);

    m_layout = collection.Layout();
    if (step->Removed.empty() && step->Added.empty() && step->Edits.empty())
        return {};
    if (change.MarksChanged)
        collection.Changed = true;
    // Built before a merge empties this step's edits, and so tells of this change alone, not of
    // the whole step it joins.
    TChangeEffect effect = step->Effect(true);
    if (MergesWithLast(*step)) {
        TChangeStep& last = *m_steps[m_done - 1];
        // Appending keeps the order of the edits. With a title going A, B, C, the first entry
        // holds A and the second B; undo runs them from the back and ends at A.
        last.Edits.insert(last.Edits.end(), std::make_move_iterator(step->Edits.begin()),
                          std::make_move_iterator(step->Edits.end()));
        last.TreeChanged = last.TreeChanged || step->TreeChanged;
        Notify();
        return effect;
    }
    // With 3 of 5 steps done, the 2 undone ones go, as they build on a state this change has left.
    m_steps.erase(m_steps.begin() + qsizetype(m_done), m_steps.end());
    m_steps.push_back(std::move(step));
    ++m_done;
    while (m_steps.size() > size_t(kLimit)) {
        m_steps.pop_front();
        // Taking a step off the front shifts the others down by one, so m_done must follow to mark
        // the same place.
        --m_done;
    }
    Notify();
    return effect;
}

std::unordered_set<const TMyBookmarkItem*> TChangeStep::RemoveFirst(TMyBookmark& collection,
                                                                    const std::vector<const TMyBookmarkItem*>& deletes)
{
    std::unordered_set<const TMyBookmarkItem*> removed;
    for (const TMyBookmarkItem* record : deletes) {
        // insert reports false for a record seen before, so one listed twice is taken out once.
        if (record->Owner() == &collection && removed.insert(record).second)
            Removed.push_back(const_cast<TMyBookmarkItem*>(record));
    }
    std::sort(Removed.begin(), Removed.end(), [](const TMyBookmarkItem* a, const TMyBookmarkItem* b) {
        return a->m_link.index < b->m_link.index;
    });
    if (!Removed.empty()) {
        Held = collection.TakeOut(Removed, RemovedPositions);
        TreeChanged = true;
    }
    return removed;
}

void TChangeStep::EditFirst(TMyBookmark& collection, const std::deque<TRecordChange::TEdit>& edits,
                            const std::unordered_set<const TMyBookmarkItem*>& removed, const TDateTime* stamp)
{
    for (const TRecordChange::TEdit& edit : edits) {
        auto* record = const_cast<TMyBookmarkItem*>(edit.Record);
        if (record->Owner() != &collection || removed.count(record))
            continue;
        // Marks where this record's entries begin, so that the exchange below leaves those of
        // earlier records alone.
        const size_t first = Edits.size();
        bool changed = false;
        bool modifiedSet = false;
        for (int f = 0; f < kRecordFieldCount; ++f) {
            const auto field = TRecordField(f);
            if (!FieldsDiffer(*record, edit.After, field))
                continue;
            Edits.push_back(FieldValueOf(record, edit.After, field));
            // Visits and check results alone do not count as a modification, so such an edit
            // leaves Modified as it was.
            changed = changed || !IsVisitOrCheckField(field);
            modifiedSet = modifiedSet || field == TRecordField::Modified;
            // For a category any differing field counts, for other records only the key fields.
            TreeChanged = TreeChanged || MovesInTree(field) || record->RootType == 0;
        }
        // An edit that sets Modified to a different time itself keeps that time.
        if (changed && !modifiedSet && stamp && record->Modified != *stamp) {
            TMyBookmarkItem stamped;
            stamped.Modified = *stamp;
            Edits.push_back(FieldValueOf(record, stamped, TRecordField::Modified));
        }
        // Until here the entries hold the new values. The exchange puts them into the record and
        // leaves the old ones in the entries, ready for undo.
        for (size_t i = first; i < Edits.size(); ++i)
            SwapFieldValue(Edits[i]);
    }
    if (!Edits.empty())
        collection.Touch();
}

void TChangeStep::AddFirst(TMyBookmark& collection, const std::deque<TMyBookmarkItem>& adds)
{
    std::vector<std::unique_ptr<TMyBookmarkItem>> added;
    added.reserve(adds.size());
    for (const TMyBookmarkItem& record : adds) {
        // Count does not grow until PutIn, so the records waiting are added to it: with 10 in the
        // collection, two additions get positions 10 and 11.
        AddedPositions.push_back(collection.Count() + int(added.size()));
        added.push_back(std::make_unique<TMyBookmarkItem>(record));
        Added.push_back(added.back().get());
        TreeChanged = TreeChanged || record.RootType == 0;
    }
    if (!added.empty())
        collection.PutIn(added, AddedPositions);
}

// Held still owns the added records on entry, so the ones taken out wait in a separate list until
// PutIn is through. AddedPositions count without the removed records, which is why those leave
// first.
void TChangeStep::Do(TMyBookmark& collection)
{
    std::vector<std::unique_ptr<TMyBookmarkItem>> taken;
    if (!Removed.empty())
        taken = collection.TakeOut(Removed, RemovedPositions);
    for (TFieldValue& value : Edits)
        SwapFieldValue(value);
    collection.Touch();
    if (!Added.empty())
        collection.PutIn(Held, AddedPositions);
    Held = std::move(taken);
}

// Runs the parts of Do in reverse. Of 5 records, deleting the one at 1 and adding another puts the
// new one at 4; it must leave from 4 before the old one returns to 1.
void TChangeStep::Undo(TMyBookmark& collection)
{
    std::vector<std::unique_ptr<TMyBookmarkItem>> taken;
    if (!Added.empty())
        taken = collection.TakeOut(Added, AddedPositions);
    // Backwards, because a merged step can hold several values of one field, and the oldest must
    // be put in last.
    for (auto it = Edits.rbegin(); it != Edits.rend(); ++it)
        SwapFieldValue(*it);
    collection.Touch();
    if (!Removed.empty())
        collection.PutIn(Held, RemovedPositions);
    Held = std::move(taken);
}

TChangeEffect TChangeStep::Effect(bool done) const
{
    TChangeEffect effect;
    effect.Caption = Caption;
    effect.TreeChanged = TreeChanged;
    const TMyBookmarkItem* last = nullptr;
    for (const TFieldValue& value : Edits) {
        // The entries of one edit stand together, so comparing with the previous one is enough to
        // list its record once. A record edited again after another one is listed again.
        if (value.Record != last)
            effect.Present.append(value.Record->ID);
        last = value.Record;
    }
    // Call this after the step has run: done says which side the collection is on now, and the IDs
    // are read from the records as they stand.
    for (const TMyBookmarkItem* record : Added)
        (done ? effect.Present : effect.Gone).append(record->ID);
    for (const TMyBookmarkItem* record : Removed)
        (done ? effect.Gone : effect.Present).append(record->ID);
    return effect;
}

bool TChangeHistory::MergesWithLast(const TChangeStep& step) const
{
    // With undone steps waiting there is no merging: Apply has to drop them, and the last done
    // step stays a step of its own.
    if (step.MergeKey == 0 || m_done == 0 || m_done != m_steps.size())
        return false;
    const TChangeStep& last = *m_steps[m_done - 1];
    const auto editsOnly = [](const TChangeStep& s) { return s.Removed.empty() && s.Added.empty(); };
    return last.MergeKey == step.MergeKey && editsOnly(last) && editsOnly(step);
}

bool TChangeHistory::CanUndo() const
{
    return IsCurrent() && m_done > 0;
}

bool TChangeHistory::CanRedo() const
{
    return IsCurrent() && m_done < m_steps.size();
}

QString TChangeHistory::UndoCaption() const
{
    return CanUndo() ? m_steps[m_done - 1]->Caption : QString();
}

QString TChangeHistory::RedoCaption() const
{
    return CanRedo() ? m_steps[m_done]->Caption : QString();
}

int TChangeHistory::UndoCount() const
{
    return IsCurrent() ? int(m_done) : 0;
}

int TChangeHistory::RedoCount() const
{
    return IsCurrent() ? int(m_steps.size() - m_done) : 0;
}

TChangeEffect TChangeHistory::Undo()
{
    DropIfStale();
    if (m_done == 0)
        return {};
    TChangeStep& step = *m_steps[--m_done];
    step.Undo(m_collection);
    m_layout = m_collection.Layout();
    // Set even when the undo brings back an earlier state; the data is not compared.
    m_collection.Changed = true;
    // The step is still read after this call, so OnChanged must not alter the history.
    Notify();
    return step.Effect(false);
}

TChangeEffect TChangeHistory::Redo()
{
    DropIfStale();
    if (m_done >= m_steps.size())
        return {};
    // m_done is the index of the first undone step, and becomes the count that includes it.
    TChangeStep& step = *m_steps[m_done++];
    step.Do(m_collection);
    m_layout = m_collection.Layout();
    m_collection.Changed = true;
    Notify();
    return step.Effect(true);
}

void TChangeHistory::Clear()
{
    m_steps.clear();
    m_done = 0;
    m_layout = m_collection.Layout();
    Notify();
}
