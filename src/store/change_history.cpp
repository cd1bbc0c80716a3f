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
    std::vector<std::unique_ptr<TMyBookmarkItem>> Held;
    bool TreeChanged = false;
    quint64 MergeKey = 0;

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

TChangeHistory::~TChangeHistory() = default;

bool TChangeHistory::IsCurrent() const
{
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
    DropIfStale();
    auto step = std::make_unique<TChangeStep>();
    step->Caption = change.Caption();
    step->MergeKey = change.MergeKey;
    TMyBookmark& collection = m_collection;

    // Deleted records: each once, only records of this collection, in collection order.
    std::unordered_set<const TMyBookmarkItem*> removed;
    for (const TMyBookmarkItem* record : change.m_deletes) {
        if (record->Owner() == &collection && removed.insert(record).second)
            step->Removed.push_back(const_cast<TMyBookmarkItem*>(record));
    }
    std::sort(step->Removed.begin(), step->Removed.end(),
              [](const TMyBookmarkItem* a, const TMyBookmarkItem* b) { return a->m_link.index < b->m_link.index; });
    if (!step->Removed.empty()) {
        step->Held = collection.TakeOut(step->Removed, step->RemovedPositions);
        step->TreeChanged = true;
    }

    // Edits keep just the fields that differ, and are carried out at once (a later edit of
    // the same record sees the earlier one).
    for (const TRecordChange::TEdit& edit : change.m_edits) {
        auto* record = const_cast<TMyBookmarkItem*>(edit.Record);
        if (record->Owner() != &collection || removed.count(record))
            continue;
        const size_t first = step->Edits.size();
        bool stamp = false;
        bool modifiedSet = false;
        for (int f = 0; f < kRecordFieldCount; ++f) {
            const auto field = TRecordField(f);
            if (!FieldsDiffer(*record, edit.After, field))
                continue;
            step->Edits.push_back(FieldValueOf(record, edit.After, field));
            stamp = stamp || !IsVisitOrCheckField(field);
            modifiedSet = modifiedSet || field == TRecordField::Modified;
            step->TreeChanged = step->TreeChanged || MovesInTree(field) || record->RootType == 0;
        }
        if (stamp && !modifiedSet && change.StampModified && record->Modified != now) {
            TMyBookmarkItem stamped;
            stamped.Modified = now;
            step->Edits.push_back(FieldValueOf(record, stamped, TRecordField::Modified));
        }
        for (size_t i = first; i < step->Edits.size(); ++i)
            SwapFieldValue(step->Edits[i]);
    }
    if (!step->Edits.empty())
        collection.Touch();

    // Added records go to the end, in the order given.
    std::vector<std::unique_ptr<TMyBookmarkItem>> added;
    added.reserve(change.m_adds.size());
    for (const TMyBookmarkItem& record : change.m_adds) {
        step->AddedPositions.push_back(collection.Count() + int(added.size()));
        added.push_back(std::make_unique<TMyBookmarkItem>(record));
        step->Added.push_back(added.back().get());
        step->TreeChanged = step->TreeChanged || record.RootType == 0;
    }
    if (!added.empty())
        collection.PutIn(added, step->AddedPositions);

    m_layout = collection.Layout();
    if (step->Removed.empty() && step->Added.empty() && step->Edits.empty())
        return {};
    collection.Changed = true;
    TChangeEffect effect = step->Effect(true);
    if (MergesWithLast(*step)) {
        TChangeStep& last = *m_steps[m_done - 1];
        last.Edits.insert(last.Edits.end(), std::make_move_iterator(step->Edits.begin()),
                          std::make_move_iterator(step->Edits.end()));
        last.TreeChanged = last.TreeChanged || step->TreeChanged;
        Notify();
        return effect;
    }
    m_steps.erase(m_steps.begin() + qsizetype(m_done), m_steps.end());
    m_steps.push_back(std::move(step));
    ++m_done;
    while (m_steps.size() > size_t(kLimit)) {
        m_steps.pop_front();
        --m_done;
    }
    Notify();
    return effect;
}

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

void TChangeStep::Undo(TMyBookmark& collection)
{
    std::vector<std::unique_ptr<TMyBookmarkItem>> taken;
    if (!Added.empty())
        taken = collection.TakeOut(Added, AddedPositions);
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
        if (value.Record != last)
            effect.Present.append(value.Record->ID);
        last = value.Record;
    }
    for (const TMyBookmarkItem* record : Added)
        (done ? effect.Present : effect.Gone).append(record->ID);
    for (const TMyBookmarkItem* record : Removed)
        (done ? effect.Gone : effect.Present).append(record->ID);
    return effect;
}

bool TChangeHistory::MergesWithLast(const TChangeStep& step) const
{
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
    m_collection.Changed = true;
    Notify();
    return step.Effect(false);
}

TChangeEffect TChangeHistory::Redo()
{
    DropIfStale();
    if (m_done >= m_steps.size())
        return {};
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
