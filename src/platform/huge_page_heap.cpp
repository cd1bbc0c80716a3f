#include "platform/huge_page_heap.h"

#include <algorithm>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#define LH_HUGE_PAGE_HEAP 1
#endif

namespace {
constexpr qint64 kMinimum = 16 * 1024 * 1024; // below this the faults do not matter
constexpr qint64 kMaxStep = 64 * 1024 * 1024;
constexpr int kDefaultTopPad = 128 * 1024; // the C library's own default
constexpr quintptr kHugePage = 2 * 1024 * 1024;
} // namespace

THugePageHeap::THugePageHeap(qint64 expectedBytes)
{
#ifdef LH_HUGE_PAGE_HEAP
    if (expectedBytes < kMinimum)
        return;
    // Each growth of the heap then reserves this much ahead, so a whole step can be
    // advised before any of it is touched.
    m_active = mallopt(M_TOP_PAD, int(std::min(expectedBytes / 2, kMaxStep))) == 1;
    m_advisedEnd = reinterpret_cast<quintptr>(sbrk(0));
#else
    Q_UNUSED(expectedBytes);
#endif
}

THugePageHeap::~THugePageHeap()
{
#ifdef LH_HUGE_PAGE_HEAP
    if (m_active)
        mallopt(M_TOP_PAD, kDefaultTopPad);
#endif
}

namespace {
void AdviseWholePages(quintptr from, quintptr to)
{
#ifdef LH_HUGE_PAGE_HEAP
    // Whole huge pages only; a part page at either end stays as it is.
    from = (from + kHugePage - 1) & ~(kHugePage - 1);
    to &= ~(kHugePage - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(from);
    Q_UNUSED(to);
#endif
}
} // namespace

void THugePageHeap::AdviseBlock(void* data, qint64 length)
{
    if (length >= kMinimum) {
        const auto from = reinterpret_cast<quintptr>(data);
        AdviseWholePages(from, from + quintptr(length));
    }
}

void THugePageHeap::Advise()
{
#ifdef LH_HUGE_PAGE_HEAP
    if (!m_active)
        return;
    const auto end = reinterpret_cast<quintptr>(sbrk(0));
    if (end <= m_advisedEnd)
        return;
    AdviseWholePages(m_advisedEnd, end);
    m_advisedEnd = end;
#endif
}
