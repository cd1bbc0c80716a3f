#pragma once

#include "store/record_change.h"
#include "system/tdatetime.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <deque>
#include <functional>
#include <memory>

class TMyBookmark;
struct TChangeStep;

// What a change, its undo or its redo did, for the views to follow.
struct TChangeEffect {
    QString Caption;
    QList<qint32> Present; // IDs of records edited or put back, in the collection now
    QList<qint32> Gone;    // IDs of records taken out
    bool TreeChanged = false; // a category came, went or changed, or a record moved
    bool IsEmpty() const { return Present.isEmpty() && Gone.isEmpty(); }
};

// The one way records change: Apply carries out a TRecordChange, stamps Modified, sets the
// collection's Changed and keeps what undoes it. Undo and Redo step through the last
// kLimit changes. Steps keep the records they took out, so undo puts back the same records
// (same IDs, same places in the collection's order).
//
// Each collection owns one (TMyBookmark::History). Records added, deleted or loaded past it
// (a load, Clear, a bare Add or Delete) end the history: a step could not be undone exactly.
class TChangeHistory {
public:
    static constexpr int kLimit = 100;

    explicit TChangeHistory(TMyBookmark& collection);
    ~TChangeHistory();
    TChangeHistory(const TChangeHistory&) = delete;
    TChangeHistory& operator=(const TChangeHistory&) = delete;

    // Carries the change out; a change that alters nothing is not kept. Redo steps are
    // dropped, and the oldest step past the limit.
    TChangeEffect Apply(TRecordChange&& change, TDateTime now);

    bool CanUndo() const;
    bool CanRedo() const;
    QString UndoCaption() const; // empty when there is nothing
    QString RedoCaption() const;
    int UndoCount() const;
    int RedoCount() const;
    TChangeEffect Undo(); // empty effect when there is nothing
    TChangeEffect Redo();
    void Clear();

    // Called after every Apply, Undo, Redo and Clear (the window's Undo and Redo entries).
    std::function<void()> OnChanged;

private:
    bool IsCurrent() const;
    bool MergesWithLast(const TChangeStep& step) const;
    void DropIfStale();
    void Notify();

    TMyBookmark& m_collection;
    std::deque<std::unique_ptr<TChangeStep>> m_steps;
    size_t m_done = 0; // steps [0, m_done) are applied, the rest undone
    quint64 m_layout = 0; // the collection's layout serial after our last step
};
