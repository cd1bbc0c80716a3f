#pragma once

#include <QtGlobal>

// While alive, lets the heap grow in large steps and asks the system to back the new heap
// with huge pages (where it offers them on request). Filling a large collection touches
// about twice its text in fresh heap, and on virtual machines each 4 KiB page fault is
// dear: a 60 MB database takes ~28,000 of them. Call Advise() now and then while
// allocating. Does nothing where the C library or the system lacks the means.
class THugePageHeap {
public:
    explicit THugePageHeap(qint64 expectedBytes);
    ~THugePageHeap();
    THugePageHeap(const THugePageHeap&) = delete;
    THugePageHeap& operator=(const THugePageHeap&) = delete;

    // Marks heap added since the last call.
    void Advise();
    // The same for one large block not yet touched (a buffer about to be filled).
    static void AdviseBlock(void* data, qint64 length);

private:
    bool m_active = false;
    quintptr m_advisedEnd = 0;
};
